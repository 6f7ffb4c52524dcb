#pragma once
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace tn {

// Draws one line of text turned by `escapement` degrees counter-clockwise (90 reads upwards,
// 270 downwards, 0 is plain), centred in `box` and clipped to it. The spine titles of the
// jackets are drawn this way.
void DrawRotatedText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                     const QColor &color, int escapement);

}  // namespace tn
