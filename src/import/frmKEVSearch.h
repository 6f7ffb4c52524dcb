#pragma once
#include <QString>
#include <QStringList>

#include "import/SearchBasket.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tn {

// Searches the maker's online record service, gathers found films in a basket, previews one
// record and imports the basket as films of the user's own; the main window then shows the
// films imported.
class frmKEVSearch final : public ServiceSearchWindow {
  Q_OBJECT
 public:
  // `owner` is the main window, or a window of it.
  explicit frmKEVSearch(QWidget *owner = nullptr);

  // Fills the genre and country lists from the service and shows the window modally.
  void showModal();
  void load();

  // The commands, as their buttons run them.
  void btFind_Click();
  void cmdPreview_Click();
  void cmdOk_Click();

  QLineEdit *Titre = nullptr;
  QLineEdit *Acteur = nullptr;
  QLineEdit *Realisateur = nullptr;
  QComboBox *Genre = nullptr;
  QComboBox *Pays = nullptr;
  QPushButton *btFind = nullptr;
  QAbstractButton *cmdPreview = nullptr;
  QPushButton *cmdOk = nullptr;
  QPushButton *cmdCancel = nullptr;
};

// What the source chooser's record-service buttons run: the search window, modal over the
// main window, on the general section or (restricted) the section for adults.
void ShowKEVSearch(QWidget *from, bool restricted);

}  // namespace tn
