/*
 * Paints a CoverModel scaled from twips to pixels, and turns mouse events into signals that carry
 * the name of the element hit. pressed_ holds the element that took the press, so moves and
 * releases with buttons held go to it even outside its bounds. doubleClicking_ stops the release
 * that ends a double-click from also emitting clicked.
 */
#include "design/CoverCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

#include "design/CoverPainter.h"

namespace tn {

CoverCanvas::CoverCanvas(CoverModel *model, QWidget *parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("CoverCanvas"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Every model change schedules a repaint of the whole canvas.
  connect(model_, &CoverModel::changed, this, [this] { update(); });
}

void CoverCanvas::setBackground(OleColor colour) {
  background_ = colour;
  update();
}

QString CoverCanvas::elementAt(const QPoint &pixel) const {
  // Pixels are converted to twips before the hit test, and an empty name means no element is
  // there.
  return HitTest(*model_, QPointF(pixel) * kTwipsPerPixel);
}

void CoverCanvas::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(background_));
  p.setRenderHint(QPainter::TextAntialiasing);
  // After this scale, the painter takes twips directly, the unit of the model.
  p.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
  PaintCover(p, *model_);
}

CoverMouse CoverCanvas::mouseFor(const QString &element, const QMouseEvent *event) const {
  CoverMouse m;
  m.button = event->button();
  m.buttons = event->buttons();
  m.modifiers = event->modifiers();
  m.window = event->position() * kTwipsPerPixel;
  // The local position is measured from the top-left corner of the element's window rectangle.
  m.local = m.window - model_->windowRect(element).topLeft();
  return m;
}

void CoverCanvas::takePointerOf(const QString &element) {
  const CoverElement *e = model_->find(element);
  // An unknown element, or a pointer without a mapping, falls back to the widget's default cursor.
  switch (e ? e->mousePointer : MousePointer::Default) {
    case MousePointer::Hand: setCursor(Qt::PointingHandCursor); break;
    case MousePointer::SizeNWSE: setCursor(Qt::SizeFDiagCursor); break;
    case MousePointer::SizeNESW: setCursor(Qt::SizeBDiagCursor); break;
    default: unsetCursor(); break;
  }
}

// A press in an empty spot leaves pressed_ empty and emits nothing.
void CoverCanvas::mousePressEvent(QMouseEvent *event) {
  // A second button goes to the element that already holds the mouse.
  if (pressed_.isEmpty() || (event->buttons() & ~event->button()) == Qt::NoButton)
    pressed_ = elementAt(event->position().toPoint());
  if (!pressed_.isEmpty()) emit mousePressed(pressed_, mouseFor(pressed_, event));
}

void CoverCanvas::mouseMoveEvent(QMouseEvent *event) {
  const bool held = event->buttons() != Qt::NoButton;
  // While a button is held, moves go to the pressed element, and the cursor is not changed during
  // the drag.
  const QString target = held ? pressed_ : elementAt(event->position().toPoint());
  if (!held) takePointerOf(target);
  if (!target.isEmpty()) emit mouseMoved(target, mouseFor(target, event));
}

void CoverCanvas::mouseReleaseEvent(QMouseEvent *event) {
  const QString target = pressed_;
  // pressed_ is cleared only when the last button comes up, so releasing one of two buttons keeps
  // the target.
  if (event->buttons() == Qt::NoButton) pressed_.clear();
  if (target.isEmpty()) return;
  emit mouseReleased(target, mouseFor(target, event));
  // The release that ends a double-click is no click of its own.
  const bool afterDouble = std::exchange(doubleClicking_, false);
  // A click needs the release to land on the element that was pressed.
  if (!afterDouble && target == elementAt(event->position().toPoint())) emit clicked(target);
}

void CoverCanvas::mouseDoubleClickEvent(QMouseEvent *event) {
  const QString target = elementAt(event->position().toPoint());
  // Also sets pressed_, so the release that follows goes to the same element.
  pressed_ = target;
  doubleClicking_ = true;
  if (!target.isEmpty()) emit doubleClicked(target);
}

}  // namespace tn
