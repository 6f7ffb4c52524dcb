/*
 * Adding or changing a film happens here, through a main editor and small add-name dialogs.
 * frmMovieEditor fills its genre choices from the genres already stored in IMPORTS. For an
 * existing IDMC it also loads the film's fields and its nations, actors and directors into three
 * lists. save gathers the form into a FilmEdit, checks it with FilmEditProblem, writes it with
 * SaveFilmEdit and accepts the dialog. frmAddName fills an editable combo from a names table and
 * adds each chosen or typed name straight into one of the editor's lists. ShowFilmEditor fixes the
 * order of calls (set IDMC, load, exec) and then opens or refreshes the film sheet.
 */
#include "collection/frmMovieEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "collection/CommandIcons.h"
#include "collection/FilmSave.h"
#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "core/CatchErrors.h"
#include "core/FilmDatabase.h"
#include "core/StartupArtwork.h"
#include "platform/Prompts.h"

namespace tn {

namespace {

// The editor's object name, also passed as the form name in its database error reports.
const QString kObject = QStringLiteral("frmMovieEditor");
// The longest name frmAddName::add keeps; longer text is cut to its first 50 characters.
constexpr int kMaxName = 50;

// What differs between the three add dialogs: object name, caption, help text, the table and
// column that fill the combo, and the list icon.
struct NameTraits {
  QString object, caption, help, table, column;
  SheetIcon icon;
};

// Each kind has one static set built on first use. A value outside the three cases falls back to
// the actor set.
const NameTraits &traits(NameKind kind) {
  static const NameTraits actor{
      QStringLiteral("frmAddActor"), QStringLiteral("Ajouter un acteur..."),
      QStringLiteral("Sélectionnez un acteur dans la liste ou saisissez directement son nom. S'il n'existe pas "
                     "dans votre liste il sera automatiquement ajouté !"),
      QStringLiteral("ACTEURS"), QStringLiteral("Acteur"), SheetIcon::Actor};
  static const NameTraits director{
      QStringLiteral("frmAddRealisator"), QStringLiteral("Ajouter un réalisateur..."),
      QStringLiteral("Sélectionnez un réalisateur dans la liste ou saisissez directement son nom. S'il n'existe "
                     "pas dans votre liste il sera automatiquement ajouté !"),
      QStringLiteral("REALISATEURS"), QStringLiteral("Realisateur"), SheetIcon::Director};
  static const NameTraits nation{
      QStringLiteral("frmAddNation"), QStringLiteral("Ajout d'une nationalité"),
      QStringLiteral("Sélectionnez un pays dans la liste ou saisissez directement son nom. S'il n'existe pas dans "
                     "votre liste il sera automatiquement ajouté !"),
      QStringLiteral("NATIONALITES"), QStringLiteral("nationalite"), SheetIcon::Country};
  switch (kind) {
    case NameKind::Actor: return actor;
    case NameKind::Realisator: return director;
    case NameKind::Nation: return nation;
  }
  return actor;
}

// Texts sorted as the database compares them (case ignored, accents kept).
void sortNames(QStringList &names) {
  // std::sort is not stable, so names that compare equal ignoring case can come out in either
  // order.
  std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return compareTextCI(a, b) < 0; });
}

// The text is a rich-text link to "#", so a click emits linkActivated; callers connect to that
// signal instead of following the link.
QLabel *linkLabel(const QString &name, const QString &text, QWidget *parent) {
  auto *l = new QLabel(QStringLiteral("<a href=\"#\">") + text + QStringLiteral("</a>"), parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::RichText);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

}  // namespace

// Appends at the end of the list with the kind's icon. Nothing checks for duplicates, so the same
// name can be listed twice.
void AddNameItem(QListWidget *list, NameKind kind, const QString &name) {
  new QListWidgetItem(sheetIcon(traits(kind).icon), name, list);
}

// Builds the widgets only. Nothing is read from the database until load runs, and the object names
// of the field boxes match the IMPORTS columns.
frmMovieEditor::frmMovieEditor(QWidget *owner) : QDialog(owner) {
  setObjectName(kObject);
  setWindowTitle(QStringLiteral("Ajout / Modification d'un film"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MakeWhite(this);

  titre_ = new QLineEdit(this);
  titre_->setObjectName(QStringLiteral("TITRE"));
  titre_->setMaxLength(200);
  titreOriginal_ = new QLineEdit(this);
  titreOriginal_->setObjectName(QStringLiteral("TITREORIGINAL"));
  titreOriginal_->setMaxLength(200);
  // A new film keeps this year text; load overwrites it when IDMC names an existing film.
  annee_ = new QLineEdit(QStringLiteral("2005"), this);
  annee_->setObjectName(QStringLiteral("ANNEE"));
  annee_->setMaxLength(4);
  annee_->setAlignment(Qt::AlignCenter);
  annee_->setFixedWidth(60);
  genre_ = new QComboBox(this);
  genre_->setObjectName(QStringLiteral("GENRE"));
  genre_->setEditable(true);
  // With NoInsert, a typed genre is not added to the combo's list; it reaches the save only
  // through currentText.
  genre_->setInsertPolicy(QComboBox::NoInsert);
  genre_->setMinimumWidth(180);
  duree_ = new QLineEdit(this);
  duree_->setObjectName(QStringLiteral("DUREE"));
  duree_->setMaxLength(20);
  duree_->setFixedWidth(90);
  auto *genreHelp = linkLabel(QStringLiteral("InfoListe"), QStringLiteral("?"), this);
  genreHelp->setToolTip(QStringLiteral("Aide sur le genre"));
  connect(genreHelp, &QLabel::linkActivated, this, &frmMovieEditor::showGenreHelp);

  auto *form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("Titre du film"), this), 0, 0);
  form->addWidget(titre_, 0, 1, 1, 5);
  form->addWidget(new QLabel(QStringLiteral("Titre original"), this), 1, 0);
  form->addWidget(titreOriginal_, 1, 1, 1, 5);
  form->addWidget(new QLabel(QStringLiteral("Sortie en"), this), 2, 0);
  form->addWidget(annee_, 2, 1);
  form->addWidget(new QLabel(QStringLiteral("Durée"), this), 2, 2, Qt::AlignRight);
  form->addWidget(duree_, 2, 3);
  form->setColumnStretch(4, 1);
  form->addWidget(new QLabel(QStringLiteral("Genre"), this), 3, 0);
  auto *genreRow = new QHBoxLayout;
  genreRow->addWidget(genre_, 1);
  genreRow->addWidget(genreHelp);
  form->addLayout(genreRow, 3, 1, 1, 5);

  auto *summary = new QGroupBox(QStringLiteral("Résumé"), this);
  auto *summaryLayout = new QVBoxLayout(summary);
  resume_ = new QPlainTextEdit(summary);
  resume_->setObjectName(QStringLiteral("RESUME"));
  resume_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  summaryLayout->addWidget(resume_);

  auto *left = new QVBoxLayout;
  left->addLayout(form);
  left->addWidget(summary, 1);

  // Builds a group box holding a list plus Ajouter and Supprimer links, and stores the new list in
  // the member passed by reference. Supprimer is wired here; the Add link is returned so the
  // caller can wire it to the matching add slot.
  auto listFrame = [this](const QString &title, const QString &listName, const QString &addName,
                          const QString &deleteName, QListWidget *&list) {
    auto *box = new QGroupBox(title, this);
    auto *v = new QVBoxLayout(box);
    list = new QListWidget(box);
    list->setObjectName(listName);
    list->setIconSize(QSize(16, 16));
    v->addWidget(list);
    auto *links = new QHBoxLayout;
    auto *add = linkLabel(addName, QStringLiteral("Ajouter..."), box);
    auto *del = linkLabel(deleteName, QStringLiteral("Supprimer"), box);
    links->addWidget(add);
    links->addStretch(1);
    links->addWidget(del);
    v->addLayout(links);
    // The delete link's lambda captures this list pointer by value.
    QListWidget *target = list;
    connect(del, &QLabel::linkActivated, this, [target] { removeSelected(target); });
    return std::pair{box, add};
  };
  auto [nations, addNation] = listFrame(QStringLiteral("Nationalités"), QStringLiteral("ListNations"),
                                        QStringLiteral("AddNation"), QStringLiteral("DeleteNation"), listNations_);
  auto [directors, addDirector] =
      listFrame(QStringLiteral("Réalisé par..."), QStringLiteral("ListRealisators"), QStringLiteral("AddRealisator"),
                QStringLiteral("DeleteRealisator"), listRealisators_);
  auto [actors, addActors] = listFrame(QStringLiteral("Acteurs..."), QStringLiteral("ListActors"),
                                       QStringLiteral("AddActors"), QStringLiteral("DeleteActors"), listActors_);
  connect(addNation, &QLabel::linkActivated, this, &frmMovieEditor::addNation);
  connect(addDirector, &QLabel::linkActivated, this, &frmMovieEditor::addRealisator);
  connect(addActors, &QLabel::linkActivated, this, &frmMovieEditor::addActor);
  auto *right = new QVBoxLayout;
  // The nation and director lists are capped in height, so the actors box takes the extra space
  // through its stretch.
  listNations_->setMaximumHeight(84);
  listRealisators_->setMaximumHeight(84);
  right->addWidget(nations);
  right->addWidget(directors);
  right->addWidget(actors, 1);

  auto *columns = new QHBoxLayout;
  // The form side gets three parts of the width and the lists two.
  columns->addLayout(left, 3);
  columns->addLayout(right, 2);

  cmdSave_ = new QPushButton(QStringLiteral("&Enregistrer"), this);
  cmdSave_->setObjectName(QStringLiteral("cmdSave"));
  cmdCancel_ = new QPushButton(QStringLiteral("&Annuler"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdSave_);
  buttons->addWidget(cmdCancel_);
  // The click ignores save's result. When save fails, the dialog is not accepted and stays open
  // with what was typed.
  connect(cmdSave_, &QPushButton::clicked, this, &frmMovieEditor::save);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto *root = new QVBoxLayout(this);
  root->addLayout(columns, 1);
  root->addLayout(buttons);
  resize(720, 520);
}

// Returns false only when IDMC names a film no longer in IMPORTS. A database error is reported and
// still returns true, so the editor opens with whatever was filled so far. Genres are loaded first
// so that the film's genre text set later is not cleared.
bool frmMovieEditor::load() {
  genre_->clear();
  const auto genres = QueryRows(QStringLiteral("SELECT GENRE FROM IMPORTS GROUP BY GENRE"));
  if (!genres) {
    ReportDatabaseError(kObject, QStringLiteral("Form_Load"));
    return true;
  }
  QStringList names;
  for (const auto &row : genres->rows)
    if (!Nz(row[0]).isEmpty()) names << Nz(row[0]);
  sortNames(names);
  genre_->addItems(names);
  // No entry is selected, so the genre box starts empty rather than showing the first genre
  // alphabetically.
  genre_->setCurrentIndex(-1);
  genre_->setEditText(QString());
  // An empty IDMC means a new film: only the genre choices and the default year are filled.
  if (IDMC.isEmpty()) return true;

  const auto film = QueryRows(QStringLiteral("SELECT * FROM IMPORTS WHERE IDMC=?"), {IDMC});
  if (!film) {
    ReportDatabaseError(kObject, QStringLiteral("Form_Load"));
    return true;
  }
  if (film->empty()) {
    // The editor is not shown yet, so the message is parented to its owner.
    MsgBox(QStringLiteral("Ce film a déjà été supprimé."), int(mb::OkOnly) + mb::Exclamation, kAppTitle, parentWidget());
    return false;
  }
  // What an import stored may exceed the boxes' limits: it is shown whole, and the save
  // names the field to shorten.
  titre_->setMaxLength(32767);
  titre_->setText(Nz(film->value(0, QStringLiteral("TITRE"))));
  annee_->setMaxLength(32767);
  annee_->setText(Nz(film->value(0, QStringLiteral("ANNEE"))));
  // The genre is set as edit text, so a genre missing from the combo's list still shows.
  genre_->setEditText(Nz(film->value(0, QStringLiteral("GENRE"))));
  titreOriginal_->setMaxLength(32767);
  titreOriginal_->setText(Nz(film->value(0, QStringLiteral("TITREORIGINAL"))));
  duree_->setMaxLength(32767);
  duree_->setText(Nz(film->value(0, QStringLiteral("DUREE"))));
  resume_->setPlainText(Nz(film->value(0, QStringLiteral("RESUME"))));

  // One entry per link table: the list to fill, its query, the column holding the name, and the
  // icon kind.
  const struct {
    QListWidget *list;
    const char *sql;
    const char *column;
    NameKind kind;
  } lists[] = {{listNations_, "SELECT * FROM FILMSNATIONALITES WHERE IDMC=?", "nationalite", NameKind::Nation},
               {listActors_, "SELECT * FROM FILMSACTEURS WHERE IDMC=?", "Acteur", NameKind::Actor},
               {listRealisators_, "SELECT * FROM FILMSREALISATEURS WHERE IDMC=?", "Realisateur", NameKind::Realisator}};
  for (const auto &l : lists) {
    const auto rows = QueryRows(QString::fromLatin1(l.sql), {IDMC});
    if (!rows) {
      ReportDatabaseError(kObject, QStringLiteral("Form_Load"));
      return true;
    }
    // One item per row, in the order the query returns them; no sorting is applied.
    for (std::size_t r = 0; r < rows->size(); ++r)
      AddNameItem(l.list, l.kind, Nz(rows->value(r, QString::fromLatin1(l.column))));
  }
  return true;
}

// Snapshot of the form. The lists are read in display order, and the genre is the combo's text,
// whether chosen or typed.
FilmEdit frmMovieEditor::fields() const {
  FilmEdit e;
  e.idmc = IDMC;
  e.titre = titre_->text();
  e.titreOriginal = titreOriginal_->text();
  e.annee = annee_->text();
  e.duree = duree_->text();
  e.resume = resume_->toPlainText();
  e.genre = genre_->currentText();
  auto names = [](const QListWidget *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  };
  e.actors = names(listActors_);
  e.realisators = names(listRealisators_);
  e.nations = names(listNations_);
  return e;
}

// Nothing is written when FilmEditProblem names a problem. On success, IDMC takes edit.idmc as the
// save left it, and ShowFilmEditor opens the sheet with that key.
bool frmMovieEditor::save() {
  FilmEdit edit = fields();
  const QString problem = FilmEditProblem(edit);
  if (!problem.isEmpty()) {
    MsgBox(problem, int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
    return false;
  }
  bool isNew = false;
  switch (SaveFilmEdit(edit, &isNew)) {
    // The save needs a new key and none is left; the editor stays open.
    case FilmSaveResult::KeysExhausted:
      MsgBox(kNoMorePersoKeys, int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
      return false;
    case FilmSaveResult::Failed:
      // Nothing was written; the editor stays open with what the user typed.
      ReportDatabaseError(kObject, QStringLiteral("cmdSave"));
      return false;
    case FilmSaveResult::Saved:
      break;
  }
  IDMC = edit.idmc;
  saved_ = true;
  // ShowFilmEditor reads these after exec to decide whether to open a sheet or refresh one.
  savedNew_ = isNew;
  accept();
  return true;
}

// Each add opens a modal frmAddName aimed at the matching list. Names go into the list at once
// while that dialog stays open.
void frmMovieEditor::addNation() {
  frmAddName dialog(NameKind::Nation, listNations_, this);
  dialog.exec();
}

void frmMovieEditor::addRealisator() {
  frmAddName dialog(NameKind::Realisator, listRealisators_, this);
  dialog.exec();
}

void frmMovieEditor::addActor() {
  frmAddName dialog(NameKind::Actor, listActors_, this);
  dialog.exec();
}

// Only the current item is deleted, and only when it is also selected and its text is not empty.
// Deleting a QListWidgetItem removes it from its list.
void frmMovieEditor::removeSelected(QListWidget *list) {
  QListWidgetItem *item = list->currentItem();
  if (item && item->isSelected() && !item->text().isEmpty()) delete item;
}

void frmMovieEditor::showGenreHelp() {
  MsgBox(QStringLiteral("Sélectionnez un genre dans la liste ou saisissez directement son nom.\n"
                        "S'il n'existe pas dans votre liste il sera automatiquement ajouté !"),
         int(mb::OkOnly) + mb::Information, kAppTitle, this);
}

// ---- Add dialogs ----

frmAddName::frmAddName(NameKind kind, QListWidget *target, QWidget *owner)
    : QDialog(owner), kind_(kind), target_(target) {
  // Title, caption and source table all come from the kind, so one class serves actors, directors
  // and nations.
  const NameTraits &t = traits(kind);
  setObjectName(t.object);
  setWindowTitle(t.caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("Combo"));
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setMinimumWidth(300);
  auto *btAdd = new QPushButton(QStringLiteral("&Ajouter"), this);
  btAdd->setObjectName(QStringLiteral("btAdd"));
  btAdd->setDefault(true);
  auto *btCancel = new QPushButton(QStringLiteral("Fermer"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  auto *tip = new QGroupBox(QStringLiteral("Le saviez-vous ?"), this);
  auto *tipLayout = new QVBoxLayout(tip);
  auto *tipText = new QLabel(t.help, tip);
  tipText->setWordWrap(true);
  tipLayout->addWidget(tipText);

  auto *row = new QHBoxLayout;
  row->addWidget(combo_, 1);
  row->addWidget(btAdd);
  row->addWidget(btCancel);
  auto *root = new QVBoxLayout(this);
  root->addLayout(row);
  root->addWidget(tip);
  connect(btAdd, &QPushButton::clicked, this, &frmAddName::add);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);  // Escape closes too

  // The whole table is read and one name is taken per row from the kind's column. On failure the
  // combo stays empty, but a name can still be typed.
  const auto rows = QueryRows(QStringLiteral("SELECT * FROM ") + t.table);
  if (!rows) {
    ReportDatabaseError(t.object, QStringLiteral("Form_Load"));
    return;
  }
  QStringList names;
  for (std::size_t r = 0; r < rows->size(); ++r) names << Nz(rows->value(r, t.column));
  sortNames(names);
  combo_->addItems(names);
  combo_->setCurrentIndex(-1);
  combo_->setEditText(QString());
}

// Cuts the text to kMaxName; for example, a 60-character name keeps its first 50. Empty text adds
// nothing. The box is cleared and focused for the next name, and the dialog stays open until
// Fermer.
void frmAddName::add() {
  const QString name = combo_->currentText().left(kMaxName);
  if (name.isEmpty()) return;
  AddNameItem(target_, kind_, name);
  combo_->setEditText(QString());
  combo_->setFocus();
}

// ---- Hand-over ----

void ShowFilmEditor(QWidget *owner, const QString &idmc) {
  // The editor lives only for this call; load must succeed before exec, and the outcome is read
  // afterwards.
  frmMovieEditor editor(owner);
  editor.IDMC = idmc;
  // The film was deleted meanwhile; the message is already shown and no window opens.
  if (!editor.load()) return;
  editor.exec();
  if (!editor.saved()) return;
  // A new film opens its sheet over the main window, marked as edited so the main list is refilled
  // on close. A changed film refreshes the sheet already open, if any, and marks it edited.
  if (editor.savedNewFilm()) {
    ShowFilmSheet(FindMainWindow(owner), editor.IDMC, true);
  } else if (frmMovieDetail *sheet = frmMovieDetail::loaded()) {
    sheet->Reload();
    sheet->Edited = true;
  }
}

}  // namespace tn
