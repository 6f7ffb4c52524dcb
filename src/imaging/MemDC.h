#pragma once
#include <QImage>
#include <QPainter>

namespace tn {

// An off-screen drawing surface like the screen's (no transparency) whose picture only ever
// grows: it takes a bitmap into its top-left corner, paints itself onto another surface and
// hands back a rectangle of itself as an independent picture.
class pcMemDC {
 public:
  // Copies the bitmap into the top-left corner. The surface grows to hold it and otherwise keeps
  // its size and the rest of its content; the bitmap stays the caller's.
  void CreateFromHBitmap(const QImage &hBmp);
  void CreateFromPicture(const QImage &sPic) { CreateFromHBitmap(sPic); }

  // Copies lWidth x lHeight of the surface from (lSrcLeft, lSrcTop) to (lLeft, lTop) of the
  // painter's device, with dwRop as the raster operation; a negative size stands for the
  // surface's own. Parts outside the surface are not painted.
  void PaintPicture(QPainter &hDCTo, int lLeft, int lTop, int lWidth = -1, int lHeight = -1,
                    int lSrcLeft = 0, int lSrcTop = 0,
                    QPainter::CompositionMode dwRop = QPainter::CompositionMode_Source) const;

  // A new picture holding a copy of the rectangle (a negative size stands for the surface's
  // own); what lies outside the surface is black. Null when the rectangle is empty. The
  // picture stays valid after the surface is gone.
  QImage Picture(int lLeft = 0, int lTop = 0, int lWidth = -1, int lHeight = -1) const;

  // The surface to paint on with a QPainter; null while it has no picture.
  QImage *hdc() { return surface_.isNull() ? nullptr : &surface_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Grow only: a larger value makes a new, black surface (the former content is discarded); a
  // value that is not larger changes nothing.
  void setWidth(int value);
  void setHeight(int value);

 private:
  void Create(int width, int height);
  void TearDown();

  QImage surface_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tn
