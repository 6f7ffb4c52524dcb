#pragma once
#include <QImage>

namespace tn {

// A 24-bit picture whose pixel bytes are reachable directly: three bytes per pixel, blue,
// green, red, each row padded to a multiple of 4 bytes. Rows lie top-down, as Qt keeps them.
class cDIBSection {
 public:
  // Makes an all-black section of that size; false (and no section) when it cannot.
  bool Create(int lWidth, int lHeight);
  // A section the size of the picture, holding a copy of it. A null picture leaves none.
  void CreateFromPicture(const QImage &picThis);
  // Copies a rectangle of `source` to the section's corner; a negative width or height
  // stands for the section's own.
  void LoadPictureBlt(const QImage &source, int lSrcLeft = 0, int lSrcTop = 0,
                      int lSrcWidth = -1, int lSrcHeight = -1);
  // Drops the section; Width and Height keep the size last asked for.
  void ClearUp();

  int BytesPerScanLine() const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The section itself (null while there is none).
  const QImage &hDib() const { return dib_; }
  // The first pixel byte, or null while there is no section.
  const uchar *DIBSectionBitsPtr() const { return dib_.isNull() ? nullptr : dib_.constBits(); }

 private:
  bool CreateDIB(int lWidth, int lHeight);

  QImage dib_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tn
