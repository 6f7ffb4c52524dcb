#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tn {

struct FilmEdit;

// The film editor: a new film (empty IDMC) or a film of the collection, with its countries,
// directors and actors.
class frmMovieEditor final : public QDialog {
  Q_OBJECT
 public:
  explicit frmMovieEditor(QWidget *owner = nullptr);

  // The film edited; empty for a new film. Holds the film's key once saved.
  QString IDMC;

  // Fills the window; false (the editor does not open) when the film is no longer there.
  bool load();
  // The save of "&Enregistrer": true when written (the window then closes).
  bool save();
  // Whether the last save made a new film.
  bool savedNewFilm() const { return savedNew_; }
  bool saved() const { return saved_; }

  // The add dialogs and the remove links of the three lists.
  void addNation();
  void addRealisator();
  void addActor();
  static void removeSelected(QListWidget *list);
  void showGenreHelp();

  QLineEdit *titre() const { return titre_; }
  QLineEdit *titreOriginal() const { return titreOriginal_; }
  QLineEdit *annee() const { return annee_; }
  QComboBox *genre() const { return genre_; }
  QLineEdit *duree() const { return duree_; }
  QPlainTextEdit *resume() const { return resume_; }
  QListWidget *listNations() const { return listNations_; }
  QListWidget *listRealisators() const { return listRealisators_; }
  QListWidget *listActors() const { return listActors_; }
  QPushButton *cmdSave() const { return cmdSave_; }
  QPushButton *cmdCancel() const { return cmdCancel_; }

 private:
  FilmEdit fields() const;

  QLineEdit *titre_ = nullptr;
  QLineEdit *titreOriginal_ = nullptr;
  QLineEdit *annee_ = nullptr;
  QComboBox *genre_ = nullptr;
  QLineEdit *duree_ = nullptr;
  QPlainTextEdit *resume_ = nullptr;
  QListWidget *listNations_ = nullptr;
  QListWidget *listRealisators_ = nullptr;
  QListWidget *listActors_ = nullptr;
  QPushButton *cmdSave_ = nullptr;
  QPushButton *cmdCancel_ = nullptr;
  bool saved_ = false;
  bool savedNew_ = false;
};

// The add dialogs: a name picked from its table or typed, added to one list of the editor.
enum class NameKind { Actor, Realisator, Nation };

class frmAddName : public QDialog {
  Q_OBJECT
 public:
  frmAddName(NameKind kind, QListWidget *target, QWidget *owner);
  // "&Ajouter": the combo's text, cut to 50 characters, joins the list; the combo empties.
  void add();
  QComboBox *combo() const { return combo_; }

 private:
  NameKind kind_;
  QListWidget *target_;
  QComboBox *combo_ = nullptr;
};

// The editor's list item of a name, with its list's icon.
void AddNameItem(QListWidget *list, NameKind kind, const QString &name);

// Opens the editor modally over `owner` and hands over after a save: a new film opens its
// sheet over the main window; an existing one reloads the open sheet and marks it edited.
void ShowFilmEditor(QWidget *owner, const QString &idmc);

}  // namespace tn
