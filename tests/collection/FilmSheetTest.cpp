/*
 * Tests the film sheet against a real test database from CollectionTest, with every outside window
 * and shell action swapped for a lambda that records a tagged string in `calls` and returns what
 * the test has set in `chosenFile` or `chosenProgram`. Prompts are scripted through
 * testPrompts().answers and checked afterwards through testPrompts().shown, so each test states
 * both the answers and the questions it expects. SetUp installs the hooks after the base fixture
 * is ready, and TearDown resets them before the base teardown, so no hook keeps pointing at a
 * finished fixture. The last two tests check the desktop-entry parsing and the program chooser
 * without a sheet.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "collection/CollectionFixture.h"
#include "collection/FilmFiles.h"
#include "collection/FilmSheetHooks.h"
#include "collection/OpenWith.h"
#include "collection/PeopleSheets.h"
#include "collection/PosterCommands.h"
#include "collection/frmMovieDetail.h"

namespace tn {
namespace {

using test::testPrompts;

// A missing or unreadable file gives an empty array instead of a failure, so comparing a poster
// that was never written against a resource shows up as a plain mismatch.
QByteArray bytesOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Joins the first `columns` cells of each top-level row with '|': a two-column row "Film A",
// "1990" becomes "Film A|1990". Child items are not read.
QStringList rowsOf(const QTreeWidget *list, int columns = 1) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << list->topLevelItem(i)->text(c);
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// A real sheet on the test database; the outside windows and the shell are fakes that record.
class FilmSheetTest : public test::CollectionTest {
 protected:
  // Each hook appends "tag:argument" in call order, and tests compare the whole list, so any extra
  // or reordered hook call fails them.
  QStringList calls;
  // Returned by the file dialog hook; left empty, it acts as a cancelled dialog.
  QString chosenFile;
  // Command line returned by the program chooser hook; an empty list means no program was chosen,
  // and no start call follows.
  QStringList chosenProgram;

  void SetUp() override {
    // The base fixture must run first, because the hooks and the sheets need its database and
    // folders.
    CollectionTest::SetUp();
    FilmSheetHooks &h = filmSheetHooks();
    h.frmVurodIelectFormat = [this](frmMovieDetail &s) { calls << QStringLiteral("format:") + s.IDMC; };
    h.frmCoverDesignDVD_272_182 = [this](frmMovieDetail &, const QString &k) { calls << QStringLiteral("dvd:") + k; };
    // Also records the title label text, so the test sees the doubled ampersands the label shows
    // rather than the raw title.
    h.frmCoverDesignCD = [this](frmMovieDetail &s, const QString &k) {
      calls << QStringLiteral("cd:") + k + QLatin1Char('|') + s.FilmTitre->text();
    };
    h.frmTip = [this](QWidget *) { calls << QStringLiteral("tip"); };
    h.frmFindPoster = [this](frmMovieDetail &, const QString &t) { calls << QStringLiteral("find:") + t; };
    // Always reports success, so tests check only that the sheet asked to open the poster.
    h.openFile = [this](const QString &f) {
      calls << QStringLiteral("open:") + f;
      return true;
    };
    h.chooseProgram = [this](QWidget *, const QString &f) {
      calls << QStringLiteral("choose:") + f;
      return chosenProgram;
    };
    h.startProgram = [this](const QStringList &c) {
      calls << QStringLiteral("start:") + c.join(QLatin1Char(' '));
      return true;
    };
    h.chooseOpenFile = [this](QWidget *, const QString &title, const QString &filter) {
      calls << QStringLiteral("dialog:") + title + QLatin1Char('|') + filter;
      return chosenFile;
    };
  }
  void TearDown() override {
    // Reset before the base teardown, because the lambdas capture `this` and must not be called
    // once the fixture is gone.
    resetFilmSheetHooks();
    CollectionTest::TearDown();
  }

  // A sheet loaded on a film, as its show would load it.
  std::unique_ptr<frmMovieDetail> sheetOn(const QString &idmc) {
    // The key has to be set before Reload, which fills the fields from that key's row.
    auto sheet = std::make_unique<frmMovieDetail>();
    sheet->IDMC = idmc;
    sheet->Reload();
    return sheet;
  }
  // Uses isHidden rather than isVisible: most sheets are never shown, and isVisible would be false
  // for every widget of an unshown window.
  static bool noPosterShown(const frmMovieDetail &s) { return !s.imgNoPicture()->isHidden(); }
  // An ASSERT failure here leaves only this helper; the calling test carries on and reports its
  // own checks.
  void picture(const QString &path, const char *format, QColor colour = Qt::red, QSize size = {30, 40}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(path, format));
  }
};

TEST_F(FilmSheetTest, TitleRuleAndDefaults) {
  const QString t38 = QString(38, QLatin1Char('a'));
  const QString t39 = QString(39, QLatin1Char('b'));
  const QString amp37 = QString(36, QLatin1Char('c')) + QLatin1Char('&');  // 38 once doubled
  const QString amp38 = QString(37, QLatin1Char('d')) + QLatin1Char('&');  // 39 once doubled
  // The caption keeps the raw title; the label doubles each '&' and, past 38 characters after
  // doubling, keeps 36 and adds "...". So 36 'c' plus '&' gives 38 and stays whole, while 37 'd'
  // plus '&' gives 39 and is cut. An empty string and a null variant both read "Pas de titre".
  const struct {
    QVariant title;
    QString caption, label;
  } cases[] = {
      {QStringLiteral("Chiens & Chats"), QStringLiteral("Chiens & Chats"), QStringLiteral("Chiens && Chats")},
      {t38, t38, t38},
      {t39, t39, t39.left(36) + QStringLiteral("...")},
      {amp37, amp37, QString(36, QLatin1Char('c')) + QStringLiteral("&&")},
      {amp38, amp38, QString(36, QLatin1Char('d')) + QStringLiteral("...")},
      {QString(), QStringLiteral("Pas de titre"), QStringLiteral("Pas de titre")},
      {QVariant(), QStringLiteral("Pas de titre"), QStringLiteral("Pas de titre")},
  };
  // Numbers the keys T1, T2... and tags each failure with its case.
  int n = 0;
  for (const auto &c : cases) {
    const QString key = QStringLiteral("T%1").arg(++n);
    addFilm(key, c.title);
    auto sheet = sheetOn(key);
    EXPECT_EQ(sheet->windowTitle(), c.caption) << n;
    EXPECT_EQ(sheet->FilmTitre->text(), c.label) << n;
    // The free function must give the same label as the sheet, so the sheet's label follows its
    // rule.
    EXPECT_EQ(FilmTitleLabel(c.title.toString()), c.label) << n;
  }

  // Missing year, duration and genre read "?"; a missing original title and summary nothing.
  addFilm(QStringLiteral("EMPTY"), QStringLiteral("Vide"), QVariant(), QString(), QVariant());
  // Genre and duration are null and the year is an empty string; both kinds read "?".
  auto sheet = sheetOn(QStringLiteral("EMPTY"));
  EXPECT_EQ(sheet->filmSortie()->text(), QStringLiteral("Sortie en ?"));
  EXPECT_EQ(sheet->filmDuree()->text(), QStringLiteral("Durée : ?"));
  EXPECT_EQ(sheet->filmGenre()->text(), QStringLiteral("Genre : ?"));
  EXPECT_EQ(sheet->filmTitreOriginal()->text(), QString());
  EXPECT_EQ(sheet->filmResume()->toPlainText(), QString());

  // A key with no row leaves the design texts.
  auto none = sheetOn(QStringLiteral("NOPE"));
  EXPECT_EQ(none->FilmTitre->text(), QStringLiteral("TITRE DU FILM"));
  EXPECT_TRUE(testPrompts().shown.empty());
}

TEST_F(FilmSheetTest, FieldsListsAndApostrophes) {
  // The apostrophe and the ampersand in the key must survive every query the sheet runs on it.
  const QString key = QStringLiteral("L'île & co");
  addFilm(key, QStringLiteral("L'île"), QStringLiteral("Drame & co"), QStringLiteral("1999"), QStringLiteral("2h"));
  ASSERT_EQ(db().execute(QStringLiteral("UPDATE IMPORTS SET TITREORIGINAL='A & B', RESUME='x & y' WHERE IDMC=?"), {key}), 1);
  for (const char *a : {"Zoé O'Hara", "Alain"}) ASSERT_TRUE(AddActor(key, QString::fromUtf8(a)));
  ASSERT_TRUE(AddRealisator(key, QStringLiteral("Jo D'Arc")));
  auto sheet = sheetOn(key);
  EXPECT_EQ(sheet->filmSortie()->text(), QStringLiteral("Sortie en 1999"));
  EXPECT_EQ(sheet->filmDuree()->text(), QStringLiteral("Durée : 2h"));
  // Labels double '&'; the summary at 288 sits in a plain text editor, which keeps a single '&'.
  EXPECT_EQ(sheet->filmGenre()->text(), QStringLiteral("Genre : Drame && co"));
  EXPECT_EQ(sheet->filmTitreOriginal()->text(), QStringLiteral("A && B"));
  EXPECT_EQ(sheet->filmResume()->toPlainText(), QStringLiteral("x & y"));
  QStringList actors = rowsOf(sheet->listActors());
  // Sorted because the test does not fix the order in which the sheet lists actors.
  actors.sort();
  EXPECT_EQ(actors, (QStringList{QStringLiteral("Alain"), QStringLiteral("Zoé O'Hara")}));
  EXPECT_EQ(rowsOf(sheet->listRealisators()), QStringList{QStringLiteral("Jo D'Arc")});
  // No error was caught, so the apostrophes in names and key broke no query.
  EXPECT_TRUE(test::caughtErrors().empty());
}

TEST_F(FilmSheetTest, BlankModelsAreCopiedByteForByte) {
  // The test expects exactly 13 models, each of which must load from the resources folder.
  ASSERT_EQ(BlankPosterModels().size(), 13u);
  for (const BlankPosterModel &m : BlankPosterModels())
    EXPECT_FALSE(LoadPicture(RessourcesFolder() + m.file).isNull()) << m.file.toStdString();

  addFilm(QStringLiteral("__PERSO__00001"), QStringLiteral("Un"));
  auto sheet = sheetOn(QStringLiteral("__PERSO__00001"));
  const QString poster = posterOf(QStringLiteral("__PERSO__00001"));
  // A plain key gets "__" in front, so this key's poster name starts with four underscores.
  EXPECT_TRUE(QFileInfo(poster).fileName().startsWith(QStringLiteral("____PERSO__")));
  EXPECT_TRUE(noPosterShown(*sheet));

  // No poster yet: no replace question; the edit question answered No.
  testPrompts().answers = {mb::No};
  // With no poster there is nothing to replace, so the only prompt is the edit question, with
  // Yes/No buttons and the question icon.
  sheet->menuAction(QStringLiteral("MenuNewClap"))->trigger();
  EXPECT_EQ(bytesOf(poster), bytesOf(RessourcesFolder() + QStringLiteral("vide_clap.jpg")));
  EXPECT_FALSE(noPosterShown(*sheet));
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::YesNo) + int(mb::Question));

  // Replacing: No keeps the clap; Yes then Yes to the edit question opens the chooser.
  testPrompts().answers = {mb::No};
  // No to the replace question leaves the clap picture's bytes in place.
  sheet->menuAction(QStringLiteral("MenuNewOvale"))->trigger();
  EXPECT_EQ(bytesOf(poster), bytesOf(RessourcesFolder() + QStringLiteral("vide_clap.jpg")));
  chosenProgram = {QStringLiteral("peintre"), QStringLiteral("--calque")};
  testPrompts().answers = {mb::Yes, mb::Yes};
  // Yes replaces the poster with the oval model, and Yes to the edit question goes through the
  // chooser, then starts the chosen command with its arguments.
  sheet->menuAction(QStringLiteral("MenuNewOvale"))->trigger();
  EXPECT_EQ(bytesOf(poster), bytesOf(RessourcesFolder() + QStringLiteral("vide_oval.jpg")));
  EXPECT_EQ(calls, (QStringList{QStringLiteral("choose:") + poster, QStringLiteral("start:peintre --calque")}));
  EXPECT_EQ(testPrompts().shown.back().text,
            QStringLiteral("Désirez-vous éditer l'image maintenant (pour ajouter du texte par exemple...) ?"));
}

TEST_F(FilmSheetTest, ImportAndReplacePicture) {
  addFilm(QStringLiteral("F"), QStringLiteral("Film"));
  auto sheet = sheetOn(QStringLiteral("F"));
  const QString poster = posterOf(QStringLiteral("F"));
  // Qt writes no GIF: a blue 2 x 3 one, by hand.
  const QString gif = test::home() + QStringLiteral("/affiche.gif");
  QFile g(gif);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write(QByteArray::fromHex("47494638396102000300f000000000ff00000021f904000000"
                              "00002c0000000002000300000202845f003b"));
  g.close();
  // Checks the picture itself is readable, so a later failure points at the import and not at this
  // file.
  ASSERT_FALSE(LoadPicture(gif).isNull());

  // Cancelled dialog: nothing.
  sheet->menuAction(QStringLiteral("MenuImportPic"))->trigger();
  // The empty chosenFile cancels the dialog, and no poster is written.
  EXPECT_FALSE(QFile::exists(poster));
  // value(0) gives an empty string when nothing was recorded, so an empty list fails the check
  // instead of crashing.
  EXPECT_EQ(calls.value(0), QStringLiteral("dialog:Importer une image|Images (*.bmp *.jpg *.gif)"));

  // A GIF becomes a JPEG under the poster's name, at the picture's own size.
  chosenFile = gif;
  sheet->menuAction(QStringLiteral("MenuImportPic"))->trigger();
  // Starts with the JPEG start-of-image marker, so the GIF was re-encoded and not copied.
  ASSERT_TRUE(bytesOf(poster).startsWith("\xFF\xD8"));
  EXPECT_EQ(LoadPicture(poster).size(), QSize(2, 3));
  // Tests only for strong blue, leaving room for JPEG loss in the colour.
  EXPECT_EQ(QColor(LoadPicture(poster).pixel(1, 1)).blue() > 200, true);
  EXPECT_FALSE(noPosterShown(*sheet));

  // With a poster: "&Importer" asks without an icon, ReplacePic with the question icon.
  // No changes nothing; an unreadable picture keeps the old poster even after Yes.
  const QByteArray before = bytesOf(poster);
  const QString bmp = test::home() + QStringLiteral("/autre.bmp");
  picture(bmp, "BMP", Qt::green, {50, 60});
  const QString junk = test::home() + QStringLiteral("/abime.jpg");
  QFile j(junk);
  ASSERT_TRUE(j.open(QIODevice::WriteOnly));
  j.write("ceci n'est pas une image");
  j.close();
  // No refuses the menu import; Yes lets the unreadable file through the question, yet the old
  // poster stays; No refuses the BMP; the absent file asks nothing, which is why exactly three
  // prompts are shown.
  testPrompts().answers = {mb::No, mb::Yes, mb::No};
  chosenFile = bmp;
  sheet->menuAction(QStringLiteral("MenuImportPic"))->trigger();
  sheet->ReplacePic(junk);
  sheet->ReplacePic(bmp);
  sheet->ReplacePic(test::home() + QStringLiteral("/absente.jpg"));
  EXPECT_EQ(bytesOf(poster), before);
  ASSERT_EQ(testPrompts().shown.size(), 3u);
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::YesNo));
  EXPECT_EQ(testPrompts().shown[1].style, int(mb::YesNo) + int(mb::Question));
  EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Remplacer l'image existante ?"));
  QDir images(windows.folder + QStringLiteral("/Images"));
  // Hidden files are listed too, so no temporary or leftover file may sit beside the poster.
  EXPECT_EQ(images.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("__F.jpg")});

  testPrompts().answers = {mb::Yes};
  // With Yes the poster takes the BMP's own 50 x 60 size, and changing the poster does not mark
  // the sheet as edited.
  sheet->ReplacePic(bmp);
  EXPECT_EQ(LoadPicture(poster).size(), QSize(50, 60));
  EXPECT_FALSE(sheet->Edited);
}

TEST_F(FilmSheetTest, RefreshFollowsTheFileAndTheMenuFollowsTheClick) {
  addFilm(QStringLiteral("R"), QStringLiteral("Film"));
  ASSERT_TRUE(AddActor(QStringLiteral("R"), QStringLiteral("Ana")));
  const QString poster = posterOf(QStringLiteral("R"));
  // An unreadable poster: the no-poster box, and the lists still fill.
  QFile bad(poster);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("pas une image");
  bad.close();
  auto sheet = sheetOn(QStringLiteral("R"));
  // An unreadable poster shows the no-poster box without stopping the rest of the load: the actor
  // list still fills.
  EXPECT_TRUE(noPosterShown(*sheet));
  EXPECT_EQ(rowsOf(sheet->listActors()), QStringList{QStringLiteral("Ana")});
  // The refresh timer is expected at 2000 ms.
  EXPECT_EQ(sheet->timerRefresh()->interval(), 2000);

  // PNG content under the .jpg name still shows, so the picture is read by content and not by
  // extension.
  picture(poster, "PNG", Qt::red, {10, 10});  // any picture format under the .jpg name
  sheet->refreshPoster();
  EXPECT_FALSE(noPosterShown(*sheet));
  ASSERT_TRUE(QFile::remove(poster));
  sheet->refreshPoster();
  EXPECT_TRUE(noPosterShown(*sheet));

  // With false, the three commands that need a file are disabled and import stays enabled; with
  // true at 416, they are enabled.
  sheet->preparePosterMenu(false);
  for (const char *name : {"MenuModifyPic", "MenuModifyPicWith", "MenuDeletePic"})
    EXPECT_FALSE(sheet->menuAction(QString::fromLatin1(name))->isEnabled()) << name;
  EXPECT_TRUE(sheet->menuAction(QStringLiteral("MenuImportPic"))->isEnabled());
  // Edit commands do nothing without a file.
  sheet->menuAction(QStringLiteral("MenuModifyPic"))->trigger();
  sheet->menuAction(QStringLiteral("MenuModifyPicWith"))->trigger();
  // Neither edit command reached a hook while the poster was missing.
  EXPECT_TRUE(calls.isEmpty());

  picture(poster, "JPG");
  sheet->refreshPoster();
  sheet->preparePosterMenu(true);
  for (const char *name : {"MenuModifyPic", "MenuModifyPicWith", "MenuDeletePic"})
    EXPECT_TRUE(sheet->menuAction(QString::fromLatin1(name))->isEnabled()) << name;
  sheet->menuAction(QStringLiteral("MenuModifyPic"))->trigger();
  chosenProgram = {};
  sheet->menuAction(QStringLiteral("MenuModifyPicWith"))->trigger();
  // The plain edit opens the poster through the shell hook; "with" asks the chooser, and its empty
  // answer starts nothing.
  EXPECT_EQ(calls, (QStringList{QStringLiteral("open:") + poster, QStringLiteral("choose:") + poster}));

  // "&Supprimer": No keeps it, Yes removes it and shows the box.
  testPrompts().answers = {mb::No, mb::Yes};
  sheet->menuAction(QStringLiteral("MenuDeletePic"))->trigger();
  EXPECT_TRUE(QFile::exists(poster));
  sheet->menuAction(QStringLiteral("MenuDeletePic"))->trigger();
  EXPECT_FALSE(QFile::exists(poster));
  EXPECT_TRUE(noPosterShown(*sheet));
  EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Supprimer l'image ?"));
}

TEST_F(FilmSheetTest, KeysWithSlashesOrDotsStayInImages) {
  // Each key either climbs with ".." or holds a slash; its poster must still land directly inside
  // Images.
  for (const QString &key : {QStringLiteral("../../evade"), QStringLiteral("a/b"), QStringLiteral("..")}) {
    addFilm(key, QStringLiteral("Clé"));
    auto sheet = sheetOn(key);
    // No poster exists yet, so the only prompt is the edit question, answered No.
    testPrompts().answers = {mb::No};
    sheet->menuAction(QStringLiteral("MenuNewVide"))->trigger();
    const QString poster = PosterFile(key);
    EXPECT_EQ(QFileInfo(poster).absolutePath(), QFileInfo(windows.folder + QStringLiteral("/Images")).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(poster)) << key.toStdString();
  }
  // Nothing may be written next to the collection folder or under the home documents folder.
  EXPECT_FALSE(QFile::exists(windows.folder + QStringLiteral("/__evade.jpg")));
  EXPECT_FALSE(QFile::exists(test::home() + QStringLiteral("/Documents/Tavrin/__evade.jpg")));
}

TEST_F(FilmSheetTest, CoverLinksGoThroughTheirHooks) {
  addFilm(QStringLiteral("C&D"), QStringLiteral("Chiens & Chats"));
  auto sheet = sheetOn(QStringLiteral("C&D"));
  sheet->cmdFormat()->click();
  sheet->link(QStringLiteral("LinkCoverDVD"))->click();
  sheet->link(QStringLiteral("LinkCoverCd"))->click();
  sheet->menuAction(QStringLiteral("MenuFindPoster"))->trigger();
  // The tip hook runs before each cover designer; the CD designer and the poster search receive
  // the label text, with "&&", while the format hook receives the key.
  EXPECT_EQ(calls, (QStringList{QStringLiteral("format:C&D"), QStringLiteral("tip"), QStringLiteral("dvd:C&D"),
                                QStringLiteral("tip"), QStringLiteral("cd:C&D|Chiens && Chats"),
                                QStringLiteral("find:Chiens && Chats")}));
}

TEST_F(FilmSheetTest, ShowWithoutKeyClosesAtOnce) {
  frmMovieDetail sheet;
  // Without a key the sheet declines to show, registers nothing as loaded and asks nothing.
  EXPECT_FALSE(sheet.showModal());
  EXPECT_EQ(frmMovieDetail::loaded(), nullptr);
  EXPECT_TRUE(testPrompts().shown.empty());
}

// The people sheets switch the open sheet; deleting the film then shown leaves the first alone.
TEST_F(FilmSheetTest, PeopleSheetsHandOverAndDeletion) {
  addFilm(QStringLiteral("A"), QStringLiteral("Film A"), QStringLiteral("Drame"), QStringLiteral("1990"));
  // This film has no year, which leaves the second column of its row empty at 481.
  addFilm(QStringLiteral("B'1"), QStringLiteral("Film B"), QStringLiteral("Drame"), QVariant());
  for (const QString &k : {QStringLiteral("A"), QStringLiteral("B'1")}) {
    ASSERT_TRUE(AddActor(k, QStringLiteral("Léa O'Neil")));
    ASSERT_TRUE(AddRealisator(k, QStringLiteral("Max")));
  }
  picture(posterOf(QStringLiteral("A")), "JPG");

  // The join lists the films of the name with their year (empty when none).
  frmActorDetail actor;
  actor.ActorName = QStringLiteral("Léa O'Neil");
  ASSERT_TRUE(actor.load());
  EXPECT_EQ(rowsOf(actor.listMovies(), 2), (QStringList{QStringLiteral("Film A|1990"), QStringLiteral("Film B|")}));
  EXPECT_EQ(actor.nameLabel()->text(), QStringLiteral("Léa O'Neil"));
  frmRealisatorDetail nobody;
  // A director sheet with no name fails to load.
  EXPECT_FALSE(nobody.load());
  frmRealisatorDetail director;
  director.RealisatorName = QStringLiteral("Max");
  ASSERT_TRUE(director.load());
  EXPECT_EQ(director.listMovies()->topLevelItemCount(), 2);
  EXPECT_EQ(director.windowTitle(), QStringLiteral("Fiche d'un réalisateur"));

  frmMovieDetail sheet;
  sheet.IDMC = QStringLiteral("A");
  QStringList seen;
  // Runs once showModal's event loop has started, so the sheet is already registered as loaded
  // when the body runs.
  QTimer::singleShot(0, &sheet, [&] {
    ASSERT_EQ(frmMovieDetail::loaded(), &sheet);
    frmActorDetail people(&sheet);
    people.ActorName = QStringLiteral("Léa O'Neil");
    ASSERT_TRUE(people.load());
    // Row 1 is the second film in the order checked at 481, and opening it switches the shown
    // sheet to that film.
    people.openRow(1);  // Film B
    // Records the state after the switch; film B has no poster, so the box is visible and "none"
    // is recorded.
    seen << sheet.IDMC << sheet.windowTitle() << (sheet.imgNoPicture()->isHidden() ? "poster" : "none");
    testPrompts().answers = {mb::Yes};
    // Deletes the film shown at that moment, B'1, and not the film the sheet opened on.
    sheet.link(QStringLiteral("LinkDelete"))->click();
  });
  // The modal run still returns true after the shown film was deleted.
  EXPECT_TRUE(sheet.showModal());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("B'1"), QStringLiteral("Film B"), QStringLiteral("none")}));
  EXPECT_EQ(testPrompts().shown.at(0).text, QStringLiteral("Désirez-vous vraiment supprimer la fiche de Film B ?"));
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC=?"), {QStringLiteral("B'1")}), 0);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("FILMSACTEURS"), QStringLiteral("IDMC=?"), {QStringLiteral("B'1")}), 0);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 1);
  // Film A's poster survives the deletion of film B.
  EXPECT_TRUE(QFile::exists(posterOf(QStringLiteral("A"))));
  // The names stay until the editor's next save.
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("ACTEURS")), 1);
  // After the deletion the sheet holds no key and no pending edit.
  EXPECT_TRUE(sheet.IDMC.isEmpty());
  EXPECT_FALSE(sheet.Edited);
}

TEST_F(FilmSheetTest, DeletionThatFailsKeepsTheFilmAndSaysSo) {
  addFilm(QStringLiteral("K"), QStringLiteral("Film"));
  // This trigger makes every delete from the nationalities table fail.
  ASSERT_GE(db().execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON FILMSNATIONALITES BEGIN "
                                        "SELECT RAISE(ABORT, 'refus'); END")),
            0);
  ASSERT_TRUE(AddCountry(QStringLiteral("K"), QStringLiteral("France")));
  auto sheet = sheetOn(QStringLiteral("K"));
  testPrompts().answers = {mb::Yes};
  sheet->link(QStringLiteral("LinkDelete"))->click();
  // The film row stays although the failure came from another table, and one error is reported
  // under the handler's name.
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 1);
  ASSERT_EQ(test::caughtErrors().size(), 1u);
  EXPECT_EQ(test::caughtErrors()[0].procedure, QStringLiteral("LinkDelete_Click"));
  EXPECT_FALSE(sheet->Edited);
}

// Field codes: %f and %F give the path, %U a file URL with non-ASCII bytes percent-encoded in
// UTF-8, %i vanishes when no icon is set, %c gives the name, %% a single '%'. Quotes group words
// into one argument, with no shell involved; an exec with no field code gets the path appended; an
// unclosed quote gives an empty list.
TEST(OpenWithTest, DesktopCommandLines) {
  const QString file = QStringLiteral("/d/Images/__L'île.jpg");
  const struct {
    QString exec;
    QStringList expected;
  } cases[] = {
      {QStringLiteral("peintre %f"), {QStringLiteral("peintre"), file}},
      {QStringLiteral("peintre --new %U"), {QStringLiteral("peintre"), QStringLiteral("--new"), QStringLiteral("file:///d/Images/__L'%C3%AEle.jpg")}},
      {QStringLiteral("\"/opt/mon peintre/bin\" -n %i %F"), {QStringLiteral("/opt/mon peintre/bin"), QStringLiteral("-n"), file}},
      {QStringLiteral("retoucher"), {QStringLiteral("retoucher"), file}},
      {QStringLiteral("sh -c \"rm -rf ~\" %f"), {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("rm -rf ~"), file}},
      {QStringLiteral("app --name=%c 100%% %f"), {QStringLiteral("app"), QStringLiteral("--name=Peintre"), QStringLiteral("100%"), file}},
      {QStringLiteral("\"non fermé %f"), {}},
  };
  for (const auto &c : cases) {
    // Only the name and the exec line are set.
    DesktopApplication app{QStringLiteral("Peintre"), c.exec, {}, {}};
    EXPECT_EQ(DesktopCommand(app, file), c.expected) << c.exec.toStdString();
  }
}

TEST(OpenWithTest, InstalledApplicationsReadTheirEntries) {
  const QString apps = test::home() + QStringLiteral("/.local/share/applications");
  QDir().mkpath(apps);
  const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
  // Points the system data directories at a folder that does not exist, so only the entries
  // written here are found.
  qputenv("XDG_DATA_DIRS", (test::home() + QStringLiteral("/aucun")).toUtf8());
  auto write = [&](const char *name, const char *body) {
    QFile f(apps + QLatin1Char('/') + QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
  };
  // The localized name is expected over the plain one, and the extra action section's name and
  // exec are not taken.
  write("zpaint.desktop", "[Desktop Entry]\nType=Application\nName=Z Paint\nName[fr]=Peinture Z\nExec=zpaint %f\n"
                          "MimeType=image/jpeg;image/png;\n[Desktop Action new]\nName=Autre\nExec=other\n");
  write("alpha.desktop", "[Desktop Entry]\nType=Application\nName=Alpha\nExec=alpha %U\nMimeType=image/gif;\n");
  write("texte.desktop", "[Desktop Entry]\nType=Application\nName=Texte\nExec=texte %f\nMimeType=text/plain;\n");
  // Entries with NoDisplay=true or a Type other than Application are left out.
  write("cache.desktop", "[Desktop Entry]\nType=Application\nName=Caché\nExec=cache\nNoDisplay=true\nMimeType=image/png;\n");
  write("lien.desktop", "[Desktop Entry]\nType=Link\nName=Lien\nURL=http://127.0.0.1/\n");
  QStringList names;
  for (const auto &a : InstalledApplications(QStringLiteral("image/"))) names << a.name + QLatin1Char('=') + a.exec;
  // The "image/" filter keeps two entries, sorted by name; without it, the text editor entry makes
  // three.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha=alpha %U"), QStringLiteral("Peinture Z=zpaint %f")}));
  EXPECT_EQ(InstalledApplications().size(), 3u);

  // The chooser lists the same two image applications, so row 1 is "Peinture Z".
  frmOpenWith chooser(QStringLiteral("/tmp/x.jpg"), nullptr);
  EXPECT_EQ(chooser.list()->count(), 2);
  chooser.list()->setCurrentRow(1);
  chooser.accept();
  ASSERT_TRUE(chooser.chosen().has_value());
  EXPECT_EQ(chooser.chosen()->name, QStringLiteral("Peinture Z"));
  // Restores the variable so later tests see the system directories again.
  qputenv("XDG_DATA_DIRS", oldDirs);
}

}  // namespace
}  // namespace tn
