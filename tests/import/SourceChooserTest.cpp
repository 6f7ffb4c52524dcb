/*
 * Tests the source chooser against a local partner server fixture. Each partner's availability
 * answer decides whether its buttons are enabled and whether its maintenance notice shows. A click
 * must close the chooser before the chosen source's opener runs. The chooser must also be
 * reachable from the main window's command and from the welcome window. targets(), browser.opened
 * and test::testPrompts() let the tests check which requests were made, which web addresses went
 * to the browser and which prompts appeared.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "collection/frmMain.h"
#include "core/ClickLabel.h"
#include "core/frmFirstRun.h"
#include "import/PartnerSiteFixture.h"
#include "import/ProgramWindows.h"
#include "import/frmSelectWebSite.h"
#include "controls/chameleonButton.h"

namespace tn {
namespace {

// Every source button. The availability check below expects one button state and one notice for
// each of these seven.
const char *const kButtons[] = {"cmdCineMovies", "cmdMovieVurodi", "cmdKevora", "cmdKevora2",
                                "cmdYoVideo",    "cmdKevoraX",     "cmdYoVideoX"};

// Request path of one partner's availability check. Seven buttons read four checks, because the
// Kevora buttons share one answer and the Yo-Video buttons share another.
QByteArray checkPath(const char *id) { return QByteArray("/outils/produits/checkpartners.php?pid=") + id; }

class SourceChooser : public test::PartnerSiteTest {
 protected:
  // Parent passed to every chooser, so tests can check that the chooser is parented on it and that
  // openers receive it.
  QWidget owner;
  // One opener call, as seen at the moment it ran.
  struct Opened {
    ImportSource source;
    bool showInterdit;
    QWidget *owner;
    // True if any visible frmSelectWebSite was a top-level widget when the opener ran. Tests
    // expect false, which shows the chooser was closed first.
    bool chooserStillShown;
  };
  std::vector<Opened> opened;

  // Replaces the opener of each of the four sources with a logger. It must run before
  // ShowSourceChooser so a click reaches the loggers instead of the real windows.
  void recordOpeners() {
    for (ImportSource s : {ImportSource::PartnerList, ImportSource::PartnerPages, ImportSource::PartnerXml,
                           ImportSource::RecordService})
      sourceOpener(s) = [this, s](QWidget *o, bool interdit) {
        // Scans every top-level widget, so any chooser instance counts, not only one the test
        // holds.
        bool shown = false;
        for (QWidget *w : QApplication::topLevelWidgets())
          if (qobject_cast<frmSelectWebSite *>(w) && w->isVisible()) shown = true;
        opened.push_back({s, interdit, o, shown});
      };
  }
};

// Each source's answer decides its buttons and notices; an unreachable server or an error
// page leaves a source usable.
TEST_F(SourceChooser, AvailabilityAnswers) {
  // Four kinds of answer. An empty answer or an HTML error page leaves the site usable. A web
  // address or a lone space marks it under maintenance, and that answer becomes the notice link's
  // address.
  server.serve(QString::fromLatin1(checkPath("cinemovies")), "");
  server.serve(QString::fromLatin1(checkPath("movievurodi")), "<html><body>Erreur</body></html>");
  server.serve(QString::fromLatin1(checkPath("yovideo")), "http://127.0.0.1:9/maintenance.htm");
  server.serve(QString::fromLatin1(checkPath("kevora")), " ");

  frmSelectWebSite chooser(&owner);
  chooser.load();
  // The chooser asks each partner once, in this order, even though seven buttons depend on the
  // answers.
  EXPECT_EQ(targets(), (QList<QByteArray>{checkPath("cinemovies"), checkPath("movievurodi"), checkPath("yovideo"),
                                          checkPath("kevora")}));
  // For each button: whether it is enabled, which is also whether its notice stays hidden, and the
  // address behind its notice link.
  const struct {
    const char *button, *panel, *link;
    bool available;
    QString address;
  } expected[] = {
      {"cmdCineMovies", "MaintenanceCineMovies", "MaintenanceCineMoviesLink", true, {}},
      {"cmdMovieVurodi", "MaintenanceMovieVurodi", "MaintenanceMovieVurodiLink", true, {}},
      {"cmdYoVideo", "MaintenanceYoVideo", "MaintenanceYoVideoLink", false, QStringLiteral("http://127.0.0.1:9/maintenance.htm")},
      {"cmdYoVideoX", "MaintenanceYoVideoX", "MaintenanceYoVideoLinkX", false, QStringLiteral("http://127.0.0.1:9/maintenance.htm")},
      {"cmdKevora", "MaintenanceKevora", "MaintenanceKevoraLink", false, QStringLiteral(" ")},
      {"cmdKevora2", "MaintenanceKevora2", "MaintenanceKevoraLink2", false, QStringLiteral(" ")},
      {"cmdKevoraX", "MaintenanceKevoraX", "MaintenanceKevoraLinkX", false, QStringLiteral(" ")},
  };
  for (const auto &e : expected) {
    SCOPED_TRACE(e.button);
    ASSERT_NE(chooser.button(QString::fromLatin1(e.button)), nullptr);
    ASSERT_NE(chooser.maintenancePanel(QString::fromLatin1(e.panel)), nullptr);
    EXPECT_EQ(chooser.button(QString::fromLatin1(e.button))->isEnabled(), e.available);
    // A notice is hidden exactly when its button is enabled.
    EXPECT_EQ(chooser.maintenancePanel(QString::fromLatin1(e.panel))->isHidden(), e.available);
    EXPECT_EQ(chooser.linkAddress(QString::fromLatin1(e.link)), e.address);
  }
  // "En savoir plus...." opens a web address, and nothing else.
  chooser.link(QStringLiteral("MaintenanceYoVideoLinkX"))->click();
  // The Kevora link holds only a space, so clicking it opens nothing, and the browser sees just
  // the Yo-Video address.
  chooser.link(QStringLiteral("MaintenanceKevoraLink"))->click();
  EXPECT_EQ(browser.opened, QStringList{QStringLiteral("http://127.0.0.1:9/maintenance.htm")});

  // Points the check at a port with nothing listening. Every source then stays usable rather than
  // being locked out by a failed check.
  SetParamInRegistry(kMakerServerSetting, QStringLiteral("127.0.0.1:1"));
  frmSelectWebSite unreachable(&owner);
  unreachable.load();
  for (const char *name : kButtons) EXPECT_TRUE(unreachable.button(QString::fromLatin1(name))->isEnabled()) << name;
  // The pattern also matches the notice links, which the loop below skips by name.
  const auto panels = unreachable.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^Maintenance[A-Za-z0-9]*$")));
  int hidden = 0;
  for (QWidget *panel : panels)
    if (!panel->objectName().contains(QLatin1String("Link"))) {
      EXPECT_TRUE(panel->isHidden()) << panel->objectName().toStdString();
      ++hidden;
    }
  // Seven notices, one per button in kButtons.
  EXPECT_EQ(hidden, 7);
}

TEST_F(SourceChooser, AClickClosesTheChooserThenOpensTheSource) {
  recordOpeners();
  // Expected opener for each button. An X button opens the same source as its plain twin, but with
  // showInterdit set. Kevora and Kevora2 both open RecordService.
  const struct {
    const char *button;
    ImportSource source;
    bool showInterdit;
  } cases[] = {
      {"cmdMovieVurodi", ImportSource::PartnerList, false}, {"cmdCineMovies", ImportSource::PartnerPages, false},
      {"cmdYoVideo", ImportSource::PartnerXml, false},      {"cmdYoVideoX", ImportSource::PartnerXml, true},
      {"cmdKevora", ImportSource::RecordService, false},    {"cmdKevora2", ImportSource::RecordService, false},
      {"cmdKevoraX", ImportSource::RecordService, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared for each case, so exactly one opener call is counted per click.
    opened.clear();
    // The action on the chooser is set up before ShowSourceChooser, the call that shows it.
    test::whenModal<frmSelectWebSite>([&](frmSelectWebSite *chooser) {
      EXPECT_EQ(chooser->parentWidget(), &owner);
      chooser->button(QString::fromLatin1(c.button))->click();
    });
    ShowSourceChooser(&owner);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].source, c.source);
    EXPECT_EQ(opened[0].showInterdit, c.showInterdit);
    EXPECT_EQ(opened[0].owner, &owner);
    // The opener ran only after the chooser had been closed.
    EXPECT_FALSE(opened[0].chooserStillShown);
  }

  // Annuler, Escape and a source under maintenance open nothing.
  opened.clear();
  // From here on, Kevora's check returns an address. That puts cmdKevora, cmdKevora2 and
  // cmdKevoraX under maintenance for the choosers shown next.
  server.serve(QString::fromLatin1(checkPath("kevora")), "http://127.0.0.1:9/m");
  // Three ways out that must open no source: the cancel button, an Escape key press sent to the
  // dialog, and a direct sourceClick on a button under maintenance followed by closing.
  const std::function<void(frmSelectWebSite *)> leaves[] = {
      [](frmSelectWebSite *c) { c->cmdCancel->click(); },
      [](frmSelectWebSite *c) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(c, &esc);
      },
      [](frmSelectWebSite *c) {
        // Goes through the handler by name, bypassing the disabled button, to check that the
        // handler itself refuses a source under maintenance.
        c->sourceClick(QStringLiteral("cmdKevoraX"));
        c->close();
      },
  };
  for (const auto &leave : leaves) {
    test::whenModal<frmSelectWebSite>([&](frmSelectWebSite *c) { leave(c); });
    ShowSourceChooser(&owner);
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(SourceChooser, ASourceWithoutItsWindowSaysSo) {
  // With no window registered for RecordService, choosing a Kevora source must report that instead
  // of opening anything.
  sourceOpener(ImportSource::RecordService) = nullptr;
  // One Ok answer is queued for the message box the choice raises.
  test::testPrompts().answers = {mb::Ok};
  test::whenModal<frmSelectWebSite>([](frmSelectWebSite *c) { c->button(QStringLiteral("cmdKevora"))->click(); });
  ShowSourceChooser(&owner);
  ASSERT_EQ(test::testPrompts().shown.size(), 1u);
  // The prompt carries the fixed not-built message under the application's title.
  EXPECT_EQ(test::testPrompts().shown[0].text, kSourceNotBuilt);
  EXPECT_EQ(test::testPrompts().shown[0].title, kAppTitle);
}

TEST_F(SourceChooser, TabsAndTheirLinks) {
  frmSelectWebSite chooser(&owner);
  chooser.load();
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Sélectionnez la source"));
  ASSERT_EQ(chooser.VTabs->count(), 3);
  const QStringList captions{QStringLiteral("Liens recommandés"), QStringLiteral("Autres sites"),
                             QStringLiteral("Section Adultes")};
  // Each tab has a caption, a tag from TAB1 to TAB3 kept as tab data, and a page named PicTab1 to
  // PicTab3. selectTab and currentTab below work with these tags.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chooser.VTabs->tabText(i), captions[i]);
    EXPECT_EQ(chooser.VTabs->tabBar()->tabData(i).toString(), QStringLiteral("TAB%1").arg(i + 1));
    EXPECT_EQ(chooser.VTabs->widget(i)->objectName(), QStringLiteral("PicTab%1").arg(i + 1));
  }
  // The caption may carry zero-width spaces (U+200B), which are removed before comparing it with
  // the plain site address.
  EXPECT_EQ(chooser.button(QStringLiteral("cmdCineMovies"))->Caption().remove(QChar(0x200B)), QStringLiteral("www.cinemovies.example"));
  EXPECT_EQ(chooser.button(QStringLiteral("cmdYoVideoX"))->Caption(), QStringLiteral("Yo-Video (Section X)"));
  EXPECT_EQ(chooser.button(QStringLiteral("cmdKevora2"))->ButtonType(), chameleonButton::HighlightShaded);
  // Each link is clicked from a given tab. Selecting that start tab first keeps each case
  // independent of the previous click.
  const struct {
    const char *link, *from, *to;
  } links[] = {{"LinkTabX", "TAB3", "TAB1"}, {"LinkTab2", "TAB1", "TAB2"}, {"LinkTab1", "TAB2", "TAB1"}};
  for (const auto &l : links) {
    chooser.selectTab(QString::fromLatin1(l.from));
    chooser.link(QString::fromLatin1(l.link))->click();
    EXPECT_EQ(chooser.currentTab(), QString::fromLatin1(l.to)) << l.link;
  }
}

// The main window's command and the welcome's link open the chooser through the program's
// own windows.
TEST_F(SourceChooser, OpenedFromTheMainWindowAndTheWelcome) {
  // The main window is built over the program's window registry, which also runs the startup
  // sequence below.
  ProgramWindows program;
  frmMain main(program);
  main.show();
  QStringList seen;
  test::whenModal<frmSelectWebSite>([&](frmSelectWebSite *w) {
    seen << w->objectName();
    EXPECT_EQ(w->parentWidget(), &main);
    w->close();
  });
  // The FINDWEB command must open the chooser parented on the main window.
  main.runCommand(QStringLiteral("FINDWEB"));

  // With this setting at 0, the test expects startupSequence to show the welcome window.
  SetParamInRegistry(QStringLiteral("Infos"), QStringLiteral("0"));
  test::whenModal<frmFirstRun>([&](frmFirstRun *welcome) {
    seen << welcome->objectName();
    // Armed inside the welcome's callback, before the link click, so the chooser that click opens
    // gets handled.
    test::whenModal<frmSelectWebSite>([&](frmSelectWebSite *w) {
      seen << w->objectName();
      EXPECT_EQ(w->parentWidget(), &main);
      w->close();
    });
    // The LinkImport label is taken to be a ClickLabel. Clicking it opens the chooser, again
    // parented on the main window and not on the welcome.
    static_cast<ClickLabel *>(welcome->findChild<QLabel *>(QStringLiteral("LinkImport")))->click();
  });
  program.startupSequence(&main);
  // The order shows that the chooser from the welcome opened while the welcome was still up.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("frmSelectWebSite"), QStringLiteral("frmFirstRun"),
                               QStringLiteral("frmSelectWebSite")}));
}

}  // namespace
}  // namespace tn
