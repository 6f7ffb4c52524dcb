/*
 * Tests the film editor and the save behind it. FilmEditProblem must report the first failed check
 * in a fixed order. SaveFilmEdit numbers new personal keys, rewrites actor, director and nation
 * links, and leaves nothing behind when one insert fails. frmMovieEditor loads and saves films,
 * and its add-name dialogs and removal work on its lists. The last test covers the hand-off from
 * the editor to the film sheet and the main list. Message boxes never block: each test queues
 * answers in testPrompts and reads the texts and styles that were shown.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "collection/CollectionFixture.h"
#include "collection/FilmListView.h"
#include "collection/FilmSave.h"
#include "collection/FilmSheetHooks.h"
#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "collection/frmMovieEditor.h"

namespace tn {
namespace {

using test::testPrompts;

// Returns the item texts in display order.
QStringList itemsOf(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Takes the first column of each row through Nz and sorts the result, so comparisons ignore row
// order; a failed query gives an empty list.
QStringList column(const QString &sql, const SqlValues &values = {}) {
  QStringList out;
  const auto rows = QueryRows(sql, values);
  if (rows)
    for (const auto &r : rows->rows) out << Nz(r[0]);
  out.sort();
  return out;
}

class FilmEditorTest : public test::CollectionTest {
 protected:
  // The sheet hooks are reset before the base class closes the database.
  void TearDown() override {
    resetFilmSheetHooks();
    CollectionTest::TearDown();
  }
  // An edit that passes every check; the duration is left at its default.
  static FilmEdit valid() {
    FilmEdit e;
    e.titre = QStringLiteral("Le Film");
    e.titreOriginal = QStringLiteral("The Film");
    e.genre = QStringLiteral("Drame");
    e.annee = QStringLiteral("2005");
    return e;
  }
  // Refuses any new director link named "Refusé", as a failing disk would refuse a row.
  void refuseDirectorLinks() {
    // The trigger aborts the insert for that one name, so the save fails part-way. Creating a
    // trigger changes no row, so any count of zero or more is accepted.
    ASSERT_GE(db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON FILMSREALISATEURS "
                                          "WHEN NEW.REALISATEUR='Refusé' BEGIN SELECT RAISE(ABORT, 'refus'); END")),
              0);
  }
};

TEST_F(FilmEditorTest, ValidationMessagesInOrder) {
  // 200 characters is the largest length accepted; 201 is the smallest refused.
  const QString l200(200, QLatin1Char('x')), l201(201, QLatin1Char('x'));
  const QString title = QStringLiteral("Le titre du film ne peut être vide et ne peut pas dépasser 200 caractères.");
  const QString year = QStringLiteral("L'année de sortie doit être au format XXXX (exemple : 2005).");
  const QString original =
      QStringLiteral("Le titre original du film ne peut être vide et ne peut pas dépasser 200 caractères.");
  const QString genre = QStringLiteral("Le genre du film ne peut être vide et ne peut pas dépasser 200 caractères.");
  const QString duration = QStringLiteral("La durée du film ne doit pas dépasser 20 caractères.");
  // Each case changes a valid edit and expects only the first message. For example, the fourth
  // case clears the title and also gives a five-digit year, yet only the title message appears.
  // The cases show the checks run in the order title, year, original title, genre, duration. An
  // empty year or duration is accepted.
  const struct {
    std::function<void(FilmEdit &)> change;
    QString message;
  } cases[] = {
      {[](FilmEdit &) {}, {}},
      {[&](FilmEdit &e) { e.titre = l200; e.titreOriginal = l200; e.genre = l200; }, {}},
      {[](FilmEdit &e) { e.annee.clear(); e.duree.clear(); }, {}},
      {[](FilmEdit &e) { e.titre.clear(); e.annee = QStringLiteral("20055"); }, title},
      {[&](FilmEdit &e) { e.titre = l201; }, title},
      {[](FilmEdit &e) { e.annee = QStringLiteral("20055"); e.titreOriginal.clear(); }, year},
      {[](FilmEdit &e) { e.titreOriginal.clear(); e.genre.clear(); }, original},
      {[&](FilmEdit &e) { e.titreOriginal = l201; }, original},
      {[](FilmEdit &e) { e.genre.clear(); e.duree = QString(21, QLatin1Char('m')); }, genre},
      {[&](FilmEdit &e) { e.genre = l201; }, genre},
      {[](FilmEdit &e) { e.duree = QString(21, QLatin1Char('m')); }, duration},
      {[](FilmEdit &e) { e.duree = QString(20, QLatin1Char('m')); }, {}},
  };
  // The case index is printed with a failure to show which case failed.
  int n = 0;
  for (const auto &c : cases) {
    FilmEdit e = valid();
    c.change(e);
    EXPECT_EQ(FilmEditProblem(e), c.message) << n++;
  }

  // Through the window: the message, nothing written, the editor still open.
  frmMovieEditor editor;
  ASSERT_TRUE(editor.load());
  EXPECT_EQ(editor.annee()->text(), QStringLiteral("2005"));
  // Queues the click on OK for the single message box the save shows.
  testPrompts().answers = {mb::Ok};
  EXPECT_FALSE(editor.save());
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].text, title);
  // The style is the sum of the two message-box flags.
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::OkOnly) + int(mb::Exclamation));
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 0);
}

// A title longer than the editor would allow, imported directly into the table.
TEST_F(FilmEditorTest, AnImportedTitleOverTheLimitIsShownWholeAndRefused) {
  const QString longTitle(250, QLatin1Char('t'));
  addFilm(QStringLiteral("IMPORTE"), longTitle, QStringLiteral("Drame"));
  frmMovieEditor editor;
  editor.IDMC = QStringLiteral("IMPORTE");
  ASSERT_TRUE(editor.load());
  // The field holds all 250 characters, so the save sees the real length and refuses it.
  EXPECT_EQ(editor.titre()->text(), longTitle);
  testPrompts().answers = {mb::Ok};
  EXPECT_FALSE(editor.save());
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_TRUE(testPrompts().shown[0].text.startsWith(QStringLiteral("Le titre du film")));
  // The refused save leaves the stored title unchanged.
  EXPECT_EQ(ReadFilm(QStringLiteral("IMPORTE"))->titre, longTitle);
}

TEST_F(FilmEditorTest, NewKeysAreNumbered) {
  FilmEdit first = valid();
  bool isNew = false;
  ASSERT_EQ(SaveFilmEdit(first, &isNew), FilmSaveResult::Saved);
  EXPECT_TRUE(isNew);
  // With no personal key yet, numbering starts at 00001.
  EXPECT_EQ(first.idmc, QStringLiteral("__PERSO__00001"));

  // Only five-digit numbers after the __PERSO__ prefix count. Here that is 00007 and 00012, so the
  // next key is 00013. The other prefix, the letters and the six-digit number are all ignored.
  for (const char *k : {"__PERSO__00007", "__PERSO__00012", "CINEMOVIES99999", "__PERSO__abcde", "__PERSO__123456"})
    addFilm(QString::fromLatin1(k), QStringLiteral("Autre"));
  FilmEdit next = valid();
  ASSERT_EQ(SaveFilmEdit(next, &isNew), FilmSaveResult::Saved);
  EXPECT_EQ(next.idmc, QStringLiteral("__PERSO__00013"));
  const auto film = ReadFilm(next.idmc);
  ASSERT_TRUE(film);
  EXPECT_EQ(film->titre, QStringLiteral("Le Film"));
  EXPECT_EQ(film->genre, QStringLiteral("Drame"));

  // Saving it again changes that row; no new key.
  next.titre = QStringLiteral("Retitré");
  ASSERT_EQ(SaveFilmEdit(next, &isNew), FilmSaveResult::Saved);
  // The key already exists, so the row is updated rather than created.
  EXPECT_FALSE(isNew);
  EXPECT_EQ(ReadFilm(QStringLiteral("__PERSO__00013"))->titre, QStringLiteral("Retitré"));

  // Every number taken: refused with its message, nothing written.
  addFilm(QStringLiteral("__PERSO__99999"), QStringLiteral("Dernier"));
  const auto before = CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"));
  frmMovieEditor editor;
  ASSERT_TRUE(editor.load());
  editor.titre()->setText(QStringLiteral("Un de trop"));
  editor.titreOriginal()->setText(QStringLiteral("One too many"));
  editor.genre()->setEditText(QStringLiteral("Drame"));
  testPrompts().answers = {mb::Ok};
  EXPECT_FALSE(editor.save());
  EXPECT_EQ(testPrompts().shown.at(0).text, kNoMorePersoKeys);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), before);
}

TEST_F(FilmEditorTest, LinksAreRewrittenAndUnusedNamesGo) {
  FilmEdit e = valid();
  // The apostrophes check that names go in as data, not as SQL. The repeated "Ana" is stored only
  // once.
  e.actors = {QStringLiteral("Jean D'Ici"), QStringLiteral("Ana"), QStringLiteral("Ana")};
  e.realisators = {QStringLiteral("Lu O'Brien")};
  e.nations = {QStringLiteral("Côte d'Ivoire")};
  ASSERT_EQ(SaveFilmEdit(e), FilmSaveResult::Saved);
  const SqlValues key{e.idmc};
  EXPECT_EQ(column(QStringLiteral("SELECT ACTEUR FROM FILMSACTEURS WHERE IDMC=?"), key),
            (QStringList{QStringLiteral("Ana"), QStringLiteral("Jean D'Ici")}));
  EXPECT_EQ(column(QStringLiteral("SELECT ACTEUR FROM ACTEURS")),
            (QStringList{QStringLiteral("Ana"), QStringLiteral("Jean D'Ici")}));
  EXPECT_EQ(column(QStringLiteral("SELECT REALISATEUR FROM FILMSREALISATEURS WHERE IDMC=?"), key),
            QStringList{QStringLiteral("Lu O'Brien")});
  EXPECT_EQ(column(QStringLiteral("SELECT NATIONALITE FROM FILMSNATIONALITES WHERE IDMC=?"), key),
            QStringList{QStringLiteral("Côte d'Ivoire")});

  // Another film keeps "Ana"; the emptied lists drop every link and the names no film uses.
  addFilm(QStringLiteral("AUTRE"), QStringLiteral("Autre"));
  // A second film linked to Ana keeps that name in use.
  ASSERT_TRUE(AddActor(QStringLiteral("AUTRE"), QStringLiteral("Ana")));
  e.actors.clear();
  e.realisators.clear();
  e.nations.clear();
  ASSERT_EQ(SaveFilmEdit(e), FilmSaveResult::Saved);
  for (const char *t : {"FILMSACTEURS", "FILMSREALISATEURS", "FILMSNATIONALITES"})
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QString::fromLatin1(t), QStringLiteral("IDMC=?"), key), 0) << t;
  // Jean D'Ici had no film left, so it was removed from ACTEURS; Ana stays.
  EXPECT_EQ(column(QStringLiteral("SELECT ACTEUR FROM ACTEURS")), QStringList{QStringLiteral("Ana")});
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("REALISATEURS")), 0);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("NATIONALITES")), 0);
}

TEST_F(FilmEditorTest, ASaveThatFailsMidwayChangesNothing) {
  // From here on, any new director link named Refusé fails.
  refuseDirectorLinks();
  // A new film: no row, no key kept, the user told.
  frmMovieEditor editor;
  ASSERT_TRUE(editor.load());
  editor.titre()->setText(QStringLiteral("Nouveau"));
  editor.titreOriginal()->setText(QStringLiteral("New"));
  editor.genre()->setEditText(QStringLiteral("Drame"));
  // The actor is added before the refused director, yet the checks below find no actor row, so the
  // whole save was undone.
  AddNameItem(editor.listActors(), NameKind::Actor, QStringLiteral("Ana"));
  AddNameItem(editor.listRealisators(), NameKind::Realisator, QStringLiteral("Refusé"));
  EXPECT_FALSE(editor.save());
  // The editor keeps no key, so a later save would number the film again.
  EXPECT_TRUE(editor.IDMC.isEmpty());
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 0);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("ACTEURS")), 0);
  // The failure is recorded once, under the editor object name and the procedure cmdSave.
  ASSERT_EQ(test::caughtErrors().size(), 1u);
  EXPECT_EQ(test::caughtErrors()[0].object, QStringLiteral("frmMovieEditor"));
  EXPECT_EQ(test::caughtErrors()[0].procedure, QStringLiteral("cmdSave"));

  // An existing film: its row and links stay as they were.
  addFilm(QStringLiteral("OLD"), QStringLiteral("Ancien"));
  ASSERT_TRUE(AddRealisator(QStringLiteral("OLD"), QStringLiteral("Max")));
  FilmEdit e = valid();
  e.idmc = QStringLiteral("OLD");
  e.realisators = {QStringLiteral("Refusé")};
  // For an existing film, a failed save leaves its title and its director links as they were.
  EXPECT_EQ(SaveFilmEdit(e), FilmSaveResult::Failed);
  EXPECT_EQ(ReadFilm(QStringLiteral("OLD"))->titre, QStringLiteral("Ancien"));
  EXPECT_EQ(column(QStringLiteral("SELECT REALISATEUR FROM FILMSREALISATEURS WHERE IDMC='OLD'")),
            QStringList{QStringLiteral("Max")});
}

TEST_F(FilmEditorTest, LoadFillsTheWindowOrRefusesAGoneFilm) {
  // The year 19999 is stored as imported, so the editor must show it unchanged.
  addFilm(QStringLiteral("IMP"), QStringLiteral("Importé"), QStringLiteral("Policier"), QStringLiteral("19999"));
  addFilm(QStringLiteral("X"), QStringLiteral("Autre"), QStringLiteral("Comédie"));
  ASSERT_TRUE(AddCountry(QStringLiteral("IMP"), QStringLiteral("France")));
  ASSERT_TRUE(AddActor(QStringLiteral("IMP"), QStringLiteral("Ana")));
  ASSERT_TRUE(AddRealisator(QStringLiteral("IMP"), QStringLiteral("Max")));
  frmMovieEditor editor;
  editor.IDMC = QStringLiteral("IMP");
  ASSERT_TRUE(editor.load());
  EXPECT_EQ(editor.titre()->text(), QStringLiteral("Importé"));
  EXPECT_EQ(editor.annee()->text(), QStringLiteral("19999"));
  EXPECT_EQ(editor.genre()->currentText(), QStringLiteral("Policier"));
  QStringList genres;
  for (int i = 0; i < editor.genre()->count(); ++i) genres << editor.genre()->itemText(i);
  // The genre list holds the genres of the films in the database: Comédie and Policier.
  EXPECT_EQ(genres, (QStringList{QStringLiteral("Comédie"), QStringLiteral("Policier")}));
  EXPECT_EQ(itemsOf(editor.listNations()), QStringList{QStringLiteral("France")});
  EXPECT_EQ(itemsOf(editor.listActors()), QStringList{QStringLiteral("Ana")});
  EXPECT_EQ(itemsOf(editor.listRealisators()), QStringList{QStringLiteral("Max")});

  // The five-character year blocks the save until shortened.
  editor.titreOriginal()->setText(QStringLiteral("Imported"));
  testPrompts().answers = {mb::Ok};
  EXPECT_FALSE(editor.save());
  EXPECT_EQ(testPrompts().shown.at(0).text, QStringLiteral("L'année de sortie doit être au format XXXX (exemple : 2005)."));
  editor.annee()->setText(QStringLiteral("1999"));
  EXPECT_TRUE(editor.save());
  // The key already existed, so this save did not create a new film.
  EXPECT_FALSE(editor.savedNewFilm());
  EXPECT_EQ(ReadFilm(QStringLiteral("IMP"))->annee, QStringLiteral("1999"));

  frmMovieEditor gone;
  gone.IDMC = QStringLiteral("PARTI");
  // The answer is pushed onto the end of the queue, so it applies to the box this load shows.
  testPrompts().answers.push_back(mb::Ok);
  EXPECT_FALSE(gone.load());
  EXPECT_EQ(testPrompts().shown.back().text, QStringLiteral("Ce film a déjà été supprimé."));
}

TEST_F(FilmEditorTest, AddDialogsAndRemoveLinks) {
  // ExecuteSQL returns the number of inserted rows, and one row is expected.
  ASSERT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO ACTEURS VALUES(?)"), {QStringLiteral("zoé")}), 1);
  ASSERT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO ACTEURS VALUES(?)"), {QStringLiteral("Alain")}), 1);
  frmMovieEditor editor;
  ASSERT_TRUE(editor.load());
  frmAddName dialog(NameKind::Actor, editor.listActors(), &editor);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("frmAddActor"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ajouter un acteur..."));
  ASSERT_EQ(dialog.combo()->count(), 2);
  // The combo lists the known actors, with Alain first.
  EXPECT_EQ(dialog.combo()->itemText(0), QStringLiteral("Alain"));

  // Sixty characters: only the first 50 'n' characters reach the list, so the added name is cut to
  // 50.
  const QString sixty = QString(50, QLatin1Char('n')) + QString(10, QLatin1Char('X'));
  dialog.combo()->setEditText(sixty);
  // Each add clears the combo, so the second add finds it empty and adds nothing.
  dialog.add();
  dialog.add();  // the combo was emptied: nothing more
  dialog.combo()->setEditText(QStringLiteral("Alain"));
  dialog.add();
  dialog.combo()->setEditText(QStringLiteral("Alain"));
  dialog.add();  // a name already there is added again
  EXPECT_EQ(itemsOf(editor.listActors()),
            (QStringList{QString(50, QLatin1Char('n')), QStringLiteral("Alain"), QStringLiteral("Alain")}));
  EXPECT_TRUE(dialog.combo()->currentText().isEmpty());

  // With no current row, removeSelected removes nothing.
  frmMovieEditor::removeSelected(editor.listActors());  // nothing selected: nothing
  EXPECT_EQ(editor.listActors()->count(), 3);
  // Row 1 is the first of the two "Alain" entries.
  editor.listActors()->setCurrentRow(1);
  frmMovieEditor::removeSelected(editor.listActors());
  EXPECT_EQ(itemsOf(editor.listActors()), (QStringList{QString(50, QLatin1Char('n')), QStringLiteral("Alain")}));

  // Cancelling writes nothing.
  editor.cmdCancel()->click();
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 0);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("ACTEURS")), 2);

  for (const auto &[kind, object] : {std::pair{NameKind::Realisator, "frmAddRealisator"},
                                     std::pair{NameKind::Nation, "frmAddNation"}}) {
    // No director or nation is stored, so both combos start empty.
    frmAddName other(kind, editor.listNations(), &editor);
    EXPECT_EQ(other.objectName(), QString::fromLatin1(object));
    EXPECT_EQ(other.combo()->count(), 0);
  }
}

// A new film saved from the main window opens its sheet over it; an existing film saved from
// the sheet reloads the sheet, and the main list is refilled when the sheet closes.
TEST_F(FilmEditorTest, HandOverToTheSheet) {
  // The main window receives the recording windows, so any requests it makes are only logged.
  frmMain main(windows);
  QStringList seen;
  // Runs inside the editor's modal loop, because ShowFilmEditor does not return until the editor
  // closes.
  auto fillAndSave = [&] {
    auto *editor = qobject_cast<frmMovieEditor *>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    editor->titre()->setText(QStringLiteral("Saisi & co"));
    editor->titreOriginal()->setText(QStringLiteral("Typed"));
    editor->genre()->setEditText(QStringLiteral("Drame"));
    // Queued before the save click, so it runs once the sheet's own modal loop has started, while
    // the sheet is showing.
    QTimer::singleShot(0, [&] {
      frmMovieDetail *sheet = frmMovieDetail::loaded();
      ASSERT_NE(sheet, nullptr);
      // The title label shows the ampersand doubled.
      seen << sheet->IDMC << sheet->FilmTitre->text() << (sheet->Edited ? "edited" : "unchanged");
      sheet->reject();
    });
    editor->cmdSave()->click();
  };
  QTimer::singleShot(0, fillAndSave);
  ShowFilmEditor(&main, QString());
  // The new film got the first personal key, and the sheet reports it as edited.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("__PERSO__00001"), QStringLiteral("Saisi && co"), QStringLiteral("edited")}));
  // The main list was refilled after the sheet closed, so it holds the new film.
  EXPECT_EQ(main.listFilms()->model()->rowCount(), 1);

  // From the sheet: edit, save, the sheet shows the new title.
  seen.clear();
  frmMovieDetail sheet(&main);
  sheet.IDMC = QStringLiteral("__PERSO__00001");
  // The outer timer runs inside the sheet's modal loop. The inner timer is queued before LinkEdit
  // opens the editor modally, so it runs inside the editor.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      auto *editor = qobject_cast<frmMovieEditor *>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->IDMC, QStringLiteral("__PERSO__00001"));
      editor->titre()->setText(QStringLiteral("Autre titre"));
      editor->cmdSave()->click();
    });
    sheet.link(QStringLiteral("LinkEdit"))->click();
    // Once the click returns, the editor has saved and closed; the sheet title now shows the new
    // title.
    seen << sheet.windowTitle() << (sheet.Edited ? "edited" : "unchanged");
    sheet.reject();
  });
  EXPECT_TRUE(sheet.showModal());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Autre titre"), QStringLiteral("edited")}));
  EXPECT_EQ(main.listFilms()->model()->row(0).title, QStringLiteral("Autre titre"));
  // Edited is false again once showModal returns, and the main list already shows the new title.
  EXPECT_FALSE(sheet.Edited);
}

}  // namespace
}  // namespace tn
