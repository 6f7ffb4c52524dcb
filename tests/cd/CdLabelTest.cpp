// The round CD label: the disc and hub rendered at screen resolution, the hub sizes, the
// title drag, the two print forms on a portrait page (PDF rasterised with pdftoppm) and the
// JPEG export of the square sheet.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <cmath>

#include "cd/CdLabel.h"
#include "core/Registry.h"
#include "design/CoverDesigner.h"
#include "design/CoverPainter.h"
#include "design/DesignFixture.h"
#include "design/DesignerCommands.h"
#include "design/PrintFunctions.h"
#include "design/PrintedPage.h"
#include "design/ScriptedCommonDialog.h"

namespace tn::test {
namespace {

// 1440 twips per inch divided by 25.4 mm gives about 56.7 twips per millimetre, so the tolerance
// is about 14.2 twips.
constexpr double kTolerance = 0.25 * 1440 / 25.4;  // a quarter millimetre

// Each part of the label gets its own colour, so it can be found by colour on the rasterised page.
const QColor kPoster(230, 0, 230);
const QColor kBacking(0, 200, 0);
const QColor kWhite(255, 255, 255), kGrey(128, 128, 128);

// The default tolerance of 40 per channel allows for scaling and edge blending in captures and
// PDFs.
bool near(const QColor &c, const QColor &want, int by = 40) {
  return std::abs(c.red() - want.red()) < by && std::abs(c.green() - want.green()) < by &&
         std::abs(c.blue() - want.blue()) < by;
}

// The disc's centre in the window, in twips.
const QPointF kDiscCentre(85.5 + 6804 / 2.0, 303 + 6804 / 2.0);

// Each test prints through a printer hook that returns the current `choice` and records the type
// model each print asks for.
class CdLabelTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    RegisterCdLabelDesigner();
    // The hook reads `choice` when it is called, so a test sets `choice` before each print.
    designerCommandHooks().frmSelectPrinterAdv = [this](QWidget *, const QString &typeModel) {
      askedFor << typeModel;
      return choice;
    };
    addFilm(key, QStringLiteral("Vent & Marée"));
  }

  void writePlainPoster() {
    // A poster of one flat colour makes every poster pixel match kPoster, whatever scaling or
    // clipping is applied.
    QImage poster(120, 120, QImage::Format_RGB32);
    poster.fill(kPoster);
    ASSERT_TRUE(poster.save(PosterFile(key), "PNG"));
  }
  std::unique_ptr<CoverDesigner> open() {
    auto d = std::make_unique<CoverDesigner>(kCoverCdLabel);
    d->IDMC = key;
    // The caption source carries the doubled "&" that the sheet supplies; the window title shows
    // it single.
    d->captionSource = QStringLiteral("Vent && Marée");
    EXPECT_TRUE(d->load());
    return d;
  }
  static QImage render(const CoverDesigner &d) {
    return GrabFormClient(d.cover(), d.record().cover.clientSize, d.record().background);
  }
  // The colour at a point of the window given in twips.
  static QColor at(const QImage &image, QPointF twips) {
    // Twips are divided by kTwipsPerPixel and truncated to whole pixels.
    return image.pixelColor(int(twips.x() / kTwipsPerPixel), int(twips.y() / kTwipsPerPixel));
  }
  // Tools shown as buttons are clicked. Any other tool runs its record's command directly, and a
  // name known to neither stops the test.
  static void click(CoverDesigner &d, const char *name) {
    auto *button = qobject_cast<QAbstractButton *>(d.tool(QLatin1String(name)));
    if (button) {
      button->click();
      return;
    }
    const ToolControl *c = d.record().tool(QLatin1String(name));
    ASSERT_NE(c, nullptr) << name;
    d.run(c->command);
  }

  // Prints through a print button to a PDF; the page rasterised, or a null image when no
  // PDF was written.
  QImage print(CoverDesigner &d, const char *button, const QString &name) {
    return PrintedToPage([&] { click(d, button); }, name, true);
  }
  // Returns the box of all pixels of that colour on the page, in twips.
  static QRectF bounds(const QImage &page, const QColor &colour) { return ColourBounds(page, colour); }
  static void expectNear(const QRectF &got, const QRectF &want, const char *what) {
    ExpectBoxNear(got, want, kTolerance, what);
  }
  // The label as the window shows it: prints and exports work on copies.
  static void expectUnchanged(const CoverDesigner &d) {
    const CoverModel &m = d.cover();
    // These are the positions and sizes the window opens with; print and export must leave them,
    // and the hidden square sheet, as they were.
    EXPECT_DOUBLE_EQ(m.find(QStringLiteral("CD"))->left, 85.5);
    EXPECT_DOUBLE_EQ(m.find(QStringLiteral("CD"))->top, 303);
    EXPECT_DOUBLE_EQ(m.find(QStringLiteral("Back"))->width, 6975);
    EXPECT_DOUBLE_EQ(m.find(QStringLiteral("Back"))->height, 7410);
    EXPECT_TRUE(m.find(QStringLiteral("Back"))->visible);
    EXPECT_FALSE(m.find(QStringLiteral("PicCarree"))->visible);
  }

  const QString key = QStringLiteral("L1");
  // The second member chooses centred or offset placement, as the print cases set it.
  PrintChoice choice{true, true};
  QStringList askedFor;
};

TEST_F(CdLabelTest, TheLabelOpensWithItsDiscHubTitleAndCaption) {
  writePlainPoster();
  auto d = open();
  EXPECT_EQ(d->objectName(), QStringLiteral("frmCoverDesignCDLabel"));
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Vent & Marée (cd label)"));
  // 596 by 494 pixels is the window's client area, the same size the render checks expect.
  EXPECT_EQ(d->size(), QSize(596, 494));
  const CoverModel &m = d->cover();
  EXPECT_EQ(m.find(QStringLiteral("CovTitle"))->caption, QStringLiteral("Vent && Marée"));
  EXPECT_FALSE(m.find(QStringLiteral("CovTitle"))->visible);
  EXPECT_DOUBLE_EQ(m.find(QStringLiteral("CD"))->width, 6804);
  // The hub is centred in the disc: (6804 − 2041.2) / 2 = 2381.4. With Maxi it is (6804 − 963.9) /
  // 2 = 2920.05.
  EXPECT_DOUBLE_EQ(m.find(QStringLiteral("Center"))->left, 2381.4);
  EXPECT_TRUE(qobject_cast<QRadioButton *>(d->tool(QStringLiteral("OptNormal")))->isChecked());
  // AnnulerEffet takes the place of the hidden EffetNegatif, at the same position.
  EXPECT_FALSE(d->tool(QStringLiteral("EffetNegatif"))->isVisibleTo(d.get()));
  EXPECT_TRUE(d->tool(QStringLiteral("AnnulerEffet"))->isVisibleTo(d.get()));
  EXPECT_EQ(d->tool(QStringLiteral("AnnulerEffet"))->pos(), d->tool(QStringLiteral("EffetNegatif"))->pos());
  EXPECT_TRUE(d->tool(QStringLiteral("FrameEffects"))->isEnabled());

  // Without poster the disc shows grey and the effects cannot be used.
  QFile::remove(PosterFile(key));
  auto bare = open();
  EXPECT_FALSE(bare->tool(QStringLiteral("FrameEffects"))->isEnabled());
  // Without a poster, a point on the ring 2500 twips right of the centre shows grey.
  EXPECT_TRUE(near(at(render(*bare), kDiscCentre + QPointF(2500, 0)), kGrey));
}

TEST_F(CdLabelTest, TheDiscAndHubAreRoundInBothHubSizesAndAfterADrag) {
  writePlainPoster();
  auto d = open();
  struct Probe {
    const char *what;
    QPointF twips;
    QColor normal, maxi;
  } probes[] = {
      {"sheet corner", {30, 30}, kWhite, kWhite},
      {"corner of the disc's box", {85.5 + 300, 303 + 300}, kWhite, kWhite},
      {"ring", kDiscCentre + QPointF(2500, 0), kPoster, kPoster},
      {"ring near the edge", kDiscCentre + QPointF(0, -3300), kPoster, kPoster},
      {"hub centre", kDiscCentre, kWhite, kWhite},
      {"between the two hubs", kDiscCentre + QPointF(-700, 0), kWhite, kPoster},
      {"right of the backing", {7000, 3000}, kWhite, kWhite},
  };
  // The probes work as follows. The disc's radius is 3402, so 3300 above the centre is still on
  // the ring, while the box corner (3102, 3102 from the centre, about 4387 away) lies outside it.
  // The normal hub's radius is 1020.6 and the Maxi hub's 481.95, so 700 left of the centre is
  // white with the normal hub and poster with Maxi.
  auto check = [&](bool maxi) {
    const QImage image = render(*d);
    EXPECT_EQ(image.size(), QSize(596, 494));
    for (const Probe &p : probes) {
      SCOPED_TRACE(p.what);
      EXPECT_TRUE(near(at(image, p.twips), maxi ? p.maxi : p.normal)) << at(image, p.twips).name().toStdString();
    }
  };
  check(false);
  click(*d, "OptMaxi");
  EXPECT_DOUBLE_EQ(d->cover().find(QStringLiteral("Center"))->width, 963.9);
  EXPECT_DOUBLE_EQ(d->cover().find(QStringLiteral("Center"))->left, 2920.05);
  check(true);
  // Switching back restores the hub exactly, to 2041.2 square at 2381.4.
  click(*d, "OptNormal");
  const CoverElement *hub = d->cover().find(QStringLiteral("Center"));
  EXPECT_DOUBLE_EQ(hub->width, 2041.2);
  EXPECT_DOUBLE_EQ(hub->height, 2041.2);
  EXPECT_DOUBLE_EQ(hub->left, 2381.4);
  EXPECT_DOUBLE_EQ(hub->top, 2381.4);
  expectUnchanged(*d);
  check(false);

  // The title, shown and dragged over the hub: the hub stays above it and both circles
  // stay round.
  click(*d, "CheckShowTitle");
  ASSERT_TRUE(d->cover().find(QStringLiteral("CovTitle"))->visible);
  const CoverElement before = *d->cover().find(QStringLiteral("CovTitle"));
  // Pressing shows the title's border (style 1). Moving by 3300 − before.top from the press point
  // puts its top at 3300, and releasing hides the border again.
  d->selection().press(QStringLiteral("CovTitle"), {100, 100});
  EXPECT_EQ(d->cover().find(QStringLiteral("CovTitle"))->borderStyle, 1);
  d->selection().move(QStringLiteral("CovTitle"), {100, 100 - before.top + 3300});
  d->selection().release(QStringLiteral("CovTitle"));
  const CoverElement &after = *d->cover().find(QStringLiteral("CovTitle"));
  EXPECT_DOUBLE_EQ(after.top, 3300);
  EXPECT_DOUBLE_EQ(after.left, before.left);
  EXPECT_EQ(after.borderStyle, 0);
  // After the drag the probes must read as before: the hub is still drawn over the title and both
  // circles keep their shape.
  check(false);
}

TEST_F(CdLabelTest, BothFormsPrintOnAPortraitPageCentredOrAtTheOffsets) {
  writePlainPoster();
  auto d = open();
  d->cover().change(QStringLiteral("Back"), [](CoverElement &e) { e.backColor = fromQColor(kBacking); });
  const CoverElement disc = *d->cover().find(QStringLiteral("CD"));
  // The bounding box of the disc's elliptic region is relative to the disc; it is translated by
  // the disc's position where it is used.
  const QRectF discRegion = EllipticRegion(disc).boundingRect();
  const double sheetInset = d->cover().find(QStringLiteral("PicCarree"))->borderInset();
  // 10 mm and 20 mm are about 566.9 and 1133.9 twips, matching DecX and DecY, which are set to 10
  // and 20 below.
  const QPointF offsets(10 * 1440 / 25.4, 20 * 1440 / 25.4);
  // On a portrait A4 page of 11907 by 16834 twips, the 6975 by 7410 backing is centred at (2466,
  // 4712).
  const QPointF centred((11907 - 6975) / 2.0, (16834 - 7410) / 2.0);
  // The capture is the backing and five twips of the window below it.
  const double clientH = 7415;
  struct Case {
    const char *button, *name;
    bool centre;
  } cases[] = {{"btPrintCD", "label_disque_centre", true},
               {"btPrintCD", "label_disque_decalage", false},
               {"btPrintCarre", "label_carre_centre", true},
               {"btPrintCarre", "label_carre_decalage", false}};
  SetParamInRegistry(QStringLiteral("DecX"), QStringLiteral("10"));
  SetParamInRegistry(QStringLiteral("DecY"), QStringLiteral("20"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    choice = {true, c.centre};
    const QImage page = print(*d, c.button, QLatin1String(c.name));
    ASSERT_FALSE(page.isNull());
    const QPointF origin = c.centre ? centred : offsets;
    const bool square = QLatin1String(c.button) == QLatin1String("btPrintCarre");
    if (!square && c.centre) {
      // The capture's 7415-twip height is printed as 7410, so vertical sizes shrink by 7410 /
      // 7415, about 0.9993.
      const double sy = 7410 / clientH;
      expectNear(bounds(page, kBacking).united(bounds(page, kPoster)), QRectF(origin, QSizeF(6975, 7410 * sy)), "backing");
      const QRectF discOnPage = discRegion.translated(disc.left, disc.top);
      expectNear(bounds(page, kPoster),
                 QRectF(origin.x() + discOnPage.left(), origin.y() + discOnPage.top() * sy, discOnPage.width(),
                        discOnPage.height() * sy),
                 "disc");
    } else if (!square) {
      // The disc's box at the corner and 75 twips beyond it, the capture drawn 75 twips
      // larger each way.
      const double sx = 7050 / 6975.0, sy = 7485 / clientH;
      // The disc's box is moved 75 twips up and left and clipped to the client. The result is
      // scaled by 7050 / 6975 across and 7485 / 7415 down, the capture being 75 twips larger each
      // way.
      const QRectF discInClient = discRegion.translated(-75, -75).intersected(QRectF(0, 0, 6975, 7410));
      const QRectF want(origin.x() + discInClient.left() * sx, origin.y() + discInClient.top() * sy,
                        discInClient.width() * sx, discInClient.height() * sy);
      expectNear(bounds(page, kPoster), want, "disc");
      expectNear(bounds(page, kBacking).united(bounds(page, kPoster)), QRectF(origin, QSizeF(7050, 7410 * sy)), "backing");
    } else {
      // The picture stretched over the whole sheet, no disc, no backing colour.
      const double sy = 7410 / clientH;
      // The square sheet carries no backing colour; the poster fills it inside the sheet's border
      // inset on every side.
      EXPECT_TRUE(bounds(page, kBacking).isEmpty());
      expectNear(bounds(page, kPoster),
                 QRectF(origin.x() + sheetInset, origin.y() + sheetInset * sy, 6975 - 2 * sheetInset,
                        (7410 - 2 * sheetInset) * sy),
                 "picture");
    }
    // After each print the window must hold the same layout it opened with.
    expectUnchanged(*d);
  }
  EXPECT_EQ(askedFor, QStringList(4, QString()));  // the label's calibration is "DecX", "DecY"
}

// DecX and DecY that do not read as numbers (letters or empty) must stop either print before a PDF
// is written.
TEST_F(CdLabelTest, AnOffsetThatIsNoNumberStopsThePrintWithAnError) {
  writePlainPoster();
  auto d = open();
  choice = {true, false};
  struct Case {
    const char *button, *x, *y, *procedure;
  } cases[] = {{"btPrintCD", "abc", "20", "btPrintCD_Click"},
               {"btPrintCD", "10", "", "btPrintCD_Click"},
               {"btPrintCarre", "", "", "btPrintCarre_Click"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x);
    // Errors are cleared per case, so the count of one belongs to this case alone.
    caughtErrors().clear();
    SetParamInRegistry(QStringLiteral("DecX"), QLatin1String(c.x));
    SetParamInRegistry(QStringLiteral("DecY"), QLatin1String(c.y));
    EXPECT_TRUE(print(*d, c.button, QStringLiteral("refus")).isNull());
    ASSERT_EQ(caughtErrors().size(), 1u);
    EXPECT_EQ(caughtErrors()[0].object, QStringLiteral("frmCoverDesignCDLabel"));
    // The error names the click procedure of the button that was pressed.
    EXPECT_EQ(caughtErrors()[0].procedure, QLatin1String(c.procedure));
    EXPECT_TRUE(caughtErrors()[0].description.contains(QStringLiteral("millimètres")));
    expectUnchanged(*d);
  }
}

TEST_F(CdLabelTest, TheSquareSheetTakesThePictureAndTheTitleAtItsPlace) {
  writePlainPoster();
  auto d = open();
  // Effect 12 turns the poster grey, so a grey middle on the sheet shows that the sheet takes the
  // affected picture.
  d->applyEffect(12);  // grey levels: the sheet carries the effects
  click(*d, "CheckShowTitle");
  d->cover().change(QStringLiteral("CovTitle"), [](CoverElement &e) {
    e.left = 1000, e.top = 2000;
    e.foreColor = rgb(10, 20, 30);
    e.font.italic = true;
  });
  const CoverCapture capture = PrepareCapture(d->record(), d->cover(), ShowSquareSheet);
  const CoverElement *label = capture.model->find(QStringLiteral("PicCarreeLbl"));
  EXPECT_TRUE(label->visible);
  // The sheet's label lands at 1085, 2312, that is 85 across and 312 down from the title's 1000,
  // 2000 in the window.
  EXPECT_DOUBLE_EQ(label->left, 1085);
  EXPECT_DOUBLE_EQ(label->top, 2312);
  EXPECT_EQ(label->caption, QStringLiteral("Vent && Marée"));
  EXPECT_EQ(label->foreColor, rgb(10, 20, 30));
  // The label is bold as well as italic, although only italic was set on the title.
  EXPECT_TRUE(label->font.italic && label->font.bold);
  // The two pointers are compared, so the sheet must use the very picture the window holds,
  // effects included.
  EXPECT_EQ(capture.model->find(QStringLiteral("PicCarreeImg"))->picture,
            d->cover().find(QStringLiteral("ImagePicture"))->picture);
  const QImage image = GrabFormClient(*capture.model, capture.clientTwips, capture.background);
  const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2 + 100);
  // A pixel 100 below the middle of the sheet must be a grey level, not white.
  EXPECT_TRUE(middle.red() == middle.green() && middle.green() == middle.blue()) << middle.name().toStdString();
  EXPECT_NE(middle, kWhite);

  // With the title hidden the sheet shows only the picture.
  click(*d, "CheckShowTitle");
  const CoverCapture plain = PrepareCapture(d->record(), d->cover(), ShowSquareSheet);
  EXPECT_FALSE(plain.model->find(QStringLiteral("PicCarreeLbl"))->visible);
  expectUnchanged(*d);
}

TEST_F(CdLabelTest, TheJpegIsTheSquareSheetAndReplacesAFileOnlyWhenAsked) {
  writePlainPoster();
  auto d = open();
  // The file dialogs answer from a script, in order. std::nullopt stands for cancelling, and every
  // dialog shown is recorded.
  ScriptedDialogScope dialogs;
  const QString target = home() + QStringLiteral("/etiquette.jpg");

  // Cancelled: nothing.
  dialogs->files = {std::nullopt};
  click(*d, "LinkSaveAs");
  // A cancelled dialog writes no file and asks no question.
  EXPECT_FALSE(QFileInfo::exists(target));
  ASSERT_EQ(dialogs->seen.size(), 1u);
  EXPECT_EQ(dialogs->seen[0].title, QStringLiteral("Enregistrer sous..."));
  EXPECT_EQ(dialogs->seen[0].defaultExt, QStringLiteral("jpg"));

  // A new file, the extension added.
  dialogs->files = {home() + QStringLiteral("/etiquette")};
  // The answer has no extension, so the dialog's default "jpg" makes it etiquette.jpg.
  click(*d, "LinkSaveAs");
  QImage jpeg(target, "JPG");
  ASSERT_FALSE(jpeg.isNull());
  // 465 by 494 pixels is the 6975 by 7410 twip sheet at 15 twips a pixel. Pixel 232, 247 lies at
  // its middle, where the poster fills the sheet.
  EXPECT_EQ(jpeg.size(), QSize(465, 494));
  EXPECT_TRUE(near(jpeg.pixelColor(232, 247), kPoster));
  EXPECT_TRUE(testPrompts().shown.empty());

  // An existing file: "Non" leaves it byte for byte, "Oui" replaces it.
  const QByteArray old("pas une image");
  struct Case {
    int answer;
    bool replaced;
  } cases[] = {{mb::No, false}, {mb::Yes, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answer);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(old);
    f.close();
    // Prompts are cleared for each case, so index 0 is this case's question.
    testPrompts().shown.clear();
    testPrompts().answers = {c.answer};
    dialogs->files = {target};
    click(*d, "LinkSaveAs");
    ASSERT_EQ(testPrompts().shown.size(), 1u);
    EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Remplacer le fichier existant ?"));
    EXPECT_EQ(testPrompts().shown[0].title, QStringLiteral("Enregistrer en JPG"));
    // The style is the sum of the message-box flags for the Yes and No buttons and the question
    // icon.
    EXPECT_EQ(testPrompts().shown[0].style, int(mb::YesNo) + mb::Question);
    QFile back(target);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // After "Non" the old bytes must still be there; after "Oui" they are replaced by a JPEG of
    // the same 465 by 494 size.
    EXPECT_EQ(back.readAll() == old, !c.replaced);
    if (c.replaced) {
      EXPECT_EQ(QImage(target, "JPG").size(), QSize(465, 494));
    }
  }
  expectUnchanged(*d);
}

TEST_F(CdLabelTest, TheHelpOnThePrintFormsIsShown) {
  auto d = open();
  testPrompts().answers = {mb::Ok};
  // The help text comes up as one information box, whose Ok comes from the scripted answers.
  click(*d, "WhatsThis");
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_TRUE(testPrompts().shown[0].text.startsWith(QStringLiteral("L'impression CD imprime une feuille")));
  EXPECT_EQ(testPrompts().shown[0].style, mb::Information);
}

}  // namespace
}  // namespace tn::test
