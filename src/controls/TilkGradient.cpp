/*
 * Paints a frame whose contents area is first filled with the system Window colour and then given
 * the column gradient between the two stored colours. The optional sunken border is drawn over it
 * by QFrame. Each colour setter stores the value, announces it by name and repaints at once while
 * visible.
 */
#include "controls/TilkGradient.h"

#include <QPainter>

#include "controls/Degrades.h"

namespace tn {

TilkGradient::TilkGradient(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Degrade"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameStyle(QFrame::NoFrame);
}

void TilkGradient::setColor_From(OleColor colour) {
  from_ = colour;
  emit propertyChanged(QStringLiteral("Color_From"));
  repaintNow();
}

void TilkGradient::setColor_To(OleColor colour) {
  to_ = colour;
  emit propertyChanged(QStringLiteral("Color_To"));
  repaintNow();
}

bool TilkGradient::BorderStyle() const { return frameShape() != QFrame::NoFrame; }

void TilkGradient::setBorderStyle(bool border) {
  // The Windows sunken panel: two pixels, which narrow the drawing area.
  setFrameStyle(border ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
  update();
  emit propertyChanged(QStringLiteral("BorderStyle"));
}

void TilkGradient::repaintNow() {
  if (isVisible()) repaint();
  else update();
}

void TilkGradient::paintEvent(QPaintEvent *event) {
  {
    QPainter p(this);
    const QRect area = contentsRect();
    p.fillRect(area, toQColor(systemColor(Window)));
    PaintGradientColumns(p, area, from_, to_);
  }
  // This is called after the painter above has gone out of scope, so the border lands on top of
  // the gradient rather than under it.
  QFrame::paintEvent(event);  // the border
}

}  // namespace tn
