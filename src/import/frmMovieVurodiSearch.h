#pragma once
// "Importer un film": searches the partner's names kept in MOVIES and imports one film at a
// time from its record archive on the partner's site, then shows its film sheet. The main
// list is refreshed once, when the window closes, if an import was started.

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace tn {

class MovieNamesModel;

inline const QString kRecordUnavailable = QStringLiteral("Impossible d'obtenir les informations sur ce fichier.");

// "Erreur durant l'import de la fiche depuis le site internet." with the reason.
QString RecordImportError(const QString &description);

class frmMovieVurodiSearch final : public QDialog {
  Q_OBJECT
 public:
  explicit frmMovieVurodiSearch(QWidget *owner = nullptr);
  ~frmMovieVurodiSearch() override;

  // An import was confirmed since the window opened: the main list is refreshed at the close.
  bool Edited = false;

  QGroupBox *Frame1 = nullptr;
  QLabel *Image1 = nullptr;
  QLabel *Label1 = nullptr;
  QLineEdit *NomFilm = nullptr;
  QCheckBox *CheckExact = nullptr;
  QPushButton *btFind = nullptr;
  QTreeView *ListFilms = nullptr;
  QPushButton *btImport = nullptr;
  QPushButton *btCancel = nullptr;

  // The names listed (their text as shown), in order.
  QStringList listedNames() const;
  // Selects the row of that text; false when none shows it.
  bool selectName(const QString &text);

  // The search of btFind (and Enter).
  void btFind_Click();
  // The import of the selected film (btImport, a double-click).
  void btImport_Click();

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  MovieNamesModel *model_ = nullptr;
  bool importing_ = false;
};

// The search window, modal over `owner` (the main window).
void ShowMovieSearch(QWidget *owner);

}  // namespace tn
