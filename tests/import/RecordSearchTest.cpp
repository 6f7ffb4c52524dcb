/*
 * Checks the record-search window and its preview against a local fixture HTTP server whose
 * address is written into the registry before each test. The covered paths are genre and country
 * lists, search requests, answers parsed into results, the import basket, the preview, importing
 * into the collection, stopping an import and the windows' fixed shape. Each test serves pages
 * under kService, drives the window's click handlers directly, and checks the requests the server
 * saw through targets(). Message boxes take their answers, in order, from testPrompts().answers,
 * and each one shown is recorded in testPrompts().shown.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "collection/CollectionFixture.h"
#include "collection/FilmListView.h"
#include "collection/frmMain.h"
#include "controls/chameleonButton.h"
#include "core/MakerSite.h"
#include "core/Registry.h"
#include "import/CancelTransfer.h"
#include "import/RecordService.h"
#include "import/frmKEVPreview.h"
#include "import/frmKEVSearch.h"
#include "platform/Win1252.h"
#include "support/FixtureHttpServer.h"
#include "support/ZipBuilder.h"

namespace tn::test {
namespace {

// Path prefix that every served page and every expected request target starts with.
const QString kService = QStringLiteral("/outils/produits/zdx/");

// Flattens a list to "caption|file" strings, caption from column 0 and file from the UserRole
// data, the same form fillResults takes, so expected results can be written as plain strings.
QStringList items(const QTreeWidget *list) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    out << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->data(0, Qt::UserRole).toString();
  return out;
}

QStringList comboItems(const QComboBox *combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// Builds a result link with the exact marker the parser looks for, spaces around "=" included; the
// "no link" case shows that "<a href=uploads/" without them is not matched.
QByteArray link(const char *file, const char *title) {
  return QByteArray("<a href = uploads/") + file + ">" + title + "</a>";
}

// Runs `act` on the first modal window of type W, however long the transfers before it take
// (they run loops of their own, where a fixed number of turns may run out); any later one is
// counted and closed, so that a window that should not have come fails the test, not hangs it.
template <class W>
class WhenModal {
 public:
  // Polls every 10 ms instead of waiting a fixed number of event-loop turns. Because last_ is a
  // QPointer, a window is acted on only once, yet a new window created at a deleted one's address
  // still counts as new.
  explicit WhenModal(std::function<void(W *)> act) {
    QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
      auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
      if (!window || window == last_) return;
      last_ = window;
      // Only the first window gets act; every later one is rejected, and shown counts all of them
      // so a test can require exactly one.
      if (++shown == 1) act(window);
      else window->reject();
    });
    poll_.start(10);
  }
  int shown = 0;

 private:
  QTimer poll_;
  QPointer<W> last_;
};

class RecordSearchTest : public CollectionTest {
 protected:
  FixtureHttpServer server;

  void SetUp() override {
    CollectionTest::SetUp();
    SetParamInRegistry(kMakerServerSetting, server.url(QString()).mid(int(qstrlen("http://"))));
  }

  void serve(const QString &page, const QByteArray &body, int status = 200) { server.serve(kService + page, body, status); }

  // Serves a record file under its name on the service.
  void serveRecord(const QString &file, const RecordLines &lines, const QByteArray &poster = {}) {
    // The record goes through WriteRecord into one scratch file in HOME, and its bytes are read
    // and served at once, so a later call can overwrite the file without changing what an earlier
    // call serves.
    const QString path = home() + QStringLiteral("/served.zdx");
    ASSERT_TRUE(WriteRecord(path, lines, poster));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    serve(QStringLiteral("uploads/") + file, f.readAll(), 200);
  }

  QStringList targets() const {
    QStringList out;
    // Every request the server has seen in this test, in arrival order, as raw Latin-1 targets.
    for (const auto &r : server.requests()) out << QString::fromLatin1(r.target);
    return out;
  }

  // A result list of these "title|file" items, as a search would leave it.
  static void fillResults(frmKEVSearch &w, const QStringList &results) {
    w.ListFilms->clear();
    for (const QString &r : results) {
      // section('|', 0, 0) is the caption before the first bar, and section('|', 1) is everything
      // after it, stored as the file name.
      auto *item = new QTreeWidgetItem(w.ListFilms, {r.section('|', 0, 0)});
      item->setData(0, Qt::UserRole, r.section('|', 1));
    }
  }
  static void selectResults(frmKEVSearch &w, int from, int count) {
    w.ListFilms->clearSelection();
    // The selection is cleared first, so only rows from..from+count-1 end up selected; the range
    // must lie inside the list.
    for (int i = from; i < from + count; ++i) w.ListFilms->topLevelItem(i)->setSelected(true);
  }
};

TEST_F(RecordSearchTest, LoadFillsGenresAndCountriesFromTheService) {
  // Items are split on "<br>" in any case. A leading space and an undecoded "&amp;" are kept, the
  // Windows-1252 byte \xe9 becomes é, and the text after the last separator ("dropped") is not
  // listed.
  serve(QStringLiteral("listegenres.php"), "Action<br>Com\xe9" "die<BR> Drame &amp; co<br>dropped");
  // The trailing "<br>" adds no empty country.
  serve(QStringLiteral("listenationalites.php"), "France<br>Belgique<br>");
  frmKEVSearch w;
  w.load();
  EXPECT_EQ(comboItems(w.Genre),
            (QStringList{QStringLiteral("Action"), QStringLiteral("Comédie"), QStringLiteral(" Drame &amp; co")}));
  EXPECT_EQ(comboItems(w.Pays), (QStringList{QStringLiteral("France"), QStringLiteral("Belgique")}));
  EXPECT_EQ(w.Genre->currentText(), QString());

  // A service out of reach leaves the lists empty, without a message.
  SetParamInRegistry(kMakerServerSetting, QStringLiteral("127.0.0.1:1"));
  w.load();
  EXPECT_EQ(w.Genre->count(), 0);
  EXPECT_EQ(w.Pays->count(), 0);
}

// Each field is upper-cased before it is sent, and the Titre box shows the folded title. é, ç and
// à become plain letters, while ë, ô and ï are only upper-cased and sent as single Windows-1252
// bytes. Empty fields are left out, etat is 1 or 2 after ShowInterdit, and "&", "-", "?", "=" and
// "#" are all percent-encoded.
TEST_F(RecordSearchTest, SearchRequestsAreFoldedAndPercentEncoded) {
  // An empty answer, since only the request target is checked here.
  serve(QStringLiteral("rechfilms.php"), "");
  const struct {
    bool restricted;
    const char *titre, *genre, *acteur, *realisateur, *pays;
    const char *target;
    const char *shownTitre;
  } cases[] = {
      {false, "la bête", "", "", "", "", "rechfilms.php?etat=1&titre=LA%20BETE", "LA BETE"},
      {true, "Tom & Jerry", "comédie", "françois à", "Zoë Ôr", "états-unis",
       "rechfilms.php?etat=2&titre=TOM%20%26%20JERRY&genre=COMEDIE&acteur=FRANCOIS%20A&realisateur=ZO%CB%20%D4R"
       "&nationalite=ETATS%2DUNIS",
       "TOM & JERRY"},
      {false, "", "", "", "Ïle?x=1#y", "", "rechfilms.php?etat=1&realisateur=%CFLE%3FX%3D1%23Y", ""},
      {true, "", "", "", "", "", "rechfilms.php?etat=2", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.target);
    frmKEVSearch w;
    w.ShowInterdit = c.restricted;
    w.Titre->setText(QString::fromUtf8(c.titre));
    w.Genre->setEditText(QString::fromUtf8(c.genre));
    w.Acteur->setText(QString::fromUtf8(c.acteur));
    w.Realisateur->setText(QString::fromUtf8(c.realisateur));
    w.Pays->setEditText(QString::fromUtf8(c.pays));
    w.btFind_Click();
    EXPECT_EQ(targets().last(), kService + QLatin1String(c.target));
    EXPECT_EQ(w.Titre->text(), QString::fromUtf8(c.shownTitre));
  }
  EXPECT_TRUE(caughtErrors().empty());
}

// Captions are upper-cased without decoding entities, and results keep the answer's order. One
// window serves every case in turn, so a case that leaves lblResult untouched shows the previous
// case's count.
TEST_F(RecordSearchTest, AnswersBecomeResults) {
  const struct {
    const char *what;
    QByteArray page;
    QStringList results;
    const char *count;  // lblResult afterwards
    bool reported;
  } cases[] = {
      {"two links in answer order",
       "<html><p>Films</p>" + link("b-2.zdx", "Zorro &amp; fils") + "<br>" + link("a1.zdx", "l'\xe9t\xe9") + "</html>",
       {QStringLiteral("ZORRO &AMP; FILS|b-2.zdx"), QStringLiteral("L'ÉTÉ|a1.zdx")}, "2 film(s) trouvé(s)", false},
      {"the marker in any case", "<A HREF = UPLOADS/c.zdx>Cap</A>", {QStringLiteral("CAP|c.zdx")},
       "1 film(s) trouvé(s)", false},
      {"no link", "<p>Aucun film</p><a href=uploads/x.zdx>not quite the marker</a>", {}, "0 film(s) trouvé(s)", false},
      {"file names that would leave the uploads folder are left out",
       link("../../admin.php", "Up") + link("x/y.zdx", "Sub") + link("ok.zdx", "Ok"), {QStringLiteral("OK|ok.zdx")},
       "1 film(s) trouvé(s)", false},
      // The links before the broken one stay; the count keeps its former text.
      {"a broken marker", link("one.zdx", "Un") + "<a href = uploads/two.zdx Deux", {QStringLiteral("UN|one.zdx")},
       "1 film(s) trouvé(s)", true},
  };
  frmKEVSearch w;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    caughtErrors().clear();
    serve(QStringLiteral("rechfilms.php"), c.page);
    w.btFind_Click();
    EXPECT_EQ(items(w.ListFilms), c.results);
    EXPECT_EQ(w.lblResult->text(), QString::fromUtf8(c.count));
    ASSERT_EQ(caughtErrors().size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(caughtErrors()[0].object, QStringLiteral("frmKevSearch"));
      EXPECT_EQ(caughtErrors()[0].procedure, QStringLiteral("btFind_Click"));
    }
  }
  // A failed request is an empty answer.
  serve(QStringLiteral("rechfilms.php"), "gone", 500);
  w.btFind_Click();
  EXPECT_EQ(w.ListFilms->topLevelItemCount(), 0);
  EXPECT_EQ(w.lblResult->text(), QStringLiteral("0 film(s) trouvé(s)"));
}

// Adding is capped at 50 films per click, not per basket. 51 selected are refused with nothing
// added; 50 are then added; adding rows 45..59 skips the 5 already present and adds 10, for 50 +
// 10 = 60.
TEST_F(RecordSearchTest, Basket) {
  frmKEVSearch w;
  QStringList results;
  for (int i = 1; i <= 60; ++i) results << QStringLiteral("FILM %1|f%1.zdx").arg(i);
  fillResults(w, results);

  const struct {
    const char *what;
    int from, count;
    bool refused;
    int basket;  // films in the basket afterwards
  } cases[] = {
      {"51 at once", 0, 51, true, 0},
      {"50 at once", 0, 50, false, 50},
      {"more later, the ones already there skipped", 45, 15, false, 60},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    selectResults(w, c.from, c.count);
    // The refusal is the only prompt expected, so its answer is queued only for that case.
    if (c.refused) testPrompts().answers = {mb::Ok};
    w.cmdAdd_Click();
    EXPECT_EQ(w.ListSelect->topLevelItemCount(), c.basket);
    if (c.refused) {
      ASSERT_EQ(testPrompts().shown.size(), 1u);
      EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Vous ne pouvez pas importer plus de 50 films à la fois !"));
      EXPECT_EQ(testPrompts().shown[0].style, int(mb::OkOnly) + mb::Exclamation);
    }
  }
  EXPECT_EQ(items(w.ListSelect).first(), QStringLiteral("FILM 1|f1.zdx"));
  EXPECT_EQ(items(w.ListSelect).last(), QStringLiteral("FILM 60|f60.zdx"));

  // The same record file in another case is the same film; a double-click adds too.
  w.cmdRemoveAll_Click();
  fillResults(w, {QStringLiteral("UN|Un.ZDX"), QStringLiteral("DEUX|deux.zdx")});
  selectResults(w, 0, 1);
  w.cmdAdd_Click();
  // "un.zdx" matches the basket's "Un.ZDX" without regard to case, so UN AUTRE is skipped and the
  // first caption stays; only DEUX is new.
  fillResults(w, {QStringLiteral("UN AUTRE|un.zdx"), QStringLiteral("DEUX|deux.zdx")});
  selectResults(w, 0, 2);
  emit w.ListFilms->itemDoubleClicked(w.ListFilms->topLevelItem(1), 0);
  EXPECT_EQ(items(w.ListSelect), (QStringList{QStringLiteral("UN|Un.ZDX"), QStringLiteral("DEUX|deux.zdx")}));

  w.ListSelect->topLevelItem(0)->setSelected(true);
  w.cmdRemove_Click();
  EXPECT_EQ(items(w.ListSelect), QStringList{QStringLiteral("DEUX|deux.zdx")});
  w.cmdRemoveAll_Click();
  EXPECT_EQ(w.ListSelect->topLevelItemCount(), 0);
}

// With nothing selected the preview warns and sends no request. With a row selected it downloads
// that record, opens the preview over the search window, and deletes its temporary file once the
// preview closes.
TEST_F(RecordSearchTest, PreviewShowsTheSelectedRecordAndDropsItsFile) {
  frmKEVSearch w;
  fillResults(w, {QStringLiteral("LE PHARE|phare.zdx"), QStringLiteral("AUTRE|autre.zdx")});
  testPrompts().answers = {mb::Ok};
  w.cmdPreview_Click();
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Veuillez sélectionner un film !"));
  EXPECT_TRUE(server.requests().empty());

  serveRecord(QStringLiteral("phare.zdx"), RecordLines{}, JpegPoster(30, 42));
  selectResults(w, 0, 1);
  QString title, size;
  WhenModal<frmKEVPreview> user([&](frmKEVPreview *preview) {
    title = preview->TITRE->text();
    size = preview->TAILLEIMAGE->text();
    EXPECT_EQ(preview->parentWidget(), &w);
    // The downloaded record is still on disk while the preview is open.
    EXPECT_TRUE(QFile::exists(preview->ZDXFile));
    preview->cmdClose->click();
  });
  w.cmdPreview->click();  // the picture button runs it
  EXPECT_EQ(user.shown, 1);
  EXPECT_EQ(title, QStringLiteral("LE PHARE DES BRUMES"));
  // The shown size is the poster's pixel size from JpegPoster(30, 42), as width x height.
  EXPECT_EQ(size, QStringLiteral("30x42"));
  EXPECT_FALSE(QFile::exists(TempFolder() + QStringLiteral("preview.zdx")));

  // A record that cannot be read, or that never came, shows nothing.
  serve(QStringLiteral("uploads/autre.zdx"), "not a record");
  selectResults(w, 1, 1);
  w.cmdPreview_Click();
  serve(QStringLiteral("uploads/autre.zdx"), "gone", 404);
  w.cmdPreview_Click();
  // One request for phare.zdx, then one each for the unreadable and the missing autre.zdx; neither
  // opens a preview, so user.shown stays 1.
  EXPECT_EQ(targets().size(), 3);
  EXPECT_EQ(user.shown, 1);
  EXPECT_FALSE(QFile::exists(TempFolder() + QStringLiteral("preview.zdx")));
}

// One confirmation covers the whole basket. The records are fetched in basket order and get new
// ids __PERSO__00001 and __PERSO__00002 in that order. The main window's list is then set to
// exactly those films, the basket is emptied and the dialog is accepted.
TEST_F(RecordSearchTest, ImportOfTwoFilmsShowsThemInTheMainWindow) {
  frmMain main(windows);
  addFilm(QStringLiteral("OLD1"), QStringLiteral("Ancien film"));
  RecordLines first;
  first.title = QStringLiteral("Le Phare des Brumes");
  RecordLines second;
  second.title = QStringLiteral("Zéphyr");
  serveRecord(QStringLiteral("phare.zdx"), first, JpegPoster(10, 14));
  serveRecord(QStringLiteral("zephyr.zdx"), second);

  frmKEVSearch w(&main);
  fillResults(w, {QStringLiteral("LE PHARE DES BRUMES|phare.zdx"), QStringLiteral("ZÉPHYR|zephyr.zdx")});
  selectResults(w, 0, 2);
  w.cmdAdd_Click();
  testPrompts().answers = {mb::Yes};
  w.cmdOk_Click();

  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Importer les informations sur ces 2 films ?"));
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::YesNo) + mb::Question);
  EXPECT_EQ(targets(), (QStringList{kService + QStringLiteral("uploads/phare.zdx"),
                                    kService + QStringLiteral("uploads/zephyr.zdx")}));
  EXPECT_EQ(main.LastReq, ListQuery::films({QStringLiteral("__PERSO__00001"), QStringLiteral("__PERSO__00002")}));
  const FilmListModel *shown = main.listFilms()->model();
  ASSERT_EQ(shown->rowCount(), 2);
  EXPECT_EQ(shown->row(0).idmc + shown->row(1).idmc, QStringLiteral("__PERSO__00001__PERSO__00002"));
  // The stored title is upper-cased from the record's "Zéphyr".
  EXPECT_EQ(ReadFilm(QStringLiteral("__PERSO__00002"))->titre, QStringLiteral("ZÉPHYR"));
  EXPECT_TRUE(QFile::exists(posterOf(QStringLiteral("__PERSO__00001"))));
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(w.ListSelect->topLevelItemCount(), 0);
  // The temporary record used during import is removed afterwards.
  EXPECT_FALSE(QFile::exists(TempFolder() + QStringLiteral("import.zdx")));
}

// The collection's "LE PHARE DES BRUMES" clashes with the phare record's title, so importing it
// raises the duplicate question. gone.zdx answers 404 and bad.zdx is not a record, giving one film
// that cannot be found and one that cannot be read.
TEST_F(RecordSearchTest, ImportQuestionsAndFailures) {
  frmMain main(windows);
  addFilm(QStringLiteral("OLD1"), QStringLiteral("LE PHARE DES BRUMES"));
  RecordLines phare;  // its title is in the collection, in another case
  RecordLines zephyr;
  zephyr.title = QStringLiteral("Zéphyr");
  serveRecord(QStringLiteral("phare.zdx"), phare);
  serveRecord(QStringLiteral("zephyr.zdx"), zephyr);
  serve(QStringLiteral("uploads/gone.zdx"), "absent", 404);
  serve(QStringLiteral("uploads/bad.zdx"), "not a record");
  auto basket = [&](frmKEVSearch &w, const QStringList &films) {
    fillResults(w, films);
    selectResults(w, 0, int(films.size()));
    w.cmdAdd_Click();
  };
  const QString duplicate = QStringLiteral(
      "Un autre film portant le même nom est déjà présent dans la base.\r\n"
      "Désirez-vous importer ce film quand même (risque de doublon) ?");

  {
    SCOPED_TRACE("an empty basket");
    frmKEVSearch w(&main);
    testPrompts().answers = {mb::Ok};
    w.cmdOk_Click();
    // An empty basket is refused before any request is sent.
    EXPECT_EQ(testPrompts().shown.back().text, QStringLiteral("Veuillez sélectionner au moins un film à importer."));
    EXPECT_TRUE(server.requests().empty());
  }
  {
    SCOPED_TRACE("not confirmed");
    frmKEVSearch w(&main);
    basket(w, {QStringLiteral("ZÉPHYR|zephyr.zdx")});
    testPrompts().answers = {mb::No};
    w.cmdOk_Click();
    // With a single film the question uses the singular; answering No leaves the basket as it was
    // and fetches nothing.
    EXPECT_EQ(testPrompts().shown.back().text, QStringLiteral("Importer les informations sur ce film ?"));
    EXPECT_EQ(w.ListSelect->topLevelItemCount(), 1);
    EXPECT_TRUE(server.requests().empty());
  }
  {
    SCOPED_TRACE("every film declined: the whole collection is shown");
    frmKEVSearch w(&main);
    basket(w, {QStringLiteral("LE PHARE|phare.zdx")});
    // Yes to the import, then No to the duplicate question. With no film imported the main window
    // falls back to the whole collection sorted by title.
    testPrompts().answers = {mb::Yes, mb::No};
    w.cmdOk_Click();
    EXPECT_EQ(testPrompts().shown.back().text, duplicate);
    // The duplicate question is titled with the basket's caption, not the record's title.
    EXPECT_EQ(testPrompts().shown.back().title, QStringLiteral("LE PHARE"));
    EXPECT_EQ(main.LastReq, ListQuery::allByTitle());
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 1);
  }
  {
    SCOPED_TRACE("films that could not be imported are named at the end");
    testPrompts().shown.clear();
    frmKEVSearch w(&main);
    basket(w, {QStringLiteral("PERDU|gone.zdx"), QStringLiteral("LE PHARE|phare.zdx"), QStringLiteral("ABIMÉ|bad.zdx"),
               QStringLiteral("ZÉPHYR|zephyr.zdx")});
    // Yes to the import, Yes to the duplicate question, and Ok to the closing list of failures.
    testPrompts().answers = {mb::Yes, mb::Yes, mb::Ok};
    w.cmdOk_Click();
    ASSERT_EQ(testPrompts().shown.size(), 3u);
    EXPECT_EQ(testPrompts().shown[1].text, duplicate);
    EXPECT_EQ(testPrompts().shown[2].text,
              QStringLiteral("Ces films n'ont pas pu être importés (fiche introuvable ou illisible) :\r\nPERDU\r\nABIMÉ"));
    EXPECT_EQ(w.importFilter(),
              (QStringList{QString(), QStringLiteral("__PERSO__00001"), QString(), QStringLiteral("__PERSO__00002")}));
    EXPECT_EQ(main.LastReq, ListQuery::films({QStringLiteral("__PERSO__00001"), QStringLiteral("__PERSO__00002")}));
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  {
    SCOPED_TRACE("a record that cannot be stored stops the import; the films stay");
    testPrompts().shown.clear();
    // Set beforehand so the test can show that a stopped import leaves the main window's query
    // unchanged.
    main.LastReq = ListQuery::allByGenre();
    // A folder in place of the temporary record file makes storing the first film fail.
    ASSERT_TRUE(QDir().mkpath(TempFolder() + QStringLiteral("import.zdx")));
    frmKEVSearch w(&main);
    basket(w, {QStringLiteral("ZÉPHYR|zephyr.zdx"), QStringLiteral("LE PHARE|phare.zdx")});
    testPrompts().answers = {mb::Yes, mb::Ok};
    w.cmdOk_Click();
    ASSERT_EQ(testPrompts().shown.size(), 2u);
    EXPECT_TRUE(testPrompts().shown[1].text.startsWith(
        QStringLiteral("Erreur durant l'import d'un film depuis le site internet.\r\n")));
    EXPECT_TRUE(testPrompts().shown[1].text.endsWith(QStringLiteral("\r\nVeuillez ré-essayer ultérieurement.")));
    EXPECT_EQ(w.ListSelect->topLevelItemCount(), 2);
    EXPECT_EQ(main.LastReq, ListQuery::allByGenre());
    // Not accepted, and the basket keeps both films so the user can try again.
    EXPECT_NE(w.result(), QDialog::Accepted);
    // Removed so the folder does not block later imports in this fixture's temp folder.
    QDir(TempFolder() + QStringLiteral("import.zdx")).removeRecursively();
  }
}

// ZÉPHYR is imported first. The slow record is stopped while it downloads, so it and APRÈS stay in
// the basket, after.zdx is never requested, the only prompt is the first confirmation, and the
// main window's query is left as it was.
TEST_F(RecordSearchTest, AnImportCanBeStoppedWhileARecordComes) {
  frmMain main(windows);
  main.LastReq = ListQuery::allByGenre();
  serveRecord(QStringLiteral("zephyr.zdx"), RecordLines{});
  // slow.zdx is sent in pieces so that a transfer is still under way when the first callback runs.
  server.drip(kService + QStringLiteral("uploads/slow.zdx"), QByteArray(4000, 'x'), 5);
  frmKEVSearch w(&main);
  w.show();
  fillResults(w, {QStringLiteral("ZÉPHYR|zephyr.zdx"), QStringLiteral("LENT|slow.zdx"), QStringLiteral("APRÈS|after.zdx")});
  selectResults(w, 0, 3);
  w.cmdAdd_Click();

  testPrompts().answers = {mb::Yes};
  const QString label = CancelFirstTransfer(
      w,
      [&] {
        // Meanwhile the window runs no other command and does not close.
        w.cmdOk_Click();
        w.cmdRemoveAll_Click();
        w.reject();
        EXPECT_TRUE(w.isVisible());
        // Two remain because ZÉPHYR has already been imported and removed from the basket, and the
        // cmdRemoveAll_Click call made during the transfer did nothing.
        EXPECT_EQ(w.ListSelect->topLevelItemCount(), 2);
      },
      [&] { w.cmdOk_Click(); });

  // The progress label names the basket caption of the record being downloaded when the transfer
  // is stopped.
  EXPECT_EQ(label, QStringLiteral("Téléchargement de la fiche : LENT"));
  EXPECT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(items(w.ListSelect), (QStringList{QStringLiteral("LENT|slow.zdx"), QStringLiteral("APRÈS|after.zdx")}));
  EXPECT_EQ(w.importFilter(), QStringList{QStringLiteral("__PERSO__00001")});
  EXPECT_EQ(main.LastReq, ListQuery::allByGenre());
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(QFile::exists(TempFolder() + QStringLiteral("import.zdx")));
}

TEST_F(RecordSearchTest, OpensModallyOverTheMainWindowOnTheSectionAsked) {
  serve(QStringLiteral("listegenres.php"), "Drame<br>");
  frmMain main(windows);
  // Opened once with each value, each run with its own WhenModal poller.
  for (const bool restricted : {false, true}) {
    SCOPED_TRACE(restricted);
    WhenModal<frmKEVSearch> user([&](frmKEVSearch *search) {
      EXPECT_EQ(search->parentWidget(), &main);
      EXPECT_EQ(search->ShowInterdit, restricted);
      EXPECT_EQ(comboItems(search->Genre), QStringList{QStringLiteral("Drame")});
      search->cmdCancel->click();
    });
    // Returns only after the modal search window has closed, so user.shown can be checked at once.
    ShowKEVSearch(main.listFilms(), restricted);
    EXPECT_EQ(user.shown, 1);
  }
}

TEST_F(RecordSearchTest, WindowsAreFixedDialogsWithoutMinimiseOrMaximise) {
  frmKEVSearch search;
  frmKEVPreview preview(&search);
  const struct {
    QDialog *window;
    const char *title;
    // The expected client sizes are given in pixels, and minimum equal to maximum means the window
    // cannot be resized.
    QSize client;  // twips / 15
  } cases[] = {
      {&search, "Importer depuis internet (Kevora)", QSize(642, 412)},
      {&preview, "Prévisualisation...", QSize(579, 543)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.window->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(c.window->minimumSize(), c.client);
    EXPECT_EQ(c.window->maximumSize(), c.client);
    const Qt::WindowFlags flags = c.window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  }
  EXPECT_TRUE(search.btFind->isDefault());
  auto *previewButton = qobject_cast<chameleonButton *>(search.cmdPreview);
  ASSERT_TRUE(previewButton);
  // The preview command is a chameleonButton that shows only a 35x24 picture, with no caption.
  EXPECT_EQ(previewButton->ButtonType(), chameleonButton::HighlightShaded);
  EXPECT_EQ(previewButton->PictureNormal().size(), QSize(35, 24));
  EXPECT_TRUE(previewButton->text().isEmpty());
  EXPECT_TRUE(preview.cmdClose->isDefault());
  EXPECT_EQ(search.palette().color(QPalette::Window), QColor(Qt::white));
}

}  // namespace
}  // namespace tn::test
