// The format chooser's "Etiquette de CD" item opens the round label designer through the
// program's wiring.
#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/WindowWiring.h"
#include "collection/CollectionFixture.h"
#include "collection/frmMovieDetail.h"
#include "core/Registry.h"
#include "design/CoverWindows.h"
#include "design/frmVurodIelectFormat.h"
#include "support/UserActions.h"

namespace tn {
namespace {

class CdLabelWiringTest : public test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    // With "TipDblClick" set to "False", no tip window opens over the sheet before the format
    // chooser.
    SetParamInRegistry(QStringLiteral("TipDblClick"), QStringLiteral("False"));
    WireWindows();
  }
  void TearDown() override {
    // The cover window hooks are reset before the fixture's teardown, so no hook set by the wiring
    // carries over into the next test.
    resetCoverWindowHooks();
    CollectionTest::TearDown();
  }
};

TEST_F(CdLabelWiringTest, TheChoosersLabelItemOpensTheLabelDesigner) {
  addFilm(QStringLiteral("W2"), QStringLiteral("Sel & Sable"));
  frmMovieDetail sheet;
  sheet.IDMC = QStringLiteral("W2");
  sheet.Reload();
  QString shown;
  // The chooser is modal, so it is answered from inside its own loop. The inner handler is armed
  // before itemClick, so that the designer the item opens is the next modal caught, recorded and
  // rejected.
  test::onNextModal([&](QWidget *w) {
    auto *chooser = qobject_cast<frmVurodIelectFormat *>(w);
    ASSERT_NE(chooser, nullptr);
    test::onNextModal([&](QWidget *designer) {
      shown = designer->objectName() + QLatin1Char('|') + designer->windowTitle();
      static_cast<QDialog *>(designer)->reject();
    });
    chooser->itemClick(QStringLiteral("CDLABEL"));
    // If the chooser is still up after its item, it is rejected here; otherwise the format
    // button's click would not return.
    if (chooser->isVisible()) chooser->reject();
  });
  sheet.cmdFormat()->click();
  EXPECT_EQ(shown, QStringLiteral("frmCoverDesignCDLabel|Sel & Sable (cd label)"));
  // The whole path, from the sheet through the chooser to the designer, must raise no message box.
  EXPECT_TRUE(test::testPrompts().shown.empty());
}

}  // namespace
}  // namespace tn
