/*
 * Puts the Qt standard dialogs behind a CommonDialog that can be swapped for the whole process.
 * commonDialog() creates the real implementation on first use, and setCommonDialog swaps in
 * another and returns the previous one. The filter and extension helpers turn the callers'
 * settings into what QFileDialog expects and what the callers get back.
 */
#include "design/CommonDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace tn {
namespace {

class RealCommonDialog final : public CommonDialog {
 public:
  std::optional<QString> showOpen(QWidget *owner, const FileDialogSettings &s) override {
    // QFileDialog returns an empty path on cancel, which chosen() turns into nullopt.
    return chosen(QFileDialog::getOpenFileName(owner, s.title, s.initDir, QtFileFilter(s.filter)), s);
  }
  std::optional<QString> showSave(QWidget *owner, const FileDialogSettings &s) override {
    // The replacing question belongs to the callers (they ask it themselves).
    return chosen(QFileDialog::getSaveFileName(owner, s.title, s.initDir, QtFileFilter(s.filter), nullptr,
                                               QFileDialog::DontConfirmOverwrite),
                  s);
  }
  std::optional<OleColor> showColor(QWidget *owner, OleColor initial) override {
    const QColor c = QColorDialog::getColor(toQColor(initial), owner);
    if (!c.isValid()) return std::nullopt;
    return fromQColor(c);
  }
  bool showPrinter(QWidget *owner, QPrinter &printer) override {
    QPrintDialog dialog(&printer, owner);
    // Page range selection is not offered in the print dialog.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
  }

 private:
  static std::optional<QString> chosen(const QString &path, const FileDialogSettings &s) {
    if (path.isEmpty()) return std::nullopt;
    return WithDefaultExtension(path, s.defaultExt);
  }
};

std::unique_ptr<CommonDialog> &current() {
  // A function-local static, so the holder is built on first use and lives until the program
  // exits.
  static std::unique_ptr<CommonDialog> dialog;
  return dialog;
}

}  // namespace

CommonDialog &commonDialog() {
  // Checked on each call, so after setCommonDialog(nullptr) the next call creates a fresh real
  // implementation.
  if (!current()) current() = std::make_unique<RealCommonDialog>();
  return *current();
}

std::unique_ptr<CommonDialog> setCommonDialog(std::unique_ptr<CommonDialog> dialog) {
  auto previous = std::move(current());
  current() = std::move(dialog);
  return previous;
}

QString QtFileFilter(const QString &filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  // Parts are taken in label and pattern pairs, and an odd trailing part is ignored. For example,
  // "Templates (*.ktp)|*.ktp;*.kt" gives "Templates (*.ktp *.kt)", with the label's own brackets
  // replaced by the pattern part.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString label = parts[i];
    const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    // The label usually shows the patterns already; the dialog needs them in brackets.
    if (!label.contains(QLatin1Char('('))) label += QStringLiteral(" (") + patterns + QLatin1Char(')');
    else label = label.left(label.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    entries << label;
  }
  return entries.join(QStringLiteral(";;"));
}

QString WithDefaultExtension(const QString &path, const QString &defaultExt) {
  // A name that already has a suffix is kept. For example, "cover" with "ktp" or ".ktp" becomes
  // "cover.ktp".
  if (defaultExt.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return defaultExt.startsWith(QLatin1Char('.')) ? path + defaultExt : path + QLatin1Char('.') + defaultExt;
}

}  // namespace tn
