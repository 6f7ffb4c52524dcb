#pragma once
#include <QIcon>
#include <QPainter>

#include <functional>
#include <initializer_list>

namespace tn {

// An icon drawn by the program (no image files to ship): `draw` paints in a 32 x 32 box,
// scaled to each size asked.
using IconDrawing = std::function<void(QPainter &)>;
QIcon DrawnIcon(const IconDrawing &draw, std::initializer_list<int> sizes);

}  // namespace tn
