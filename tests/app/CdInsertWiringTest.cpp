// The film sheet's "Pochette CD" link opens the CD inserts through the program's wiring.
#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include "app/WindowWiring.h"
#include "collection/FilmSheetHooks.h"
#include "collection/frmMovieDetail.h"
#include "design/CoverDesigner.h"
#include "design/DesignFixture.h"

namespace tn::test {
namespace {

// The hooks this test replaces are put back before the fixture's own teardown, so the next test
// opens the film sheet with the program's own hooks.
class CdInsertWiring : public DesignTest {
 protected:
  void TearDown() override {
    resetFilmSheetHooks();
    DesignTest::TearDown();
  }
};

TEST_F(CdInsertWiring, SheetsCdLinkOpensTheFrontOfThePair) {
  WireWindows();
  // Both tip hooks do nothing here, so no tip window opens over the sheet or over the designers
  // while the link is being clicked.
  filmSheetHooks().frmTip = [](QWidget *) {};
  coverWindowHooks().frmTip = [] {};
  addFilm(QStringLiteral("W"), QStringLiteral("Lien & Co"));
  frmMovieDetail sheet;
  sheet.IDMC = QStringLiteral("W");
  sheet.Reload();
  QStringList shown;
  // A zero-delay timer fires only once the designers' window loop is running. It records every
  // visible designer and then closes the front, which ends the pair so that the link's click can
  // return.
  QTimer::singleShot(0, [&] {
    CoverDesigner *front = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->isVisible() && qobject_cast<CoverDesigner *>(w)) {
        shown << w->objectName() + QLatin1Char('|') + w->windowTitle();
        front = qobject_cast<CoverDesigner *>(w);
      }
    if (front) front->close();
  });
  sheet.link(QStringLiteral("LinkCoverCd"))->click();
  // Exactly one designer is expected: the front. The back of the pair stays hidden until the user
  // switches to it.
  EXPECT_EQ(shown, QStringList{QStringLiteral("frmCoverDesignCD|Lien & Co (face avant)")});
}

}  // namespace
}  // namespace tn::test
