#pragma once
#include <QString>
#include <QStringList>

#include "import/SearchBasket.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tn {

class ClickLabel;

// Searches the partner XML film service by title, gathers found films in a basket and
// imports the basket, each film with its record and poster; the main window then shows the
// films imported.
class frmYoVideoSearch final : public ServiceSearchWindow {
  Q_OBJECT
 public:
  // `owner` is the main window, or a window of it.
  explicit frmYoVideoSearch(QWidget *owner = nullptr);

  // Clicks on the logo since the window loaded.
  qint16 NBClick = 0;

  void load();
  void showModal();

  // The commands, as their buttons run them.
  void btFind_Click();
  void btImport_Click();
  void Logo_Click();

  QGroupBox *Frame1 = nullptr;
  ClickLabel *Logo = nullptr;
  QLineEdit *TITRE = nullptr;
  QPushButton *btFind = nullptr;
  QPushButton *btCancel = nullptr;
  QPushButton *btImport = nullptr;

 private:
  enum class Outcome { Written, Declined, Stopped };
  // Imports the first film of the basket; Stopped after a cancel or the import error.
  Outcome importFirst(const QString &temp);
  // The poster the user picks among the record's candidates, downloaded in `temp` for the
  // choice; empty when none could be listed.
  QString choosePoster(const QStringList &candidates, const QString &title, const QString &temp, bool *cancelled);
};

// What the source chooser's partner XML buttons run: the search window, modal over the main
// window, on the general section or (restricted) the section for adults.
void ShowYoVideoSearch(QWidget *from, bool restricted);

}  // namespace tn
