#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QListWidget;

namespace tn {

// An application installed on the desktop, read from its ".desktop" entry.
struct DesktopApplication {
  QString name;     // the name to show (French when the entry has one)
  QString exec;     // the entry's Exec line
  QStringList mimeTypes;
  QString desktopFile;
};

// The applications of the desktop's application folders that can be started and are not
// hidden, sorted by name; an entry shadowed by one of the same file name in an earlier folder
// is skipped. With a mime type prefix ("image/"), only those that declare such a type.
std::vector<DesktopApplication> InstalledApplications(const QString &mimePrefix = QString());

// The program and arguments an Exec line runs for one file: quoting undone, %f %F %u %U
// replaced by the file (a URL for %u %U), %c by the name, other field codes dropped; the file
// appended when no field code names it. Empty when the line cannot be split.
QStringList DesktopCommand(const DesktopApplication &app, const QString &file);

// Our "open with" window: the user picks one of the installed picture applications.
class frmOpenWith final : public QDialog {
  Q_OBJECT
 public:
  frmOpenWith(const QString &file, QWidget *owner);
  // The chosen application, once the window was accepted.
  std::optional<DesktopApplication> chosen() const;
  QListWidget *list() const { return list_; }

 private:
  std::vector<DesktopApplication> apps_;
  QListWidget *list_ = nullptr;
};

}  // namespace tn
