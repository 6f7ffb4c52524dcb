/*
 * Tests the windows around the partner's film list: a wait window that downloads the list at most
 * once a day and refills the MOVIES table from it, and a search window that imports one film's
 * record archive into the collection. Each test calls the windows' slots directly, answers message
 * boxes through the scripted prompts, and then checks the fixture server's request targets, the
 * registry's last-download day, the table rows and the temporary folder. Failures and
 * cancellations are checked to leave the former list, the stored day and the existing records as
 * they were.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "collection/FilmListView.h"
#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "import/PartnerSiteFixture.h"
#include "import/frmAttenteDownload.h"
#include "import/frmMovieVurodiSearch.h"

namespace tn {
namespace {

using test::ZipEntry;

// Shares the fixture's server and database; `owner` parents every window so tests can check where
// a window opened.
class PartnerListWindows : public test::PartnerSiteTest {
 protected:
  // Never shown; it only serves as the parent the windows are expected to report.
  QWidget owner;
  // The day in ISO form (yyyy-MM-dd), the form in which the last-download setting is compared
  // after a successful refill.
  QString today() const { return QDate::currentDate().toString(Qt::ISODate); }
};

// An empty or unparsable stored day downloads without asking, and today or a later day skips the
// download without asking. Only yesterday asks, and the answer picks Declined or Download.
TEST_F(PartnerListWindows, OnceADay) {
  const struct {
    const char *what;
    QString last;
    // Scripted replies, in order; an empty list means no question may come at all.
    std::vector<int> answers;  // to "Rechercher les nouveaux films... ?"
    frmAttenteDownload::Start start;
  } cases[] = {
      {"no list yet", QString(), {}, frmAttenteDownload::Start::Download},
      {"unreadable day", QStringLiteral("le 3 mars"), {}, frmAttenteDownload::Start::Download},
      {"today", QDate::currentDate().toString(Qt::ISODate), {}, frmAttenteDownload::Start::Fresh},
      {"tomorrow", QDate::currentDate().addDays(1).toString(Qt::ISODate), {}, frmAttenteDownload::Start::Fresh},
      {"yesterday, kept", QDate::currentDate().addDays(-1).toString(Qt::ISODate), {mb::No},
       frmAttenteDownload::Start::Declined},
      {"yesterday, renewed", QDate::currentDate().addDays(-1).toString(Qt::ISODate), {mb::Yes},
       frmAttenteDownload::Start::Download},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from its own stored day, and the prompt log is cleared so the size check
    // counts this case alone.
    SetParamInRegistry(kLastDownloadSetting, c.last);
    test::testPrompts().shown.clear();
    test::testPrompts().answers = c.answers;
    frmAttenteDownload wait(&owner);
    EXPECT_EQ(wait.load(), c.start);
    // The timer is armed only when a download is to start. Its 2000 ms interval is set in every
    // case, even when it stays off.
    EXPECT_EQ(wait.TimerGO->isActive(), c.start == frmAttenteDownload::Start::Download);
    EXPECT_EQ(wait.TimerGO->interval(), 2000);
    // The number of questions shown must equal the number of scripted answers, so the cases with
    // no answers prove that nothing was asked.
    ASSERT_EQ(test::testPrompts().shown.size(), c.answers.size());
    if (!c.answers.empty()) {
      EXPECT_EQ(test::testPrompts().shown[0].text, QStringLiteral("Rechercher les nouveaux films depuis le dernier téléchargement ?"));
    }
  }
  // No case reached the server, because load only decides; the transfer starts when the timer
  // fires.
  EXPECT_TRUE(targets().isEmpty());
}

TEST_F(PartnerListWindows, DownloadRefillsTheListAndCountsTheNames) {
  // The first line is a header and is not counted. "%26" becomes "&", and "Grand Bleu (Le)" is
  // stored with its article moved in front, so three names give "3".
  serveList(QStringLiteral("Liste des films\r\nGrand Bleu (Le)\r\nRock %26 Roll\r\nL'été"));
  frmAttenteDownload wait(&owner);
  ASSERT_EQ(wait.load(), frmAttenteDownload::Start::Download);
  EXPECT_EQ(wait.windowTitle(), QStringLiteral("Veuillez patienter..."));
  EXPECT_EQ(wait.Frame1->title(), QStringLiteral("Nb de films importés..."));
  // Calling the timer slot directly runs the transfer now instead of after 2000 ms.
  wait.TimerGO_Timer();
  EXPECT_TRUE(wait.refilled());
  // The timer is stopped after one firing so the list is not fetched again.
  EXPECT_FALSE(wait.TimerGO->isActive());
  EXPECT_EQ(wait.nbFilms->text(), QStringLiteral("3"));
  EXPECT_EQ(movies(), (QStringList{QStringLiteral("Le Grand Bleu"), QStringLiteral("Rock & Roll"), QStringLiteral("L'été")}));
  // The day is written only after a successful refill.
  EXPECT_EQ(GetParamInRegistry(kLastDownloadSetting), today());
  EXPECT_EQ(targets(), QList<QByteArray>{"/DATA/movies.zip"});
}

// A list that cannot be had keeps the former one and its day, and says why.
TEST_F(PartnerListWindows, AFailedDownloadKeepsTheFormerList) {
  // Seeds a former list of one name; the leading "h" is taken as the header.
  ASSERT_TRUE(RefillMovies(db(), "h\r\nAncien").ok);
  // Yesterday makes load ask first, and the scripted Yes starts the download.
  const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
  const struct {
    const char *what;
    std::function<void(test::FixtureHttpServer &)> serve;
  } cases[] = {
      {"not found", [](auto &s) { s.serve(QStringLiteral("/DATA/movies.zip"), "<h1>Introuvable</h1>", 404); }},
      {"stalled", [](auto &s) { s.stall(QStringLiteral("/DATA/movies.zip")); }},
      {"cut short", [&](auto &s) {
         // The body is cut after 40 bytes of an archive holding a 5000-byte list.
         s.dropMidBody(QStringLiteral("/DATA/movies.zip"), zipOf({{QStringLiteral("movies.txt"), QByteArray(5000, 'a')}}), 40);
       }},
      {"an error page served as the archive", [](auto &s) { s.serve(QStringLiteral("/DATA/movies.zip"), "<html>maintenance</html>"); }},
      {"no list in the archive", [&](auto &s) {
         s.serve(QStringLiteral("/DATA/movies.zip"), zipOf({{QStringLiteral("autre.txt"), "h\r\nX"}}));
       }},
      {"an empty list, without its header", [&](auto &s) {
         // Even the header line is missing, and this is refused like the other failures.
         s.serve(QStringLiteral("/DATA/movies.zip"), zipOf({{QStringLiteral("movies.txt"), ""}}));
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    SetParamInRegistry(kLastDownloadSetting, yesterday);
    c.serve(server);
    test::testPrompts().shown.clear();
    // Yes to the renewal question, then Ok to the error message.
    test::testPrompts().answers = {mb::Yes, mb::Ok};
    frmAttenteDownload wait(&owner);
    ASSERT_EQ(wait.load(), frmAttenteDownload::Start::Download);
    wait.TimerGO_Timer();
    EXPECT_FALSE(wait.refilled());
    ASSERT_EQ(test::testPrompts().shown.size(), 2u);
    EXPECT_EQ(test::testPrompts().shown[1].text, kPartnerUnreachable);
    // The second prompt is the one explaining the failure, shown OK-only with an exclamation icon.
    EXPECT_EQ(test::testPrompts().shown[1].style, int(mb::OkOnly) + mb::Exclamation);
    EXPECT_EQ(movies(), QStringList{QStringLiteral("Ancien")});
    // The day stays yesterday, so the next start asks again.
    EXPECT_EQ(GetParamInRegistry(kLastDownloadSetting), yesterday);
  }
}

TEST_F(PartnerListWindows, ACancelledRefillKeepsTheFormerList) {
  ASSERT_TRUE(RefillMovies(db(), "h\r\nAncien").ok);
  QString list = QStringLiteral("h");
  // 5000 names after the header give the refill enough rows for the counter to pass 1000 and 3000.
  for (int i = 0; i < 5000; ++i) list += QStringLiteral("\r\nFilm %1").arg(i);
  serveList(list);
  frmAttenteDownload wait(&owner);
  ASSERT_EQ(wait.load(), frmAttenteDownload::Start::Download);
  QStringList counted;
  // The hook runs each time the refill yields to events. It records the counter and presses Cancel
  // once the count reads "3000".
  test::testPump().onDoEvents = [&] {
    counted << wait.nbFilms->text();
    if (wait.nbFilms->text() == QLatin1String("3000")) wait.cmdCancel->click();
  };
  wait.TimerGO_Timer();
  test::testPump().onDoEvents = nullptr;
  EXPECT_FALSE(wait.refilled());
  // The counter was shown at 1000 on its way, so the label updates while rows are still going in.
  EXPECT_TRUE(counted.contains(QStringLiteral("1000")));
  // The rows already inserted are gone and the former list remains.
  EXPECT_EQ(movies(), QStringList{QStringLiteral("Ancien")});
  // No day was stored before, which is why load downloaded without asking, and the cancel leaves
  // it empty.
  EXPECT_EQ(GetParamInRegistry(kLastDownloadSetting), QString());
}

// Presses "Annuler" of the transfer's progress dialog over `window` as soon as it shows.
void cancelTransferOf(QWidget *window) {
  // Parented to `window`, so the timer is deleted along with it.
  auto *poll = new QTimer(window);
  // With `window` as the context, the slot is disconnected if the window goes away first.
  QObject::connect(poll, &QTimer::timeout, window, [window, poll] {
    // The dialog is found by its object name among the window's children.
    if (auto *dialog = window->findChild<QProgressDialog *>(QStringLiteral("TransferProgress"))) {
      if (auto *button = dialog->findChild<QPushButton *>()) {
        // Stopped before clicking, so Cancel is pressed only once.
        poll->stop();
        button->click();
      }
    }
  });
  // Polls every 50 ms; it fires only while the transfer runs an event loop.
  poll->start(50);
}

TEST_F(PartnerListWindows, ACancelledDownloadKeepsTheFormerList) {
  ASSERT_TRUE(RefillMovies(db(), "h\r\nAncien").ok);
  // A slowly delivered body keeps the transfer open long enough for the poll to find its dialog.
  server.drip(QStringLiteral("/DATA/movies.zip"), zipOf({{QStringLiteral("movies.txt"), "h\r\nNouveau"}}), 200);
  frmAttenteDownload wait(&owner);
  ASSERT_EQ(wait.load(), frmAttenteDownload::Start::Download);
  // Shown so the progress dialog has a visible window to appear over.
  wait.show();
  cancelTransferOf(&wait);
  wait.TimerGO_Timer();
  EXPECT_FALSE(wait.refilled());
  // A cancelled transfer shows no message, unlike a failed one.
  EXPECT_TRUE(test::testPrompts().shown.empty());
  EXPECT_EQ(movies(), QStringList{QStringLiteral("Ancien")});
  // The day was empty and stays empty.
  EXPECT_EQ(GetParamInRegistry(kLastDownloadSetting), QString());
}

TEST_F(PartnerListWindows, TheSourceHandsOverToTheSearch) {
  // The names go in as B then A, yet the search lists A first.
  ASSERT_TRUE(RefillMovies(db(), "h\r\nB\r\nA").ok);
  // With today stored, no download is offered and the source goes straight to the search.
  SetParamInRegistry(kLastDownloadSetting, today());
  QStringList listed;
  // Registered before the call, because ShowPartnerListSource blocks in the modal search window.
  test::whenModal<frmMovieVurodiSearch>([&](frmMovieVurodiSearch *search) {
    EXPECT_EQ(search->parentWidget(), &owner);
    listed = search->listedNames();
    search->btCancel->click();
  });
  ShowPartnerListSource(&owner);
  EXPECT_EQ(listed, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_TRUE(targets().isEmpty());
}

// ---- The search window ----

QByteArray filmText(const QStringList &lines) { return encodeWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

// Eleven lines, the count a record must have; the title comes first, and the slash-separated
// second line yields two actor rows (see the count of FILMSACTEURS rows).
QStringList record(const QString &title) {
  return {title, QStringLiteral("Ann Roy/Bob Lee"), QStringLiteral("1979"), QStringLiteral("USA"),
          QStringLiteral("Science-fiction"), QStringLiteral("1h57"), QStringLiteral("Sig;Tom"),
          QStringLiteral("Dans l'espace."), QString(), QStringLiteral("Alien"), QStringLiteral("espace")};
}

// Seeds four names in Windows-1252, among them one with "%26" and one with a colon, so tests can
// follow how a name becomes a path and a key.
class SearchWindow : public PartnerListWindows {
 protected:
  // The fixture's own setup must run first to give the database and server settings.
  void SetUp() override {
    PartnerListWindows::SetUp();
    ASSERT_TRUE(RefillMovies(db(), encodeWin1252(QStringLiteral(
                                       "h\r\nL'été meurtrier\r\nRock %26 Roll\r\nAlien: Le huitième passager\r\nBelle de jour")))
                    .ok);
  }
  // Answers the import's questions and, when one comes, closes the film sheet it opens; the
  // key the sheet showed.
  QString importSelected(frmMovieVurodiSearch &search, std::vector<int> answers, bool sheetComes) {
    // The scripted answers cover the import question, then any update question or error message.
    test::testPrompts().answers = std::move(answers);
    QString sheet;
    // Registered before the click, because the film sheet is modal and btImport_Click returns only
    // after it closes; when no sheet comes the key stays empty.
    if (sheetComes)
      test::whenModal<frmMovieDetail>([&](frmMovieDetail *detail) {
        sheet = detail->IDMC;
        detail->close();
      });
    search.btImport_Click();
    return sheet;
  }
};

TEST_F(SearchWindow, SearchFoldsTheTextAndListsInOrder) {
  frmMovieVurodiSearch search(&owner);
  EXPECT_EQ(search.windowTitle(), QStringLiteral("Importer un film"));
  // An empty search lists the same names as SearchMovies with no text and no exact match.
  EXPECT_EQ(search.listedNames(), SearchMovies(QString(), false).value());
  EXPECT_EQ(search.listedNames().size(), 4);
  search.CheckExact->setChecked(true);
  // With no text, Exact still lists all four names.
  search.btFind_Click();
  EXPECT_EQ(search.listedNames().size(), 4);

  search.NomFilm->setText(QStringLiteral("l'été"));
  search.CheckExact->setChecked(false);
  search.btFind_Click();
  // The text is folded to upper case without accents and written back into the field before
  // searching.
  EXPECT_EQ(search.NomFilm->text(), QStringLiteral("L'ETE"));
  // A non-exact search finds the name that begins with the folded text; Exact then finds none,
  // since the full name is longer.
  EXPECT_EQ(search.listedNames(), QStringList{QStringLiteral("L'été meurtrier")});
  search.CheckExact->setChecked(true);
  search.btFind_Click();
  EXPECT_TRUE(search.listedNames().isEmpty());
}

TEST_F(SearchWindow, ImportsARecordThenUpdatesIt) {
  const QByteArray poster = test::JpegPoster(6, 9);
  // The colon stays as it is in the partner's path, spaces become %20 and "è" becomes %E8.
  const QString colonPath = QStringLiteral("/getzip.html/Alien:%20Le%20huiti%E8me%20passager.zip");
  // The archive holds the record and a poster.
  server.serve(colonPath, zipOf({{QStringLiteral("alien.film"), filmText(record(QStringLiteral("Alien")))},
                                 {QStringLiteral("alien.jpg"), poster}}));
  frmMain main(windows);
  main.show();
  // The key is the name with ':' replaced by '_'.
  const QString key = QStringLiteral("Alien_ Le huitième passager");
  {
    frmMovieVurodiSearch search(&main);
    ASSERT_TRUE(search.selectName(QStringLiteral("Alien: Le huitième passager")));
    EXPECT_EQ(importSelected(search, {mb::Yes}, true), key);
    ASSERT_EQ(test::testPrompts().shown.back().text, QStringLiteral("Importer les informations sur Alien: Le huitième passager ?"));
    // Edited is set once a film has been written.
    EXPECT_TRUE(search.Edited);
    const auto film = ReadFilm(key);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->titre, QStringLiteral("Alien"));
    EXPECT_EQ(film->duree, QStringLiteral("1h57"));
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("FILMSACTEURS"), QStringLiteral("IDMC=?"), {key}), 2);
    // The poster is copied byte for byte.
    EXPECT_EQ(test::fileBytes(posterOf(key)), poster);
    EXPECT_EQ(tempLeftovers(), QStringList());
    // The list shows the key now; a second import still asks the partner for its name.
    EXPECT_TRUE(search.listedNames().contains(key));
    // The second archive brings a new title and no poster.
    server.serve(colonPath, zipOf({{QStringLiteral("alien.film"), filmText(record(QStringLiteral("Alien, le retour")))}}));
    ASSERT_TRUE(search.selectName(key));
    // Yes to the import question, then Yes to the update question.
    EXPECT_EQ(importSelected(search, {mb::Yes, mb::Yes}, true), key);
    EXPECT_EQ(test::testPrompts().shown.back().text, QStringLiteral("Ce film a déjà été importé.\nDésirez-vous le mettre à jour ?"));
    EXPECT_EQ(ReadFilm(key)->titre, QStringLiteral("Alien, le retour"));
    // The update rewrites the existing row rather than adding a second one.
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 1);
    // With no poster in the new archive, the first one stays.
    EXPECT_EQ(test::fileBytes(posterOf(key)), poster);
    // Both requests used the colon form, so a listed key maps back to the partner's name.
    EXPECT_EQ(targets(), (QList<QByteArray>{colonPath.toLatin1(), colonPath.toLatin1()}));
    // The main list is not refreshed while the search window is open.
    EXPECT_EQ(main.listFilms()->model()->rowCount(), 0);
    search.btCancel->click();
    // Cancelling clears Edited; the refresh happens when the window closes.
    EXPECT_FALSE(search.Edited);
  }
  // Closing the window refreshed the main list.
  EXPECT_EQ(main.listFilms()->model()->rowCount(), 1);
}

TEST_F(SearchWindow, AFailedImportSaysWhyAndKeepsNothing) {
  const QString path = QStringLiteral("/getzip.html/Rock%20%26%20Roll.zip");
  const struct {
    const char *what;
    std::function<void(test::FixtureHttpServer &)> serve;
    QString message;
  } cases[] = {
      {"not found", [&](auto &s) { s.serve(path, "<h1>Introuvable</h1>", 404); }, kRecordUnavailable},
      {"stalled", [&](auto &s) { s.stall(path); }, kRecordUnavailable},
      {"no record in the archive", [&](auto &s) { s.serve(path, zipOf({{QStringLiteral("a.jpg"), test::JpegPoster(6, 9)}})); }, kRecordUnavailable},
      {"a hostile archive", [&](auto &s) { s.serve(path, zipOf({{QStringLiteral("../r.film"), filmText(record(QStringLiteral("R")))}})); },
       kRecordUnavailable},
      {"ten lines", [&](auto &s) { s.serve(path, zipOf({{QStringLiteral("r.film"), filmText(record(QStringLiteral("R")).mid(0, 10))}})); },
       RecordImportError(QStringLiteral("La fiche du film ne compte que 10 ligne(s) sur les 11 attendues."))},
  };
  // A single window serves every case, so each failure must leave it ready for the next import.
  frmMovieVurodiSearch search(&owner);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    c.serve(server);
    ASSERT_TRUE(search.selectName(QStringLiteral("Rock & Roll")));
    test::testPrompts().shown.clear();
    // Yes to the import, Ok to the error; no sheet comes.
    EXPECT_EQ(importSelected(search, {mb::Yes, mb::Ok}, false), QString());
    ASSERT_EQ(test::testPrompts().shown.size(), 2u);
    EXPECT_EQ(test::testPrompts().shown[1].text, c.message);
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 0);
    EXPECT_FALSE(QFileInfo::exists(posterOf(QStringLiteral("Rock & Roll"))));
    // A failed import leaves neither a record, a poster nor any extracted file.
    EXPECT_EQ(tempLeftovers(), QStringList());
  }
  // Declining the import asks nothing more and fetches nothing.
  const auto fetched = targets().size();
  test::testPrompts().shown.clear();
  // With No, only the import question is shown and no request is made.
  EXPECT_EQ(importSelected(search, {mb::No}, false), QString());
  EXPECT_EQ(test::testPrompts().shown.size(), 1u);
  EXPECT_EQ(targets().size(), fetched);
}

TEST_F(SearchWindow, ACancelledDownloadImportsNothing) {
  // A slowly delivered archive keeps the transfer open long enough for cancelTransferOf to find
  // its dialog.
  server.drip(QStringLiteral("/getzip.html/Belle%20de%20jour.zip"),
              zipOf({{QStringLiteral("b.film"), filmText(record(QStringLiteral("Belle")))}}), 200);
  frmMovieVurodiSearch search(&owner);
  search.show();
  ASSERT_TRUE(search.selectName(QStringLiteral("Belle de jour")));
  cancelTransferOf(&search);
  EXPECT_EQ(importSelected(search, {mb::Yes}, false), QString());
  // Only the import question was shown; a cancel brings no error message.
  EXPECT_EQ(test::testPrompts().shown.size(), 1u);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 0);
  EXPECT_EQ(tempLeftovers(), QStringList());
}

TEST_F(SearchWindow, DecliningTheUpdateChangesNothing) {
  addFilm(QStringLiteral("Belle de jour"), QStringLiteral("Titre d'origine"));
  server.serve(QStringLiteral("/getzip.html/Belle%20de%20jour.zip"),
               zipOf({{QStringLiteral("b.film"), filmText(record(QStringLiteral("Autre titre")))}, {QStringLiteral("b.jpg"), test::JpegPoster(6, 9)}}));
  frmMovieVurodiSearch search(&owner);
  ASSERT_TRUE(search.selectName(QStringLiteral("Belle de jour")));
  // Yes to the import, No to the update, so no sheet comes.
  EXPECT_EQ(importSelected(search, {mb::Yes, mb::No}, false), QString());
  // The stored title is unchanged and the archive's poster was not installed.
  EXPECT_EQ(ReadFilm(QStringLiteral("Belle de jour"))->titre, QStringLiteral("Titre d'origine"));
  EXPECT_FALSE(QFileInfo::exists(posterOf(QStringLiteral("Belle de jour"))));
  EXPECT_EQ(tempLeftovers(), QStringList());
}

}  // namespace
}  // namespace tn
