// The canvas passes the mouse to the elements as a window passes it to its controls.
#include <QApplication>
#include <QMouseEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include "design/CoverCanvas.h"
#include "design/DesignerRecord.h"

namespace tn {
namespace {

// Writes each canvas signal as "kind:element", so a whole sequence can be compared with one list.
struct Recorder {
  QStringList events;
  QPointF lastLocal;
  void attach(CoverCanvas &c) {
    QObject::connect(&c, &CoverCanvas::mousePressed, [this](const QString &e, const CoverMouse &m) {
      events << QStringLiteral("down:") + e;
      lastLocal = m.local;
    });
    QObject::connect(&c, &CoverCanvas::mouseMoved, [this](const QString &e, const CoverMouse &m) {
      events << QStringLiteral("move:") + e;
      lastLocal = m.local;
    });
    QObject::connect(&c, &CoverCanvas::mouseReleased,
                     [this](const QString &e, const CoverMouse &) { events << QStringLiteral("up:") + e; });
    QObject::connect(&c, &CoverCanvas::clicked, [this](const QString &e) { events << QStringLiteral("click:") + e; });
    QObject::connect(&c, &CoverCanvas::doubleClicked,
                     [this](const QString &e) { events << QStringLiteral("dbl:") + e; });
  }
};

void send(CoverCanvas &c, QEvent::Type type, QPointF twips, Qt::MouseButtons held) {
  // Positions are given in twips, the model's unit, and become widget pixels here.
  const QPointF at = twips / kTwipsPerPixel;
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, at, c.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&c, &e);
}

TEST(CoverCanvas, PressMovesAndReleaseStayWithThePressedElement) {
  CoverModel model(DesignerRecordFor(kCoverDvd272x182).cover.elements);
  CoverCanvas canvas(&model);
  // 771 x 566 pixels is the 272x182 client size of 11565 x 8490 twips divided by 15.
  canvas.resize(771, 566);
  Recorder r;
  r.attach(canvas);
  const QPointF title(600, 400);  // inside CovBackText1, which starts at 225, 210
  send(canvas, QEvent::MouseButtonPress, title, Qt::LeftButton);
  // The local point is taken from the element's corner: 600 - 225 = 375 and 400 - 210 = 190.
  EXPECT_EQ(r.lastLocal, QPointF(375, 190));
  // With the button held, the move and the release stay with CovBackText1 even over another
  // element.
  send(canvas, QEvent::MouseMove, {2000, 5000}, Qt::LeftButton);  // over the summary now
  send(canvas, QEvent::MouseButtonRelease, {2000, 5000}, Qt::NoButton);
  EXPECT_EQ(r.events, (QStringList{"down:CovBackText1", "move:CovBackText1", "up:CovBackText1"}));

  r.events.clear();
  // With no button held, the move goes to the element under it, here CovBackText5.
  send(canvas, QEvent::MouseMove, {2000, 5000}, Qt::NoButton);  // no button: the element under it
  send(canvas, QEvent::MouseButtonPress, title, Qt::LeftButton);
  send(canvas, QEvent::MouseButtonRelease, title, Qt::NoButton);
  // The double click gives "dbl" and its release gives "up" with no second "click"; only the first
  // press and release pair makes a click.
  send(canvas, QEvent::MouseButtonDblClick, title, Qt::LeftButton);
  send(canvas, QEvent::MouseButtonRelease, title, Qt::NoButton);
  EXPECT_EQ(r.events, (QStringList{"move:CovBackText5", "down:CovBackText1", "up:CovBackText1", "click:CovBackText1",
                                   "dbl:CovBackText1", "up:CovBackText1"}));

  r.events.clear();
  // Below the jacket no element is hit, so neither the press nor the release raises a signal.
  send(canvas, QEvent::MouseButtonPress, {100, 8000}, Qt::LeftButton);  // the bare window
  send(canvas, QEvent::MouseButtonRelease, {100, 8000}, Qt::NoButton);
  EXPECT_TRUE(r.events.isEmpty());
}

TEST(CoverCanvas, TakesThePointerOfTheElementUnderTheMouse) {
  CoverModel model(DesignerRecordFor(kCoverDvd272x182).cover.elements);
  CoverCanvas canvas(&model);
  canvas.resize(771, 566);
  send(canvas, QEvent::MouseMove, {5800, 300}, Qt::NoButton);  // the spine thumbnail
  // The cursor follows the element under the mouse and changes back on the text.
  EXPECT_EQ(canvas.cursor().shape(), Qt::PointingHandCursor);
  send(canvas, QEvent::MouseMove, {600, 400}, Qt::NoButton);
  EXPECT_EQ(canvas.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace tn
