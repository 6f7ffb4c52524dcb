/*
 * Turns two colours into one solid colour per column of a horizontal gradient, and paints those
 * colours as vertical strips. Both ends are resolved through ResolveSysColor before they are
 * split, so system colours blend like plain RGB.
 */
#include "controls/Degrades.h"

#include <QPainter>

#include <algorithm>

#include "core/Numbers.h"

namespace tn {

OleColor ResolveSysColor(OleColor colour) { return resolveColor(colour); }

void SplitColor(OleColor &colour, int &red, int &green, int &blue) {
  colour = ResolveSysColor(colour);
  const RgbParts parts = splitColor(colour);
  red = parts.r;
  green = parts.g;
  blue = parts.b;
}

std::vector<QColor> GradientColumns(OleColor from, OleColor to, double width) {
  std::vector<QColor> columns;
  // Written as !(width > 0) so that a NaN width also gives an empty result.
  if (!(width > 0)) return columns;
  int r1, g1, b1, r2, g2, b2;
  SplitColor(from, r1, g1, b1);
  SplitColor(to, r2, g2, b2);
  // The differences are single precision, the rest double; each part is made whole.
  auto part = [width](int a, int b, std::int64_t i) {
    // A linear step: from 0 to 255 over width 4, column 1 gets 255 / 4 * 1 = 63.75 before rounding
    // and clamping.
    const double v = double(float(b - a)) / width * double(i) + a;
    return int(std::clamp<std::int64_t>(RoundHalfEven(v), 0, 255));
  };
  const std::int64_t n = RoundHalfEven(width);
  columns.reserve(std::size_t(n) + 1);
  for (std::int64_t i = 0; i <= n; ++i) columns.emplace_back(part(r1, r2, i), part(g1, g2, i), part(b1, b2, i));
  return columns;
}

void PaintGradientColumns(QPainter &painter, const QRectF &area, OleColor from, OleColor to, double columnWidth) {
  if (columnWidth <= 0) return;
  // Any column that reaches past the right edge is cut by the clip set below; save and restore
  // keep the caller's own clip.
  const std::vector<QColor> columns = GradientColumns(from, to, area.width() / columnWidth);
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  for (std::size_t i = 0; i < columns.size(); ++i)
    painter.fillRect(QRectF(area.left() + double(i) * columnWidth, area.top(), columnWidth, area.height()), columns[i]);
  painter.restore();
}

}  // namespace tn
