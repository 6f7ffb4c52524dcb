// Selection, resize handles and dragging of the jackets' texts.
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "design/CoverCanvas.h"
#include "design/CoverSelection.h"
#include "design/DesignerRecord.h"

namespace tn {
namespace {

constexpr double s = 105;  // a handle's side
const QString kText1 = QStringLiteral("CovBackText1");  // 225, 210, 5040 x 1035

struct Jacket {
  const DesignerRecord &format;
  CoverModel model;
  CoverSelection selection;
  explicit Jacket(CoverType m)
      : format(DesignerRecordFor(m)), model(format.cover.elements), selection(model, nullptr, format.cover.editing) {}
  QRectF box(const QString &name) const { return model.find(name)->rect(); }
  bool shown(const QString &name) const { return model.find(name)->visible; }
};

// Where the frame and the handles stand around a box, as a click leaves them.
void expectFramed(const Jacket &j, const QRectF &b) {
  EXPECT_EQ(j.box(QStringLiteral("ShapeRedim")), b);
  EXPECT_EQ(j.box(QStringLiteral("ShapeRedimHautGauche")).topLeft(), QPointF(b.left() - s, b.top() - s));
  EXPECT_EQ(j.box(QStringLiteral("ShapeRedimHautDroit")).topLeft(), QPointF(b.right(), b.top() - s));
  EXPECT_EQ(j.box(QStringLiteral("ShapeRedimBasGauche")).topLeft(), QPointF(b.left() - s, b.bottom()));
  EXPECT_EQ(j.box(QStringLiteral("ShapeRedimBasDroit")).topLeft(), QPointF(b.right(), b.bottom()));
  for (const char *n : {"ShapeRedim", "ShapeRedimHautGauche", "ShapeRedimHautDroit", "ShapeRedimBasGauche",
                        "ShapeRedimBasDroit"})
    EXPECT_TRUE(j.shown(QLatin1String(n))) << n;
}

TEST(CoverSelection, AClickFramesAFixedTextAndHidesTheFrameForASelfSizingOne) {
  Jacket j(kCoverDvd272x182);
  EXPECT_FALSE(j.shown(QStringLiteral("ShapeRedim")));
  j.selection.click(kText1);
  EXPECT_EQ(j.selection.SelectedControl(), kText1);
  expectFramed(j, QRectF(225, 210, 5040, 1035));

  j.selection.click(QStringLiteral("CovBackText3"));  // sizes itself: only hides
  for (const char *n : {"ShapeRedim", "ShapeRedimHautGauche", "ShapeRedimBasDroit"}) EXPECT_FALSE(j.shown(QLatin1String(n)));
  EXPECT_EQ(j.selection.SelectedControl(), kText1);
  EXPECT_EQ(j.box(kText1), QRectF(225, 210, 5040, 1035));

  // Neither the front title, the spine nor a panel selects.
  j.selection.click(QStringLiteral("CovFrontTitle"));
  j.selection.click(QStringLiteral("CovTrancheTitle"));
  EXPECT_FALSE(j.shown(QStringLiteral("ShapeRedim")));
  j.selection.click(QStringLiteral("CovBackText5"));
  j.selection.HideSelection();
  EXPECT_FALSE(j.shown(QStringLiteral("ShapeRedimHautDroit")));
  EXPECT_EQ(j.selection.SelectedControl(), QStringLiteral("CovBackText5"));
}

TEST(CoverSelection, HandleMovesResizeFromTheirCornerWithinTheOtherSide) {
  struct Step {
    double dx, dy;
  };
  struct Case {
    const char *handle;
    std::vector<Step> steps;
    QRectF text;      // the text's box after the moves
    QRectF frame;     // where the frame stands
  };
  const QRectF start(225, 210, 5040, 1035);
  const Case cases[] = {
      {"ShapeRedimBasDroit", {{300, 150}}, {225, 210, 5340, 1185}, {225, 210, 5340, 1185}},
      {"ShapeRedimBasDroit", {{100, 50}, {200, 100}}, {225, 210, 5340, 1185}, {225, 210, 5340, 1185}},
      {"ShapeRedimHautGauche", {{60, 30}}, {285, 240, 4980, 1005}, {285, 240, 4980, 1005}},
      {"ShapeRedimHautDroit", {{100, -50}}, {225, 160, 5140, 1085}, {225, 160, 5140, 1085}},
      {"ShapeRedimBasGauche", {{-45, 90}}, {180, 210, 5085, 1125}, {180, 210, 5085, 1125}},
      // Up to the right-hand handles: equality passes, one twip more drops the whole move.
      {"ShapeRedimHautGauche", {{5040, 0}}, {5265, 210, 0, 1035}, {5265, 210, 0, 1035}},
      {"ShapeRedimHautGauche", {{5146, 30}}, start, start},
      {"ShapeRedimBasDroit", {{0, -1141}}, start, start},
      // Within a handle's side of the other side: the left moves, the width cannot go
      // negative, the frame waits for a step that completes.
      {"ShapeRedimHautGauche", {{5145, 0}}, {5370, 210, 5040, 1035}, start},
      {"ShapeRedimHautGauche", {{5145, 0}, {-5145, 0}}, start, start},
      {"ShapeRedimBasDroit", {{-5040, -1035}}, {225, 210, 0, 0}, {225, 210, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.handle);
    Jacket j(kCoverDvd275x185);
    j.selection.click(kText1);
    const QString handle = QLatin1String(c.handle);
    const QPointF grab(40, 60);
    j.selection.press(handle, grab);
    EXPECT_TRUE(j.selection.RedimActive());
    for (const Step &st : c.steps) j.selection.move(handle, grab + QPointF(st.dx, st.dy));
    j.selection.release(handle);
    EXPECT_FALSE(j.selection.RedimActive());
    EXPECT_EQ(j.box(kText1), c.text);
    EXPECT_EQ(j.box(QStringLiteral("ShapeRedim")), c.frame);
  }
}

TEST(CoverSelection, AHandleMovesOnlyWhilePressed) {
  Jacket j(kCoverDvdSlim);
  j.selection.click(kText1);
  j.selection.move(QStringLiteral("ShapeRedimBasDroit"), {500, 500});
  EXPECT_EQ(j.box(kText1), QRectF(225, 210, 5040, 1035));
}

TEST(CoverSelection, DraggedTextsFollowThePointerWithTheFormatsSelectionRules) {
  struct Case {
    CoverType model;
    const char *element;
    bool frameFollows;  // one move behind
    bool frameHidden;
  } cases[] = {
      {kCoverDvd272x182, "CovBackText2", true, false},  {kCoverDvd272x182, "CovBackText3", false, true},
      {kCoverDvd272x182, "CovBackText10", false, true}, {kCoverDvd272x182, "CovFrontTitle", false, false},
      {kCoverDvd275x185, "CovBackText2", false, false}, {kCoverDvdSlim, "CovBackText6", false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.element);
    Jacket j(c.model);
    j.selection.click(kText1);
    const QString name = QLatin1String(c.element);
    const QRectF before = j.box(name);
    j.selection.move(name, {500, 500});  // no drag under way
    EXPECT_EQ(j.box(name), before);

    j.selection.press(name, {10, 20});
    EXPECT_TRUE(j.selection.DragActive());
    EXPECT_EQ(j.model.find(name)->borderStyle, 1);
    j.selection.move(name, {110, 70});  // the grab point is again under the pointer
    const QRectF once = before.translated(100, 50);
    EXPECT_EQ(j.box(name), once);
    j.selection.move(name, {-40, 20});
    EXPECT_EQ(j.box(name), once.translated(-50, 0));
    if (c.frameFollows) {
      EXPECT_EQ(j.box(QStringLiteral("ShapeRedim")), once);
      EXPECT_EQ(j.selection.SelectedControl(), name);
    } else if (c.frameHidden) {
      EXPECT_FALSE(j.shown(QStringLiteral("ShapeRedim")));
    } else {
      expectFramed(j, QRectF(225, 210, 5040, 1035));
    }
    j.selection.release(name);
    EXPECT_FALSE(j.selection.DragActive());
    EXPECT_EQ(j.model.find(name)->borderStyle, 0);
    j.selection.move(name, {900, 900});
    EXPECT_EQ(j.box(name), once.translated(-50, 0));
  }
}

TEST(CoverSelection, ASecondPressKeepsTheTitlesGrabPointOnly) {
  for (const char *element : {"CovBackText1", "CovBackText4"}) {
    Jacket j(kCoverDvd275x185);
    const QString name = QLatin1String(element);
    const QRectF before = j.box(name);
    j.selection.press(name, {10, 10});
    j.selection.press(name, {60, 30});  // a second button
    j.selection.move(name, {60, 30});
    const QPointF moved = j.box(name).topLeft() - before.topLeft();
    EXPECT_EQ(moved, name == kText1 ? QPointF(50, 20) : QPointF(0, 0)) << element;
  }
  // A release without a press still ends everything and drops the frame line.
  Jacket j(kCoverDvd272x182);
  j.model.change(kText1, [](CoverElement &e) { e.borderStyle = 1; });
  j.selection.release(kText1);
  EXPECT_EQ(j.model.find(kText1)->borderStyle, 0);
}

void send(CoverCanvas &c, QEvent::Type type, QPointF twips, Qt::MouseButton button, Qt::MouseButtons held) {
  const QPointF at = twips / kTwipsPerPixel;
  QMouseEvent e(type, at, c.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&c, &e);
}

TEST(CoverSelection, TheCanvasDrivesItWithAnyButtonAndShowsTheMovePointer) {
  const DesignerRecord &f = DesignerRecordFor(kCoverDvd272x182);
  CoverModel model(f.cover.elements);
  CoverCanvas canvas(&model);
  canvas.resize(771, 566);
  CoverSelection selection(model, &canvas, f.cover.editing);
  // CovBackText4 starts at 225, 2640; the right button drags it 300 right, 150 down
  // (whole pixels, as the mouse reports them).
  send(canvas, QEvent::MouseButtonPress, {990, 2700}, Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(canvas.cursor().shape(), Qt::SizeAllCursor);
  send(canvas, QEvent::MouseMove, {1290, 2850}, Qt::NoButton, Qt::RightButton);
  // The left button coming down too takes a new grab point on the same text.
  send(canvas, QEvent::MouseButtonPress, {1290, 2850}, Qt::LeftButton, Qt::RightButton | Qt::LeftButton);
  send(canvas, QEvent::MouseButtonRelease, {1290, 2850}, Qt::LeftButton, Qt::RightButton);
  EXPECT_FALSE(selection.DragActive());  // the first release ends the drag
  EXPECT_EQ(canvas.cursor().shape(), Qt::ArrowCursor);
  send(canvas, QEvent::MouseMove, {1995, 3000}, Qt::NoButton, Qt::RightButton);
  send(canvas, QEvent::MouseButtonRelease, {1995, 3000}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(model.find(QStringLiteral("CovBackText4"))->rect(), QRectF(525, 2790, 5040, 765));
  // The click after the release framed it at its final place.
  EXPECT_EQ(model.find(QStringLiteral("ShapeRedim"))->rect(), QRectF(525, 2790, 5040, 765));

  // A handle takes a drag of its own, with the right button too.
  // (the bottom-left one: in this designer the spine title lies over the right-hand ones).
  send(canvas, QEvent::MouseButtonPress, {435, 3600}, Qt::RightButton, Qt::RightButton);
  EXPECT_TRUE(selection.RedimActive());
  send(canvas, QEvent::MouseMove, {135, 3750}, Qt::NoButton, Qt::RightButton);
  send(canvas, QEvent::MouseButtonRelease, {135, 3750}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(model.find(QStringLiteral("CovBackText4"))->rect(), QRectF(225, 2790, 5340, 915));
}

}  // namespace
}  // namespace tn
