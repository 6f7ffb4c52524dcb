/*
 * Paints a flat box in the stored colour with a one-pixel black outline, repaints when the colour
 * changes, and emits clicked on a left-button release inside the box.
 */
#include "design/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace tn {

ColorSwatch::ColorSwatch(QWidget *parent, OleColor colour) : QWidget(parent), colour_(colour) {
  setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(OleColor colour) {
  colour_ = colour;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(colour_));
  p.setPen(QColor(0, 0, 0));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event) {
  // A release outside the box, after dragging away from it, emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace tn
