/*
 * Holds a 24-bit blue-green-red picture in a QImage and fills it from other pictures. Create drops
 * any old section before CreateDIB allocates a black one, and LoadPictureBlt then copies a
 * converted source rectangle into its top-left corner.
 */
#include "imaging/DIBSection.h"

#include <algorithm>
#include <cstring>

namespace tn {

bool cDIBSection::Create(int lWidth, int lHeight) {
  ClearUp();
  return CreateDIB(lWidth, lHeight);
}

bool cDIBSection::CreateDIB(int lWidth, int lHeight) {
  // The size is stored before the checks, so Width and Height report it even when creation fails.
  width_ = lWidth;
  height_ = lHeight;
  if (lWidth <= 0 || lHeight <= 0) return false;
  QImage dib(lWidth, lHeight, QImage::Format_BGR888);
  if (dib.isNull()) return false;
  dib.fill(0);
  dib_ = std::move(dib);
  return true;
}

void cDIBSection::CreateFromPicture(const QImage &picThis) {
  if (!Create(picThis.width(), picThis.height())) return;
  LoadPictureBlt(picThis);
}

void cDIBSection::LoadPictureBlt(const QImage &source, int lSrcLeft, int lSrcTop, int lSrcWidth,
                                 int lSrcHeight) {
  if (dib_.isNull()) return;
  // A negative width means the section's own, and larger requests are cut to it: with a section
  // 100 wide, both -1 and 150 give 100.
  const int w = std::min(lSrcWidth < 0 ? width_ : lSrcWidth, width_);
  const int h = std::min(lSrcHeight < 0 ? height_ : lSrcHeight, height_);
  if (w <= 0 || h <= 0) return;
  // Outside the source the copy reads black.
  const QImage part =
      source.copy(lSrcLeft, lSrcTop, w, h).convertToFormat(QImage::Format_BGR888);
  if (part.isNull()) return;
  for (int y = 0; y < h; ++y)
    std::memcpy(dib_.scanLine(y), part.constScanLine(y), static_cast<std::size_t>(w) * 3);
}

void cDIBSection::ClearUp() { dib_ = QImage(); }

int cDIBSection::BytesPerScanLine() const {
  // Rounds three bytes per pixel up to a multiple of 4, in 64 bits so large widths cannot
  // overflow: a width of 5 gives 15 bytes, which becomes 16.
  return static_cast<int>((static_cast<long long>(width_) * 3 + 3) & ~3LL);
}

}  // namespace tn
