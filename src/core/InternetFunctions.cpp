/*
 * Fetches pages and files through HttpTask, with an optional cancellable progress dialog while
 * waiting, and offers helpers to open links and to encode or decode text. WaitForTransfer is the
 * one wait both fetches use; a TransferWatch supplies the dialog's owner and label and records
 * whether the user cancelled. Downloads go through a QSaveFile, so the target file changes only
 * when a whole transfer succeeds.
 */
#include "core/InternetFunctions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QUrl>

#include "core/SafeFiles.h"
#include "platform/HttpTask.h"
#include "platform/Win1252.h"

namespace tn {

HttpResult WaitForTransfer(HttpTask &task, TransferWatch *watch) {
  // Without a watch there is no dialog and no way to cancel.
  if (!watch) return task.wait();
  // The QPointer turns null if the owner deletes the dialog, so the later delete then does
  // nothing.
  QPointer<QProgressDialog> dialog = new QProgressDialog(watch->label, QStringLiteral("Annuler"), 0, 0, watch->owner);
  dialog->setObjectName(QStringLiteral("TransferProgress"));
  dialog->setWindowTitle(QStringLiteral("Tavrin Norvane"));
  // A close box (which cancels) and nothing to minimise or maximise.
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog->setWindowModality(Qt::WindowModal);
  // The dialog appears only when the transfer lasts beyond half a second.
  dialog->setMinimumDuration(500);
  // It neither hides nor resets when the bar reaches its maximum; only the delete below removes
  // it.
  dialog->setAutoClose(false);
  dialog->setAutoReset(false);
  QObject::connect(&task, &HttpTask::progress, dialog, [dialog](qint64 received, qint64 total) {
    // Kilobytes, so that large files stay within the dialog's int range.
    if (total > 0) {
      // The +1 keeps the maximum above zero and above the final value: 500 bytes give maximum 1
      // and value 0, 1,500,000 bytes give 1465 and at most 1464.
      dialog->setMaximum(int(total / 1024) + 1);
      dialog->setValue(int(received / 1024));
    } else {
      // An unknown total turns the bar into a busy indicator.
      dialog->setMaximum(0);
      dialog->setValue(0);
    }
  });
  QObject::connect(dialog, &QProgressDialog::canceled, &task, [&task, watch] {
    // The flag is set before the task is cancelled, so SaveInternetFile tells a user cancel from a
    // plain failure.
    watch->cancelled = true;
    task.cancel();
  });
  dialog->setValue(0);
  const HttpResult result = task.wait();
  // The owner may have gone, and the dialog with it, during the wait.
  delete dialog.data();
  return result;
}

QString GetUrlWininet(const QString &url, const HttpOptions &options, TransferWatch *watch) {
  HttpTask task(url, options);
  // A failed or cancelled transfer gives empty text, as an empty page does.
  if (!WaitForTransfer(task, watch).ok) return {};
  return decodeWin1252(task.body());
}

SaveResult SaveInternetFile(const QString &url, const QString &path, const HttpOptions &options, TransferWatch *watch) {
  QSaveFile file(path);
  bool fileFailed = false;
  // Opened only once the first bytes arrive, so a failed request leaves no trace at all.
  auto ensureOpen = [&] {
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly)) fileFailed = true;
    return !fileFailed;
  };
  // The sink runs on the transfer's thread; the file is touched here again only once it ended.
  HttpTask task(
      url,
      [&](const char *data, std::size_t size) {
        if (!ensureOpen()) return false;
        // A short write counts as a file failure, and the sink returns false to the transfer.
        if (file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
          fileFailed = true;
          return false;
        }
        return true;
      },
      options);
  const HttpResult r = WaitForTransfer(task, watch);
  // A cancel is checked before a file error, and a file error before a failed request; each
  // discards the partial file.
  if (watch && watch->cancelled) {
    file.cancelWriting();
    return SaveResult::Cancelled;
  }
  if (fileFailed) {
    file.cancelWriting();
    return SaveResult::FileError;
  }
  if (!r.ok) {
    file.cancelWriting();
    return SaveResult::NotDownloaded;
  }
  // A successful transfer with no body never reached the sink, so the file is opened here and an
  // empty file is committed.
  if (!ensureOpen() || !CommitSaveFile(file)) return SaveResult::FileError;
  return SaveResult::Saved;
}

bool OpenPage(const QString &target) {
  const QString t = target.trimmed();
  if (t.isEmpty()) return false;
  // A scheme is a letter followed by letters, digits, plus, dot or dash, then a colon; only http
  // and https with a host, local file URLs and mailto pass.
  static const QRegularExpression schemeRe(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
  const QRegularExpressionMatch m = schemeRe.match(t);
  QUrl url;
  if (m.hasMatch()) {
    const QString scheme = m.captured(1).toLower();
    url = QUrl(t, QUrl::TolerantMode);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
      if (url.host().isEmpty()) return false;
    } else if (scheme == QLatin1String("file")) {
      // A file on this machine only: "file://host/..." would reach a share.
      if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost"))) return false;
    } else if (scheme != QLatin1String("mailto")) {
      return false;
    }
  } else {
    // Text without a scheme is a path made absolute from the current folder, so "notes.txt" opens
    // that file there.
    url = QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
  }
  if (!url.isValid()) return false;
  // As before: whether the desktop found a program for it is not our concern.
  QDesktopServices::openUrl(url);
  return true;
}

QString URLEncode(const QString &text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
  const QByteArray bytes = encodeWin1252(text.mid(begin, end - begin));
  QString out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // ASCII letters and digits stay, and every other byte becomes % and its hex in capitals: "a-b"
    // gives "a%2Db" and a space gives %20.
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
      out += QLatin1Char(ch);
    else
      out += QLatin1Char('%') + QString::number(b, 16).toUpper();
  }
  return out;
}

QString DecodeHtmlEntities(QString &text) {
  struct Entity {
    const char *name;
    char16_t letter;
  };
  // In this order: a later pass sees what an earlier one made, so "&amp;eacute;" gives "é"
  // while "&amp;lt;" gives "&lt;".
  static const Entity kEntities[] = {
      {"lt", u'<'},        {"gt", u'>'},        {"amp", u'&'},       {"quot", u'"'},
      {"AElig", 0xC6},     {"Agrave", 0xC0},    {"Auml", 0xC4},      {"Eacute", 0xC9},
      {"Euml", 0xCB},      {"Igrave", 0xCC},    {"Oacute", 0xD3},    {"Oslash", 0xD8},
      {"THORN", 0xDE},     {"Ugrave", 0xD9},    {"aacute", 0xE1},    {"agrave", 0xE0},
      {"auml", 0xE4},      {"ecirc", 0xEA},     {"euml", 0xEB},      {"igrave", 0xEC},
      {"oacute", 0xF3},    {"oslash", 0xF8},    {"szlig", 0xDF},     {"ucirc", 0xFB},
      {"yacute", 0xFD},    {"Aacute", 0xC1},    {"Aring", 0xC5},     {"Atilde", 0xC3},
      {"Acirc", 0xC2},     {"Ccedil", 0xC7},    {"ETH", 0xD0},       {"Ecirc", 0xCA},
      {"Egrave", 0xC8},    {"Iacute", 0xCD},    {"Icirc", 0xCE},     {"Iuml", 0xCF},
      {"Ntilde", 0xD1},    {"Ocirc", 0xD4},     {"Ograve", 0xD2},    {"Otilde", 0xD5},
      {"Ouml", 0xD6},      {"Uacute", 0xDA},    {"Ucirc", 0xDB},     {"Uuml", 0xDC},
      {"Yacute", 0xDD},    {"acirc", 0xE2},     {"aelig", 0xE6},     {"aring", 0xE5},
      {"atilde", 0xE3},    {"ccedil", 0xE7},    {"eacute", 0xE9},    {"egrave", 0xE8},
      {"eth", 0xF0},       {"iacute", 0xED},    {"icirc", 0xEE},     {"iuml", 0xEF},
      {"ntilde", 0xF1},    {"ocirc", 0xF4},     {"ograve", 0xF2},    {"otilde", 0xF5},
      {"ouml", 0xF6},      {"thorn", 0xFE},     {"uacute", 0xFA},    {"ugrave", 0xF9},
      {"uuml", 0xFC},      {"yuml", 0xFF},      {"nbsp", u' '},
  };
  // Each named entity is one pass over the whole text with exact case, so "&Eacute;" and
  // "&eacute;" give different letters.
  for (const Entity &e : kEntities)
    text.replace(QLatin1Char('&') + QLatin1String(e.name) + QLatin1Char(';'), QString(QChar(e.letter)));
  // The single ellipsis character becomes three dots and the oe ligature becomes "oe"; the
  // argument itself is changed and then returned.
  text.replace(QChar(0x2026), QLatin1String("..."));
  text.replace(QChar(0x0153), QLatin1String("oe"));
  return text;
}

}  // namespace tn
