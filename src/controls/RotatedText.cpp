#include "controls/RotatedText.h"

#include <QPainter>

#include <cmath>

namespace tn {

void DrawRotatedText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                     const QColor &color, int escapement) {
  if (text.isEmpty() || box.isEmpty()) return;
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.translate(box.center());
  const int angle = ((escapement % 360) + 360) % 360;
  // Qt turns clockwise on a screen whose y axis points down.
  painter.rotate(-angle);
  // The line runs along the box's long side when the text stands upright or upside down.
  const bool across = angle == 90 || angle == 270;
  const double along = across ? box.height() : box.width();
  const double thick = across ? box.width() : box.height();
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRectF(-along / 2, -thick / 2, along, thick), Qt::AlignCenter | Qt::TextSingleLine, text);
  painter.restore();
}

}  // namespace tn
