#pragma once
// The colour helpers of the gradient control: system colours resolved, colours split into
// their parts, and the one solid colour of every pixel column of a horizontal gradient.

#include <QColor>
#include <QRectF>

#include <vector>

#include "core/Colors.h"

class QPainter;

namespace tn {

// The colour a value stands for: a system colour (high bit set) through the program's
// fixed table, any other value unchanged.
OleColor ResolveSysColor(OleColor colour);
// Resolves `colour` in place and gives its red, green and blue parts (0..255).
void SplitColor(OleColor &colour, int &red, int &green, int &blue);

// The colours of the columns 0..n of a gradient over `width` columns, n being the width
// made whole: column 0 is `from`, column n is `to` (it lies just beyond the right edge).
// Empty when the width is not positive: there is nothing to spread the colours over.
std::vector<QColor> GradientColumns(OleColor from, OleColor to, double width);

// Fills `area` column by column, each `columnWidth` units wide (one pixel on the screen,
// its twips on a cover), the columns spread over the area's width in columns.
void PaintGradientColumns(QPainter &painter, const QRectF &area, OleColor from, OleColor to,
                          double columnWidth = 1);

}  // namespace tn
