/*
 * Runs the program's start-up with the real window wiring and a former installation on disk, then
 * checks what happens when start-up offers to move that installation's data. SetUp puts a database
 * holding one film into a folder under the test home and stores that folder in the setting
 * start-up reads. It also starts a zero-interval timer that watches for the visible, idle
 * frmTransfert window, counts it as an offer and hands it to the test's `act`. TearDown closes
 * every window, undoes the factory and runner, and closes the database. Tests that call Main()
 * again run TearDown, then WireWindows, and restart the timer themselves, since TearDown stops it.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/WindowWiring.h"
#include "core/FilmDatabase.h"
#include "core/Migration.h"
#include "core/Registry.h"
#include "core/SplashScreen.h"
#include "core/Startup.h"
#include "core/frmTransfert.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

namespace tn {
namespace {

// The program's start-up as wired for the program itself, with a former installation in
// the folder the setting names.
class MigrationOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    WireWindows();
    // The main window is a bare widget, so start-up can finish without building the program's real
    // main window; the factory that was there before is put back in TearDown.
    previousFactory = setMainWindowFactory([] { return new QWidget; });
    former = test::home() + QStringLiteral("/ancien");
    test::makeFilmDatabase(former + QStringLiteral("/norvane.cdb"), QStringLiteral("Le Film d'avant"));
    SetParamInRegistry(kFormerFolderSetting, former);
    // An interval of zero fires on each pass of whatever event loop is running, including the
    // transfer window's own modal loop.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [this] {
      auto *w = qobject_cast<frmTransfert *>(QApplication::activeModalWidget());
      // While a transfer is running the window stays up; skipping it then keeps that one window
      // from being counted as more than one offer.
      if (!w || !w->isVisible() || w->transferring()) return;
      ++offers;
      if (act) act(*w);
    });
    watcher.start();
  }
  void TearDown() override {
    watcher.stop();
    for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    // Closed windows that were scheduled with deleteLater are deleted now. No event loop runs
    // between this and the next Main(), so they would otherwise still be alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setMainWindowFactory(previousFactory);
    setMigrationRunner({});
    DBClose();
    ReleaseInstanceLock();
  }

  QString dataFolder() const { return test::home() + QStringLiteral("/Documents/Tavrin/Norvane"); }
  // Reads TITRE from IMPORTS in whatever database is open at the time. The migrated database gives
  // the former film's title, while a new one gives none.
  QString openTitle() const { return Nz(LookupField(QStringLiteral("TITRE"), QStringLiteral("IMPORTS"))); }

  QString former;
  QTimer watcher;
  int offers = 0;
  std::function<void(frmTransfert &)> act;
  MainWindowFactory previousFactory;
};

TEST_F(MigrationOffer, MigratesBeforeTheDatabaseOpensAndIsNotOfferedAgain) {
  act = [](frmTransfert &w) {
    // The single Ok answers the success message that follows the transfer.
    test::testPrompts().answers = {mb::Ok};
    w.cmdStart->click();
  };
  ASSERT_TRUE(Main());
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(openTitle(), QStringLiteral("Le Film d'avant"));
  EXPECT_EQ(test::testPrompts().shown.back().text, QStringLiteral("Le transfert s'est terminé avec succès."));
  EXPECT_TRUE(QFileInfo(dataFolder() + QStringLiteral("/done.txt")).isFile());

  // The second start-up reuses the same folders. The offer count staying at 1 shows that a
  // finished migration is not offered again.
  TearDown();
  WireWindows();
  watcher.start();
  ASSERT_TRUE(Main());
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(openTitle(), QStringLiteral("Le Film d'avant"));
  // The former installation is left as it was.
  EXPECT_EQ(QDir(former).entryList(QDir::Files), QStringList{"norvane.cdb"});
}

TEST_F(MigrationOffer, EachWayOutOfTheWindow) {
  struct Case {
    const char *name;
    std::function<void(frmTransfert &)> act;
    std::vector<int> answers;
    bool programGoesOn;
    QString title;  // of the database then open
  } cases[] = {
      {"close box", [](frmTransfert &w) { w.close(); }, {}, true, QString()},
      {"Annuler et quitter", [](frmTransfert &w) { w.Command1->click(); }, {}, false, {}},
      {"a failed transfer", [](frmTransfert &w) { w.cmdStart->click(); }, {mb::Ok}, false, {}},
  };
  // The cases run in order on the same files. The failing case overwrites the former database, so
  // it must stay last.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    offers = 0;
    act = c.act;
    test::testPrompts().answers = c.answers;
    // Only the failing case carries an answer, so a non-empty answer list also marks the case
    // whose former database is replaced by a few bytes that are not a usable database.
    if (!c.answers.empty()) {  // a former database the transfer refuses
      QFile f(former + QStringLiteral("/norvane.cdb"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("Standard Jet DB");
    }
    // Closing the box lets start-up go on with a new database. "Annuler et quitter" and a failed
    // transfer both end it, so Main() returns false.
    EXPECT_EQ(Main(), c.programGoesOn);
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/done.txt")));
    if (c.programGoesOn) {
      ASSERT_NE(AppDatabase(), nullptr);
      EXPECT_EQ(openTitle(), c.title);  // the new, empty database: nothing migrated
    } else {
      EXPECT_EQ(AppDatabase(), nullptr);
      // When start-up stops, no splash screen may be left among the top-level windows.
      for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<SplashScreen *>(w), nullptr);
    }
    TearDown();
    WireWindows();
    watcher.start();
  }
  // The failure message was the only one.
  ASSERT_EQ(test::testPrompts().shown.size(), 1u);
  // The failure message names the settings step of the transfer; its details after the colon vary,
  // so only the opening is compared.
  EXPECT_TRUE(test::testPrompts().shown[0].text.startsWith(QStringLiteral("Erreur durant le transfert des paramètres : ")));
}

}  // namespace
}  // namespace tn
