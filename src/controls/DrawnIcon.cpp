/*
 * Paints the drawing into a transparent square pixmap for each size, scaling its 32-unit box to
 * fit, and gathers the pixmaps into one icon.
 */
#include "controls/DrawnIcon.h"

#include <QPixmap>

namespace tn {

QIcon DrawnIcon(const IconDrawing &draw, std::initializer_list<int> sizes) {
  QIcon icon;
  for (int s : sizes) {
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s / 32.0, s / 32.0);
    draw(p);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace tn
