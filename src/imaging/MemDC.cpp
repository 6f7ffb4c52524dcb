/*
 * Implements the grow-only surface. Create tears down, then builds a black RGB32 image; setWidth
 * and setHeight call it only for a larger value. width_ and height_ can be positive while surface_
 * is null, when the other side is zero. PaintPicture and Picture both clip the asked rectangle to
 * the surface before copying.
 */
#include "imaging/MemDC.h"

#include <QRect>

namespace tn {

void pcMemDC::TearDown() {
  surface_ = QImage();
  width_ = 0;
  height_ = 0;
}

void pcMemDC::Create(int width, int height) {
  TearDown();
  // A negative side leaves the surface torn down at 0 x 0.
  if (width < 0 || height < 0) return;
  // A surface with no pixels is still a surface: its size is kept, as a later growth of the
  // other side starts from it.
  if (width > 0 && height > 0) {
    QImage surface(width, height, QImage::Format_RGB32);
    // width_ and height_ stay 0 from TearDown, so the next growth starts from an empty size.
    if (surface.isNull()) return;  // no memory: torn down
    surface.fill(Qt::black);
    surface_ = std::move(surface);
  }
  width_ = width;
  height_ = height;
}

void pcMemDC::setWidth(int value) {
  if (value > width_) Create(value, height_);
}

void pcMemDC::setHeight(int value) {
  if (value > height_) Create(width_, value);
}

void pcMemDC::CreateFromHBitmap(const QImage &hBmp) {
  if (hBmp.isNull()) return;
  setWidth(hBmp.width());
  setHeight(hBmp.height());
  if (surface_.isNull()) return;
  QPainter p(&surface_);
  // Source composition copies the bitmap's pixels as they are instead of blending them over the
  // black surface.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QPoint(0, 0), hBmp);
}

void pcMemDC::PaintPicture(QPainter &hDCTo, int lLeft, int lTop, int lWidth, int lHeight, int lSrcLeft,
                           int lSrcTop, QPainter::CompositionMode dwRop) const {
  if (surface_.isNull()) return;
  // The destination point moves by as much as clipping moved the top-left corner. For example,
  // lSrcLeft -10 with lLeft 0 draws surface column 0 at destination x 10.
  const QRect wanted(lSrcLeft, lSrcTop, lWidth < 0 ? width_ : lWidth, lHeight < 0 ? height_ : lHeight);
  const QRect from = wanted.intersected(surface_.rect());
  if (from.isEmpty()) return;
  // The painter's own mode is put back afterwards, so the caller's later drawing is unaffected.
  const QPainter::CompositionMode former = hDCTo.compositionMode();
  hDCTo.setCompositionMode(dwRop);
  hDCTo.drawImage(QPoint(lLeft + from.left() - lSrcLeft, lTop + from.top() - lSrcTop), surface_, from);
  hDCTo.setCompositionMode(former);
}

QImage pcMemDC::Picture(int lLeft, int lTop, int lWidth, int lHeight) const {
  const int w = lWidth < 0 ? width_ : lWidth, h = lHeight < 0 ? height_ : lHeight;
  if (w <= 0 || h <= 0) return {};
  QImage picture(w, h, QImage::Format_RGB32);
  if (picture.isNull()) return {};
  picture.fill(Qt::black);
  // With a null surface the intersection is empty and the picture stays all black.
  const QRect from = QRect(lLeft, lTop, w, h).intersected(surface_.rect());
  if (!from.isEmpty()) {
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(from.left() - lLeft, from.top() - lTop), surface_, from);
  }
  return picture;
}

}  // namespace tn
