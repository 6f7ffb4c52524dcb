#pragma once
// Paints a cover model and finds the element under a point. Everything is in twips: the
// caller's painter maps one unit to one twip (1/15 on the screen, its own scale on a
// printer), so one painting serves the screen, the capture, printing and export.

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "design/CoverModel.h"

class QPainter;

namespace tn {

// The font of an element, sized in twips (a point is 20 twips).
QFont CoverQFont(const CoverFont &font);
// What a label shows of its caption: "&&" is one "&", a single "&" marks an access key.
QString LabelDisplayText(const QString &caption);
// The box of a label that sizes itself to its one-line text, in twips (whole pixels).
QSizeF LabelTextSize(const QString &caption, const CoverFont &font);

// The elliptic region of an element, in twips from its own top-left corner: its size in
// whole screen pixels (halves to even), one per cent of each side (rounded down) left off
// all round, the ellipse inside that. It follows the element's size.
QPainterPath EllipticRegion(const CoverElement &element);

// Paints the children of `parent` (empty: the window's), bottom first, each with its own
// children clipped to its inside. Hidden elements and what they hold are not painted.
void PaintCover(QPainter &painter, const CoverModel &model, const QString &parent = {});

// The element that takes the mouse at a point of the window (twips): the topmost shown
// element under it, searched in stacking order, children before their holder. Rectangles
// never take the mouse; an elliptic element and what it holds only inside its ellipse. Empty when the point lies on no such element.
QString HitTest(const CoverModel &model, const QPointF &windowTwips);

}  // namespace tn
