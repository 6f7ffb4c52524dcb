// Printing the cassette jackets to PDF, rasterised with pdftoppm and measured: the jacket
// stretched to its print size at the origin (50 twips left of it on the 287x207 box), the
// poster over it at its fixed rectangle, centred or at the calibration of the format.
#include <QPushButton>

#include "core/Registry.h"
#include "design/CoverDesigner.h"
#include "design/DesignFixture.h"
#include "design/DesignerCommands.h"
#include "design/PrintFunctions.h"
#include "design/PrintedPage.h"
#include "design/ToolWidgets.h"
#include "vhs/VhsDesigners.h"

namespace tn::test {
namespace {

constexpr int kDpi = 200;
constexpr double kTolerance = 0.25 * 1440 / 25.4;  // a quarter of a millimetre

const QColor kJacket(0, 200, 0);
const QColor kPoster(230, 120, 0);
const QColor kNegative(25, 135, 255);  // the poster after "Négatif"

class CassettePrintTest : public CalibratedPrintTest {
 protected:
  void SetUp() override {
    CalibratedPrintTest::SetUp();
    RegisterVhsDesigners();
    addFilmWithPlainPoster(key, QStringLiteral("La Cassette"), {80, 120}, kPoster);
  }

  // A designer whose jacket is one colour, so that its edges show on paper.
  std::unique_ptr<CoverDesigner> open(CoverType type) {
    auto d = std::make_unique<CoverDesigner>(type);
    d->IDMC = key;
    EXPECT_TRUE(d->load());
    CoverModel &c = d->cover();
    const OleColor jacket = fromQColor(kJacket);
    c.change(QStringLiteral("PicturePrint"), [&](CoverElement &e) { e.backColor = jacket; });
    for (const QString &shape : c.namesStartingWith(QStringLiteral("CovShape")))
      c.change(shape, [&](CoverElement &e) { e.backColor = jacket, e.backStyle = 1, e.borderStyle = 0; });
    return d;
  }

  // "Imprimer" to a PDF, left in NORVANE_ARTIFACTS; the page rasterised, or a null image.
  QImage print(CoverDesigner &d, const QString &name) {
    return PrintedToPage([&] { d.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click(); }, name, false, kDpi);
  }

  // The box, in twips from the page's corner, of the pixels near one colour.
  static QRectF bounds(const QImage &page, const QColor &colour) { return ColourBounds(page, colour); }

  static void expectNear(const QRectF &got, const QRectF &want, const char *what) {
    ExpectBoxNear(got, want.intersected(QRectF(0, 0, 16838, 11906)), kTolerance, what);
  }

  const QString key = QStringLiteral("K7");
};

TEST_F(CassettePrintTest, EachBoxPrintsAtItsGeometryCentredAndCalibrated) {
  struct Case {
    CoverType type;
    const char *name, *x, *y;  // the calibration; none: centred
    QPointF capture;           // where the capture lands, twips
    QRectF jacket;             // the printable area within the stretched capture
    QRectF poster;
  } cases[] = {
      {kCoverK7274x195, "k7_274_centre", nullptr, nullptr, {649, 425}, {0, 0, 15535.8, 11056.5 * 7185 / 7190}, {9255, 445, 6900, 10999}},
      {kCoverK7287x207, "k7_287_centre", nullptr, nullptr, {232, 326}, {0, 0, 16271, 11255 * 7320.0 / 7325}, {9304, 346, 7176, 11241}},
      {kCoverK7287x207, "k7_287_x10_y5", "10", "5", {517, 283}, {0, 0, 16271, 11255 * 7320.0 / 7325}, {9589, 303, 7176, 11241}},
      {kCoverK7274x195, "k7_274_x-3_y12.5", "-3", "12,5", {-170, 680}, {0, 0, 15535.8, 11056.5 * 7185 / 7190}, {8436, 700, 6900, 10999}},
      {kCoverK7287x207, "k7_287_x-3_y12.5", "-3", "12,5", {-220, 680}, {0, 0, 16271, 11255 * 7320.0 / 7325}, {8852, 700, 7176, 11241}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const CoverFormat &format = DesignerRecordFor(c.type).cover;
    SetParamInRegistry(format.typeModel + QStringLiteral("DecX"), QLatin1String(c.x ? c.x : ""));
    SetParamInRegistry(format.typeModel + QStringLiteral("DecY"), QLatin1String(c.y ? c.y : ""));
    choice = {true, c.x == nullptr};
    auto d = open(c.type);
    const QImage page = print(*d, QLatin1String(c.name));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(askedFor, format.typeModel);
    expectNear(bounds(page, kJacket), c.jacket.translated(c.capture), "jacket");
    expectNear(bounds(page, kPoster), c.poster, "poster");
    EXPECT_FALSE(d->cover().find(QStringLiteral("ShapeRedim"))->visible);
  }
}

TEST_F(CassettePrintTest, ThePosterPrintsWithItsEffectsAndNotWithoutAPoster) {
  auto d = open(kCoverK7274x195);
  d->findChild<ToolLink *>(QStringLiteral("EffetNegatif"))->click();
  QImage page = print(*d, QStringLiteral("k7_274_negatif"));
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(bounds(page, kPoster).isEmpty());
  expectNear(bounds(page, kNegative), QRectF(9255, 445, 6900, 10999), "poster");

  // Without a poster the front prints as the window shows it: the title, no picture.
  addFilm(QStringLiteral("K0"), QStringLiteral("Sans affiche"));
  CoverDesigner bare(kCoverK7287x207);
  bare.IDMC = QStringLiteral("K0");
  ASSERT_TRUE(bare.load());
  page = print(bare, QStringLiteral("k7_287_sans_affiche"));
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(bounds(page, kPoster).isEmpty());
  EXPECT_FALSE(bounds(page, Qt::black).isEmpty());
}

TEST_F(CassettePrintTest, AnnulerPrintsNothingAndNoPrintMovesTheWindow) {
  auto d = open(kCoverK7287x207);
  d->selection().SelectControl(QStringLiteral("CovBackText1"));
  const std::vector<CoverElement> before = d->cover().elements();
  choice = {false, false};
  EXPECT_TRUE(print(*d, QStringLiteral("k7_annule")).isNull());
  EXPECT_FALSE(d->cover().find(QStringLiteral("ShapeRedim"))->visible);
  choice = {true, true};
  ASSERT_FALSE(print(*d, QStringLiteral("k7_apres")).isNull());
  const auto &after = d->cover().elements();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].rect(), before[i].rect()) << after[i].name.toStdString();
    if (!after[i].name.startsWith(QStringLiteral("ShapeRedim"))) {
      EXPECT_EQ(after[i].visible, before[i].visible) << after[i].name.toStdString();
    }
  }
  EXPECT_TRUE(testPrompts().shown.empty());
}

}  // namespace
}  // namespace tn::test
