#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <optional>

#include "collection/CollectionWindows.h"
#include "collection/Infos.h"
#include "collection/UpdateCheck.h"
#include "core/ClickLabel.h"
#include "core/MakerSite.h"
#include "core/Registry.h"
#include "core/frmAlert.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"
#include "support/UserActions.h"

namespace tn {
namespace {

const QByteArray kUpdatePath = "/buy/newversion.php?productid=norvane&version=1.4&build=1";
const QByteArray kNewsPath = "/buy/showinfo.php?productid=norvane&version=1.4";

// For a server that stalls or cannot be reached, where the test waits for the deadline: a
// short one.
HttpOptions quick() {
  HttpOptions o;
  o.connectTimeoutMs = 2000;
  o.stallTimeoutMs = 200;
  return o;
}

// For a server that answers: the usual deadlines, which only a broken transfer reaches. A
// short one would race the fixture server's thread, which a loaded machine may leave
// waiting for longer.
HttpOptions patient() { return HttpOptions(); }

// The maker's server is the fixture server.
class MakerServer : public ::testing::Test {
 protected:
  test::FixtureHttpServer server;
  test::UrlRecorder browser;
  QWidget main;

  void SetUp() override {
    // CTest's list of variables reaches the test with its first item only; the web engine
    // reads this one when its first page is made, which is after this point.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    reachable();
    main.setGeometry(50, 50, 700, 500);
    main.show();
  }
  void TearDown() override {
    if (frmAlert *a = frmAlert::current()) a->unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QList<QByteArray> targets() const {
    QList<QByteArray> t;
    for (const auto &r : server.requests()) t << r.method + ' ' + r.target;
    return t;
  }
  void reachable() { SetParamInRegistry(kMakerServerSetting, server.url(QString()).mid(int(qstrlen("http://")))); }
  static void unreachable() { SetParamInRegistry(kMakerServerSetting, QStringLiteral("127.0.0.1:1")); }
};

TEST_F(MakerServer, UpdateAnswers) {
  using K = UpdateAnswer::Kind;
  struct Case {
    const char *name;
    std::function<void(test::FixtureHttpServer &)> serve;
    K kind;
    QString url;
    bool stalls = false;
  };
  const QString page = QStringLiteral("https://www.tavrin.example/norvane/1.5/");
  const Case cases[] = {
      {"empty", [](auto &s) { s.serve(kUpdatePath, ""); }, K::UpToDate, {}},
      {"blank lines", [](auto &s) { s.serve(kUpdatePath, " \r\n"); }, K::UpToDate, {}},
      {"address", [&](auto &s) { s.serve(kUpdatePath, page.toLatin1() + "\r\n"); }, K::NewVersion, page},
      {"http address", [](auto &s) { s.serve(kUpdatePath, "http://127.0.0.1:9/v"); }, K::NewVersion,
       QStringLiteral("http://127.0.0.1:9/v")},
      {"not found", [&](auto &s) { s.serve(kUpdatePath, page.toLatin1(), 404); }, K::Unknown, {}},
      {"server error", [](auto &s) { s.serve(kUpdatePath, "", 500); }, K::Unknown, {}},
      {"html page", [](auto &s) { s.serve(kUpdatePath, "<html><body>Maintenance</body></html>"); }, K::Unknown, {}},
      {"two addresses", [](auto &s) { s.serve(kUpdatePath, "http://a.test/ http://b.test/"); }, K::Unknown, {}},
      {"other scheme", [](auto &s) { s.serve(kUpdatePath, "file:///etc/passwd"); }, K::Unknown, {}},
      {"stalled", [](auto &s) { s.stall(QString::fromLatin1(kUpdatePath)); }, K::Unknown, {}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    c.serve(server);
    const UpdateAnswer answer = QueryUpdate(c.stalls ? quick() : patient());
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.url, c.url);
  }
  EXPECT_EQ(targets().size(), std::size(cases));
  for (const QByteArray &t : targets()) EXPECT_EQ(t, "GET " + kUpdatePath);

  unreachable();
  EXPECT_EQ(QueryUpdate(quick()).kind, K::Unknown);
}

// The notice for each answer, at start (silent) and from "Mettre à jour !" (manual).
TEST_F(MakerServer, UpdateNotices) {
  struct Case {
    const char *name;
    QByteArray body;
    int status;
    bool reachable;
    UpdateCheckMode mode;
    std::optional<QString> text;  // none: no notice
    QString link;
    QString url;
    int requests;
  };
  const QString page = QStringLiteral("http://127.0.0.1:9/nouvelle");
  const auto Silent = UpdateCheckMode::Silent, Manual = UpdateCheckMode::Manual;
  const Case cases[] = {
      {"new, silent", page.toLatin1(), 200, true, Silent, kNewVersionText, kNewVersionLink, page, 2},
      {"new, manual", page.toLatin1(), 200, true, Manual, kNewVersionText, kNewVersionLink, page, 2},
      {"up to date, silent", "", 200, true, Silent, std::nullopt, {}, {}, 1},
      {"up to date, manual", "", 200, true, Manual, kUpToDateText, {}, {}, 1},
      {"error page, silent", page.toLatin1(), 503, true, Silent, std::nullopt, {}, {}, 1},
      {"error page, manual", page.toLatin1(), 503, true, Manual, kCannotCheckText, {}, {}, 1},
      {"html, manual", "<html>Erreur</html>", 200, true, Manual, kCannotCheckText, {}, {}, 1},
      {"no network, silent", {}, 0, false, Silent, std::nullopt, {}, {}, 0},
      {"no network, manual", {}, 0, false, Manual, kCannotCheckText, {}, {}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    server.serve(kUpdatePath, c.body, c.status ? c.status : 200);
    if (c.reachable) {
      reachable();
    } else {
      unreachable();
    }
    const size_t before = server.requests().size();
    CheckForUpdate(&main, c.mode, patient());
    EXPECT_EQ(server.requests().size() - before, size_t(c.requests));
    frmAlert *a = frmAlert::current();
    ASSERT_EQ(a != nullptr, c.text.has_value());
    if (!a) continue;
    EXPECT_EQ(a->AlertMsg->text(), *c.text);
    EXPECT_EQ(a->AlertLink->text(), c.link);
    EXPECT_EQ(frmAlert::UrlToLoad, c.url);
    EXPECT_EQ(frmAlert::FormToShow, &main);
    EXPECT_EQ(a->parentWidget(), &main);
    browser.opened.clear();
    static_cast<ClickLabel *>(a->AlertLink)->click();
    EXPECT_EQ(browser.opened, c.url.isEmpty() ? QStringList() : QStringList{c.url});
    EXPECT_EQ(frmAlert::current(), nullptr);
  }
}


// A server that drips a byte a second: the window's timers keep firing during the checks,
// which give up at their deadline; a main window closed meanwhile gets no notice.
TEST_F(MakerServer, ChecksLeaveTheWindowLive) {
  server.drip(QString::fromLatin1(kUpdatePath), "http://127.0.0.1:9/v", 1000);
  server.drip(QString::fromLatin1(kNewsPath), "<p>Nouveaut\xe9s</p>", 1000);
  HttpOptions o = quick();
  o.stallTimeoutMs = 5000;
  o.totalTimeoutMs = 800;
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(40);
  CheckForUpdate(&main, UpdateCheckMode::Manual, o);
  EXPECT_GE(ticks, 10);
  ASSERT_NE(frmAlert::current(), nullptr);
  EXPECT_EQ(frmAlert::current()->AlertMsg->text(), kCannotCheckText);
  frmAlert::current()->unload();
  ticks = 0;
  EXPECT_FALSE(Infos(&main).load(o));
  EXPECT_GE(ticks, 10);

  // The short-answer deadline is what the start-up uses.
  EXPECT_EQ(HttpOptions::shortAnswer().totalTimeoutMs, 10000);

  server.stall(QString::fromLatin1(kUpdatePath));
  server.stall(QString::fromLatin1(kNewsPath));
  for (const bool news : {false, true}) {
    SCOPED_TRACE(news ? "news" : "update");
    auto *owner = new QWidget;
    owner->show();
    QTimer::singleShot(100, [owner] { delete owner; });
    if (news) {
      EXPECT_FALSE(ShowInfosWindow(owner, o));
    } else {
      CheckForUpdate(owner, UpdateCheckMode::Manual, o);
      EXPECT_EQ(frmAlert::current(), nullptr);
    }
  }
}

// Waits, within a bound, for the news page's browser to finish a load.
bool waitForLoad(QWebEngineView *view) {
  QEventLoop loop;
  bool ok = false;
  QObject::connect(view, &QWebEngineView::loadFinished, &loop, [&](bool success) {
    ok = success;
    loop.quit();
  });
  QTimer::singleShot(15000, &loop, &QEventLoop::quit);
  loop.exec();
  return ok;
}

// Lets the event loop run until `done` or `ms` have passed.
void waitUntil(const std::function<bool()> &done, int ms = 15000) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(10);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Only "0" switches the news off; with news on the server the window shows it, asking the
// server first and the browser asking again.
TEST_F(MakerServer, NewsPageSwitchOffAndRequests) {
  server.serve(kNewsPath, "<html><body><p>Nouveaut\xe9s</p></body></html>");
  const std::optional<QString> values[] = {std::nullopt, QString(), QStringLiteral("1"), QStringLiteral("-1"),
                                           QStringLiteral("0")};
  for (const auto &value : values) {
    SCOPED_TRACE(value ? value->toStdString() : "missing");
    if (value) SetParamInRegistry(QStringLiteral("Infos"), *value);
    const size_t before = server.requests().size();
    Infos news(&main);
    const bool shown = news.load(patient());
    EXPECT_EQ(shown, value != QStringLiteral("0"));
    EXPECT_EQ(server.requests().size() - before, shown ? 1u : 0u);
  }
  EXPECT_EQ(InfosUrl(), server.url(QString::fromLatin1(kNewsPath)));

  SetParamInRegistry(QStringLiteral("Infos"), QString());
  Infos news(&main);
  ASSERT_TRUE(news.load(patient()));
  news.show();
  ASSERT_TRUE(waitForLoad(news.WBInfos));
  const auto all = targets();
  ASSERT_GE(all.size(), 2);
  EXPECT_EQ(all.mid(all.size() - 2, 2).count("GET " + kNewsPath), 2)
      << "the window's question, then the browser's";
  EXPECT_EQ(news.WBInfos->url().toString(), InfosUrl());
}

TEST_F(MakerServer, NoNewsNoWindow) {
  server.serve(kNewsPath, "");
  EXPECT_FALSE(Infos(&main).load(patient()));
  server.serve(kNewsPath, "<p>Erreur</p>", 500);
  EXPECT_FALSE(Infos(&main).load(patient()));
  unreachable();
  EXPECT_FALSE(ShowInfosWindow(&main));
  EXPECT_TRUE(test::caughtErrors().empty());
}

// The window stores its choice however it is closed.
TEST_F(MakerServer, NewsPageStoresItsChoiceWhenClosed) {
  server.serve(kNewsPath, "<p>Nouveaut\xe9s</p>");
  struct Case {
    bool ticked;
    bool byCloseBox;
    QString stored;
  };
  for (const Case &c : {Case{false, false, QString()}, Case{true, false, QStringLiteral("0")},
                        Case{true, true, QStringLiteral("0")}}) {
    SetParamInRegistry(QStringLiteral("Infos"), QString());
    test::onNextModal([&](QWidget *w) {
      auto *news = static_cast<Infos *>(w);
      news->CheckDoNotShow->setChecked(c.ticked);
      if (c.byCloseBox) news->close();
      else news->cmdClose->click();
    });
    EXPECT_TRUE(ShowInfosWindow(&main, patient()));
    EXPECT_EQ(GetParamInRegistry(QStringLiteral("Infos")), c.stored);
  }
  EXPECT_FALSE(ShowInfosWindow(&main, patient()));
}

// A link of the page goes to the desktop's browser; the page itself stays, and may not
// leave for a local file.
TEST_F(MakerServer, NewsLinksOpenInTheDesktopBrowser) {
  server.serve(kNewsPath, "<html><body><a id='l' href='http://127.0.0.1:9/offre'>Offre</a></body></html>");
  Infos news(&main);
  ASSERT_TRUE(news.load(patient()));
  news.show();
  ASSERT_TRUE(waitForLoad(news.WBInfos));
  QWebEnginePage *page = news.WBInfos->page();
  page->runJavaScript(QStringLiteral("document.getElementById('l').click();"));
  waitUntil([&] { return !browser.opened.isEmpty(); });
  EXPECT_EQ(browser.opened, QStringList{QStringLiteral("http://127.0.0.1:9/offre")});

  browser.opened.clear();
  bool settled = false;
  page->runJavaScript(QStringLiteral("window.location.href = 'file:///etc/hostname';"));
  // A second script's answer comes after the first one's navigation was decided.
  page->runJavaScript(QStringLiteral("1"), [&](const QVariant &) { settled = true; });
  waitUntil([&] { return settled; });
  EXPECT_TRUE(browser.opened.isEmpty());
  EXPECT_EQ(news.WBInfos->url().toString(), InfosUrl());
}

// The program's windows with the film editor and source chooser recorded.
class SequenceWindows final : public StandInCollectionWindows {
 public:
  QStringList calls;
  void showFilmEditor(QWidget *, const QString &idmc) override { calls << QStringLiteral("editor:") + idmc; }
  void showSourceChooser(QWidget *) override { calls << QStringLiteral("sources"); }
};

TEST_F(MakerServer, StartupSequenceWithEverythingSwitchedOff) {
  SetParamInRegistry(QStringLiteral("Infos"), QStringLiteral("0"));
  SetParamInRegistry(QStringLiteral("FirstRun"), QStringLiteral("1"));
  server.serve(kUpdatePath, "");
  SequenceWindows windows;
  windows.startupSequence(&main);
  EXPECT_EQ(targets(), QList<QByteArray>{"GET " + kUpdatePath});
  EXPECT_EQ(frmAlert::current(), nullptr);
  EXPECT_TRUE(windows.calls.isEmpty());
}

// News, then the welcome (whose link opens the film editor once it has closed), then the
// update notice.
TEST_F(MakerServer, StartupSequenceInOrder) {
  server.serve(kNewsPath, "<p>Nouveaut\xe9s</p>");
  server.serve(kUpdatePath, "http://127.0.0.1:9/nouvelle");
  SequenceWindows windows;
  QStringList seen;
  test::onNextModal([&](QWidget *news) {
    seen << news->objectName();
    EXPECT_EQ(news->parentWidget(), &main);
    test::onNextModal([&](QWidget *welcome) {
      seen << welcome->objectName();
      EXPECT_EQ(welcome->parentWidget(), &main);
      static_cast<ClickLabel *>(welcome->findChild<QLabel *>(QStringLiteral("LinkNew")))->click();
    });
    news->close();
  });
  windows.startupSequence(&main);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Infos"), QStringLiteral("frmFirstRun")}));
  EXPECT_EQ(windows.calls, QStringList{QStringLiteral("editor:")});
  ASSERT_NE(frmAlert::current(), nullptr);
  EXPECT_EQ(frmAlert::current()->AlertMsg->text(), kNewVersionText);
  EXPECT_EQ(targets().count("GET " + kUpdatePath), 2);
}

}  // namespace
}  // namespace tn
