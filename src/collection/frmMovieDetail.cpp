/*
 * Builds the modal film sheet: the poster on the left, and on the right the film's texts, actor
 * and director lists, cover commands and edit, delete and close links. ShowFilmSheet makes a sheet
 * on the stack with IDMC and Edited set, then calls showModal. showModal loads the film from
 * IMPORTS and its two people tables, publishes the sheet through loaded() while exec runs, and
 * polls the poster file every two seconds so that changes made by an outside editor appear. When
 * the dialog closes, unload refreshes the main window if Edited is set. A click on the poster area
 * opens the image menu. Every command that replaces the poster goes through replacePoster, which
 * asks before replacing and shows the result. File choosing, launching programs and the other
 * windows are reached through filmSheetHooks().
 */
#include "collection/frmMovieDetail.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "collection/AmpLabel.h"
#include "collection/CommandIcons.h"
#include "collection/FilmFiles.h"
#include "collection/FilmSave.h"
#include "collection/FilmSheetHooks.h"
#include "collection/PeopleSheets.h"
#include "collection/PosterCommands.h"
#include "collection/frmMain.h"
#include "collection/frmMovieEditor.h"
#include "core/Captions.h"
#include "core/CatchErrors.h"
#include "core/FilmDatabase.h"
#include "core/StartupArtwork.h"
#include "platform/Prompts.h"

namespace tn {

namespace {

const QString kObject = QStringLiteral("frmMovieDetail");
const QString kUntitled = QStringLiteral("Pas de titre");
// The limit is measured after DoubleAmp. A 40-character label is cut to its first 36 characters
// plus "...", 39 in all, while a label of exactly 38 is kept whole.
constexpr int kTitleMax = 38;
constexpr int kTitleKept = 36;

// Points to the sheet whose exec is running, or is null. showModal saves and restores it, so
// nested sheets unwind to the outer one.
frmMovieDetail *g_loaded = nullptr;

void reportDatabaseError(const QString &procedure) { ReportDatabaseError(kObject, procedure); }

// One column, "Nom", with one selection at a time; a double-click reads the person's name from
// column 0.
QTreeWidget *peopleList(const QString &name, QWidget *parent) {
  auto *list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setColumnCount(1);
  list->setHeaderLabels({QStringLiteral("Nom")});
  list->setRootIsDecorated(false);
  list->setIconSize(QSize(16, 16));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setStretchLastSection(true);
  return list;
}

// A flat tool button with a hand cursor, used as a clickable link.
QToolButton *pictureLink(const QString &name, const QString &text, const QIcon &icon, QWidget *parent) {
  auto *b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setIcon(icon);
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

frmMain *FindMainWindow(QWidget *from) {
  // The parent chain is searched first, then the top-level widgets. The result is null when no
  // main window exists, and unload then skips the refresh.
  for (QWidget *w = from; w; w = w->parentWidget())
    if (auto *main = qobject_cast<frmMain *>(w)) return main;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *main = qobject_cast<frmMain *>(top)) return main;
  return nullptr;
}

QString FilmTitleLabel(const QString &title) {
  // An empty title becomes "Pas de titre" before it is doubled and cut.
  const QString t = title.isEmpty() ? kUntitled : title;
  QString label = DoubleAmp(t);
  if (label.size() > kTitleMax) label = label.left(kTitleKept) + QStringLiteral("...");
  return label;
}

frmMovieDetail::frmMovieDetail(QWidget *owner) : QDialog(owner) {
  setObjectName(kObject);
  setWindowTitle(QStringLiteral("Film"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(694, 461);  // 10500 x 7365 twips with the window's frame
  MakeWhite(this);

  filmImage_ = new QLabel(this);
  filmImage_->setObjectName(QStringLiteral("FilmImage"));
  // The poster label and the placeholder share the same spot, and only one of them is seen at a
  // time.
  filmImage_->setGeometry(6, 6, 317, 426);
  filmImage_->setScaledContents(true);
  filmImage_->setCursor(Qt::PointingHandCursor);
  filmImage_->installEventFilter(this);

  imgNoPicture_ = new QWidget(this);
  imgNoPicture_->setObjectName(QStringLiteral("ImgNoPicture"));
  imgNoPicture_->setGeometry(6, 6, 318, 425);
  imgNoPicture_->setAutoFillBackground(true);
  QPalette face = imgNoPicture_->palette();
  face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  imgNoPicture_->setPalette(face);
  imgNoPicture_->setCursor(Qt::PointingHandCursor);
  imgNoPicture_->installEventFilter(this);
  lblNoImg_ = new QLabel(QStringLiteral("Cliquez ici pour ajouter une image"), imgNoPicture_);
  lblNoImg_->setObjectName(QStringLiteral("lblNoImg"));
  lblNoImg_->setGeometry(20, 170, 278, 80);
  lblNoImg_->setAlignment(Qt::AlignCenter);
  lblNoImg_->setWordWrap(true);
  QFont big(QStringLiteral("Arial"), 12);
  big.setBold(true);
  lblNoImg_->setFont(big);
  // The label sits on the placeholder and would take the click itself, so it gets the same filter.
  lblNoImg_->installEventFilter(this);

  const int x0 = 332, w = 356;
  FilmTitre = new AmpLabel(QStringLiteral("TITRE DU FILM"), this);
  FilmTitre->setObjectName(QStringLiteral("FilmTitre"));
  FilmTitre->setGeometry(x0, 6, w, 42);
  FilmTitre->setFont(big);
  FilmTitre->setWordWrap(true);
  FilmTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  filmTitreOriginal_ = new AmpLabel(QStringLiteral("Titre original"), this);
  filmTitreOriginal_->setObjectName(QStringLiteral("FilmTitreOriginal"));
  filmTitreOriginal_->setGeometry(x0, 48, w, 18);
  // PlainText keeps a film's title from being read as rich text.
  for (QLabel *l : {FilmTitre, filmTitreOriginal_}) l->setTextFormat(Qt::PlainText);

  auto *info = new QGroupBox(QStringLiteral("Informations générales"), this);
  info->setGeometry(x0, 68, w, 62);
  // The texts set here are placeholders. load replaces them, and they stay on screen when the film
  // row is missing.
  filmSortie_ = new AmpLabel(QStringLiteral("Sortie en 2004"), info);
  filmSortie_->setObjectName(QStringLiteral("FilmSortie"));
  filmSortie_->setGeometry(10, 18, 160, 18);
  filmDuree_ = new AmpLabel(QStringLiteral("Durée : 1h30"), info);
  filmDuree_->setObjectName(QStringLiteral("FilmDuree"));
  filmDuree_->setGeometry(180, 18, 170, 18);
  filmGenre_ = new AmpLabel(QStringLiteral("Genre : Policier"), info);
  filmGenre_->setObjectName(QStringLiteral("FilmGenre"));
  filmGenre_->setGeometry(10, 38, 340, 18);
  for (QLabel *l : {filmSortie_, filmDuree_, filmGenre_}) l->setTextFormat(Qt::PlainText);

  auto *summary = new QGroupBox(QStringLiteral("Résumé"), this);
  summary->setGeometry(x0, 132, w, 112);
  filmResume_ = new QPlainTextEdit(QStringLiteral("Résumé du film"), summary);
  filmResume_->setObjectName(QStringLiteral("FilmResume"));
  filmResume_->setGeometry(8, 20, w - 16, 84);
  filmResume_->setReadOnly(true);
  filmResume_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto *actors = new QGroupBox(QStringLiteral("Acteurs"), this);
  actors->setGeometry(x0, 246, 176, 122);
  listActors_ = peopleList(QStringLiteral("ListActors"), actors);
  listActors_->setGeometry(6, 20, 164, 96);
  auto *directors = new QGroupBox(QStringLiteral("Réalisé par"), this);
  directors->setGeometry(x0 + 180, 246, 176, 122);
  listRealisators_ = peopleList(QStringLiteral("ListRealisators"), directors);
  listRealisators_->setGeometry(6, 20, 164, 96);

  auto *covers = new QGroupBox(QStringLiteral("Pochettes"), this);
  covers->setGeometry(x0, 370, w, 85);
  cmdFormat_ = new QPushButton(QStringLiteral("&Sélectionnez le  format..."), covers);
  cmdFormat_->setObjectName(QStringLiteral("cmdFormat"));
  cmdFormat_->setGeometry(8, 30, 165, 30);
  auto *dvd = pictureLink(QStringLiteral("LinkCoverDVD"), QStringLiteral("Jaquette DVD"),
                          sheetIcon(SheetIcon::DvdCover), covers);
  auto *cd = pictureLink(QStringLiteral("LinkCoverCd"), QStringLiteral("Pochette CD"),
                         sheetIcon(SheetIcon::CdCover), covers);
  for (QToolButton *b : {dvd, cd}) {
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  }
  dvd->setGeometry(176, 14, 92, 66);
  cd->setGeometry(270, 14, 82, 66);

  const struct {
    const char *name;
    QString tip;
    SheetIcon icon;
  } links[] = {{"LinkEdit", QStringLiteral("Editer"), SheetIcon::Edit},
               {"LinkDelete", QStringLiteral("Supprimer"), SheetIcon::Delete},
               {"LinkClose", QStringLiteral("Fermer"), SheetIcon::Close}};
  // Buttons 104 wide, placed every 106 pixels, start at x = 6, 112 and 218.
  int x = 6;
  for (const auto &l : links) {
    auto *b = pictureLink(QString::fromLatin1(l.name), l.tip, sheetIcon(l.icon), this);
    b->setToolTip(l.tip);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(20, 20));
    b->setGeometry(x, 434, 104, 26);
    x += 106;
  }

  // Started only inside showModal, so the poster is polled only while the sheet is shown.
  timerRefresh_ = new QTimer(this);
  timerRefresh_->setObjectName(QStringLiteral("TimerRefresh"));
  timerRefresh_->setInterval(2000);
  connect(timerRefresh_, &QTimer::timeout, this, &frmMovieDetail::refreshPoster);

  buildMenu();

  connect(cmdFormat_, &QPushButton::clicked, this, &frmMovieDetail::openFormatChooser);
  connect(dvd, &QToolButton::clicked, this, &frmMovieDetail::openDvdDesigner);
  connect(cd, &QToolButton::clicked, this, &frmMovieDetail::openCdDesigners);
  // link() finds the buttons by the object names given in the loop above, so it works only after
  // that loop has run.
  connect(link(QStringLiteral("LinkEdit")), &QToolButton::clicked, this, &frmMovieDetail::editFilm);
  connect(link(QStringLiteral("LinkDelete")), &QToolButton::clicked, this, &frmMovieDetail::deleteFilm);
  connect(link(QStringLiteral("LinkClose")), &QToolButton::clicked, this, &QDialog::reject);
  connect(listActors_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { openActor(item ? item->text(0) : QString()); });
  connect(listRealisators_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { openRealisator(item ? item->text(0) : QString()); });
}

frmMovieDetail::~frmMovieDetail() {
  // Clears the global only if it still names this sheet, so a sheet being destroyed never leaves
  // it pointing at freed memory.
  if (g_loaded == this) g_loaded = nullptr;
}

frmMovieDetail *frmMovieDetail::loaded() { return g_loaded; }

void frmMovieDetail::buildMenu() {
  menuImages_ = new QMenu(this);
  menuImages_->setObjectName(QStringLiteral("MenuImages"));
  QMenu *models = menuImages_->addMenu(QStringLiteral("&Nouvelle image"));
  models->setObjectName(QStringLiteral("MenuNew"));
  for (const BlankPosterModel &m : BlankPosterModels()) {
    QAction *a = models->addAction(m.caption);
    a->setObjectName(m.item);
    // The lambda holds its own copy of the file name.
    const QString file = m.file;
    connect(a, &QAction::triggered, this, [this, file] { useBlankPoster(file); });
  }
  menuImages_->addSeparator();
  const struct {
    const char *name;
    QString text;
    void (frmMovieDetail::*run)();
  } items[] = {{"MenuFindPoster", QStringLiteral("&Trouver l'affiche sur internet !"), &frmMovieDetail::findPoster},
               {nullptr, {}, nullptr},
               {"MenuImportPic", QStringLiteral("&Importer"), &frmMovieDetail::importPic},
               {"MenuModifyPic", QStringLiteral("&Editer"), &frmMovieDetail::modifyPic},
               {"MenuModifyPicWith", QStringLiteral("&Editer avec..."), &frmMovieDetail::modifyPicWith},
               {"MenuDeletePic", QStringLiteral("&Supprimer"), &frmMovieDetail::deletePic}};
  for (const auto &i : items) {
    // An entry with no name becomes a separator, giving: Nouvelle image, separator, find,
    // separator, import, edit, edit with, delete.
    if (!i.name) {
      menuImages_->addSeparator();
      continue;
    }
    QAction *a = menuImages_->addAction(i.text);
    a->setObjectName(QString::fromLatin1(i.name));
    connect(a, &QAction::triggered, this, i.run);
  }
}

// findChild searches recursively, so actions of the submenu are found as well as those of the menu
// itself.
QAction *frmMovieDetail::menuAction(const QString &name) const { return menuImages_->findChild<QAction *>(name); }

QToolButton *frmMovieDetail::link(const QString &name) const { return findChild<QToolButton *>(name); }

bool frmMovieDetail::showModal() {
  // With no IDMC, no dialog is shown and false is returned.
  if (!load()) return false;
  // The previous global is saved and put back after exec, so an outer sheet is current again once
  // this one closes.
  frmMovieDetail *previous = g_loaded;
  g_loaded = this;
  timerRefresh_->start();
  exec();
  timerRefresh_->stop();
  g_loaded = previous;
  // unload runs after the global is restored, so any refresh of the main window happens with the
  // outer sheet current again.
  unload();
  return true;
}

void frmMovieDetail::Reload() {
  // Closes the sheet when it has no film left to show.
  if (!load()) reject();
}

bool frmMovieDetail::load() {
  // Returns false only for an empty key. A database error or a missing row still returns true, so
  // the sheet opens with whatever texts it holds.
  if (IDMC.isEmpty()) return false;
  const auto film = QueryRows(QStringLiteral("SELECT * FROM IMPORTS WHERE IDMC=?"), {IDMC});
  if (!film) {
    reportDatabaseError(QStringLiteral("Form_Load"));
    return true;
  }
  if (film->empty()) return true;  // nothing to show: the texts stay as they were
  const QString title = Nz(film->value(0, QStringLiteral("TITRE")), kUntitled);
  setWindowTitle(title);
  FilmTitre->setText(FilmTitleLabel(title));
  filmTitreOriginal_->setText(DoubleAmp(Nz(film->value(0, QStringLiteral("TITREORIGINAL")))));
  const QString unknown = QStringLiteral("?");
  // A null year shows as "Sortie en ?"; the length and the genre fall back to "?" in the same way.
  filmSortie_->setText(QStringLiteral("Sortie en ") + DoubleAmp(Nz(film->value(0, QStringLiteral("ANNEE")), unknown)));
  filmDuree_->setText(QStringLiteral("Durée : ") + DoubleAmp(Nz(film->value(0, QStringLiteral("DUREE")), unknown)));
  filmGenre_->setText(QStringLiteral("Genre : ") + DoubleAmp(Nz(film->value(0, QStringLiteral("GENRE")), unknown)));
  filmResume_->setPlainText(Nz(film->value(0, QStringLiteral("RESUME"))));

  // A poster that cannot be read is shown as no poster; the lists still fill.
  const QString poster = PosterFile(IDMC);
  posterSize_ = -1;
  const QImage picture = LoadPicture(poster);
  if (picture.isNull()) showNoPoster();
  else showPoster(picture);
  // Records the file's time and size just after the read, as the baseline the two-second timer
  // compares against.
  posterChangedOnDisk(poster);

  const struct {
    QTreeWidget *list;
    const char *sql;
    const char *column;
    SheetIcon icon;
  } lists[] = {{listActors_, "SELECT * FROM FILMSACTEURS WHERE IDMC=?", "ACTEUR", SheetIcon::Actor},
               {listRealisators_, "SELECT * FROM FILMSREALISATEURS WHERE IDMC=?", "REALISATEUR", SheetIcon::Director}};
  for (const auto &l : lists) {
    l.list->clear();
    const auto rows = QueryRows(QString::fromLatin1(l.sql), {IDMC});
    // A failed query stops the fill. When it is the directors' query, the actors are already
    // listed and the directors stay cleared.
    if (!rows) {
      reportDatabaseError(QStringLiteral("Form_Load"));
      return true;
    }
    const QIcon icon = sheetIcon(l.icon);
    for (std::size_t r = 0; r < rows->size(); ++r) {
      auto *item = new QTreeWidgetItem(l.list, {Nz(rows->value(r, QString::fromLatin1(l.column)))});
      item->setIcon(0, icon);
    }
  }
  return true;
}

void frmMovieDetail::unload() {
  // unload clears the key, so a later Reload on this object shows nothing and closes the sheet.
  IDMC.clear();
  // Edited means the film was changed or deleted, so the main list and its bar are rebuilt as a
  // click on the current item would.
  if (Edited)
    if (frmMain *main = FindMainWindow(parentWidget())) main->RefreshView(false);
  Edited = false;
}

void frmMovieDetail::showPoster(const QImage &picture) {
  ShowStretched(filmImage_, picture);
  filmImage_->show();
  imgNoPicture_->hide();
}

void frmMovieDetail::showNoPoster() {
  filmImage_->clear();
  imgNoPicture_->show();
  // The poster label is not hidden, so the placeholder is raised over it to cover it.
  imgNoPicture_->raise();
}

// Whether the poster file differs (time or size) from the one last read; remembers it.
bool frmMovieDetail::posterChangedOnDisk(const QString &poster) {
  const QFileInfo fi(poster);
  // A missing file records a null time and a size of -1, so any file that appears later counts as
  // changed.
  const QDateTime time = fi.exists() ? fi.lastModified() : QDateTime();
  const qint64 size = fi.exists() ? fi.size() : -1;
  const bool changed = time != posterTime_ || size != posterSize_;
  posterTime_ = time;
  posterSize_ = size;
  return changed;
}

void frmMovieDetail::refreshPoster() {
  const QString poster = PosterFile(IDMC);
  // A missing poster is re-recorded and shows the placeholder on every tick until a file appears.
  if (poster.isEmpty() || !QFileInfo(poster).isFile()) {
    posterChangedOnDisk(poster);
    showNoPoster();
    return;
  }
  const bool changed = posterChangedOnDisk(poster);
  // An unchanged file is read again only while the placeholder is showing.
  if (!changed && !imgNoPicture_->isVisible()) return;
  // A file that cannot be read (an editor still writing it) keeps the picture shown before.
  const QImage picture = LoadPicture(poster);
  if (!picture.isNull()) showPoster(picture);
  else posterSize_ = -1;  // try again at the next tick
}

bool frmMovieDetail::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      (watched == filmImage_ || watched == imgNoPicture_ || watched == lblNoImg_)) {
    // Only a click on a shown poster counts as coming from the poster.
    preparePosterMenu(watched == filmImage_);
    menuImages_->popup(QCursor::pos());
    // The release is consumed, so the clicked widget does not handle it as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmMovieDetail::preparePosterMenu(bool fromPoster) {
  // These three act on an existing file, so they are enabled only when the menu opens from a shown
  // poster.
  for (const char *name : {"MenuModifyPic", "MenuModifyPicWith", "MenuDeletePic"})
    menuAction(QString::fromLatin1(name))->setEnabled(fromPoster);
}

// ---- Poster commands ----

// The three replacing commands: asks before replacing a poster, writes the new one (which
// replaces the old only once complete), then shows it. False when nothing was written.
bool frmMovieDetail::replacePoster(int questionIcon, const std::function<bool(bool *)> &write) {
  const QString poster = PosterFile(IDMC);
  // The question is asked only when a poster file exists. questionIcon is added to YesNo: import
  // passes mb::NoIcon and ReplacePic passes mb::Question.
  if (QFileInfo::exists(poster) &&
      MsgBox(QStringLiteral("Remplacer l'image existante ?"), int(mb::YesNo) + questionIcon, kAppTitle, this) != mb::Yes)
    return false;
  bool writeFailed = false;
  if (!write(&writeFailed)) {
    // The former poster, if any, is as it was.
    if (writeFailed)
      MsgBox(QStringLiteral("Impossible d'enregistrer l'image. Le disque est peut-être plein ou protégé en écriture."),
             mb::Exclamation, kAppTitle, this);
    return false;
  }
  // The written file is read back. If it cannot be read, false is returned and the sheet keeps
  // what it was showing.
  const QImage picture = LoadPicture(poster);
  if (picture.isNull()) return false;
  showPoster(picture);
  // Updates the baseline so that the next timer tick does not read the new poster a second time.
  posterChangedOnDisk(poster);
  return true;
}

void frmMovieDetail::useBlankPoster(const QString &modelFile) {
  if (!replacePoster(mb::Question, [&](bool *writeFailed) { return CopyBlankPoster(IDMC, modelFile, writeFailed); })) return;
  // The offer to edit comes only after a successful copy.
  if (MsgBox(QStringLiteral("Désirez-vous éditer l'image maintenant (pour ajouter du texte par exemple...) ?"),
             int(mb::YesNo) + mb::Question, kAppTitle, this) == mb::Yes)
    modifyPicWith();
}

void frmMovieDetail::importPic() {
  const QString file = filmSheetHooks().chooseOpenFile(this, QStringLiteral("Importer une image"),
                                                       QStringLiteral("Images (*.bmp *.jpg *.gif)"));
  // A cancelled choice gives an empty name, which replaceWith ignores.
  replaceWith(file, mb::NoIcon);
}

void frmMovieDetail::ReplacePic(const QString &fileName) { replaceWith(fileName, mb::Question); }

void frmMovieDetail::replaceWith(const QString &fileName, int questionIcon) {
  // A name that is empty, missing or a directory does nothing and asks nothing.
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  replacePoster(questionIcon, [&](bool *writeFailed) { return WritePosterFromPicture(IDMC, fileName, writeFailed); });
}

void frmMovieDetail::modifyPic() {
  const QString poster = PosterFile(IDMC);
  if (!QFileInfo(poster).isFile()) return;
  // The file is opened by the hooks. Once it is saved there, the timer shows the new poster.
  if (!filmSheetHooks().openFile(poster))
    CatchErrors(kObject, QStringLiteral("5"), QStringLiteral("Impossible d'ouvrir l'image : ") + poster,
                QStringLiteral("MenuModifyPic_Click"));
}

void frmMovieDetail::modifyPicWith() {
  const QString poster = PosterFile(IDMC);
  if (!QFileInfo(poster).isFile()) return;
  const QStringList command = filmSheetHooks().chooseProgram(this, poster);
  if (command.isEmpty()) return;
  // The first element of the command is the program name quoted in the error message.
  if (!filmSheetHooks().startProgram(command))
    CatchErrors(kObject, QStringLiteral("53"), QStringLiteral("Impossible de lancer le programme : ") + command.first(),
                QStringLiteral("MenuModifyPicWith_Click"));
}

void frmMovieDetail::deletePic() {
  if (MsgBox(QStringLiteral("Supprimer l'image ?"), int(mb::YesNo) + mb::Question, kAppTitle, this) != mb::Yes) return;
  // The result of the removal is not checked; Reload shows the placeholder only if the file is
  // really gone.
  QFile::remove(PosterFile(IDMC));
  Reload();
}

// The label's text is passed, so a long title arrives cut to 36 characters plus "...", with each
// "&" doubled.
void frmMovieDetail::findPoster() { filmSheetHooks().frmFindPoster(*this, FilmTitre->text()); }

// ---- Covers, film and people ----

void frmMovieDetail::openFormatChooser() { filmSheetHooks().frmVurodIelectFormat(*this); }

void frmMovieDetail::openDvdDesigner() {
  // The tip window comes first, then the designer for this film.
  filmSheetHooks().frmTip(this);
  filmSheetHooks().frmCoverDesignDVD_272_182(*this, IDMC);
}

void frmMovieDetail::openCdDesigners() {
  filmSheetHooks().frmTip(this);
  filmSheetHooks().frmCoverDesignCD(*this, IDMC);
}

void frmMovieDetail::editFilm() { ShowFilmEditor(this, IDMC); }

void frmMovieDetail::deleteFilm() {
  // The question quotes the title as the label shows it, its "&" single.
  if (MsgBox(QStringLiteral("Désirez-vous vraiment supprimer la fiche de ") + UndoubleAmp(FilmTitre->text()) +
                 QStringLiteral(" ?"),
             int(mb::YesNo) + mb::Question, kAppTitle, this) != mb::Yes)
    return;
  // All or nothing: a film that cannot go stays whole, and the user is told.
  Database *db = AppDatabase();
  // Without an open database, the fixed code stands in for the database's last error.
  if (!db || !DeleteFilm(*db, IDMC)) {
    CatchErrors(kObject, QString::number(db ? db->lastErrorCode() : 91),
                QStringLiteral("La fiche n'a pas pu être supprimée ; elle reste entière."),
                QStringLiteral("LinkDelete_Click"));
    return;
  }
  // Setting Edited makes unload refresh the main list once the dialog has closed.
  Edited = true;
  reject();
}

void frmMovieDetail::openActor(const QString &name) {
  // An empty name, from a null item, opens nothing.
  if (!name.isEmpty()) ShowPeopleSheet(PeopleKind::Actor, name, this);
}

void frmMovieDetail::openRealisator(const QString &name) {
  if (!name.isEmpty()) ShowPeopleSheet(PeopleKind::Realisator, name, this);
}

void ShowFilmSheet(QWidget *owner, const QString &idmc, bool edited) {
  // The sheet lives only for this call. An empty idmc makes showModal return at once, with nothing
  // shown.
  frmMovieDetail sheet(owner);
  sheet.IDMC = idmc;
  // A caller passing true gets a refresh of the main list on close even when nothing changes in
  // the sheet.
  sheet.Edited = edited;
  sheet.showModal();
}

}  // namespace tn
