#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tn {

// Searches the maker's online record service, gathers found films in a basket, previews one
// record and imports the basket as films of the user's own; the main window then shows the
// films imported.
class frmKEVSearch final : public QDialog {
  Q_OBJECT
 public:
  // `owner` is the main window, or a window of it.
  explicit frmKEVSearch(QWidget *owner = nullptr);

  // The section of films restricted to adults; set before showModal.
  bool ShowInterdit = false;

  // Fills the genre and country lists from the service and shows the window modally.
  void showModal();
  void load();

  // The commands, as their buttons run them.
  void btFind_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdRemoveAll_Click();
  void cmdPreview_Click();
  void cmdOk_Click();

  // Closing is refused while a command waits for the service.
  void reject() override;

  // The keys of the films imported so far (an empty key for an import that failed).
  QStringList importFilter() const { return importFilter_; }

  QLineEdit *Titre = nullptr;
  QLineEdit *Acteur = nullptr;
  QLineEdit *Realisateur = nullptr;
  QComboBox *Genre = nullptr;
  QComboBox *Pays = nullptr;
  QPushButton *btFind = nullptr;
  QTreeWidget *ListFilms = nullptr;
  QLabel *lblResult = nullptr;
  QAbstractButton *cmdPreview = nullptr;
  QPushButton *cmdAdd = nullptr;
  QPushButton *cmdRemove = nullptr;
  QPushButton *cmdRemoveAll = nullptr;
  QTreeWidget *ListSelect = nullptr;
  QPushButton *cmdOk = nullptr;
  QPushButton *cmdCancel = nullptr;

 private:
  static QString fileNameOf(const QTreeWidgetItem *item);
  QTreeWidgetItem *addItem(QTreeWidget *list, const QString &text, const QString &fileName);

  QStringList importFilter_;
  // A command is waiting for the service: the window stays live meanwhile, but runs no
  // other command.
  bool busy_ = false;
};

// What the source chooser's record-service buttons run: the search window, modal over the
// main window, on the general section or (restricted) the section for adults.
void ShowKEVSearch(QWidget *from, bool restricted);

}  // namespace tn
