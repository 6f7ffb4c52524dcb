/*
 * Reads the desktop's .desktop entries into DesktopApplication values, turns an entry's Exec line
 * into a program and arguments for one file, and offers the entries in the frmOpenWith list.
 * readEntry parses one file, splitExec undoes the Exec line's quoting, InstalledApplications walks
 * the application folders in the order QStandardPaths gives them, and DesktopCommand expands the
 * field codes. The dialog keeps its applications in apps_ in the same order as the list rows, so
 * chosen() maps the current row back to its entry.
 */
#include "collection/OpenWith.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace tn {

namespace {

// The [Desktop Entry] group of one file; nullopt when it is not a usable application.
std::optional<DesktopApplication> readEntry(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  QTextStream in(&f);
  // Keys count only between the [Desktop Entry] header and the next group header; every other
  // group is skipped.
  bool inEntry = false;
  QString name, frName, exec, type, tryExec;
  bool hidden = false;
  DesktopApplication app;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    const int eq = line.indexOf(QLatin1Char('='));
    // Lines without '=' and lines with an empty key are dropped.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    // A later key overwrites an earlier one; Name[fr] is kept apart so that it can win over Name.
    if (key == QLatin1String("Name")) name = value;
    else if (key == QLatin1String("Name[fr]")) frName = value;
    else if (key == QLatin1String("Exec")) exec = value;
    else if (key == QLatin1String("Type")) type = value;
    else if (key == QLatin1String("TryExec")) tryExec = value;
    else if (key == QLatin1String("MimeType")) app.mimeTypes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    else if ((key == QLatin1String("NoDisplay") || key == QLatin1String("Hidden")) && value == QLatin1String("true"))
      hidden = true;
  }
  // NoDisplay or Hidden set to true, a Type other than Application, or an empty Exec each rule the
  // entry out.
  if (hidden || type != QLatin1String("Application") || exec.isEmpty()) return std::nullopt;
  // A TryExec found neither on the PATH nor as an executable path rules the entry out.
  if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty() && !QFileInfo(tryExec).isExecutable())
    return std::nullopt;
  app.name = frName.isEmpty() ? name : frName;
  if (app.name.isEmpty()) return std::nullopt;
  app.exec = exec;
  app.desktopFile = path;
  return app;
}

// Splits an Exec line into words: double quotes group, a backslash escapes inside them.
std::optional<QStringList> splitExec(const QString &exec) {
  QStringList words;
  QString word;
  bool quoted = false, inWord = false;
  for (int i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted) {
      // Inside quotes a backslash takes the next character as it is (\" gives a quote); a
      // backslash at the very end is kept.
      if (c == QLatin1Char('\\') && i + 1 < exec.size()) word += exec[++i];
      else if (c == QLatin1Char('"')) quoted = false;
      else word += c;
    } else if (c == QLatin1Char('"')) {
      // A quote starts or continues a word, so "" followed by a space still gives an empty word.
      quoted = inWord = true;
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // An unclosed quote makes the whole line unusable, and DesktopCommand then returns an empty
  // list.
  if (quoted) return std::nullopt;
  if (inWord) words << word;
  return words;
}

}  // namespace

std::vector<DesktopApplication> InstalledApplications(const QString &mimePrefix) {
  std::vector<DesktopApplication> apps;
  QSet<QString> seen;
  for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    const QFileInfoList files = QDir(dir).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
    for (const QFileInfo &fi : files) {
      // The name is marked before reading, so a later folder's file of that name is skipped even
      // when the first one was unusable.
      if (seen.contains(fi.fileName())) continue;
      seen.insert(fi.fileName());
      auto app = readEntry(fi.absoluteFilePath());
      if (!app) continue;
      // With a prefix, an entry without any MimeType line never matches.
      if (!mimePrefix.isEmpty() &&
          std::none_of(app->mimeTypes.begin(), app->mimeTypes.end(),
                       [&](const QString &m) { return m.startsWith(mimePrefix); }))
        continue;
      apps.push_back(std::move(*app));
    }
  }
  std::sort(apps.begin(), apps.end(), [](const DesktopApplication &a, const DesktopApplication &b) {
    return QString::localeAwareCompare(a.name, b.name) < 0;
  });
  return apps;
}

QStringList DesktopCommand(const DesktopApplication &app, const QString &file) {
  const auto words = splitExec(app.exec);
  if (!words || words->isEmpty()) return {};
  QStringList out;
  bool fileGiven = false;
  for (const QString &w : *words) {
    // Each %f or %F word becomes the file, once per such word.
    if (w == QLatin1String("%f") || w == QLatin1String("%F")) {
      out << file;
      fileGiven = true;
      continue;
    }
    if (w == QLatin1String("%u") || w == QLatin1String("%U")) {
      out << QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
      fileGiven = true;
      continue;
    }
    // %i and %k words are dropped whole.
    if (w == QLatin1String("%i") || w == QLatin1String("%k")) continue;
    QString arg;
    for (int i = 0; i < w.size(); ++i) {
      // A lone % at the end of a word is kept as it is.
      if (w[i] != QLatin1Char('%') || i + 1 >= w.size()) {
        arg += w[i];
        continue;
      }
      // %% gives %, and %c gives the name: "--title=%c" with the name "Visionneuse" gives
      // "--title=Visionneuse".
      const QChar code = w[++i];
      if (code == QLatin1Char('%')) arg += QLatin1Char('%');
      else if (code == QLatin1Char('c')) arg += app.name;
      // other codes inside a word stand for nothing here
    }
    // A word that expands to nothing is dropped, except as the first, so the program's place is
    // kept.
    if (!arg.isEmpty() || out.isEmpty()) out << arg;
  }
  // With no file code, the file goes last: Exec "gimp" gives {gimp, file}.
  if (!fileGiven) out << file;
  return out;
}

frmOpenWith::frmOpenWith(const QString &file, QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmOpenWith"));
  setWindowTitle(QStringLiteral("Ouvrir avec"));
  auto *layout = new QVBoxLayout(this);
  auto *label = new QLabel(QStringLiteral("Choisissez le programme avec lequel ouvrir le fichier :\n") +
                               QFileInfo(file).fileName(),
                           this);
  label->setTextFormat(Qt::PlainText);
  layout->addWidget(label);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListPrograms"));
  // Picture applications first; when none declares an image type, every usable application is
  // offered.
  apps_ = InstalledApplications(QStringLiteral("image/"));
  if (apps_.empty()) apps_ = InstalledApplications();
  for (const DesktopApplication &a : apps_) {
    auto *item = new QListWidgetItem(a.name, list_);
    item->setIcon(QIcon::fromTheme(QFileInfo(a.desktopFile).completeBaseName()));
  }
  if (list_->count() > 0) list_->setCurrentRow(0);
  layout->addWidget(list_);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Ouvrir"));
  // With an empty list, only Annuler can close the window.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(list_->count() > 0);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annuler"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  resize(360, 380);
}

std::optional<DesktopApplication> frmOpenWith::chosen() const {
  const int row = list_->currentRow();
  // Nothing unless the window was accepted and the current row lies within apps_.
  if (result() != QDialog::Accepted || row < 0 || row >= int(apps_.size())) return std::nullopt;
  return apps_[std::size_t(row)];
}

}  // namespace tn
