#pragma once
#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace tn {

class frmMain;

// The main window that `from` belongs to (its owner chain, else the open one); null when none.
frmMain *FindMainWindow(QWidget *from);

// The title as the sheet's label shows it: "Pas de titre" for an empty title, every "&"
// doubled, and past 38 characters (counted on the doubled text) its first 36 and "...".
QString FilmTitleLabel(const QString &title);

// The film sheet: one film with its poster, people and the commands on them.
class frmMovieDetail final : public QDialog {
  Q_OBJECT
 public:
  explicit frmMovieDetail(QWidget *owner = nullptr);
  ~frmMovieDetail() override;

  // The sheet being shown, or null: what the people sheets, the film editor and the cover
  // windows address.
  static frmMovieDetail *loaded();

  // The film shown; set before the show or before Reload.
  QString IDMC;
  // The film was changed or deleted while the sheet was open; the main list is refilled when
  // the sheet closes.
  bool Edited = false;
  // Shows the present IDMC again (texts, poster and lists). An empty key closes the sheet.
  void Reload();
  // Makes the picture file the film's poster (asks before replacing one).
  void ReplacePic(const QString &fileName);
  // The title label (the title rule's text).
  QLabel *FilmTitre = nullptr;

  // Loads the film and shows the sheet modally; false, without a window, when IDMC is empty.
  bool showModal();

  // Controls and commands, by their names, for the windows and tests that drive them.
  QLabel *filmTitreOriginal() const { return filmTitreOriginal_; }
  QLabel *filmSortie() const { return filmSortie_; }
  QLabel *filmDuree() const { return filmDuree_; }
  QLabel *filmGenre() const { return filmGenre_; }
  QPlainTextEdit *filmResume() const { return filmResume_; }
  QTreeWidget *listActors() const { return listActors_; }
  QTreeWidget *listRealisators() const { return listRealisators_; }
  QLabel *filmImage() const { return filmImage_; }
  QWidget *imgNoPicture() const { return imgNoPicture_; }
  QLabel *lblNoImg() const { return lblNoImg_; }
  QTimer *timerRefresh() const { return timerRefresh_; }
  QMenu *menuImages() const { return menuImages_; }
  QAction *menuAction(const QString &name) const;
  QPushButton *cmdFormat() const { return cmdFormat_; }
  QToolButton *link(const QString &name) const;

  // The poster menu with the poster items enabled or not (what a click on the poster, or on
  // the no-poster box, offers); popup shows it at the mouse.
  void preparePosterMenu(bool fromPoster);
  // The poster refresh of each tick.
  void refreshPoster();
  // The double-click hand-over of the people lists.
  void openActor(const QString &name);
  void openRealisator(const QString &name);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool load();
  void unload();
  void buildMenu();
  void showPoster(const QImage &picture);
  void showNoPoster();
  bool posterChangedOnDisk(const QString &poster);
  bool replacePoster(int questionIcon, const std::function<bool(bool *writeFailed)> &write);
  void useBlankPoster(const QString &modelFile);
  void importPic();
  void replaceWith(const QString &fileName, int questionIcon);
  void modifyPic();
  void modifyPicWith();
  void deletePic();
  void findPoster();
  void openFormatChooser();
  void openDvdDesigner();
  void openCdDesigners();
  void editFilm();
  void deleteFilm();

  QLabel *filmTitreOriginal_ = nullptr;
  QLabel *filmSortie_ = nullptr;
  QLabel *filmDuree_ = nullptr;
  QLabel *filmGenre_ = nullptr;
  QPlainTextEdit *filmResume_ = nullptr;
  QTreeWidget *listActors_ = nullptr;
  QTreeWidget *listRealisators_ = nullptr;
  QLabel *filmImage_ = nullptr;
  QWidget *imgNoPicture_ = nullptr;
  QLabel *lblNoImg_ = nullptr;
  QPushButton *cmdFormat_ = nullptr;
  QTimer *timerRefresh_ = nullptr;
  QMenu *menuImages_ = nullptr;

  // What the poster on display was read from, so that a tick decodes only a changed file.
  QDateTime posterTime_;
  qint64 posterSize_ = -1;
};

// Opens the sheet of a film modally over `owner` (the program's film sheet command).
// `edited` starts the sheet as already changed (a film just saved), so that the main list
// is refilled when it closes.
void ShowFilmSheet(QWidget *owner, const QString &idmc, bool edited = false);

}  // namespace tn
