// Printing the DVD jackets to PDF, rasterised with pdftoppm and measured against the print
// geometry of each format: the jacket, the poster and the spine thumbnail, centred and
// calibrated.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>

#include <cmath>

#include "DesignFixture.h"
#include "PrintedPage.h"
#include "core/Numbers.h"
#include "core/Registry.h"
#include "design/CoverDesigner.h"
#include "design/DesignerCommands.h"
#include "design/CoverPainter.h"
#include "design/PrintFunctions.h"
#include "design/frmVurodIelectFormat.h"
#include "support/UserActions.h"

namespace tn::test {
namespace {

constexpr double kTolerance = 0.2 * 1440 / 25.4;  // 0.2 mm in twips

const QColor kJacket(0, 200, 0);
const QColor kPoster(230, 0, 230);

bool near(const QColor &c, const QColor &want) {
  return std::abs(c.red() - want.red()) < 60 && std::abs(c.green() - want.green()) < 60 &&
         std::abs(c.blue() - want.blue()) < 60;
}

class JacketPrintTest : public CalibratedPrintTest {
 protected:
  void SetUp() override {
    CalibratedPrintTest::SetUp();
    addFilmWithPlainPoster(key, QStringLiteral("Le Phare"), {100, 150}, kPoster);
  }

  // A designer whose jacket is all one colour, so that its edges can be found on paper.
  std::unique_ptr<CoverDesigner> open(CoverType model) {
    auto d = std::make_unique<CoverDesigner>(model);
    d->IDMC = key;
    EXPECT_TRUE(d->load());
    paintOneColour(d->cover());
    return d;
  }
  static void paintOneColour(CoverModel &c) {
    const OleColor jacket = fromQColor(kJacket);
    c.change(QStringLiteral("PicturePrint"), [&](CoverElement &e) { e.backColor = jacket; });
    for (const QString &shape : c.namesStartingWith(QStringLiteral("CovShape")))
      c.change(shape, [&](CoverElement &e) { e.backColor = jacket, e.borderStyle = 0; });
  }

  // The jacket, the poster and the thumbnail where the row puts them for that origin. The
  // capture fills the print size; the jacket is the printable area within it, the rest the
  // window's band below and to the right.
  static void expectPrintedAt(const QImage &page, const CoverFormat &format, const CoverModel &cover, QPoint origin) {
    const CoverPrintRow &row = format.print;
    const CoverElement *area = cover.find(QStringLiteral("PicturePrint"));
    const double clientW = area->width + row.marginWidth, clientH = area->height + row.marginHeight - 45;
    const QRectF jacket(origin.x() + row.shift, origin.y(), row.width * area->width / clientW,
                        row.height * area->height / clientH);
    expectNear(bounds(page, kJacket), jacket, "jacket");
    const QRectF poster = row.poster.translated(origin);
    expectNear(bounds(page, kPoster, poster.left() - 20), poster, "poster");
    if (row.thumbnail) {
      expectNear(bounds(page, kPoster, 0, poster.left() - 20), row.thumbnail->translated(origin), "thumbnail");
    } else {
      EXPECT_TRUE(bounds(page, kPoster, 0, poster.left() - 20).isEmpty());
    }
  }

  // Prints through "Imprimer" (or another print button) to a PDF; the page rasterised, or
  // a null image.
  QImage print(CoverDesigner &d, const QString &name, const char *button = "cmdPrint", bool portrait = false) {
    return PrintedToPage([&] { d.findChild<QPushButton *>(QLatin1String(button))->click(); }, name, portrait);
  }

  // The box, in twips from the page's corner, of the pixels of one colour within a band
  // of columns (twips).
  static QRectF bounds(const QImage &page, const QColor &colour, double fromX = 0, double toX = 1e9) {
    return ColourBounds(page, colour, fromX, toX);
  }

  static void expectNear(const QRectF &got, const QRectF &want, const char *what) {
    ExpectBoxNear(got, want.intersected(QRectF(0, 0, 16838, 11906)), kTolerance, what);
  }

  const QString key = QStringLiteral("F1");
};

TEST_F(JacketPrintTest, EachFormatPrintsAtItsGeometryCentredAndCalibrated) {
  struct Calibration {
    const char *x, *y;
    QPoint origin;  // twips
  };
  struct Case {
    CoverType model;
    const char *name;
    QPoint centred;
  } cases[] = {{kCoverDvd272x182, "dvd272", {706, 794}},
               {kCoverDvd275x185, "dvd275", {550, 709}},
               {kCoverDvdSlim, "dvdslim", {904, 794}}};
  const Calibration calibrations[] = {{nullptr, nullptr, {}}, {"10", "5", {567, 283}}, {"-2,5", "3,5", {-113, 227}}};
  for (const Case &c : cases) {
    const CoverFormat &format = DesignerRecordFor(c.model).cover;
    const CoverPrintRow &row = format.print;
    EXPECT_EQ(row.centredOrigin(), c.centred);
    for (const Calibration &cal : calibrations) {
      const QString name = cal.x ? QStringLiteral("%1_x%2_y%3").arg(QLatin1String(c.name), QLatin1String(cal.x), QLatin1String(cal.y)).replace(QLatin1Char(','), QLatin1Char('.'))
                                 : QLatin1String(c.name) + QStringLiteral("_centre");
      SCOPED_TRACE(name.toStdString());
      auto d = open(c.model);
      choice = {true, cal.x == nullptr};
      SetParamInRegistry(format.typeModel + QStringLiteral("DecX"), QLatin1String(cal.x ? cal.x : ""));
      SetParamInRegistry(format.typeModel + QStringLiteral("DecY"), QLatin1String(cal.y ? cal.y : ""));
      const QImage page = print(*d, name);
      ASSERT_FALSE(page.isNull());
      EXPECT_EQ(askedFor, format.typeModel);
      expectPrintedAt(page, format, d->cover(), cal.x ? cal.origin : c.centred);
    }
  }
}

TEST_F(JacketPrintTest, EachDvdItemOfTheChooserOpensItsDesignerWhichPrintsAtItsGeometry) {
  const std::pair<const char *, CoverType> items[] = {
      {"FORMATDVD_1", kCoverDvd272x182}, {"FORMATDVD_2", kCoverDvd275x185}, {"FORMATDVD_3", kCoverDvdSlim}};
  for (const auto &[item, type] : items) {
    SCOPED_TRACE(item);
    const CoverFormat &format = DesignerRecordFor(type).cover;
    QImage page;
    useFromChooser(key, QLatin1String(item), format.windowName, QStringLiteral("Le Phare"), [&](CoverDesigner &d) {
      paintOneColour(d.cover());
      page = print(d, QStringLiteral("ouvert_") + QLatin1String(item));
    });
    ASSERT_FALSE(page.isNull());
    expectPrintedAt(page, format, CoverModel(format.elements), format.print.centredOrigin());
  }
}

TEST_F(JacketPrintTest, WithoutVignetteOrPosterOnlyTheCaptureIsPrinted) {
  auto d = open(kCoverDvd272x182);
  d->findChild<QCheckBox *>(QStringLiteral("CheckVignette"))->setChecked(false);
  QImage page = print(*d, QStringLiteral("sans_vignette"));
  const QRectF poster = DesignerRecordFor(kCoverDvd272x182).cover.print.poster.translated(706, 794);
  EXPECT_TRUE(bounds(page, kPoster, 0, poster.left() - 20).isEmpty());
  EXPECT_FALSE(bounds(page, kPoster, poster.left() - 20).isEmpty());

  // A film without poster: the front shows what the window shows there, its title.
  addFilm(QStringLiteral("F2"), QStringLiteral("Sans affiche"));
  CoverDesigner bare(kCoverDvd272x182);
  bare.IDMC = QStringLiteral("F2");
  ASSERT_TRUE(bare.load());
  page = print(bare, QStringLiteral("sans_affiche"));
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(bounds(page, kPoster).isEmpty());
  const QRectF title = bounds(page, Qt::black, poster.left(), poster.right());
  EXPECT_FALSE(title.isEmpty());
  EXPECT_GT(title.top(), poster.top() + 1000);
}

TEST_F(JacketPrintTest, AnnulerPrintsNothingAndPrintingLeavesTheWindowAsItWas) {
  auto d = open(kCoverDvd275x185);
  d->cover().setVisible(QStringLiteral("ShapeRedim"), true);
  std::vector<CoverElement> before(d->cover().elements());
  choice = {false, false};
  EXPECT_TRUE(print(*d, QStringLiteral("annule")).isNull());
  EXPECT_FALSE(d->cover().find(QStringLiteral("ShapeRedim"))->visible);  // the selection is hidden all the same

  choice = {true, true};
  const QSize size = d->size();
  ASSERT_FALSE(print(*d, QStringLiteral("apres")).isNull());
  EXPECT_EQ(d->size(), size);
  const auto &after = d->cover().elements();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i].name == QLatin1String("ShapeRedim")) continue;
    EXPECT_EQ(after[i].rect(), before[i].rect()) << after[i].name.toStdString();
    EXPECT_EQ(after[i].visible, before[i].visible) << after[i].name.toStdString();
    EXPECT_EQ(after[i].backColor, before[i].backColor) << after[i].name.toStdString();
  }
  EXPECT_TRUE(testPrompts().shown.empty());
}

TEST_F(JacketPrintTest, APrinterErrorIsToldOnceAndLeavesNoFile) {
  auto d = open(kCoverDvdSlim);
  testPrompts().answers.push_back(mb::Ok);
  EXPECT_TRUE(print(*d, QStringLiteral("missing/folder/out")).isNull());
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Votre imprimante a retournée une erreur.\r\n"
                                                        "Veuillez vérifier votre configuration et ré-essayer."));
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::Exclamation));
  EXPECT_EQ(testPrompts().shown[0].title, QStringLiteral("Tavrin Norvane"));
  EXPECT_TRUE(caughtErrors().empty());
}

TEST_F(JacketPrintTest, CalibrationsAreWholeMillimetresThenWholeTwips) {
  const struct {
    const char *x, *y;
    QPoint twips;
  } cases[] = {{"10", "5", {567, 283}}, {"2,5", "3,5", {113, 227}}, {"2.5", "-3.5", {113, -227}},
               {"abc", "", {0, 0}},     {"0,5", "1,5", {0, 113}},   {"-0,4", "100", {0, 5669}}};
  for (const auto &c : cases) {
    SetParamInRegistry(QStringLiteral("DVDSLIMDecX"), QLatin1String(c.x));
    SetParamInRegistry(QStringLiteral("DVDSLIMDecY"), QLatin1String(c.y));
    EXPECT_EQ(CalibratedOrigin(QStringLiteral("DVDSLIM")), c.twips) << c.x << " " << c.y;
  }
}

TEST_F(JacketPrintTest, TheCaptureIsARenderingAtScreenResolution) {
  auto d = open(kCoverDvd275x185);
  // Sizes are made whole halves to even: 10.5 pixels give 10, 11.5 give 12.
  EXPECT_EQ(GrabFormClient(d->cover(), {157.5, 172.5}, systemColor(ButtonFace)).size(), QSize(10, 12));
  // The printable area at the corner, the window's white band to its right and below.
  const CoverCapture capture = PrepareCapture(d->record(), d->cover());
  EXPECT_EQ(capture.clientTwips, QSizeF(11635, 7675));
  const QImage image = GrabFormClient(*capture.model, capture.clientTwips, capture.background);
  ASSERT_EQ(image.size(), QSize(776, 512));
  EXPECT_TRUE(near(image.pixelColor(0, 0), kJacket));
  EXPECT_TRUE(near(image.pixelColor(700, 200), kJacket));  // the poster is left out
  EXPECT_EQ(image.pixelColor(775, 100), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(100, 511), QColor(Qt::white));
  EXPECT_FALSE(capture.model->find(QStringLiteral("CovTrancheImgContainer"))->visible);
  EXPECT_TRUE(d->cover().find(QStringLiteral("CovTrancheImgContainer"))->visible);
}

// A cover type that prints its printable area at its own size, centred on a portrait page
// without rounding, through the plain dialog, and whose behaviour moves or hides a round
// element on the print's copy of the model only.
class RoundPrint final : public DesignerBehaviour {
 public:
  void prepareCapture(const CoverDesigner &, CoverModel &copy, const QString &variant) override {
    if (variant == QLatin1String("carre")) copy.setVisible(QStringLiteral("Disque"), false);
    else copy.change(QStringLiteral("Disque"), [](CoverElement &e) { e.left = 1000; });
  }
};

DesignerRecord roundRecord() {
  DesignerRecord r;
  r.cover.windowName = QStringLiteral("frmEssaiRond");
  r.cover.coverType = 99;
  r.cover.clientSize = {7000, 5000};
  CoverElement area;
  area.name = QStringLiteral("Back");
  area.kind = ElementKind::PictureBox;
  area.left = area.top = 300;
  area.width = 4000, area.height = 3000;
  area.backColor = fromQColor(kJacket);
  CoverElement disc = area;
  disc.name = QStringLiteral("Disque");
  disc.parent = area.name;
  disc.left = disc.top = 0;
  disc.width = disc.height = 3000;
  disc.backColor = fromQColor(kPoster);
  disc.elliptic = true;
  r.cover.elements = {disc, area};
  CoverPrintRow &row = r.cover.print;
  row.size = PrintSize::PrintableArea;
  row.dialog = PrintDialogKind::Plain;
  row.rounding = PrintRounding::None;
  row.portrait = true;
  row.area = area.name;
  row.marginHeight = 45;  // the capture is the area itself
  row.hidden.clear();
  for (const auto &[name, variant] : {std::pair{"btPrintCD", ""}, std::pair{"btPrintCarre", "carre"}}) {
    ToolControl button;
    button.kind = ToolKind::Button;
    button.name = QLatin1String(name);
    button.caption = QLatin1String(name);
    button.place = QRect(5000, 300, 1500, 400);
    button.command = {ToolAction::Print, QLatin1String(variant), 0};
    r.tools.push_back(button);
  }
  r.fill = FillKind::TitleOnly;
  r.behaviour = [] { return std::make_unique<RoundPrint>(); };
  return r;
}

TEST_F(JacketPrintTest, APrintVariantChangesOnlyThePrintsCopyOfTheModel) {
  static const DesignerRecord record = roundRecord();
  RegisterDesignerRecord(&record);
  int plainAsked = 0;
  designerCommandHooks().frmSelectPrinter = [&](QWidget *) {
    ++plainAsked;
    return PrintChoice{true, false};  // the plain dialog's prints are centred whatever it says
  };
  SetParamInRegistry(QStringLiteral("DecX"), QStringLiteral("10"));
  struct Case {
    const char *button;
    bool disc;
  } cases[] = {{"btPrintCD", true}, {"btPrintCarre", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.button);
    QImage page;
    onNextModal([&](QWidget *window) {
      auto *d = qobject_cast<CoverDesigner *>(window);
      ASSERT_NE(d, nullptr);
      page = print(*d, QStringLiteral("rond_") + QLatin1String(c.button), c.button, true);
      // The window's own model is as it was.
      EXPECT_EQ(d->cover().find(QStringLiteral("Disque"))->left, 0);
      EXPECT_TRUE(d->cover().find(QStringLiteral("Disque"))->visible);
      EXPECT_EQ(d->cover().find(QStringLiteral("Back"))->left, 300);
      d->reject();
    });
    EXPECT_TRUE(OpenDesigner(nullptr, 99, key));
    ASSERT_FALSE(page.isNull());
    // Centred on the portrait page at the area's own size, half twips kept.
    const QPointF origin((11907 - 4000) / 2.0, (16834 - 3000) / 2.0);
    expectNear(bounds(page, kJacket).united(bounds(page, kPoster)), QRectF(origin, QSizeF(4000, 3000)), "area");
    CoverElement disc;
    disc.width = disc.height = 3000;
    if (c.disc)
      expectNear(bounds(page, kPoster), EllipticRegion(disc).boundingRect().translated(origin + QPointF(1000, 0)), "disc");
    else
      EXPECT_TRUE(bounds(page, kPoster).isEmpty());
  }
  EXPECT_EQ(plainAsked, 2);
  EXPECT_TRUE(askedFor.isEmpty());  // the calibrated dialog was never asked
}

}  // namespace
}  // namespace tn::test
