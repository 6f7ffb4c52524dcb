/*
 * Tests the partner's XML search window: paged search requests, the listing of result blocks, the
 * basket of chosen films, the import of records with their posters, and the window's layout. The
 * fixture server answers fixed request targets that carry the login and password, with the mark-up
 * escaped as entities the way the service sends it. Each test calls the window's slots, scripts
 * the prompt answers, and checks the targets sent, the rows written and the temporary files.
 * TearDown also scans every shown prompt and caught error for either credential.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "collection/FilmListView.h"
#include "collection/frmMain.h"
#include "controls/chameleonButton.h"
#include "core/ClickLabel.h"
#include "core/FilmDatabase.h"
#include "core/Paths.h"
#include "import/CancelTransfer.h"
#include "import/PartnerSiteFixture.h"
#include "import/PartnerXmlService.h"
#include "import/ProgramWindows.h"
#include "import/frmSelectWebSite.h"
#include "import/frmYoVideoSearch.h"
#include "import/frmYoVideoSelectImage.h"
#include "support/ZipBuilder.h"

namespace tn::test {
namespace {

// The credentials each request is expected to carry, first the login and then the password.
const QByteArray kLogin = "wexdun";
const QByteArray kPassword = "qk9Wzn3Igw75wcikq2ut";
// The common prefix of every expected target: script path, login and password.
const QByteArray kAuth = "/test.php?login=" + kLogin + "&pass=" + kPassword;

// `q` is given already encoded and `min` is the page's offset, with 50 per page;
// searchTarget("%2Bx", 50) gives kAuth + "&q=%2Bx&action=search_film&min=50&how=50".
QByteArray searchTarget(const QByteArray &q, int min) {
  return kAuth + "&q=" + q + "&action=search_film&min=" + QByteArray::number(min) + "&how=50";
}
// The target the window sends to fetch one film's record by its fid.
QByteArray recordTarget(const QByteArray &fid) { return kAuth + "&fid=" + fid + "&action=get_film"; }

// The service escapes its mark-up as entities.
QByteArray el(const char *name, const QByteArray &value) {
  // el("fid", "11") gives "&lt;fid&gt;11&lt;/fid&gt;".
  return QByteArray("&lt;") + name + "&gt;" + value + "&lt;/" + name + "&gt;";
}
// One search result with no alias and an interdit of "0" by default, the values under which a
// result is listed when adult films are hidden.
QByteArray block(const QByteArray &fid, const QByteArray &titre, const QByteArray &alias = "",
                 const QByteArray &interdit = "0") {
  return "&lt;film&gt;" + el("fid", fid) + el("titre", titre) + el("alias", alias) + el("interdit", interdit) +
         "&lt;/film&gt;";
}
// The attribute quotes are escaped as &quot; like the rest of the mark-up.
QByteArray searchAnswer(const QByteArray &total, const QByteArray &blocks) {
  return "&lt;?xml version=&quot;1.0&quot;?&gt;&lt;films total=&quot;" + total + "&quot;&gt;" + blocks +
         "&lt;/films&gt;";
}

// The defaults form a complete record; acteurs and pays are comma-separated lists.
struct Record {
  QByteArray titre = "La Haine", titreVo = "Hate", annee = "1995", dure = "95", genre = "Drame",
             resume = "Vingt-quatre heures.", pays = "France", realisation = "Mathieu K", acteurs = "Vincent C,Hubert K";
  QByteArray poster;            // url_affiche; none when empty
  QList<QByteArray> jackets{};  // jaquette entries
};
// The whole record wrapped in one film element, each field escaped as the service escapes it.
QByteArray recordAnswer(const Record &r) {
  QByteArray a = "&lt;film&gt;" + el("titre", r.titre) + "&lt;titre_vo&gt;" + r.titreVo + "&lt;/titre_vo&gt" +
                 el("date_sortie", r.annee) + el("dure", r.dure) + el("genre", r.genre) + el("resume", r.resume) +
                 el("pays", r.pays) + el("realisation", r.realisation) + el("acteurs", r.acteurs);
  // url_affiche is only present when a poster is set.
  if (!r.poster.isEmpty()) a += el("url_affiche", r.poster);
  // Each jacket becomes a fichier element of type jaquette, with its address in src.
  for (const QByteArray &j : r.jackets) a += "&lt;fichier type=&quot;jaquette&quot; src=&quot;" + j + "&quot; /&gt;";
  return a + "&lt;/film&gt;";
}

// Each top-level row as "text|fid", where the fid is held in UserRole; for example "UN|21".
QStringList items(const QTreeWidget *list) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    out << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->data(0, Qt::UserRole).toString();
  return out;
}

class PartnerXmlSearch : public PartnerSiteTest {
 protected:
  // The partner's setup runs first, then the XML service is pointed at the same fixture server.
  void SetUp() override {
    PartnerSiteTest::SetUp();
    SetParamInRegistry(kPartnerXmlServerSetting, server.url(QString()).mid(int(qstrlen("http://"))));
  }
  // Neither the login nor the password reaches a message or an error report.
  void TearDown() override {
    // Checks every prompt text and title.
    for (const ShownPrompt &p : testPrompts().shown)
      for (const QByteArray &secret : {kLogin, kPassword}) {
        EXPECT_FALSE(p.text.contains(QLatin1String(secret))) << p.text.toStdString();
        EXPECT_FALSE(p.title.contains(QLatin1String(secret)));
      }
    // Checks every caught error's description and extra text.
    for (const CaughtError &e : caughtErrors())
      for (const QByteArray &secret : {kLogin, kPassword})
        EXPECT_FALSE((e.description + e.extra).contains(QLatin1String(secret)));
    // Done before the base TearDown, which resets the shared state the checks read.
    PartnerSiteTest::TearDown();
  }

  // Serves the record at the exact target the window is expected to send for this fid.
  void serveRecord(const QByteArray &fid, const Record &r) { server.serve(QString::fromLatin1(recordTarget(fid)), recordAnswer(r)); }
  // A full URL on the fixture server, the form a record's url_affiche or jacket carries.
  QString posterUrl(const char *path) { return server.url(QString::fromLatin1(path)); }
  // Served with an image content type so only the body decides whether it is a picture.
  void serveJpeg(const char *path, int w, int h) {
    server.serve(QString::fromLatin1(path), JpegPoster(w, h), 200, "image/jpeg");
  }

  // A basket of these "title|fid" films, as the add command leaves it.
  static void fillBasket(frmYoVideoSearch &w, const QStringList &films) {
    // Puts each "title|fid" in the results list, selects it and adds it, the same way a user fills
    // the basket.
    w.ListFilms->clear();
    for (const QString &f : films) {
      auto *item = new QTreeWidgetItem(w.ListFilms, {f.section('|', 0, 0)});
      item->setData(0, Qt::UserRole, f.section('|', 1));
      item->setSelected(true);
    }
    w.cmdAdd_Click();
  }
  // The sorted values of `column` linked to `key` in the link table `link`.
  static QStringList names(const char *link, const char *column, const QString &key) {
    QStringList out;
    // The table and column are formatted into the SQL text; only the test's own constants are
    // passed.
    const auto rows = QueryRows(QStringLiteral("SELECT %1 FROM %2 WHERE IDMC=? ORDER BY %1").arg(QLatin1String(column), QLatin1String(link)), {key});
    for (const auto &row : rows->rows) out << row[0].toString();
    return out;
  }
  // The size of the poster file stored for `key`; it is invalid when there is no file.
  QSize posterSize(const QString &key) { return QImage(posterOf(key)).size(); }
};

TEST_F(PartnerXmlSearch, PagingReadsFiftyAPageUpToFiveHundred) {
  const struct {
    const char *what;
    QByteArray total;  // empty: the answer has no total
    int pagesServed;
    QList<int> mins;  // the pages requested
    int listed;       // films listed afterwards; -1: the former list stays
    const char *message;
    // Used on pages after the first when set, to show that a later page's total is never read.
    QByteArray laterTotal = "";  // the total pages after the first carry, when not the first's
  } cases[] = {
      {"none", "0", 1, {0}, 0, nullptr},
      // Only the first page's total counts: a later page's own is not read.
      {"later totals not read", "120", 3, {0, 50, 100}, 3, nullptr, "beaucoup"},
      {"120 in three pages", "120", 3, {0, 50, 100}, 3, nullptr},
      {"500 in ten pages", "500", 10, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450}, 10, nullptr},
      {"501 refused", "501", 11, {0}, -1, "Trop de résultats retournés (501). Veuillez préciser votre requête SVP."},
      {"no total", "", 1, {0}, 0, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Each page is served at offset 50 * p with a single block, so the listed count equals the
    // number of pages read.
    for (int p = 0; p < c.pagesServed; ++p) {
      // A block on each page, numbered after its offset.
      const QByteArray one = block(QByteArray::number(50 * p + 1), "Film " + QByteArray::number(p));
      const QByteArray total = p > 0 && !c.laterTotal.isEmpty() ? c.laterTotal : c.total;
      // "la haine" is sent as "+la+haine" percent-encoded: a '+' before the text and one for each
      // space.
      server.serve(QString::fromLatin1(searchTarget("%2Bla%2Bhaine", 50 * p)),
                   total.isEmpty() ? "&lt;films&gt;" + one + "&lt;/films&gt;" : searchAnswer(total, one));
    }
    frmYoVideoSearch w;
    w.TITRE->setText(QStringLiteral("la haine"));
    // A former result and label, to see whether a refused search keeps them.
    auto *former = new QTreeWidgetItem(w.ListFilms, {QStringLiteral("ANCIEN")});
    former->setData(0, Qt::UserRole, QStringLiteral("9"));
    w.lblResult->setText(QStringLiteral("1 film(s) trouvé(s)"));
    const auto before = server.requests().size();
    // An Ok answer is needed only when the case expects a message.
    if (c.message) testPrompts().answers = {mb::Ok};
    w.btFind_Click();

    QList<QByteArray> sent;
    // Only the requests made by this case.
    for (auto i = before; i < server.requests().size(); ++i) sent << server.requests()[i].target;
    QList<QByteArray> expected;
    for (int m : c.mins) expected << searchTarget("%2Bla%2Bhaine", m);
    EXPECT_EQ(sent, expected);
    // 501 asks for the first page only and then refuses: the former row, the former label and an
    // exclamation message remain.
    if (c.listed < 0) {
      EXPECT_EQ(items(w.ListFilms), QStringList{QStringLiteral("ANCIEN|9")});
      EXPECT_EQ(w.lblResult->text(), QStringLiteral("1 film(s) trouvé(s)"));
      ASSERT_FALSE(testPrompts().shown.empty());
      EXPECT_EQ(testPrompts().shown.back().text, QString::fromUtf8(c.message));
      EXPECT_EQ(testPrompts().shown.back().style, int(mb::OkOnly) + mb::Exclamation);
    } else {
      // For example, a total of 120 reads offsets 0, 50 and 100, lists three films and shows "3
      // film(s) trouvé(s)"; an answer without a total lists nothing.
      EXPECT_EQ(w.ListFilms->topLevelItemCount(), c.listed);
      EXPECT_EQ(w.lblResult->text(), QStringLiteral("%1 film(s) trouvé(s)").arg(c.listed));
    }
  }
  EXPECT_TRUE(caughtErrors().empty());

  // An empty title asks for one and sends nothing; spaces are a title.
  frmYoVideoSearch w;
  testPrompts().answers = {mb::Ok};
  const auto before = server.requests().size();
  w.btFind_Click();
  // An empty title sends nothing and only shows an information message.
  EXPECT_EQ(server.requests().size(), before);
  EXPECT_EQ(testPrompts().shown.back().text, QStringLiteral("Veuillez entrer une recherche avant de continuer."));
  EXPECT_EQ(testPrompts().shown.back().style, int(mb::OkOnly) + mb::Information);
  w.TITRE->setText(QStringLiteral("  "));
  w.btFind_Click();
  // Two spaces count as a title: a leading '+' plus one for each space gives "+++", encoded as
  // "%2B%2B%2B".
  EXPECT_EQ(server.requests().back().target, searchTarget("%2B%2B%2B", 0));
}

TEST_F(PartnerXmlSearch, BlocksListedInEachSection) {
  // The blocks test each listing rule: an alias, an empty or unknown interdit, a missing fid and a
  // fid that is not digits all keep a block out of the list.
  const QByteArray page = searchAnswer(
      "9", block("11", "l'&amp;eacute;t&amp;eacute; &amp;quot;co&amp;quot;", "", "0") + block("12", "Adulte", "", "1") +
               block("13", "Doublon", "Autre titre", "0") + block("14", "Vide", "", "") +
               block("15", "Deux", "", "2") + "&lt;film&gt;" + el("titre", "Sans id") + el("interdit", "0") +
               "&lt;/film&gt;" + block("../16", "Chemin", "", "0") + block("17", "Adulte doublon", "x", "1") +
               block("18", "Autre", "", "0"));
  // One answer, requested by both cases.
  server.serve(QString::fromLatin1(searchTarget("%2Bx", 0)), page);
  const struct {
    bool showInterdit;
    QStringList listed;
  } cases[] = {
      {false, {QStringLiteral("L'ÉTÉ \"CO\"|11"), QStringLiteral("AUTRE|18")}},
      {true, {QStringLiteral("ADULTE|12")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.showInterdit);
    frmYoVideoSearch w;
    w.ShowInterdit = c.showInterdit;
    w.TITRE->setText(QStringLiteral("x"));
    w.btFind_Click();
    EXPECT_EQ(items(w.ListFilms), c.listed);
    // The label counts exactly the films listed.
    EXPECT_EQ(w.lblResult->text(), QStringLiteral("%1 film(s) trouvé(s)").arg(c.listed.size()));
  }
  EXPECT_TRUE(caughtErrors().empty());
}

TEST_F(PartnerXmlSearch, ABrokenAnswerIsReportedAndKeepsWhatCameBefore) {
  const struct {
    const char *what;
    QByteArray page;
    QStringList listed;
  } cases[] = {
      {"a block without its end", searchAnswer("2", block("21", "Un") + "&lt;film&gt;" + el("fid", "22") + "&lt;titre&gt;Deux"),
       {QStringLiteral("UN|21")}},
      // The former results stay.
      {"a total that is not a number", searchAnswer("beaucoup", block("21", "Un")), {QStringLiteral("ANCIEN|9")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case so that exactly one error is counted.
    caughtErrors().clear();
    server.serve(QString::fromLatin1(searchTarget("%2Bx", 0)), c.page);
    frmYoVideoSearch w;
    auto *former = new QTreeWidgetItem(w.ListFilms, {QStringLiteral("ANCIEN")});
    former->setData(0, Qt::UserRole, QStringLiteral("9"));
    w.TITRE->setText(QStringLiteral("x"));
    w.btFind_Click();
    EXPECT_EQ(items(w.ListFilms), c.listed);
    // Even with a block listed, the label reads zero after the failure.
    EXPECT_EQ(w.lblResult->text(), QStringLiteral("0 film(s) trouvé(s)"));
    ASSERT_EQ(caughtErrors().size(), 1u);
    // The error is reported against the window's class and the slot that failed.
    EXPECT_EQ(caughtErrors()[0].object, QStringLiteral("frmYoVideoSearch"));
    EXPECT_EQ(caughtErrors()[0].procedure, QStringLiteral("btFind_Click"));
  }
}

TEST_F(PartnerXmlSearch, Basket) {
  frmYoVideoSearch w;
  QStringList results;
  for (int i = 1; i <= 60; ++i) results << QStringLiteral("FILM %1|%1").arg(i);
  for (const QString &r : results) {
    auto *item = new QTreeWidgetItem(w.ListFilms, {r.section('|', 0, 0)});
    item->setData(0, Qt::UserRole, r.section('|', 1));
  }
  auto select = [&](int from, int count) {
    w.ListFilms->clearSelection();
    for (int i = from; i < from + count; ++i) w.ListFilms->topLevelItem(i)->setSelected(true);
  };
  // 51 selected is over the limit of 50 per add, so nothing goes in and a message explains why.
  select(0, 51);
  testPrompts().answers = {mb::Ok};
  w.cmdAdd->click();
  EXPECT_EQ(w.ListSelect->topLevelItemCount(), 0);
  EXPECT_EQ(testPrompts().shown.back().text, QStringLiteral("Vous ne pouvez pas importer plus de 50 films à la fois !"));
  select(0, 50);
  w.cmdAdd->click();
  select(40, 20);
  // Double-clicking adds the whole selection of 40 to 59; the ten already in the basket are not
  // added again, so the basket reaches 60.
  emit w.ListFilms->itemDoubleClicked(w.ListFilms->topLevelItem(45), 0);
  EXPECT_EQ(w.ListSelect->topLevelItemCount(), 60);
  EXPECT_EQ(items(w.ListSelect).last(), QStringLiteral("FILM 60|60"));
  // The limit applies to one add, not to the basket, which now holds 60.
  w.ListSelect->topLevelItem(0)->setSelected(true);
  w.ListSelect->topLevelItem(1)->setSelected(true);
  w.cmdRemove->click();
  // Removing the first two leaves FILM 3 at the top.
  EXPECT_EQ(items(w.ListSelect).first(), QStringLiteral("FILM 3|3"));
  w.cmdRemoveAll->click();
  EXPECT_EQ(w.ListSelect->topLevelItemCount(), 0);
}

// The record as the collection stores it, through a whole import of four films.
TEST_F(PartnerXmlSearch, ImportWritesTheRecordsAndShowsThem) {
  frmMain main(windows);
  // A film already in the collection, which must not appear in the import's list.
  addFilm(QStringLiteral("OLD1"), QStringLiteral("Ancien"));
  const struct {
    QByteArray fid, dure, annee;
    const char *duree, *year;
  } cases[] = {
      {"95", "95", "1995", "1H35", "1995"},
      {"60", "60", "0", "1H00", "?"},
      {"45", "45", "2001", "0H45", "2001"},
      {"1", "", "2002", "?", "2002"},
  };
  QStringList basket, keys;
  for (const auto &c : cases) {
    Record r;
    r.dure = c.dure;
    r.annee = c.annee;
    // The entities are decoded and the title is put in upper case, so this gives "FILM ÉTÉ 95".
    r.titre = "Film &amp;eacute;t&amp;eacute; " + c.fid;
    r.titreVo = "Summer";
    // Split at the comma with its space kept, so " Belgique" sorts before "France".
    r.pays = "France, Belgique";
    serveRecord(c.fid, r);
    basket << QStringLiteral("FILM %1|%1").arg(QString::fromLatin1(c.fid));
    // Each film's key is "YO_" followed by its fid.
    keys << QStringLiteral("YO_") + QString::fromLatin1(c.fid);
  }
  frmYoVideoSearch w(&main);
  fillBasket(w, basket);
  testPrompts().answers = {mb::Yes};
  w.btImport->click();

  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Importer les informations sur ces 4 films ?"));
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::YesNo) + mb::Question);
  QList<QByteArray> sent;
  for (const auto &r : server.requests()) sent << r.target;
  // Records are fetched in basket order, one request each.
  EXPECT_EQ(sent, (QList<QByteArray>{recordTarget("95"), recordTarget("60"), recordTarget("45"), recordTarget("1")}));
  for (const auto &c : cases) {
    const QString key = QStringLiteral("YO_") + QString::fromLatin1(c.fid);
    SCOPED_TRACE(key.toStdString());
    const auto film = ReadFilm(key);
    ASSERT_TRUE(film.has_value());
    EXPECT_EQ(film->titre, QStringLiteral("FILM ÉTÉ ") + QString::fromLatin1(c.fid));
    EXPECT_EQ(film->titreOriginal, QStringLiteral("SUMMER"));
    EXPECT_EQ(film->duree, QString::fromLatin1(c.duree));
    EXPECT_EQ(film->annee, QString::fromLatin1(c.year));
    EXPECT_EQ(film->genre, QStringLiteral("Drame"));
    EXPECT_EQ(names("FILMSREALISATEURS", "REALISATEUR", key), QStringList{QStringLiteral("Mathieu K")});
    EXPECT_EQ(names("FILMSNATIONALITES", "NATIONALITE", key),
              (QStringList{QStringLiteral(" Belgique"), QStringLiteral("France")}));
    EXPECT_EQ(names("FILMSACTEURS", "ACTEUR", key), (QStringList{QStringLiteral("Hubert K"), QStringLiteral("Vincent C")}));
  }
  EXPECT_EQ(w.importFilter(), keys);
  // The main window's query is set to just the imported keys, so it lists four films and leaves
  // OLD1 out.
  EXPECT_EQ(main.LastReq, ListQuery::films(keys));
  EXPECT_EQ(main.listFilms()->model()->rowCount(), 4);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // On success the dialog is accepted and the basket is emptied.
  EXPECT_EQ(w.ListSelect->topLevelItemCount(), 0);
}

TEST_F(PartnerXmlSearch, AFilmAlreadyImportedIsUpdatedOnlyWhenAsked) {
  frmMain main(windows);
  const QString update = QStringLiteral("Ce film a déjà été importé.\r\nDésirez-vous le mettre à jour ?");
  addFilm(QStringLiteral("YO_12"), QStringLiteral("ANCIEN 12"));
  addFilm(QStringLiteral("YO_13"), QStringLiteral("ANCIEN 13"));
  // Gives both films old values so the test can see which columns an update rewrites.
  ExecuteSQL(QStringLiteral("UPDATE IMPORTS SET MOTSCLES='vieux', ANNEE='1900', DUREE='9H00' WHERE IDMC LIKE 'YO_1%'"));
  Record r;
  serveRecord("12", r);
  serveRecord("13", r);
  {
    SCOPED_TRACE("one updated, one declined");
    frmYoVideoSearch w(&main);
    fillBasket(w, {QStringLiteral("DOUZE|12"), QStringLiteral("TREIZE|13")});
    // Yes to the import, Yes to updating DOUZE, No to updating TREIZE.
    testPrompts().answers = {mb::Yes, mb::Yes, mb::No};
    w.btImport_Click();
    ASSERT_EQ(testPrompts().shown.size(), 3u);
    EXPECT_EQ(testPrompts().shown[1].text, update);
    // Each update question carries the film's basket title as its title.
    EXPECT_EQ(testPrompts().shown[1].title, QStringLiteral("DOUZE"));
    EXPECT_EQ(testPrompts().shown[1].style, int(mb::YesNo) + mb::Question);
    EXPECT_EQ(testPrompts().shown[2].title, QStringLiteral("TREIZE"));
    // The update rewrites every column the record gives, and empties the keywords.
    const FilmRecord updated = *ReadFilm(QStringLiteral("YO_12"));
    EXPECT_EQ(QStringList({updated.titre, updated.annee, updated.genre, updated.duree, updated.resume,
                           updated.titreOriginal, updated.motsCles}),
              QStringList({QStringLiteral("LA HAINE"), QStringLiteral("1995"), QStringLiteral("Drame"),
                           QStringLiteral("1H35"), QStringLiteral("Vingt-quatre heures."), QStringLiteral("HATE"),
                           QString()}));
    const FilmRecord declined = *ReadFilm(QStringLiteral("YO_13"));
    EXPECT_EQ(QStringList({declined.titre, declined.annee, declined.motsCles}),
              QStringList({QStringLiteral("ANCIEN 13"), QStringLiteral("1900"), QStringLiteral("vieux")}));
    // A declined film gains no actor rows.
    EXPECT_EQ(names("FILMSACTEURS", "ACTEUR", QStringLiteral("YO_13")), QStringList{});
    // Only the updated film is listed in the main window.
    EXPECT_EQ(main.LastReq, ListQuery::films({QStringLiteral("YO_12")}));
    // Updating adds no IMPORTS row.
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 2);
  }
  {
    SCOPED_TRACE("every film declined: the whole collection");
    testPrompts().shown.clear();
    frmYoVideoSearch w(&main);
    fillBasket(w, {QStringLiteral("TREIZE|13")});
    testPrompts().answers = {mb::Yes, mb::No};
    w.btImport_Click();
    // With a single film the question uses the singular.
    EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Importer les informations sur ce film ?"));
    // When nothing was written, the main window falls back to the whole collection by title and
    // the dialog is still accepted.
    EXPECT_EQ(main.LastReq, ListQuery::allByTitle());
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  {
    SCOPED_TRACE("an empty basket, then an import not confirmed");
    testPrompts().shown.clear();
    const auto before = server.requests().size();
    frmYoVideoSearch w(&main);
    testPrompts().answers = {mb::Ok, mb::No};
    // An empty basket only shows a warning. The import is then declined, so the basket keeps its
    // film and no request is sent.
    w.btImport_Click();
    EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Veuillez sélectionner au moins un film à importer."));
    EXPECT_EQ(testPrompts().shown[0].style, int(mb::OkOnly) + mb::Exclamation);
    fillBasket(w, {QStringLiteral("TREIZE|13")});
    w.btImport_Click();
    EXPECT_EQ(w.ListSelect->topLevelItemCount(), 1);
    EXPECT_EQ(server.requests().size(), before);
  }
}

TEST_F(PartnerXmlSearch, ThePosterIsKeptOnlyWhenItIsAPicture) {
  serveJpeg("/affiches/bonne.jpg", 30, 42);
  serveJpeg("/affiches/jaquette.jpg", 20, 28);
  // Not a picture, though it is served under a .jpg name.
  server.serve(QStringLiteral("/affiches/page.jpg"), "<html><body>Pas ici</body></html>");
  const struct {
    const char *what;
    const char *poster;  // url_affiche path; none when null
    QList<const char *> jackets;
    // Every film starts with a 10 x 10 poster, so a kept size of 10 x 10 means the poster was not
    // replaced.
    QSize kept;  // the film's poster afterwards (the old one is 10 x 10)
  } cases[] = {
      {"a picture", "/affiches/bonne.jpg", {}, {30, 42}},
      {"a 404", "/affiches/absente.jpg", {}, {10, 10}},
      {"an HTML page", "/affiches/page.jpg", {}, {10, 10}},
      {"one jacket: no chooser, url_affiche", "/affiches/bonne.jpg", {"/affiches/jaquette.jpg"}, {30, 42}},
      {"no url_affiche, one jacket: no poster", nullptr, {"/affiches/jaquette.jpg"}, {10, 10}},
  };
  frmMain main(windows);
  // None of these shows the chooser: one that came would be counted and answered, not hang.
  int choosers = 0;
  QTimer poll;
  // Answers any chooser that comes, so the test fails on the count instead of waiting forever.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto *chooser = qobject_cast<frmYoVideoSelectImage *>(QApplication::activeModalWidget())) {
      ++choosers;
      chooser->lvwThumbNails->setCurrentRow(0);
      chooser->cmdOK->click();
    }
  });
  poll.start(20);
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray fid = QByteArray::number(++n);
    const QString key = QStringLiteral("YO_") + QString::fromLatin1(fid);
    addFilm(key, QStringLiteral("ANCIEN"));
    // The old poster that a failed fetch must leave in place.
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(posterOf(key), "JPG"));
    Record r;
    if (c.poster) r.poster = posterUrl(c.poster).toLatin1();
    for (const char *j : c.jackets) r.jackets << posterUrl(j).toLatin1();
    serveRecord(fid, r);
    frmYoVideoSearch w(&main);
    fillBasket(w, {QStringLiteral("FILM|") + QString::fromLatin1(fid)});
    // Yes to the import, Yes to updating the film already present.
    testPrompts().answers = {mb::Yes, mb::Yes};
    w.btImport_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ReadFilm(key)->titre, QStringLiteral("LA HAINE"));
    EXPECT_EQ(posterSize(key), c.kept);
    // The downloaded poster's temporary file is removed after every case.
    EXPECT_FALSE(QFile::exists(TempFolder() + QStringLiteral("tmp_yo.jpg")));
    EXPECT_EQ(choosers, 0);
  }
}

TEST_F(PartnerXmlSearch, WithSeveralPostersTheChosenOneIsKept) {
  serveJpeg("/affiches/officielle.jpg", 30, 42);
  serveJpeg("/affiches/j1.jpg", 20, 28);
  serveJpeg("/affiches/j3.jpg", 40, 56);
  // Not a picture; j2 is not served at all.
  server.serve(QStringLiteral("/affiches/j4.jpg"), "<html>absente</html>");
  const struct {
    const char *what;
    QList<const char *> jackets;
    // Candidates are numbered by their jacket's position, counting from 1.
    int choose;  // the candidate the user picks; 0: no chooser comes
    QStringList listed;  // the candidates it shows
    QSize kept;
  } cases[] = {
      {"the third of four, the second missing", {"/affiches/j1.jpg", "/affiches/j2.jpg", "/affiches/j3.jpg", "/affiches/j4.jpg"}, 3,
       {QStringLiteral("1"), QStringLiteral("3")}, {40, 56}},
      {"the first", {"/affiches/j1.jpg", "/affiches/j3.jpg"}, 1, {QStringLiteral("1"), QStringLiteral("2")}, {20, 28}},
      {"none is a picture: the record's own poster", {"/affiches/j2.jpg", "/affiches/j4.jpg"}, 0, {}, {30, 42}},
  };
  frmMain main(windows);
  // Fids start at 101, away from the other tests' films.
  int n = 100;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray fid = QByteArray::number(++n);
    const QString key = QStringLiteral("YO_") + QString::fromLatin1(fid);
    Record r;
    r.poster = posterUrl("/affiches/officielle.jpg").toLatin1();
    for (const char *j : c.jackets) r.jackets << posterUrl(j).toLatin1();
    serveRecord(fid, r);
    frmYoVideoSearch w(&main);
    fillBasket(w, {QStringLiteral("FILM|") + QString::fromLatin1(fid)});
    int shown = 0;
    QString caption;
    QStringList listed;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto *chooser = qobject_cast<frmYoVideoSelectImage *>(QApplication::activeModalWidget());
      if (!chooser) return;
      ++shown;
      caption = chooser->windowTitle();
      EXPECT_EQ(chooser->parentWidget(), &w);
      for (int i = 0; i < chooser->lvwThumbNails->count(); ++i) {
        QListWidgetItem *item = chooser->lvwThumbNails->item(i);
        // The number the chooser gives this thumbnail, which is the jacket's position.
        const int number = frmYoVideoSelectImage::ItemTag(item);
        listed << QString::number(number);
        // The candidates' files are there while the user chooses.
        EXPECT_TRUE(QFile::exists(TempFolder() + QStringLiteral("tmp_yo_affiche%1.jpg").arg(number)));
        // The first item is made current first and is then overridden when the wanted number comes
        // up later.
        if (number == c.choose || i == 0) chooser->lvwThumbNails->setCurrentItem(item);
      }
      chooser->cmdOK->click();
    });
    poll.start(20);
    testPrompts().answers = {mb::Yes};
    w.btImport_Click();
    poll.stop();
    // With four jackets, j2 is missing and j4 is a page, so only 1 and 3 are offered. With no
    // jacket picture at all, no chooser comes and url_affiche is kept.
    EXPECT_EQ(shown, c.choose ? 1 : 0);
    listed.sort();  // the window orders them by size
    EXPECT_EQ(listed, c.listed);
    if (c.choose) {
      EXPECT_EQ(caption, QStringLiteral("Sélectionnez une affiche pour le film LA HAINE"));
    }
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(posterSize(key), c.kept);
    // Every temporary candidate file is removed once the choice is made.
    EXPECT_TRUE(QDir(TempFolder()).entryList({QStringLiteral("tmp_yo*")}, QDir::Files).isEmpty());
  }
}

TEST_F(PartnerXmlSearch, AnImportErrorStopsTheFilmWithNothingWritten) {
  frmMain main(windows);
  // A query the failed imports must not replace.
  main.LastReq = ListQuery::allByGenre();
  Record good;
  serveRecord("30", good);
  Record incomplete;
  incomplete.acteurs = "";
  QByteArray cut = recordAnswer(incomplete);
  // The acteurs element is opened but never closed.
  cut.replace("&lt;acteurs&gt;&lt;/acteurs&gt;", "&lt;acteurs&gt;");
  server.serve(QString::fromLatin1(recordTarget("31")), cut);
  Record refused;
  refused.acteurs = "Vincent C,Refus";
  serveRecord("32", refused);
  Record notMinutes;
  notMinutes.dure = "1h30";
  serveRecord("33", notMinutes);
  // The trigger aborts any insert of the actor "Refus", so record 32 fails in the middle of its
  // rows.
  ASSERT_GE(db().execute(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON FILMSACTEURS WHEN NEW.ACTEUR = 'Refus' "
                                        "BEGIN SELECT RAISE(ABORT, 'refus'); END")),
            0);
  const struct {
    const char *what;
    QString fid;
    // Whether the faulty film's record request was sent: an id that is not digits is never sent.
    bool requested;  // the record was asked for
  } cases[] = {
      {"an id that is not digits", QStringLiteral("../30"), false},
      {"a record without its end", QStringLiteral("31"), true},
      {"a refused row", QStringLiteral("32"), true},
      {"a duration that is not minutes", QStringLiteral("33"), true},
      {"a service that does not answer", QStringLiteral("34"), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    testPrompts().shown.clear();
    const auto before = server.requests().size();
    frmYoVideoSearch w(&main);
    // Removes the first film before each case, so it is imported fresh and no update question
    // comes.
    ASSERT_EQ(ExecuteSQL(QStringLiteral("DELETE FROM IMPORTS WHERE IDMC='YO_30'")) >= 0, true);
    fillBasket(w, {QStringLiteral("PREMIER|30"), QStringLiteral("FAUTIF|") + c.fid, QStringLiteral("APRÈS|35")});
    // Yes to the import question, Ok to the error message.
    testPrompts().answers = {mb::Yes, mb::Ok};
    w.btImport_Click();
    ASSERT_FALSE(testPrompts().shown.empty());
    const QString error = testPrompts().shown.back().text;
    EXPECT_TRUE(error.startsWith(QStringLiteral("Erreur durant l'import d'un film depuis le site internet.\r\n")));
    EXPECT_TRUE(error.endsWith(QStringLiteral("\r\nVeuillez ré-essayer ultérieurement.")));
    EXPECT_EQ(testPrompts().shown.back().style, int(mb::OkOnly) + mb::Exclamation);
    // The first film is written; the faulty one and the one after stay in the basket.
    EXPECT_EQ(w.importFilter(), QStringList{QStringLiteral("YO_30")});
    EXPECT_EQ(items(w.ListSelect).first(), QStringLiteral("FAUTIF|") + c.fid);
    EXPECT_EQ(w.ListSelect->topLevelItemCount(), 2);
    // The dialog is not accepted and the main window's query is untouched.
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(main.LastReq, ListQuery::allByGenre());
    // Two requests when the faulty record was asked for, otherwise just the first film's request.
    EXPECT_EQ(server.requests().size() - before, c.requested ? 2u : 1u);
    const QString key = QStringLiteral("YO_") + c.fid;
    // No column, link row or poster of the faulty film is written, not even the realisateur rows
    // that come before the refused actor.
    EXPECT_FALSE(ReadFilm(key).has_value());
    EXPECT_EQ(names("FILMSREALISATEURS", "REALISATEUR", key), QStringList{});
    EXPECT_EQ(names("FILMSACTEURS", "ACTEUR", key), QStringList{});
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT * FROM IMPORTS WHERE IDMC LIKE '%../%'"))->rows.size(), 0u);
    EXPECT_FALSE(QFile::exists(posterOf(key)));
  }
}

TEST_F(PartnerXmlSearch, AnImportCanBeStoppedWhileARecordComes) {
  frmMain main(windows);
  main.LastReq = ListQuery::allByGenre();
  serveRecord("40", Record{});
  // 4000 trailing spaces, delivered slowly, keep the record transfer open while the test acts.
  server.drip(QString::fromLatin1(recordTarget("41")), recordAnswer(Record{}) + QByteArray(4000, ' '), 5);
  frmYoVideoSearch w(&main);
  w.show();
  fillBasket(w, {QStringLiteral("PREMIER|40"), QStringLiteral("LENT|41"), QStringLiteral("APRÈS|42")});

  testPrompts().answers = {mb::Yes};
  // The last function starts the import. The middle one runs while the slow record is still
  // coming, and the returned text is the progress label shown at that point.
  const QString label = CancelFirstTransfer(
      w,
      [&] {
        // Meanwhile the window runs no other command and does not close.
        w.btImport_Click();
        w.cmdRemoveAll_Click();
        w.reject();
        EXPECT_TRUE(w.isVisible());
      },
      [&] { w.btImport_Click(); });

  // The label names the basket title of the film being fetched.
  EXPECT_EQ(label, QStringLiteral("Téléchargement de la fiche : LENT"));
  // The nested import click showed no prompt: only the first confirmation exists.
  EXPECT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(items(w.ListSelect), (QStringList{QStringLiteral("LENT|41"), QStringLiteral("APRÈS|42")}));
  // The first film is written, and the cancelled film and the one after it stay in the basket.
  EXPECT_EQ(w.importFilter(), QStringList{QStringLiteral("YO_40")});
  EXPECT_FALSE(ReadFilm(QStringLiteral("YO_41")).has_value());
  EXPECT_EQ(main.LastReq, ListQuery::allByGenre());
  EXPECT_TRUE(w.isVisible());
}

TEST_F(PartnerXmlSearch, TheSeventhClickOnTheLogoAsksTheMagicWord) {
  frmYoVideoSearch w;
  w.load();
  // The first six clicks only count.
  for (int i = 0; i < 6; ++i) w.Logo->click();
  EXPECT_TRUE(testPrompts().shown.empty());
  EXPECT_EQ(w.NBClick, 6);
  // The seventh click is answered with a word and the eighth is cancelled; each click from the
  // seventh on asks.
  testPrompts().inputs = {QStringLiteral("abracadabra"), std::nullopt};
  w.Logo->click();
  w.Logo->click();
  ASSERT_EQ(testPrompts().shown.size(), 2u);
  for (const ShownPrompt &p : testPrompts().shown) {
    EXPECT_TRUE(p.isInput);
    EXPECT_EQ(p.text, QStringLiteral("Entrez le mot magique !"));
    EXPECT_EQ(p.title, QStringLiteral("Section Magique"));
  }
  // load resets the click count.
  w.load();
  EXPECT_EQ(w.NBClick, 0);
}

TEST_F(PartnerXmlSearch, TheChooserButtonsOpenItOverTheMainWindow) {
  frmMain main(windows);
  const struct {
    const char *button;
    bool showInterdit;
  } cases[] = {{"cmdYoVideo", false}, {"cmdYoVideoX", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    int shown = 0;
    whenModal<frmSelectWebSite>([&](frmSelectWebSite *chooser) {
      // Registered only once the chooser shows, because the search window opens after the
      // chooser's button is clicked.
      whenModal<frmYoVideoSearch>([&](frmYoVideoSearch *search) {
        ++shown;
        EXPECT_EQ(search->parentWidget(), &main);
        // The plain button hides adult films and the X button shows them.
        EXPECT_EQ(search->ShowInterdit, c.showInterdit);
        search->btCancel->click();
      });
      chooser->button(QString::fromLatin1(c.button))->click();
    });
    // Returns once both windows have closed, so the counter is final.
    ShowSourceChooser(&main);
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(PartnerXmlSearch, TheWindowAsLaidOut) {
  frmYoVideoSearch w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Importer depuis internet (YoVideo)"));
  // Equal minimum and maximum give the window a fixed size.
  EXPECT_EQ(w.minimumSize(), QSize(632, 381));
  EXPECT_EQ(w.maximumSize(), QSize(632, 381));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(w.Frame1->title(), QStringLiteral("Rechercher un film"));
  EXPECT_TRUE(w.btFind->isDefault());
  EXPECT_EQ(w.btFind->parentWidget()->parentWidget(), w.Frame1);
  const struct {
    QWidget *widget;
    const char *text;
    QRect place;  // twips / 15
  } cases[] = {
      {w.btFind, "&Lancer la recherche", {1, 7, 145, 24}},
      {w.cmdAdd, ">", {299, 159, 35, 24}},
      {w.cmdRemove, "<", {299, 184, 35, 24}},
      {w.cmdRemoveAll, "<<", {299, 209, 35, 24}},
      {w.btCancel, "&Annuler", {4, 355, 102, 24}},
      {w.btImport, "&Importer", {527, 355, 102, 24}},
      {w.lblResult, "0 film(s) trouvé(s)", {6, 336, 288, 13}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const auto *b = qobject_cast<QPushButton *>(c.widget);
    EXPECT_EQ(b ? b->text() : qobject_cast<QLabel *>(c.widget)->text(), QString::fromUtf8(c.text));
    // Each geometry is in pixels, taken as the twips value divided by 15.
    EXPECT_EQ(c.widget->geometry(), c.place);
  }
  EXPECT_EQ(w.ListFilms->headerItem()->text(0), QStringLiteral("Film"));
  EXPECT_EQ(w.ListSelect->selectionMode(), QAbstractItemView::ExtendedSelection);
  // Escape closes.
  w.show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape is sent to the window as a key press and closes it.
  QApplication::sendEvent(&w, &esc);
  EXPECT_FALSE(w.isVisible());
}


}  // namespace
}  // namespace tn::test
