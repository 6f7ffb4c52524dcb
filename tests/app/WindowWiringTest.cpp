#include <QApplication>
#include <QTimer>
// The program's wiring of the film sheet's cover links and the format chooser to the
// designers, with the real windows.
#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/WindowWiring.h"
#include "collection/CollectionFixture.h"
#include "collection/FilmSheetHooks.h"
#include "collection/frmMovieDetail.h"
#include "core/Registry.h"
#include "design/CoverWindows.h"
#include "design/frmVurodIelectFormat.h"
#include "support/UserActions.h"

namespace tn {
namespace {

using test::testPrompts;

class WindowWiringTest : public test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    SetParamInRegistry(QStringLiteral("TipDblClick"), QStringLiteral("False"));  // no tip window
    WireWindows();
  }
  void TearDown() override {
    resetFilmSheetHooks();
    resetCoverWindowHooks();
    CollectionTest::TearDown();
  }

  // What the next modal window is, and its caption; it is closed at once.
  void recordNextWindow() {
    test::onNextModal([this](QWidget *w) {
      shown << w->objectName() + QLatin1Char('|') + w->windowTitle();
      static_cast<QDialog *>(w)->reject();
    });
  }
  QStringList shown;
};

TEST_F(WindowWiringTest, TheSheetsLinksAndTheChooserOpenTheDesignersByOnePath) {
  addFilm(QStringLiteral("W1"), QStringLiteral("Vent & Marée"));
  frmMovieDetail sheet;
  sheet.IDMC = QStringLiteral("W1");
  sheet.Reload();

  recordNextWindow();
  sheet.link(QStringLiteral("LinkCoverDVD"))->click();
  EXPECT_EQ(shown, QStringList{QStringLiteral("frmCoverDesignDVD_272_182|Vent & Marée (aperçu)")});

  // The chooser's items open theirs over it, and it closes behind them.
  shown.clear();
  test::onNextModal([this](QWidget *w) {
    auto *chooser = qobject_cast<frmVurodIelectFormat *>(w);
    ASSERT_NE(chooser, nullptr);
    recordNextWindow();
    chooser->itemClick(QStringLiteral("FORMATDVD_3"));
    if (chooser->isVisible()) chooser->reject();
  });
  sheet.cmdFormat()->click();
  EXPECT_EQ(shown, QStringList{QStringLiteral("frmCoverDesignDVD_Slim|Vent & Marée (aperçu)")});

  // The CD link opens the front of the pair of inserts.
  QString front;
  QTimer::singleShot(0, [&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName() == QLatin1String("frmCoverDesignCD")) {
        front = w->windowTitle();
        w->close();
      }
  });
  sheet.link(QStringLiteral("LinkCoverCd"))->click();
  EXPECT_EQ(front, QStringLiteral("Vent & Marée (face avant)"));
  EXPECT_TRUE(testPrompts().shown.empty());
}

}  // namespace
}  // namespace tn
