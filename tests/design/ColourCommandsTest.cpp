// The colour choosers and the designers' background, text colour and cut-mark commands.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>

#include "DesignFixture.h"
#include "EditingFixture.h"
#include "controls/TilkGradient.h"
#include "design/ColorChoosers.h"
#include "design/ColorSwatch.h"
#include "design/CoverColours.h"
#include "design/CoverDesigner.h"
#include "design/PrintFunctions.h"
#include "design/ToolWidgets.h"

namespace tn::test {
namespace {

const QColor kQuarters[2][2] = {{QColor(200, 30, 40), QColor(30, 160, 60)}, {QColor(40, 60, 210), QColor(240, 220, 90)}};

// A 2 x 2 picture, one colour per pixel, as a file.
QString writeQuarters() {
  // RGB32 has no alpha and PNG is lossless, so the saved pixels match kQuarters exactly and the
  // picker's readings can be compared with equality. The inner index is x and the outer is y, the
  // same [y][x] order the probe table below uses.
  QImage image(2, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) image.setPixelColor(x, y, kQuarters[y][x]);
  const QString path = home() + QStringLiteral("/quarters.png");
  // A failed save only marks the test as failed; the path is still returned, so the picker is
  // still given a file name.
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

// Converts each expected QColor to OleColor, the type that PicColor and CoulPoint return, so
// comparisons happen in one type.
OleColor ole(const QColor &c) { return fromQColor(c); }

// Widget-local point; the default event type is a press.
void press(QWidget *w, const QPoint &at, QEvent::Type type = QEvent::MouseButtonPress) {
  // The global cursor is put at the same point the event carries, so the cursor position and the
  // event agree.
  QCursor::setPos(w->mapToGlobal(at));
  // A move carries no button of its own but reports the left button as held, which makes it a
  // drag. A press carries the left button both as its button and as held.
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once, so each assertion after a press sees its effect without an event
  // loop.
  QApplication::sendEvent(w, &e);
}

TEST(ColourChoosers, ThePosterPickerTakesTheColourUnderTheCursor) {
  // Kept alive for the whole test; each entry of its dialog's answers list is used by one swatch
  // click, in order.
  ColourScript colours;
  frmSelectColorAdv picker;
  picker.ImageFile = writeQuarters();
  // This preset matches no quarter of the picture, so a pick that did nothing would not pass the
  // later checks.
  picker.PicColor->setColor(rgb(1, 2, 3));
  picker.load();
  picker.show();
  EXPECT_FALSE(picker.Ok);
  // After load the picture is not shown yet; it arrives on the load timer's tick, which the test
  // drives by hand below.
  EXPECT_TRUE(picker.timerLoad().isActive());
  PosterPickArea *area = picker.pictureSelect();
  int r, g, b;
  // Before the first tick the area shows its own background.
  EXPECT_EQ(picker.CoulPoint(10, 10, r, g, b), ole(area->palette().color(QPalette::Window)));
  // The tick is called directly rather than waited for, so the picture is in place with no event
  // loop.
  picker.timerTick();
  // Each quarter of the area (256 x 311 inside its border) shows one pixel of the picture.
  struct Case {
    // The inside is 256 x 311 pixels and each picture pixel fills half in each direction. Columns
    // therefore change near x 128 and rows near y 155, so (140, 20) reads [0][1] and (20, 170)
    // reads [1][0].
    QPoint at;  // pixels of the area's inside
    // No colour means the point is off the picture. (-1, 20), (256, 20) and (20, 311) are each one
    // step past an edge, while (255, 310) is the last inside pixel.
    std::optional<QColor> colour;
  } cases[] = {{{0, 0}, kQuarters[0][0]},    {{120, 140}, kQuarters[0][0]}, {{140, 20}, kQuarters[0][1]},
               {{20, 170}, kQuarters[1][0]}, {{255, 310}, kQuarters[1][1]}, {{-1, 20}, std::nullopt},
               {{256, 20}, std::nullopt},    {{20, 311}, std::nullopt}};
  for (const Case &c : cases) {
    const std::optional<OleColor> got = picker.CoulPoint(c.at.x(), c.at.y(), r, g, b);
    EXPECT_EQ(got, c.colour ? std::optional(ole(*c.colour)) : std::nullopt) << c.at.x() << "," << c.at.y();
    // r, g and b are output parameters, checked only when a colour came back.
    if (c.colour) {
      EXPECT_EQ(QColor(r, g, b), *c.colour);
    }
  }
  // A press, and a move with a button held, pick; beyond the picture nothing changes.
  const QPoint inside = area->clientRect().topLeft();
  // clientRect().topLeft() shifts inside coordinates to widget coordinates. (200, 250) lies past
  // both splits, so it picks the bottom-right quarter.
  press(area, inside + QPoint(200, 250));
  EXPECT_EQ(picker.PicColor->color(), ole(kQuarters[1][1]));
  // A move with the button held picks too: (30, 30) is in the top-left quarter.
  press(area, inside + QPoint(30, 30), QEvent::MouseMove);
  EXPECT_EQ(picker.PicColor->color(), ole(kQuarters[0][0]));
  // This point is given in widget coordinates with x 400, past the 256-wide picture, so the colour
  // from the previous move stays.
  press(area, QPoint(400, 30), QEvent::MouseMove);
  EXPECT_EQ(picker.PicColor->color(), ole(kQuarters[0][0]));

  // The swatch opens the colour dialog on its colour; a cancel keeps it.
  colours.dialog->answers = {std::nullopt, rgb(9, 9, 9)};
  // The first answer is a cancel. The dialog records the swatch colour it was opened on, and the
  // swatch keeps that colour.
  picker.PicColor->click();
  EXPECT_EQ(colours.dialog->openedOn.back(), ole(kQuarters[0][0]));
  EXPECT_EQ(picker.PicColor->color(), ole(kQuarters[0][0]));
  // The second answer, rgb(9, 9, 9), goes into the swatch.
  picker.PicColor->click();
  // validate sets Ok and copies the swatch into Color.
  picker.validate();
  EXPECT_TRUE(picker.Ok);
  EXPECT_EQ(picker.Color, rgb(9, 9, 9));

  // Opened again: Ok starts false, "Annuler" keeps it so and Color keeps the last colour.
  picker.ImageFile = home() + QStringLiteral("/absent.jpg");
  // Loading a file that does not exist still resets Ok to false; only the flag is checked here.
  picker.load();
  EXPECT_FALSE(picker.Ok);
  // cancel leaves Ok false, and Color still holds the value from the previous validate.
  picker.cancel();
  EXPECT_FALSE(picker.Ok);
  EXPECT_EQ(picker.Color, rgb(9, 9, 9));
}

// Sets only the name and kind; every other field keeps CoverElement's defaults.
CoverElement element(const char *name, ElementKind kind) {
  CoverElement e;
  e.name = QLatin1String(name);
  e.kind = kind;
  return e;
}

TEST(ColourChoosers, ThePlainOrGradientChooserAppliesItsChoiceToTheCallersElements) {
  ColourScript colours;
  const OleColor white = rgb(255, 255, 255);
  CoverElement back = element("Fond", ElementKind::Rectangle);
  back.backColor = rgb(1, 1, 1);
  CoverElement gradient = element("Degrade", ElementKind::Gradient);
  gradient.colorFrom = rgb(10, 0, 0);
  gradient.colorTo = rgb(0, 0, 10);
  CoverModel model({gradient, back});

  {  // The gradient shown: its colours in the swatches, the plain swatch white.
    frmSelectColor chooser;
    // Each target is a model plus an element name, so the chooser reads and writes the elements
    // through the model by name.
    chooser.CtrlBackColor = {&model, QStringLiteral("Fond")};
    chooser.CtrlGradient = {&model, QStringLiteral("Degrade")};
    ASSERT_TRUE(chooser.load());
    // Degrade is still visible here (it is hidden only in the next block), so the gradient option
    // is chosen. Fond's own rgb(1, 1, 1) is then not shown, and the plain swatch starts white.
    EXPECT_TRUE(chooser.gradientOption()->isChecked());
    EXPECT_EQ(chooser.fromSwatch()->color(), rgb(10, 0, 0));
    EXPECT_EQ(chooser.toSwatch()->color(), rgb(0, 0, 10));
    EXPECT_EQ(chooser.plainSwatch()->color(), white);
    EXPECT_EQ(chooser.preview()->Color_To(), rgb(0, 0, 10));
    colours.dialog->answers = {rgb(0, 200, 0)};
    chooser.toSwatch()->click();
    EXPECT_EQ(chooser.preview()->Color_To(), rgb(0, 200, 0));
    // apply writes both targets: the gradient's colours and visibility, and Fond's colour from the
    // plain swatch.
    chooser.apply();
    EXPECT_EQ(model.find(QStringLiteral("Degrade"))->colorTo, rgb(0, 200, 0));
    EXPECT_TRUE(model.find(QStringLiteral("Degrade"))->visible);
    EXPECT_EQ(model.find(QStringLiteral("Fond"))->backColor, white);  // the plain swatch's white
  }
  {  // A plain colour: the shape shown in it, the gradient hidden.
    // Hides the gradient and recolours Fond through the model, so that a fresh chooser opens in
    // plain mode.
    model.setVisible(QStringLiteral("Degrade"), false);
    model.change(QStringLiteral("Fond"), [](CoverElement &e) { e.backColor = rgb(5, 6, 7); });
    frmSelectColor chooser;
    chooser.CtrlBackColor = {&model, QStringLiteral("Fond")};
    chooser.CtrlGradient = {&model, QStringLiteral("Degrade")};
    ASSERT_TRUE(chooser.load());
    EXPECT_TRUE(chooser.plainOption()->isChecked());
    EXPECT_EQ(chooser.plainSwatch()->color(), rgb(5, 6, 7));
    EXPECT_EQ(chooser.fromSwatch()->color(), white);
    // Choosing a gradient colour switches to the gradient; a cancel changes nothing.
    colours.dialog->answers = {std::nullopt, rgb(50, 0, 0)};
    chooser.fromSwatch()->click();
    EXPECT_TRUE(chooser.plainOption()->isChecked());
    chooser.fromSwatch()->click();
    EXPECT_TRUE(chooser.gradientOption()->isChecked());
    EXPECT_EQ(chooser.preview()->Color_From(), rgb(50, 0, 0));
    colours.dialog->answers = {rgb(70, 80, 90)};
    // A pick on the plain swatch switches the option back to plain.
    chooser.plainSwatch()->click();
    EXPECT_TRUE(chooser.plainOption()->isChecked());
    // With plain chosen, apply colours Fond, shows it and hides the gradient.
    chooser.apply();
    EXPECT_EQ(model.find(QStringLiteral("Fond"))->backColor, rgb(70, 80, 90));
    EXPECT_TRUE(model.find(QStringLiteral("Fond"))->visible);
    EXPECT_FALSE(model.find(QStringLiteral("Degrade"))->visible);
  }
  frmSelectColor unfit;
  unfit.CtrlBackColor = {&model, QStringLiteral("Fond")};
  // Both targets name the same rectangle, and load reports false.
  unfit.CtrlGradient = {&model, QStringLiteral("Fond")};
  EXPECT_FALSE(unfit.load());
}

TEST(ColourCommands, PanelsAndSpineTitlesAreFoundByTheirExactPrefixes) {
  // Elements chosen to test the prefixes. Covshapeless differs in case, MyCovShape has the prefix
  // inside the name, and CovTranche is shorter than CovTrancheTitle. None of these three gets the
  // panel or spine colours.
  CoverModel model({element("CovShapeBack", ElementKind::Rectangle), element("Covshapeless", ElementKind::Rectangle),
                    element("MyCovShape", ElementKind::Rectangle), element("CovTrancheTitle2", ElementKind::RotatedLabel),
                    element("CovTranche", ElementKind::Label), element("CovBackText1", ElementKind::Label),
                    element("CovFrontImg", ElementKind::Image)});
  SetBackgroundColour(model, rgb(1, 2, 3));
  SetCutMarkStyle(model, kCutDots);
  SetCutMarkColour(model, rgb(4, 5, 6));
  SetTextColour(model, rgb(7, 8, 9));
  for (const CoverElement &e : model.elements()) {
    SCOPED_TRACE(e.name.toStdString());
    const bool panel = e.name == QLatin1String("CovShapeBack");
    const bool spine = e.name == QLatin1String("CovTrancheTitle2");
    // The background and its backStyle 1 go to CovShape* and CovTrancheTitle* names. The cut-mark
    // style and colour go to CovShape* names only.
    EXPECT_EQ(e.backColor == rgb(1, 2, 3), panel || spine);
    EXPECT_EQ(e.backStyle == 1, panel || spine);
    EXPECT_EQ(e.borderStyle == kCutDots, panel);
    EXPECT_EQ(e.borderColor == rgb(4, 5, 6), panel);
    // The text colour follows the kind, not the name: CovTranche and CovBackText1 get it as
    // Labels, and the Image does not.
    EXPECT_EQ(e.foreColor == rgb(7, 8, 9), e.kind == ElementKind::Label || e.kind == ElementKind::RotatedLabel);
  }
}

class DesignerColoursTest : public DesignTest {
 protected:
  static ToolLink *link(CoverDesigner &d, const char *name) { return d.findChild<ToolLink *>(QLatin1String(name)); }
  static QAction *item(CoverDesigner &d, const char *name) { return d.findChild<QAction *>(QLatin1String(name)); }
  // find's result is dereferenced without a check, so every name passed must exist in the
  // designer's cover.
  static const CoverElement &el(CoverDesigner &d, const char *name) { return *d.cover().find(QLatin1String(name)); }
};

TEST_F(DesignerColoursTest, WithAPosterTheColoursComeFromThePickerElseFromTheDialog) {
  ColourScript colours;
  addFilm(QStringLiteral("P"), QStringLiteral("Affiche"));
  addFilm(QStringLiteral("N"), QStringLiteral("Sans affiche"));
  // Only film P gets a poster, so d uses the picker and bare uses the colour dialog.
  writePoster(QStringLiteral("P"));
  CoverDesigner d(kCoverDvd272x182);
  d.IDMC = QStringLiteral("P");
  ASSERT_TRUE(d.load());
  // Background: the picker preset with the spine title's background; closed without
  // "Valider" nothing changes.
  WhenShown<frmSelectColorAdv>([&](frmSelectColorAdv &picker) {
    EXPECT_EQ(picker.ImageFile, PosterFile(QStringLiteral("P")));
    EXPECT_EQ(picker.PicColor->color(), el(d, "CovTrancheTitle").backColor);
    picker.cancel();
  });
  // The handler must be registered before the click that shows the picker.
  link(d, "ShowColor")->click();
  // After a cancel the front panel keeps backStyle 0.
  EXPECT_EQ(el(d, "CovShapeFront").backStyle, 0);
  WhenShown<frmSelectColorAdv>([](frmSelectColorAdv &picker) {
    picker.PicColor->setColor(rgb(30, 40, 50));
    picker.validate();
  });
  link(d, "ShowColor")->click();
  for (const char *panel : {"CovShapeBackColor", "CovShapeTrancheColor", "CovShapeFront"}) {
    EXPECT_EQ(el(d, panel).backColor, rgb(30, 40, 50)) << panel;
    EXPECT_EQ(el(d, panel).backStyle, 1) << panel;
    // The three panels take the colour and become opaque, while their border colours stay the
    // system colour.
    EXPECT_EQ(el(d, panel).borderColor, systemColor(ScrollBar)) << panel;  // cut marks untouched
  }
  EXPECT_EQ(el(d, "CovTrancheTitle").backColor, rgb(30, 40, 50));
  // The spine title's background follows the panels; its text colour stays the system one until
  // the text command.
  EXPECT_EQ(el(d, "CovTrancheTitle").foreColor, systemColor(ButtonText));

  // Text colour: every text, the hidden static text too, and the tool frames' captions.
  WhenShown<frmSelectColorAdv>([&](frmSelectColorAdv &picker) {
    // The text picker is preset with the spine title's text colour, not its background.
    EXPECT_EQ(picker.PicColor->color(), el(d, "CovTrancheTitle").foreColor);
    picker.PicColor->setColor(rgb(200, 0, 0));
    picker.validate();
  });
  link(d, "ShowColorText")->click();
  for (const char *text : {"CovBackText1", "CovBackText10", "CovFrontTitle", "CovTrancheTitle"})
    EXPECT_EQ(el(d, text).foreColor, rgb(200, 0, 0)) << text;
  // The hidden CovBackText10 is recoloured but stays hidden.
  EXPECT_FALSE(el(d, "CovBackText10").visible);
  // The text command leaves the panels' background alone.
  EXPECT_NE(el(d, "CovShapeFront").backColor, rgb(200, 0, 0));
  for (ToolFrame *f : d.findChildren<ToolFrame *>())
    EXPECT_EQ(f->palette().color(QPalette::Active, QPalette::WindowText), QColor(200, 0, 0));

  // Without a poster: the colour dialog, whose cancel changes nothing.
  CoverDesigner bare(kCoverDvdSlim);
  bare.IDMC = QStringLiteral("N");
  ASSERT_TRUE(bare.load());
  // First a cancel, checked by backStyle staying 0, then a pick that colours the front and makes
  // it opaque.
  colours.dialog->answers = {std::nullopt, rgb(0, 0, 99)};
  link(bare, "ShowColor")->click();
  EXPECT_EQ(el(bare, "CovShapeFront").backStyle, 0);
  link(bare, "ShowColor")->click();
  EXPECT_EQ(el(bare, "CovShapeFront").backColor, rgb(0, 0, 99));
  EXPECT_EQ(el(bare, "CovShapeFront").backStyle, 1);
}

TEST_F(DesignerColoursTest, CutMarkItemsSetTheStyleWithOneTickAndTheColourItemTheColour) {
  ColourScript colours;
  addFilm(QStringLiteral("C"), QStringLiteral("Coupes"));
  writePoster(QStringLiteral("C"));  // the colour item takes the dialog even with a poster
  CoverDesigner d(kCoverDvd275x185);
  d.IDMC = QStringLiteral("C");
  ASSERT_TRUE(d.load());
  // None of the four style items is checked after load, even though the panels' border style is
  // solid.
  const char *items[] = {"MenuDecoupesTypeTrt", "MenuDecoupesTypePt", "MenuDecoupesTypePlein", "MenuDecoupesTypeAucun"};
  for (const char *i : items) EXPECT_FALSE(item(d, i)->isChecked()) << i;
  EXPECT_EQ(el(d, "CovShapeFront").borderStyle, kCutSolid);
  // This format's colour item reads "Couleur"; the 272x182 designer's reads "Couleur..." (checked
  // at the end).
  EXPECT_EQ(item(d, "MenuDecoupesCouleurs")->text(), QStringLiteral("Couleur"));

  struct Case {
    const char *item;
    int style;
  } cases[] = {{"MenuDecoupesTypeTrt", kCutDashes}, {"MenuDecoupesTypePt", kCutDots},
               {"MenuDecoupesTypeAucun", kCutNone}, {"MenuDecoupesTypePlein", kCutSolid},
               {"MenuDecoupesTypePlein", kCutSolid}};
  colours.dialog->answers = {rgb(0, 128, 255)};
  // The colour is set first, through the dialog, so each style case can check that it survives.
  item(d, "MenuDecoupesCouleurs")->trigger();
  for (const Case &c : cases) {
    item(d, c.item)->trigger();
    for (const char *panel : {"CovShapeBackColor", "CovShapeTrancheColor", "CovShapeFront"}) {
      EXPECT_EQ(el(d, panel).borderStyle, c.style) << panel;
      EXPECT_EQ(el(d, panel).borderColor, rgb(0, 128, 255)) << panel;  // kept through "Aucune"
    }
    // After each trigger exactly one style item is ticked: the one just triggered.
    for (const char *i : items) EXPECT_EQ(item(d, i)->isChecked(), qstrcmp(i, c.item) == 0) << c.item << " " << i;
  }
  // A cancelled colour dialog keeps the colour and the style tick.
  colours.dialog->answers = {std::nullopt};
  item(d, "MenuDecoupesCouleurs")->trigger();
  EXPECT_EQ(el(d, "CovShapeFront").borderColor, rgb(0, 128, 255));
  EXPECT_TRUE(item(d, "MenuDecoupesTypePlein")->isChecked());
  // The caption is already there on a designer that was only built and not loaded.
  EXPECT_EQ(CoverDesigner(kCoverDvd272x182).findChild<QAction *>(QStringLiteral("MenuDecoupesCouleurs"))->text(),
            QStringLiteral("Couleur..."));
}

TEST_F(DesignerColoursTest, ABackgroundColourNeverHidesTheFrontTitle) {
  // Without a poster the front shows the title; coloured, the front panel lies below it in
  // every format, and what lay above it before stays above it.
  ColourScript colours;
  addFilm(QStringLiteral("T"), QStringLiteral("Titre lisible"));
  for (CoverType type : {kCoverDvd272x182, kCoverDvd275x185, kCoverDvdSlim}) {
    SCOPED_TRACE(DesignerRecordFor(type).cover.windowName.toStdString());
    CoverDesigner d(type);
    d.IDMC = QStringLiteral("T");
    ASSERT_TRUE(d.load());
    ASSERT_TRUE(el(d, "CovFrontTitle").visible);
    // The list runs top first, so a smaller index means higher in the stacking.
    auto posterAboveTitle = [&d] {
      const QStringList s = d.cover().stackingTopFirst(QStringLiteral("PicturePrint"));
      return s.indexOf(QStringLiteral("CovFrontImg")) < s.indexOf(QStringLiteral("CovFrontTitle"));
    };
    const bool posterWasAbove = posterAboveTitle();
    colours.dialog->answers = {rgb(0, 0, 255)};
    link(d, "ShowColor")->click();
    ASSERT_EQ(el(d, "CovShapeFront").backStyle, 1);
    const QStringList stack = d.cover().stackingTopFirst(QStringLiteral("PicturePrint"));
    // After the command the title sits above the front panel in PicturePrint's stacking.
    EXPECT_LT(stack.indexOf(QStringLiteral("CovFrontTitle")), stack.indexOf(QStringLiteral("CovShapeFront")));
    EXPECT_EQ(posterAboveTitle(), posterWasAbove);
    // On screen: the title's letters show over the blue front.
    const QImage shot = GrabFormClient(d.cover(), d.record().cover.clientSize, systemColor(ButtonFace));
    const QRectF title = d.cover().windowRect(QStringLiteral("CovFrontTitle"));
    // Twips become pixels by dividing by 15. The box shrinks by 4 pixels on each side so that edge
    // pixels do not count.
    const QRect titlePx = QRectF(title.topLeft() / 15, title.size() / 15).toRect().adjusted(4, 4, -4, -4);
    int inked = 0;
    for (int y = titlePx.top(); y <= titlePx.bottom(); ++y)
      for (int x = titlePx.left(); x <= titlePx.right(); ++x) inked += shot.pixel(x, y) != qRgb(0, 0, 255);
    // More than 100 pixels that are not pure blue means the title's letters are drawn over the
    // front.
    EXPECT_GT(inked, 100);
  }
}

}  // namespace
}  // namespace tn::test
