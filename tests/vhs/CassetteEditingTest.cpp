// Selection, handles, dragging and the editing commands on the cassette jackets.
#include <QAction>
#include <QDir>
#include <QComboBox>
#include <QTextEdit>

#include "core/Numbers.h"
#include "design/ColorChoosers.h"
#include "design/ColorSwatch.h"
#include "design/CoverColours.h"
#include "design/CoverDesigner.h"
#include "design/DesignFixture.h"
#include "design/EditingFixture.h"
#include "design/PrintFunctions.h"
#include "design/ToolWidgets.h"
#include "design/frmTextEdit.h"
#include "vhs/VhsDesigners.h"

namespace tn::test {
namespace {

// Handles are 105-twip squares placed outside the frame's corners, so the top-left one starts at
// the box corner minus 105 on each axis.
constexpr double s = 105;  // a handle's side
const QString kTitle = QStringLiteral("CovBackText1");
// CovBackText1's rectangle in twips, the expected frame once that text is clicked.
const QRectF kTitleBox(240, 210, 4065, 1005);  // the same on both boxes

// A model and a selection built straight from a record, with no window, so selection commands can
// be driven and read back without a designer.
struct Jacket {
  CoverModel model;
  CoverSelection selection;
  explicit Jacket(CoverType type)
      : model(DesignerRecordFor(type).cover.elements), selection(model, nullptr, DesignerRecordFor(type).cover.editing) {}
  // box and shown dereference the lookup, so the name must exist in the record.
  QRectF box(const QString &name) const { return model.find(name)->rect(); }
  bool shown(const QString &name) const { return model.find(name)->visible; }
};

class CassetteEditingTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    RegisterVhsDesigners();
  }
  static const CoverElement &el(CoverDesigner &d, const char *name) { return *d.cover().find(QLatin1String(name)); }
  static void click(CoverDesigner &d, const char *link) { d.findChild<ToolLink *>(QLatin1String(link))->click(); }
  // IDMC is set before load so that load reads that film; the designer is returned even when load
  // fails, after the expectation has reported it.
  std::unique_ptr<CoverDesigner> open(CoverType type, const QString &idmc) {
    auto d = std::make_unique<CoverDesigner>(type);
    d->IDMC = idmc;
    EXPECT_TRUE(d->load());
    return d;
  }
};

const CoverType kBoxes[] = {kCoverK7274x195, kCoverK7287x207};

TEST_F(CassetteEditingTest, AClickFramesFixedTextsOnlyAndTheFrontTitleSelectsNothing) {
  for (CoverType type : kBoxes) {
    Jacket j(type);
    // Selecting the title moves the frame onto its rectangle and the handles around it.
    j.selection.click(kTitle);
    EXPECT_EQ(j.box(QStringLiteral("ShapeRedim")), kTitleBox);
    EXPECT_EQ(j.box(QStringLiteral("ShapeRedimHautGauche")).topLeft(), kTitleBox.topLeft() - QPointF(s, s));
    EXPECT_EQ(j.box(QStringLiteral("ShapeRedimBasDroit")).topLeft(), kTitleBox.bottomRight());
    for (const char *none : {"CovFrontTitle", "CovTrancheTitle", "CovFrontImg", "CovShapeFront"}) {
      // These elements cannot be selected, so clicking them leaves the title's frame showing.
      j.selection.click(QLatin1String(none));
      EXPECT_TRUE(j.shown(QStringLiteral("ShapeRedim"))) << none;
    }
    j.selection.click(QStringLiteral("CovBackText6"));  // the year sizes itself: only hides
    EXPECT_FALSE(j.shown(QStringLiteral("ShapeRedim")));
    EXPECT_FALSE(j.shown(QStringLiteral("ShapeRedimHautGauche")));
    // Hiding the frame does not deselect: the title is still the selected control.
    EXPECT_EQ(j.selection.SelectedControl(), kTitle);
  }
}

TEST_F(CassetteEditingTest, HandlesResizeTheTitleFromTheirCorner) {
  // The handle, the pointer offset, the expected text rectangle in twips, and whether the frame is
  // expected to follow it.
  struct Case {
    const char *handle;
    QPointF by;
    QRectF text;  // after the move; the frame follows when the move completes
    bool framed;
  } cases[] = {
      {"ShapeRedimBasDroit", {-1000, -400}, {240, 210, 3065, 605}, true},
      {"ShapeRedimHautGauche", {100, 50}, {340, 260, 3965, 955}, true},
      {"ShapeRedimBasGauche", {-40, 100}, {200, 210, 4105, 1105}, true},
      {"ShapeRedimHautDroit", {60, -60}, {240, 150, 4125, 1065}, true},
      // Past the other side's handles on one axis: the whole move is dropped.
      {"ShapeRedimBasDroit", {-100, -1200}, kTitleBox, true},
      {"ShapeRedimHautGauche", {4171, 0}, kTitleBox, true},
      // Within a handle's side: the height cannot go negative, the frame waits.
      {"ShapeRedimBasDroit", {0, -1050}, {240, 210, 4065, 1005}, true},
      {"ShapeRedimHautGauche", {0, 1100}, {240, 1310, 4065, 1005}, false},
  };
  // Example: the bottom-right handle moved by -1000,-400 keeps the corner at 240,210 and shrinks
  // 4065x1005 to 3065x605; the top-left handle moved by 100,50 moves the corner to 340,260 and
  // shrinks the box to 3965x955.
  for (CoverType type : kBoxes)
    for (const Case &c : cases) {
      SCOPED_TRACE(c.handle);
      Jacket j(type);
      j.selection.click(kTitle);
      const QString handle = QLatin1String(c.handle);
      // The press and move points differ by exactly c.by, so the handle's drag equals the case's
      // offset.
      j.selection.press(handle, {50, 50});
      j.selection.move(handle, QPointF(50, 50) + c.by);
      j.selection.release(handle);
      // Dropped moves leave kTitleBox: -100,-1200 would make the height -195, so its x change goes
      // with it, and 4171,0 would make the width -106.
      EXPECT_EQ(j.box(kTitle), c.text);
      // A frame that waits stays at the old rectangle; in the last case the top moves 1100 twips
      // down to 1310 while the height stays 1005.
      EXPECT_EQ(j.box(QStringLiteral("ShapeRedim")), c.framed ? c.text : kTitleBox);
    }
}

TEST_F(CassetteEditingTest, DraggedTextsLeaveTheFrameAndOnlyTheTitleKeepsItsFirstGrab) {
  for (CoverType type : kBoxes) {
    QStringList texts = {QStringLiteral("CovFrontTitle")};
    for (int n = 1; n <= 10; ++n) texts << QStringLiteral("CovBackText%1").arg(n);
    for (const QString &name : texts) {
      SCOPED_TRACE(name.toStdString());
      Jacket j(type);
      j.selection.click(kTitle);
      const QRectF before = j.box(name);
      j.selection.press(name, {10, 10});
      // A border appears as soon as a text is pressed and goes once it is released.
      EXPECT_EQ(j.model.find(name)->borderStyle, 1);
      j.selection.press(name, {40, 30});  // a second button
      j.selection.move(name, {140, 230});
      j.selection.release(name);
      EXPECT_EQ(j.model.find(name)->borderStyle, 0);
      // The title moves by the move point minus the first press, 140,230 minus 10,10; every other
      // text moves by the move point minus the second press, 140,230 minus 40,30.
      const QPointF moved = name == kTitle ? QPointF(130, 220) : QPointF(100, 200);
      EXPECT_EQ(j.box(name), before.translated(moved));
      // The frame does not follow a drag, not even a drag of the selected title.
      EXPECT_EQ(j.box(QStringLiteral("ShapeRedim")), kTitleBox);  // the frame stays behind
      EXPECT_TRUE(j.shown(QStringLiteral("ShapeRedim")));
    }
    // Neither the spine title nor the poster moves.
    Jacket j(type);
    for (const char *fixed : {"CovTrancheTitle", "CovFrontImg"}) {
      const QString name = QLatin1String(fixed);
      const QRectF before = j.box(name);
      // No release follows: only the move is checked, and it must leave these two where they were.
      j.selection.press(name, {0, 0});
      j.selection.move(name, {300, 300});
      EXPECT_EQ(j.box(name), before) << fixed;
    }
  }
}

TEST_F(CassetteEditingTest, ColourCommandsChangeNothingWhenCancelledAndMakeTheFrontOpaque) {
  // ColourScript supplies the colour dialog's answers; each nullopt below is a cancelled choice.
  ColourScript colours;
  addFilm(QStringLiteral("N"), QStringLiteral("Sans affiche"));
  addFilm(QStringLiteral("P"), QStringLiteral("Affiche"));
  writePoster(QStringLiteral("P"));
  for (CoverType type : kBoxes) {
    SCOPED_TRACE(DesignerRecordFor(type).cover.windowName.toStdString());
    auto d = open(type, QStringLiteral("N"));
    // Every element is copied before the three cancelled commands and compared index by index
    // afterwards, so the element list must keep its order.
    const std::vector<CoverElement> before = d->cover().elements();
    auto unchanged = [&] {
      const auto &now = d->cover().elements();
      for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].name, before[i].name);
        EXPECT_EQ(now[i].backColor, before[i].backColor) << now[i].name.toStdString();
        EXPECT_EQ(now[i].backStyle, before[i].backStyle) << now[i].name.toStdString();
        EXPECT_EQ(now[i].foreColor, before[i].foreColor) << now[i].name.toStdString();
        EXPECT_EQ(now[i].borderColor, before[i].borderColor) << now[i].name.toStdString();
      }
    };
    // One cancelled answer for each of the three commands below.
    colours.dialog->answers = {std::nullopt, std::nullopt, std::nullopt};
    click(*d, "ShowColor");
    click(*d, "ShowColorText");
    d->findChild<QAction *>(QStringLiteral("MenuDecoupesCouleurs"))->trigger();
    unchanged();
    // A cancel must not bring up any prompt either.
    EXPECT_TRUE(testPrompts().shown.empty());

    // With a poster the picker asks; closed without "Valider" nothing changes either.
    auto p = open(type, QStringLiteral("P"));
    const OleColor spineBack = el(*p, "CovTrancheTitle").backColor;
    WhenShown<frmSelectColorAdv>([](frmSelectColorAdv &picker) { picker.cancel(); });
    // With a poster, ShowColor opens frmSelectColorAdv, whose cancel is registered here before it
    // appears.
    click(*p, "ShowColor");
    EXPECT_EQ(el(*p, "CovShapeFront").backStyle, 0);
    EXPECT_EQ(el(*p, "CovTrancheTitle").backColor, spineBack);

    // The front panel, transparent at first, is opaque once coloured: it shows on paper
    // where the poster leaves it bare, the title still over it.
    colours.dialog->answers = {rgb(0, 0, 200)};
    // This goes to d, the designer of the film without a poster, so nothing covers the front
    // panel.
    click(*d, "ShowColor");
    // Dashed cut marks are switched on, so the grab saved below shows the colour and the dashes
    // together.
    d->findChild<QAction *>(QStringLiteral("MenuDecoupesTypeTrt"))->trigger();
    if (const QString artifacts = qEnvironmentVariable("NORVANE_ARTIFACTS"); !artifacts.isEmpty()) {
      QDir().mkpath(artifacts);
      d->grab().save(artifacts + QLatin1Char('/') + d->objectName() + QStringLiteral("_couleur_tirets.png"));
      p->grab().save(artifacts + QLatin1Char('/') + p->objectName() + QStringLiteral("_affiche.png"));
    }
    EXPECT_EQ(el(*d, "CovShapeFront").backStyle, 1);
    const QImage shot = GrabFormClient(d->cover(), d->record().cover.clientSize, d->record().background);
    const QRectF front = d->cover().windowRect(QStringLiteral("CovShapeFront"));
    // 300 twips in from the panel's top-left corner, the pixel must be the chosen blue.
    EXPECT_EQ(shot.pixelColor(((front.topLeft() + QPointF(300, 300)) / kTwipsPerPixel).toPoint()), QColor(0, 0, 200));
    const QRectF title = d->cover().windowRect(QStringLiteral("CovFrontTitle"));
    bool dark = false;
    // The title's window rectangle is scanned in pixels of 15 twips each, looking for any pixel
    // darker than grey 60.
    for (int y = int(title.top() / 15); y < int(title.bottom() / 15); ++y)
      for (int x = int(title.left() / 15); x < int(title.right() / 15); ++x)
        dark = dark || qGray(shot.pixel(x, y)) < 60;
    EXPECT_TRUE(dark) << "the front title shows over the coloured panel";
  }
}

TEST_F(CassetteEditingTest, CutMarkStylesTickOneItemAndTheEditorClosedOtherwiseChangesNothing) {
  auto d = open(kCoverK7287x207, QStringLiteral("X"));
  // The menu items and the border styles they set are parallel arrays.
  const char *items[] = {"MenuDecoupesTypeTrt", "MenuDecoupesTypePt", "MenuDecoupesTypePlein", "MenuDecoupesTypeAucun"};
  const int styles[] = {kCutDashes, kCutDots, kCutSolid, kCutNone};
  for (int i = 0; i < 4; ++i) {
    d->findChild<QAction *>(QLatin1String(items[i]))->trigger();
    for (const char *panel : {"CovShapeBackColor", "CovShapeTrancheColor", "CovShapeFront"})
      EXPECT_EQ(el(*d, panel).borderStyle, styles[i]) << panel;
    // After each trigger exactly one item is checked, the one just triggered.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d->findChild<QAction *>(QLatin1String(items[k]))->isChecked(), k == i);
  }
  // The spine title opens as "Rotate", without the alignment; closing writes nothing.
  const CoverElement spine = el(*d, "CovTrancheTitle");
  WhenShown<frmTextEdit>([](frmTextEdit &editor) {
    EXPECT_EQ(editor.ControlType, QStringLiteral("Rotate"));
    EXPECT_FALSE(editor.alignBox()->isVisibleTo(&editor));
    editor.textEdit()->setPlainText(QStringLiteral("Autre"));
    editor.reject();
  });
  // The editor is opened by emitting the canvas's double-click signal directly, with no mouse
  // event.
  emit d->canvas()->doubleClicked(QStringLiteral("CovTrancheTitle"));
  EXPECT_EQ(el(*d, "CovTrancheTitle").caption, spine.caption);
  EXPECT_EQ(el(*d, "CovTrancheTitle").font, spine.font);
}

}  // namespace
}  // namespace tn::test
