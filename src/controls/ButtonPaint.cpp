/*
 * Provides the pixel-level drawing behind the buttons. OleColor values keep red in the low byte
 * and blue in the third; ShiftColor and LightenColor derive palette shades from them. ButtonRegion
 * supplies the window mask of each look. PixelCanvas writes 32-bit pixels straight into scan
 * lines, clipping each write to the image, and DrawMaskedPicture lays a picture on the mask colour
 * before copying, greying, blending or filling its pixels onto the surface.
 */
#include "controls/ButtonPaint.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "core/Numbers.h"

namespace tn {
namespace {

QRgb toRgb(OleColor c) {
  const RgbParts p = splitColor(c & 0x00FFFFFFu);
  return qRgb(p.r, p.g, p.b);
}

OleColor fromRgb(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

// Whether the centre of pixel (px, py) lies in the ellipse inscribed in (x, y, w, h) shrunk
// by `inset` pixels on every side.
bool inEllipse(int px, int py, double x, double y, double w, double h, double inset) {
  // For example, w 10, h 6 and pixel (0, 2) give dx -0.9 and dy -0.17; their squares sum to about
  // 0.84, so the pixel is inside.
  const double a = w / 2 - inset, b = h / 2 - inset;
  if (a <= 0 || b <= 0) return false;
  const double dx = (px + 0.5 - (x + w / 2)) / a, dy = (py + 0.5 - (y + h / 2)) / b;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

// Clamping is needed only in the direction of the shift, since each channel starts within 0–255.
// For example, amount -64 on 0x808080 gives 0x404040. A proportional +48 adds 48 to a blue of 192
// but only 24 to a blue of 96. Soft halving truncates toward zero, so -5 becomes -2.
OleColor ShiftColor(OleColor colour, int amount, bool proportional, bool soft) {
  if (soft) amount /= 2;
  int red = int(colour & 0xFF), green = int((colour >> 8) & 0xFF), blue = int((colour >> 16) & 0xFF);
  red += amount;
  green += amount;
  blue += proportional ? (blue * amount) / 192 : amount;
  auto bound = [amount](int &part) {
    if (amount > 0) part = std::min(part, 255);
    else if (amount < 0) part = std::max(part, 0);
  };
  bound(red);
  bound(green);
  bound(blue);
  return OleColor(red) + OleColor(green) * 256u + OleColor(blue) * 65536u;
}

// Maps each channel from 0–255 onto base–255. For example, with base 176, a channel of 128 becomes
// 176 + 79·128/255 = 215.
OleColor LightenColor(OleColor colour, int base) {
  auto part = [base](int c) { return std::min(255, base + ((255 - base) * c) / 255); };
  return rgb(part(int(colour & 0xFF)), part(int((colour >> 8) & 0xFF)), part(int((colour >> 16) & 0xFF)));
}

// Zero or negative sizes give an empty region. Type 13 is built row by row from the inscribed
// ellipse; the other listed types cut one, two or three pixels at the corners, and every other
// type stays a full rectangle.
QRegion ButtonRegion(int type, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  if (type == 13) {
    QRegion oval;
    for (int y = 0; y < h; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < w; ++x) {
        if (inEllipse(x, y, 0, 0, w, h, 0)) {
          if (first < 0) first = x;
          last = x;
        }
      }
      if (first >= 0) oval += QRect(first, y, last - first + 1, 1);
    }
    return oval;
  }
  QRegion region(0, 0, w, h);
  auto cut = [&region](int x, int y) { region -= QRegion(x, y, 1, 1); };
  switch (type) {
    case 1:
    case 14:
      cut(0, 0), cut(w - 1, 0), cut(0, h - 1), cut(w - 1, h - 1);
      break;
    case 5:
      cut(w - 1, 0), cut(0, h - 1);
      break;
    case 3:
    case 4:
      cut(0, 0), cut(1, 0), cut(0, 1);
      cut(w - 2, 0), cut(w - 1, 0), cut(w - 1, 1);
      cut(0, h - 1), cut(1, h - 1), cut(0, h - 2);
      cut(w - 2, h - 1), cut(w - 1, h - 1), cut(w - 1, h - 2);
      break;
    default:
      break;
  }
  return region;
}

void PixelCanvas::pixel(int x, int y, OleColor colour) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  // The casts assume an image with 32 bits per pixel, as the button surfaces are.
  reinterpret_cast<QRgb *>(image_.scanLine(y))[x] = toRgb(colour);
}

OleColor PixelCanvas::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return 0;
  return fromRgb(image_.pixel(x, y));
}

void PixelCanvas::rect(int x, int y, int width, int height, OleColor colour, bool frameOnly) {
  if (width <= 0 || height <= 0) return;
  if (!frameOnly) {
    // Intersecting with the image bounds clips the fill, so off-image parts are skipped.
    const QRect area = QRect(x, y, width, height) & image_.rect();
    const QRgb c = toRgb(colour);
    for (int row = area.top(); row <= area.bottom(); ++row) {
      QRgb *line = reinterpret_cast<QRgb *>(image_.scanLine(row));
      std::fill(line + area.left(), line + area.right() + 1, c);
    }
    return;
  }
  const int r = x + width - 1, b = y + height - 1;
  for (int i = x; i <= r; ++i) pixel(i, y, colour), pixel(i, b, colour);
  // The side columns skip the top and bottom rows, so no corner pixel is written twice.
  for (int j = y + 1; j < b; ++j) pixel(x, j, colour), pixel(r, j, colour);
}

void PixelCanvas::line(int x1, int y1, int x2, int y2, OleColor colour) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int n = std::max(std::abs(dx), std::abs(dy));
  // Each step moves one pixel along the longer axis; the other coordinate is the nearest,
  // halves away from the start.
  auto offset = [n](int i, int d) {
    const int along = (2 * i * std::abs(d) + n) / (2 * n);
    return d < 0 ? -along : along;
  };
  // The end point is never drawn, and a zero-length line draws nothing. For example, (0,0)–(4,2)
  // plots (0,0), (1,1), (2,1) and (3,2).
  for (int i = 0; i < n; ++i) pixel(x1 + offset(i, dx), y1 + offset(i, dy), colour);
}

void PixelCanvas::ellipse(int x, int y, int width, int height, OleColor edge, OleColor fill) {
  for (int py = y; py < y + height; ++py)
    for (int px = x; px < x + width; ++px) {
      if (!inEllipse(px, py, x, y, width, height, 0)) continue;
      // Pixels within two of the edge, outside the ellipse shrunk by 2, take the edge colour.
      pixel(px, py, inEllipse(px, py, x, y, width, height, 2) ? fill : edge);
    }
}

void PixelCanvas::bevel(OleColor c1, OleColor c2, OleColor c3, OleColor c4, bool inset, bool outerOnly) {
  const int o = inset ? 1 : 0;
  const int r = image_.width() - 1 - o, b = image_.height() - 1 - o;
  line(o, b, o, o, c1);
  line(o, o, r, o, c1);
  line(r, o, r, b, c2);
  // Ending at o - 1 makes the line, which omits its end point, reach column o.
  line(r, b, o - 1, b, c2);
  if (outerOnly) return;
  line(o + 1, b - 1, o + 1, o + 1, c3);
  line(o + 1, o + 1, r - 1, o + 1, c3);
  line(r - 1, o + 1, r - 1, b - 1, c4);
  line(r - 1, b - 1, o, b - 1, c4);
}

void PixelCanvas::focusRect(const QRect &bounds) {
  const int l = bounds.left(), t = bounds.top(), r = bounds.left() + bounds.width() - 1,
            b = bounds.top() + bounds.height() - 1;
  if (r < l || b < t) return;
  auto invert = [this](int x, int y) {
    // Only pixels whose x + y is even are inverted, giving a dotted outline; drawing the same
    // rectangle twice restores the pixels.
    if ((x + y) % 2 != 0 || x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    QRgb &p = reinterpret_cast<QRgb *>(image_.scanLine(y))[x];
    p = qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p));
  };
  for (int x = l; x <= r; ++x) {
    invert(x, t);
    if (b != t) invert(x, b);
  }
  for (int y = t + 1; y < b; ++y) {
    invert(l, y);
    if (r != l) invert(r, y);
  }
}

void PixelCanvas::copy(const QImage &source) {
  if (source.isNull()) return;
  QPainter p(&image_);
  // Source mode replaces pixels outright instead of blending them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, source);
}

void DrawMaskedPicture(QImage &surface, int x, int y, int width, int height, const QImage &picture,
                       const PictureMode &mode) {
  if (picture.isNull() || width == 0 || height == 0) return;
  if (width < 0) width = picture.width();
  if (height < 0) height = picture.height();
  // The picture on a width x height ground of the mask colour: a bitmap's own pixels where it
  // has them, a picture with an alpha channel laid on the mask colour (its clear half stays it).
  const QRgb ground = toRgb(mode.mask);
  QImage laid(width, height, QImage::Format_RGB32);
  laid.fill(ground);
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  const bool alpha = picture.hasAlphaChannel();
  for (int j = 0; j < std::min(height, source.height()); ++j) {
    const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(j));
    QRgb *out = reinterpret_cast<QRgb *>(laid.scanLine(j));
    for (int i = 0; i < std::min(width, source.width()); ++i)
      if (!alpha || qAlpha(in[i]) >= 128) out[i] = qRgb(qRed(in[i]), qGreen(in[i]), qBlue(in[i]));
  }

  for (int j = 0; j < height; ++j) {
    const int sy = y + j;
    if (sy < 0 || sy >= surface.height()) continue;
    const QRgb *in = reinterpret_cast<const QRgb *>(laid.constScanLine(j));
    QRgb *out = reinterpret_cast<QRgb *>(surface.scanLine(sy));
    for (int i = 0; i < width; ++i) {
      const int sx = x + i;
      if (sx < 0 || sx >= surface.width()) continue;
      const QRgb p = in[i];
      // Any pixel equal to the mask colour is transparent, including a bitmap's own mask-coloured
      // pixels.
      if (mode.useMask && (p & 0x00FFFFFFu) == (ground & 0x00FFFFFFu)) continue;
      const int r = qRed(p), g = qGreen(p), b = qBlue(p);
      // A solid colour wins over grey, and grey over blend.
      if (mode.solid) {
        if (!mode.darkOnly || r + g + b <= 384) out[sx] = toRgb(*mode.solid);
      } else if (mode.grey) {
        // For example, r 200, g 100, b 50 gives 60 + 59 + 5.5 = 124.5, which rounds half-even to
        // 124.
        const int v = int(RoundHalfEven(double(RoundHalfEven(0.3 * r)) + 0.59 * g + 0.11 * b));
        out[sx] = qRgb(v, v, v);
      } else if (mode.blend) {
        const QRgb s = out[sx];
        out[sx] = qRgb((2 * r + qRed(s)) / 3, (2 * g + qGreen(s)) / 3, (2 * b + qBlue(s)) / 3);
      } else {
        out[sx] = qRgb(r, g, b);
      }
    }
  }
}

}  // namespace tn
