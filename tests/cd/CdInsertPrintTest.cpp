// Printing the CD inserts to PDF through the plain dialog: each at its own size, centred
// on a landscape A4 sheet without rounding, measured on the rasterised page.
#include <QPushButton>

#include "cd/CdInserts.h"
#include "design/CoverDesigner.h"
#include "design/DesignFixture.h"
#include "design/DesignerCommands.h"
#include "design/PrintFunctions.h"
#include "design/PrintedPage.h"

namespace tn::test {
namespace {

constexpr double kTolerance = 0.2 * 1440 / 25.4;  // 0.2 mm
const QColor kInsert(0, 190, 210);

class CdInsertPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    designerCommandHooks().frmSelectPrinter = [this](QWidget *owner) {
      askedBy = owner->objectName();
      return PrintChoice{printIt, false};
    };
    designerCommandHooks().frmSelectPrinterAdv = [](QWidget *, const QString &) -> PrintChoice {
      ADD_FAILURE() << "the inserts have no calibration";
      return {};
    };
    addFilm(QStringLiteral("P"), QStringLiteral("Imprimé"));
    writePoster(QStringLiteral("P"));
  }

  std::unique_ptr<CoverDesigner> open(const DesignerRecord &record) {
    auto d = std::make_unique<CoverDesigner>(record);
    d->IDMC = QStringLiteral("P");
    EXPECT_TRUE(d->load());
    // One colour from edge to edge, so the insert's outline can be found on paper.
    const OleColor c = fromQColor(kInsert);
    for (const QString &name : {QStringLiteral("PicturePrint"), QStringLiteral("ShapeFond"), QStringLiteral("CovShapeCote1"),
                                QStringLiteral("CovShapeCentre"), QStringLiteral("CovShapeCote2")})
      d->cover().change(name, [&](CoverElement &e) { e.backColor = c, e.backStyle = 1, e.borderStyle = 0; });
    return d;
  }

  // Clicks the print button; the page rasterised, or a null image when no PDF came.
  QImage print(CoverDesigner &d, const char *button, const QString &name) {
    return PrintedToPage([&] { d.findChild<QPushButton *>(QLatin1String(button))->click(); }, name, false);
  }

  // The box of the insert's colour on the page, in twips.
  static QRectF insertBounds(const QImage &page) { return ColourBounds(page, kInsert); }

  bool printIt = true;
  QString askedBy;
};

TEST_F(CdInsertPrintTest, CentredOriginKeepsItsHalves) {
  const CoverPrintRow &row = CdFrontRecord().cover.print;
  const struct {
    QSizeF size;
    QPointF origin;
  } cases[] = {{{6860, 6860}, {4987, 2523.5}}, {{8460, 6690}, {4187, 2608.5}}, {{6000, 5000}, {5417, 3453.5}}};
  for (const auto &c : cases) EXPECT_EQ(row.centredOrigin(c.size), c.origin);
  EXPECT_EQ(CdBackRecord().cover.print.centredOrigin(QSizeF(8460, 6690)), QPointF(4187, 2608.5));
}

TEST_F(CdInsertPrintTest, EachInsertPrintsAtItsSizeCentredOnALandscapePage) {
  struct Case {
    const DesignerRecord &record;
    const char *button, *name;
    QSizeF area;  // PicturePrint at the moment of printing
    QRectF onPage;
  } cases[] = {
      {CdFrontRecord(), "btPrint", "cd_front", {6860, 6860}, {4987, 2523.5, 6860, 6860}},
      {CdBackRecord(), "cmdPrint", "cd_back", {8460, 6690}, {4187, 2608.5, 8460, 6690}},
      {CdFrontRecord(), "btPrint", "cd_front_6000x5000", {6000, 5000}, {5417, 3453.5, 6000, 5000}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto d = open(c.record);
    d->cover().change(QStringLiteral("PicturePrint"), [&](CoverElement &e) { e.width = c.area.width(), e.height = c.area.height(); });
    const CoverElement before = *d->cover().find(QStringLiteral("PicturePrint"));
    const QImage page = print(*d, c.button, QLatin1String(c.name));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(askedBy, d->objectName());
    // Landscape A4.
    EXPECT_NEAR(page.width() * kTwipsPerPageDot, 16838, 10);
    EXPECT_NEAR(page.height() * kTwipsPerPageDot, 11906, 10);
    const QRectF got = insertBounds(page);
    ExpectBoxNear(got, c.onPage, kTolerance, "insert");
    // The window is as it was.
    const CoverElement *after = d->cover().find(QStringLiteral("PicturePrint"));
    EXPECT_EQ(after->rect(), before.rect());
  }
  EXPECT_TRUE(caughtErrors().empty());
}

TEST_F(CdInsertPrintTest, CancelPrintsNothingAndTheBackKeepsItsSelectionHidden) {
  printIt = false;
  auto front = open(CdFrontRecord());
  EXPECT_TRUE(print(*front, "btPrint", QStringLiteral("cd_cancel_front")).isNull());
  auto back = open(CdBackRecord());
  back->selection().SelectControl(QStringLiteral("CovBackText1"));
  ASSERT_TRUE(back->cover().find(QStringLiteral("ShapeRedim"))->visible);
  EXPECT_TRUE(print(*back, "cmdPrint", QStringLiteral("cd_cancel_back")).isNull());
  EXPECT_FALSE(back->cover().find(QStringLiteral("ShapeRedim"))->visible);
}

}  // namespace
}  // namespace tn::test
