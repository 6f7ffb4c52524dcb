/*
 * Gives a print row its page size and centred origin, finds format elements by name, and builds
 * the hidden selection overlay: four handle pictures and a frame rectangle, all invisible until a
 * selection shows them.
 */
#include "design/CoverFormat.h"

#include "core/Numbers.h"

namespace tn {

QSizeF CoverPrintRow::page() const {
  // Portrait swaps the page's width and height.
  return portrait ? QSizeF(kPageHeight, kPageWidth) : QSizeF(kPageWidth, kPageHeight);
}

QPointF CoverPrintRow::centredOrigin(const QSizeF &printed) const {
  const QPointF centred((page().width() - printed.width()) / 2, (page().height() - printed.height()) / 2);
  if (rounding == PrintRounding::None) return centred;
  // Ties round to even: a centred x of 2.5 gives 2, and one of 3.5 gives 4.
  return {double(RoundHalfEven(centred.x())), double(RoundHalfEven(centred.y()))};
}

QPoint CoverPrintRow::centredOrigin() const {
  return {int(RoundHalfEven((kPageWidth - width) / 2)), int(RoundHalfEven((kPageHeight - height) / 2))};
}

const CoverElement *CoverFormat::element(const QString &name) const {
  for (const CoverElement &e : elements)
    if (e.name == name) return &e;
  return nullptr;
}

CoverElement *CoverFormat::element(const QString &name) {
  // The mutable lookup reuses the const search and removes const from its result.
  return const_cast<CoverElement *>(std::as_const(*this).element(name));
}

QImage SelectionHandlePicture() {
  QImage image(7, 7, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 0));
  // The result is a 1-pixel black border around a 5×5 grey square.
  for (int y = 1; y < 6; ++y)
    for (int x = 1; x < 6; ++x) image.setPixelColor(x, y, QColor(178, 180, 191));
  return image;
}

std::vector<CoverElement> SelectionElements(const QString &parent, double frameLeft, double frameTop) {
  std::vector<CoverElement> list;
  // All four handles share one picture.
  const auto picture = std::make_shared<QImage>(SelectionHandlePicture());
  const std::pair<const char *, MousePointer> handles[] = {
      {"ShapeRedimBasDroit", MousePointer::SizeNWSE},
      {"ShapeRedimBasGauche", MousePointer::SizeNESW},
      {"ShapeRedimHautDroit", MousePointer::SizeNESW},
      {"ShapeRedimHautGauche", MousePointer::SizeNWSE},
  };
  for (const auto &[name, pointer] : handles) {
    CoverElement h;
    h.name = QLatin1String(name);
    h.kind = ElementKind::PictureBox;
    h.parent = parent;
    // Each handle is 105 twips square.
    h.width = h.height = 105;
    h.picture = picture;
    h.visible = false;
    h.mousePointer = pointer;
    list.push_back(h);
  }
  CoverElement frame;
  frame.name = QStringLiteral("ShapeRedim");
  frame.kind = ElementKind::Rectangle;
  frame.parent = parent;
  frame.left = frameLeft;
  frame.top = frameTop;
  // The frame's default size is 1665×870 twips; only its top-left corner comes from the caller.
  frame.width = 1665;
  frame.height = 870;
  frame.borderStyle = 1;
  frame.borderColor = systemColor(WindowText);
  frame.visible = false;
  list.push_back(frame);
  return list;
}

}  // namespace tn
