#pragma once
// The pixel-level drawing of the self-drawn push button: its colour arithmetic, its window
// shape, exact primitives on an RGB32 image (right and bottom edges and line ends are not
// drawn) and the picture compositor.

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <optional>

#include "core/Colors.h"

namespace tn {

// Moves each part of `colour` by `amount`, capped to 0..255 on the side it moves to. In the
// proportional mode blue moves by blue * amount / 192 only (red and green by `amount`).
// `soft` halves the amount first, towards zero.
OleColor ShiftColor(OleColor colour, int amount, bool proportional = false, bool soft = false);

// Maps each part c of `colour` into base..255: base + (255 - base) * c / 255.
OleColor LightenColor(OleColor colour, int base);

// The window shape of a width x height button of the given type: the whole rectangle less a
// few corner pixels, or the inscribed ellipse for the oval.
QRegion ButtonRegion(int type, int width, int height);

// Drawing on an RGB32 image with the pixel rules of the button faces; outside pixels are skipped.
class PixelCanvas {
 public:
  explicit PixelCanvas(QImage &image) : image_(image) {}

  void pixel(int x, int y, OleColor colour);
  OleColor pixelAt(int x, int y) const;
  // The rectangle from (x, y), width x height, filled or only its one-pixel border.
  void rect(int x, int y, int width, int height, OleColor colour, bool frameOnly = false);
  // A one-pixel line from (x1, y1) towards (x2, y2), the end point not drawn.
  void line(int x1, int y1, int x2, int y2, OleColor colour);
  // The ellipse inscribed in the rectangle, a 2-pixel edge around the fill.
  void ellipse(int x, int y, int width, int height, OleColor edge, OleColor fill);
  // Two rings round the image (one pixel in when `inset`): c1 top and left, c2 bottom and
  // right of the outer ring, c3 and c4 the same for the inner ring unless `outerOnly`.
  void bevel(OleColor c1, OleColor c2, OleColor c3, OleColor c4, bool inset, bool outerOnly);
  // The dotted focus rectangle, drawn by inverting every other pixel of its border
  // (left, top, right and bottom, right and bottom excluded).
  void focusRect(const QRect &bounds);
  // Copies `source` onto the image at (0, 0).
  void copy(const QImage &source);

 private:
  QImage &image_;
};

// How DrawMaskedPicture composes one picture.
struct PictureMode {
  OleColor mask = 0xC0C0C0;         // picture pixels of this colour are transparent...
  bool useMask = true;              // ...when this is set
  std::optional<OleColor> solid;    // a silhouette in this colour instead of the picture
  bool darkOnly = false;            // silhouette of the dark pixels only (r + g + b <= 384)
  bool grey = false;                // the picture in greys
  bool blend = false;               // two thirds picture, one third surface
};

// Composes the top-left width x height pixels of `picture` onto `surface` at (x, y). A
// picture with an alpha channel is first laid on the mask colour, its clear pixels becoming
// that colour. A negative width or height stands for the picture's own.
void DrawMaskedPicture(QImage &surface, int x, int y, int width, int height, const QImage &picture,
                       const PictureMode &mode);

}  // namespace tn
