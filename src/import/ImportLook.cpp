/*
 * Paints the import windows' shared artwork in code: the white band, the search banner with its
 * film strip, the film icon, the partner service's round logo and the preview button's picture.
 * The pixmap and image functions each paint a new picture with QPainter on every call and return
 * it by value, and none of them keeps state between calls.
 */
#include "import/ImportLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include "controls/DrawnIcon.h"
#include "core/StartupArtwork.h"

namespace tn {

void MakeBand(QWidget *band) { MakeWhite(band); }

QPixmap SearchBanner(QSize size) {
  // The pixmap is not filled first because the gradient fillRect below covers its whole rect, so
  // every pixel is set before the strip is drawn on top.
  QPixmap banner(size);
  QPainter p(&banner);
  QLinearGradient bg(0, 0, size.width(), 0);
  bg.setColorAt(0, QColor(0x2b, 0x1d, 0x3f));
  bg.setColorAt(1, QColor(0x4a, 0x36, 0x6b));
  p.fillRect(banner.rect(), bg);
  // A film strip standing on the left, the program's name along it.
  const QRect strip(18, 0, 92, size.height());
  p.fillRect(strip, QColor(0x14, 0x10, 0x1c));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe8, 0xd9, 0xb5));
  // Holes of 9 x 8 pixels come every 16 pixels down both edges, and the loop stops before a hole
  // would reach the bottom: a 100-pixel banner gets holes at y = 6, 22, 38, 54, 70 and 86.
  for (int y = 6; y + 8 < size.height(); y += 16) {
    p.drawRoundedRect(QRect(strip.left() + 5, y, 9, 8), 2, 2);
    // strip.right() is the last column inside the strip, 109, so this hole covers 96 to 104 and
    // leaves the same five-pixel margin as the left hole at 23.
    p.drawRoundedRect(QRect(strip.right() - 13, y, 9, 8), 2, 2);
  }
  p.setPen(QColor(0xf2, 0xe6, 0xc9));
  p.setFont(QFont(QStringLiteral("Liberation Serif"), 11, QFont::Bold));
  // The 16-pixel inset leaves the text 60 pixels between the two columns of holes, where it is
  // centred and wrapped, besides the explicit line break.
  p.drawText(strip.adjusted(16, 4, -16, -4), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Fiches\nen ligne"));
  return banner;
}

QIcon FilmItemIcon() {
  return DrawnIcon(
      [](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x24, 0x48), 2));
        p.setBrush(QColor(0x4a, 0x36, 0x6b));
        p.drawRoundedRect(QRectF(5, 3, 22, 26), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0xd9, 0xb5));
        // y runs 6, 12, 18, 24, which gives four holes a side, the last ending at 27 inside the
        // body's bottom edge at 29.
        for (int y = 6; y < 27; y += 6) {
          p.drawRect(QRectF(7.5, y, 3, 3));
          p.drawRect(QRectF(21.5, y, 3, 3));
        }
        p.setBrush(QColor(0xa8, 0xc8, 0xf0));
        p.drawRect(QRectF(12, 7, 8, 18));
      },
      {16, 32});
}

QPixmap PartnerServiceLogo(int size) {
  QPixmap logo(size, size);
  // Filled transparent so the corners outside the disc stay clear, and the disc is inset one pixel
  // so its 1-pixel antialiased outline is not clipped.
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF disc(1, 1, size - 2, size - 2);
  QLinearGradient bg(disc.topLeft(), disc.bottomRight());
  bg.setColorAt(0, QColor(0xe0, 0x5a, 0x1e));
  bg.setColorAt(1, QColor(0x9c, 0x2c, 0x0c));
  p.setPen(QPen(QColor(0x6a, 0x1e, 0x08), 1));
  p.setBrush(bg);
  p.drawEllipse(disc);
  // For size 32, c = 16 and r = 7.04, so the triangle's corners lie near (11.1, 9.0), (11.1, 23.0)
  // and (23.4, 16).
  const double c = size / 2.0, r = size * 0.22;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({QPointF(c - r * 0.7, c - r), QPointF(c - r * 0.7, c + r), QPointF(c + r * 1.05, c)}));
  return logo;
}

QImage PreviewButtonPicture() {
  QImage pic(35, 24, QImage::Format_ARGB32_Premultiplied);
  pic.fill(Qt::transparent);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  // The record card.
  p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
  p.setBrush(Qt::white);
  // The half-pixel coordinates put 1-pixel lines on pixel centres, so they stay sharp under
  // antialiasing.
  p.drawRect(QRectF(4.5, 2.5, 18, 19));
  p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
  // Four text lines, at y = 7, 10, 13 and 16.
  for (int y = 7; y <= 17; y += 3) p.drawLine(QPointF(7.5, y + 0.5), QPointF(19.5, y + 0.5));
  // The glass.
  p.setPen(QPen(QColor(0x2b, 0x1d, 0x3f), 2));
  // The fill's alpha of 160 lets the card's lines show through the glass.
  p.setBrush(QColor(0xa8, 0xc8, 0xf0, 160));
  p.drawEllipse(QRectF(16, 5, 11, 11));
  p.setPen(QPen(QColor(0x2b, 0x1d, 0x3f), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25.5, 14.5), QPointF(31, 20));
  return pic;
}

}  // namespace tn
