/*
 * Drives the sliding notice frmAlert, which is set up through static members before Show and reads
 * them again on a click. A fixture shows a main window, records the URLs the notice opens and
 * installs an exit hook that counts exits instead of ending the program; the previous hook is put
 * back afterwards. The tests call the timer slots directly, so each call is one step of the slide,
 * and positions are checked in twips at 15 per pixel. They cover the slide, the window mask, the
 * reuse of a notice already shown, the clearing of the statics on unload and every outcome of
 * clicking the message.
 */
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

#include "core/ClickLabel.h"
#include "core/Numbers.h"
#include "core/frmAlert.h"
#include "platform/Prompts.h"
#include "support/TestEnvironment.h"
#include "support/UserActions.h"

namespace tn {
namespace {

class Alert : public ::testing::Test {
 protected:
  // Parent passed to Show; its frame geometry decides where the notice starts and which right edge
  // it lines up with.
  QWidget main;
  test::UrlRecorder browser;
  int exits = 0;
  // Hook that was in place before SetUp; TearDown puts it back so later tests keep the normal
  // exit.
  frmAlert::ExitHook previousExit;

  void SetUp() override {
    main.setGeometry(100, 80, 800, 600);
    main.show();
    previousExit = frmAlert::setExitHook([this] { ++exits; });
  }
  void TearDown() override {
    // Unloads any notice a test left loaded, so current() is null for the next test.
    if (frmAlert *a = frmAlert::current()) a->unload();
    // OpenModal outlives unload, as one test checks, so it is reset here by hand.
    frmAlert::OpenModal = 0;
    frmAlert::setExitHook(previousExit);
    // Runs pending deferred deletes so unloaded notices are destroyed before the next test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Bottom edge of the main window's frame in twips; for example, a frame at y 80 that is 600 high
  // gives 680 * 15 = 10200.
  int bottomTwips() const { return (main.frameGeometry().y() + main.frameGeometry().height()) * 15; }
  // The labels are typed QLabel, and the cast reaches click() to act as a user's click.
  static void click(QLabel *label) { static_cast<ClickLabel *>(label)->click(); }
};

// 100 twips a tick: 18 steps up to 1800 twips above the main window's bottom edge, five
// seconds there, 19 steps down, unloaded 100 twips below the edge.
TEST_F(Alert, SlidesUpWaitsAndSlidesDownInStepsOfTwips) {
  frmAlert::AlertText = QStringLiteral("Votre logiciel est à jour.");
  frmAlert *a = frmAlert::Show(&main);
  const int bottom = bottomTwips();
  // The notice starts with its top on the main window's bottom edge.
  EXPECT_EQ(a->topTwips(), bottom);
  EXPECT_EQ(a->geometry().right() + 1, main.frameGeometry().right() + 1);  // right edges together
  EXPECT_EQ(a->size(), QSize(152, 116));                                    // 2280 x 1740 twips
  EXPECT_EQ(a->AlertMsg->text(), QStringLiteral("Votre logiciel est à jour."));
  EXPECT_TRUE(a->TimerShow.isActive());
  EXPECT_EQ(a->TimerShow.interval(), 10);

  // Each tick raises the top by 100 twips, and y in pixels is twips over 15 rounded half to even;
  // for example, 10200 - 100 = 10100 gives 673.33, so y is 673.
  for (int step = 1; step <= 18; ++step) {
    ASSERT_TRUE(a->TimerShow.isActive()) << step;
    a->TimerShow_Timer();
    EXPECT_EQ(a->topTwips(), bottom - 100 * step);
    EXPECT_EQ(a->y(), int(RoundHalfEven((bottom - 100 * step) / 15.0)));
  }
  // After the 18th step, the slide timer stops and the five-second wait starts.
  EXPECT_FALSE(a->TimerShow.isActive());
  EXPECT_TRUE(a->TimerWait.isActive());
  EXPECT_EQ(a->TimerWait.interval(), 5000);
  EXPECT_EQ(a->topTwips(), bottom - 1800);

  // The wait tick turns the slide downward and does not restart itself.
  a->TimerWait_Timer();
  EXPECT_FALSE(a->rising());
  EXPECT_FALSE(a->TimerWait.isActive());
  // Eighteen steps down bring the top back to the edge while the notice is still current.
  for (int step = 1; step <= 18; ++step) a->TimerShow_Timer();
  EXPECT_EQ(frmAlert::current(), a);
  EXPECT_EQ(a->topTwips(), bottom);
  // The 19th step goes 100 twips past the edge, which unloads the notice and clears AlertText.
  a->TimerShow_Timer();
  EXPECT_EQ(a->topTwips(), bottom + 100);
  EXPECT_EQ(frmAlert::current(), nullptr);
  EXPECT_TRUE(frmAlert::AlertText.isEmpty());
}

// The window keeps the card and drops the see-through corners (the offscreen platform
// ignores masks: the region itself is what a window manager would cut).
TEST_F(Alert, MaskKeepsTheCardAndCutsTheCorners) {
  frmAlert::AlertText = QStringLiteral("Nouvelle version disponible !");
  frmAlert *a = frmAlert::Show(&main);
  const QRegion mask = a->mask();
  ASSERT_FALSE(mask.isEmpty());
  const QRect r = a->rect();
  // Points that must stay in the mask: the window centre, the centres of the message, link and
  // close labels, and a point two pixels in from the left edge.
  for (QPoint inside : {r.center(), a->AlertMsg->geometry().center(), a->AlertLink->geometry().center(),
                        a->lblClose->geometry().center(), QPoint(r.left() + 2, r.center().y())})
    EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
  for (QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
    EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
  // Most of the window is card.
  int kept = 0;
  // The rectangles of a QRegion do not overlap, so summing their areas counts each kept pixel
  // once.
  for (const QRect &part : mask) kept += part.width() * part.height();
  EXPECT_GT(kept, r.width() * r.height() * 9 / 10);
}

// One notice: showing it again changes its members but neither its texts nor its slide.
TEST_F(Alert, ShownAgainGoesOnAsItWas) {
  frmAlert::AlertText = QStringLiteral("Premier");
  frmAlert *a = frmAlert::Show(&main);
  // Two steps up leave the top 200 twips above the edge before the second Show.
  a->TimerShow_Timer();
  a->TimerShow_Timer();
  frmAlert::AlertText = QStringLiteral("Second");
  frmAlert::UrlToLoad = QStringLiteral("http://127.0.0.1:9/second");
  // Show returns the notice already loaded and keeps its text and position, yet the message click
  // opens the new UrlToLoad.
  EXPECT_EQ(frmAlert::Show(&main), a);
  EXPECT_EQ(a->AlertMsg->text(), QStringLiteral("Premier"));
  EXPECT_EQ(a->topTwips(), bottomTwips() - 200);
  click(a->AlertMsg);
  EXPECT_EQ(browser.opened, QStringList{QStringLiteral("http://127.0.0.1:9/second")});
}

TEST_F(Alert, UnloadEmptiesItsMembersButTheShowMode) {
  QWidget form, owner;
  frmAlert::AlertText = QStringLiteral("Texte");
  frmAlert::AlertLinkText = QStringLiteral("Lien");
  frmAlert::UrlToLoad = QStringLiteral("http://127.0.0.1:9/");
  frmAlert::ExitSoftware = true;
  frmAlert::ExitSoftwareText = QStringLiteral("Quitter ?");
  frmAlert::FormToLoad = &form;
  frmAlert::FormToShow = &owner;
  // OpenModal is the only member expected to survive the close.
  frmAlert::OpenModal = 1;
  frmAlert *a = frmAlert::Show(&main);
  EXPECT_EQ(a->AlertLink->text(), QStringLiteral("Lien"));
  // The close label unloads at once, without opening the URL or showing FormToLoad.
  click(a->lblClose);
  EXPECT_EQ(frmAlert::current(), nullptr);
  EXPECT_TRUE(frmAlert::AlertText.isEmpty());
  EXPECT_TRUE(frmAlert::AlertLinkText.isEmpty());
  EXPECT_TRUE(frmAlert::UrlToLoad.isEmpty());
  EXPECT_FALSE(frmAlert::ExitSoftware);
  EXPECT_TRUE(frmAlert::ExitSoftwareText.isEmpty());
  EXPECT_EQ(frmAlert::FormToLoad, nullptr);
  EXPECT_EQ(frmAlert::FormToShow, nullptr);
  EXPECT_EQ(frmAlert::OpenModal, 1);
  EXPECT_TRUE(browser.opened.isEmpty());
  EXPECT_FALSE(form.isVisible());
}

TEST_F(Alert, ClickPaths) {
  // Each row gives a setup and what a click on the message must do: pages opened, whether
  // FormToLoad is shown under FormToShow, whether the notice unloads, exits counted and time slept
  // by the test pump.
  struct Case {
    const char *name;
    QString url;
    bool withForm;
    bool exit;
    std::optional<int> answer;  // to the exit question, when asked
    QStringList opened;
    bool formShown;
    bool unloaded;
    int exits;
    long long slept;
  };
  const QString page = QStringLiteral("http://127.0.0.1:9/nouvelle-version");
  // A URL wins over a form. A No to the exit question leaves the notice loaded and opens nothing,
  // while a Yes opens the page, sleeps 5000 and exits once.
  const Case cases[] = {
      {"url", page, false, false, std::nullopt, {page}, false, true, 0, 0},
      {"nothing to do", {}, false, false, std::nullopt, {}, false, true, 0, 0},
      {"window", {}, true, false, std::nullopt, {}, true, true, 0, 0},
      {"url before window", page, true, false, std::nullopt, {page}, false, true, 0, 0},
      {"exit refused", page, false, true, mb::No, {}, false, false, 0, 0},
      {"exit accepted", page, false, true, mb::Yes, {page}, false, true, 1, 5000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    browser.opened.clear();
    test::testPump().slept = 0;
    QWidget form, owner;
    frmAlert::AlertText = QStringLiteral("Nouvelle version disponible !");
    frmAlert::UrlToLoad = c.url;
    frmAlert::FormToLoad = c.withForm ? &form : nullptr;
    frmAlert::FormToShow = &owner;
    frmAlert::ExitSoftware = c.exit;
    frmAlert::ExitSoftwareText = c.exit ? QStringLiteral("Fermer le logiciel ?") : QString();
    // Queues the answer to the exit question for the test prompts.
    if (c.answer) test::testPrompts().answers.push_back(*c.answer);
    frmAlert *a = frmAlert::Show(&main);
    // Reset after Show so that only exits caused by the click are counted.
    exits = 0;
    click(a->AlertMsg);
    // Every path hides the notice, even the one where it stays loaded.
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(browser.opened, c.opened);
    EXPECT_EQ(form.isVisible(), c.formShown);
    if (c.formShown) {
      EXPECT_EQ(form.parentWidget(), &owner);
    }
    EXPECT_EQ(frmAlert::current() == nullptr, c.unloaded);
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(test::testPump().slept, c.slept);
    if (!c.unloaded) {
      // Hidden after a No, it finishes its slide and unloads below the edge.
      while (a->TimerShow.isActive()) a->TimerShow_Timer();
      a->TimerWait_Timer();
      while (frmAlert::current()) a->TimerShow_Timer();
    }
    // The form may have been reparented to owner, which is destroyed first; detaching it keeps
    // owner from deleting it ahead of its own destructor.
    form.setParent(nullptr);
  }
}

}  // namespace
}  // namespace tn
