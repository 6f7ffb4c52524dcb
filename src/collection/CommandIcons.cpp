/*
 * Draws the main window's, the film list's and the sheets' icons in code with QPainter instead of
 * loading image files. Each drawing function paints one picture in a 32 x 32 box, and render hands
 * it with the pixel sizes wanted to DrawnIcon, which makes the QIcon. makeCommandIcons and
 * makeTitleIcons walk the icon numbers in order and add one icon per number, an empty QIcon where
 * no drawing is listed, so each drawing lands at its number's position. filmRowIcon and sheetIcon
 * render single drawings at the sizes their places need. The drawing functions share no state;
 * most set the pen and brush they need before each shape.
 */
#include "collection/CommandIcons.h"

#include "controls/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace tn {
namespace {

using Drawing = IconDrawing;  // draws in a 32 x 32 box

// The sizes are the pixel sizes the icon is rendered at; the drawing itself always works in the 32
// x 32 box.
QIcon render(const Drawing &draw, std::initializer_list<int> sizes) { return DrawnIcon(draw, sizes); }

// Round caps and joins keep line ends and corners soft at 16 pixels, where square ends show as
// stray pixels.
QPen pen(const QColor &c, double w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A strip of film with its sprocket holes.
void film(QPainter &p) {
  p.setPen(pen(QColor(0x22, 0x22, 0x2A), 1.5));
  p.setBrush(QColor(0x3A, 0x3D, 0x4A));
  p.drawRoundedRect(QRectF(3, 5, 26, 22), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF2, 0xF2, 0xF2));
  for (int i = 0; i < 5; ++i) {
    // Five holes 4.8 apart along each edge: x runs 5.5, 10.3, 15.1, 19.9, 24.7, so the last hole
    // ends at 27.3, inside the strip's right edge at 29.
    p.drawRect(QRectF(5.5 + i * 4.8, 7, 2.6, 2.6));
    p.drawRect(QRectF(5.5 + i * 4.8, 22.4, 2.6, 2.6));
  }
  QLinearGradient g(0, 11, 0, 21);
  g.setColorAt(0, QColor(0x8F, 0xC8, 0xF5));
  g.setColorAt(1, QColor(0x2F, 0x7F, 0xD0));
  p.setBrush(g);
  // Two frames side by side between the rows of holes, filled with the vertical gradient set up
  // above.
  p.drawRect(QRectF(5.5, 11.5, 9.5, 9));
  p.drawRect(QRectF(17, 11.5, 9.5, 9));
}

// Two lines of arrows: the list seen another way.
void viewChoice(QPainter &p) {
  p.setPen(pen(QColor(0x1F, 0x5F, 0xBF), 2.6));
  // Three bars at y 8, 16 and 24, with the arrow to their right.
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 8 + i * 8), QPointF(17, 8 + i * 8));
  p.setPen(pen(QColor(0xE0, 0x7A, 0x10), 2.6));
  p.drawLine(QPointF(24, 5), QPointF(24, 27));
  // The arrowhead's two strokes meet at the shaft's lower end (24, 27).
  p.drawPolyline(QPolygonF{QPointF(19.5, 22.5), QPointF(24, 27), QPointF(28.5, 22.5)});
}

// A globe with a download arrow.
void importWeb(QPainter &p) {
  p.setPen(pen(QColor(0x1A, 0x5C, 0x9E), 1.6));
  // The gradient's centre sits up and left of the globe's centre (13.5, 13.5), which gives the
  // sphere its highlight.
  QRadialGradient g(QPointF(11, 10), 16);
  g.setColorAt(0, QColor(0xB8, 0xE2, 0xFF));
  g.setColorAt(1, QColor(0x3A, 0x8F, 0xD8));
  p.setBrush(g);
  p.drawEllipse(QRectF(2.5, 2.5, 22, 22));
  p.setBrush(Qt::NoBrush);
  // A narrow ellipse as tall as the globe stands for a meridian; the line below is the equator, at
  // y 13.5, the globe's centre.
  p.drawEllipse(QRectF(8.5, 2.5, 10, 22));
  p.drawLine(QPointF(2.5, 13.5), QPointF(24.5, 13.5));
  p.setPen(pen(QColor(0x1E, 0x8A, 0x2E), 1.2));
  p.setBrush(QColor(0x3C, 0xC0, 0x4C));
  // Shaft from x 21 to 27, head widening to 17.5 and 30.5 at y 22, tip at (24, 29.5), so the arrow
  // overlaps the globe's lower right.
  QPolygonF arrow{QPointF(21, 15), QPointF(27, 15), QPointF(27, 22), QPointF(30.5, 22),
                  QPointF(24, 29.5), QPointF(17.5, 22), QPointF(21, 22)};
  p.drawPolygon(arrow);
}

// A round "i".
void about(QPainter &p) {
  p.setPen(pen(QColor(0x1A, 0x5C, 0x9E), 1.4));
  QRadialGradient g(QPointF(12, 10), 18);
  g.setColorAt(0, QColor(0x8C, 0xC4, 0xFF));
  g.setColorAt(1, QColor(0x22, 0x6C, 0xC8));
  p.setBrush(g);
  p.drawEllipse(QRectF(3, 3, 26, 26));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The dot above the stem, both white on the blue disc.
  p.drawEllipse(QRectF(14, 7.5, 4, 4));
  p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1.2, 1.2);
}

// A sheet and a pencil.
void typeIn(QPainter &p) {
  p.setPen(pen(QColor(0x70, 0x70, 0x78), 1.3));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 3.5, 18, 24));
  p.setPen(pen(QColor(0xA0, 0xA8, 0xB8), 1.4));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(8, 9 + i * 4.5), QPointF(19, 9 + i * 4.5));
  // The pencil is drawn in a turned frame; save and restore give the painter back its transform as
  // it came in.
  p.save();
  // Origin moved to (22, 18) and turned 45 degrees, so the pencil's body, drawn along its own y
  // axis, lies across the sheet's corner.
  p.translate(22, 18);
  p.rotate(45);
  p.setPen(pen(QColor(0x7A, 0x4A, 0x10), 1.1));
  p.setBrush(QColor(0xF5, 0xB8, 0x2E));
  // In the turned frame the body runs from y -12 to 4, the point from 4 to 9 and the eraser from
  // -15 to -12.
  p.drawRect(QRectF(-2.6, -12, 5.2, 16));
  p.setBrush(QColor(0xF6, 0xDC, 0xB0));
  p.drawPolygon(QPolygonF{QPointF(-2.6, 4), QPointF(2.6, 4), QPointF(0, 9)});
  p.setBrush(QColor(0xE0, 0x6C, 0x80));
  p.drawRect(QRectF(-2.6, -15, 5.2, 3));
  p.restore();
}

// An envelope.
void support(QPainter &p) {
  p.setPen(pen(QColor(0x8A, 0x6A, 0x20), 1.4));
  p.setBrush(QColor(0xFF, 0xF4, 0xD0));
  p.drawRect(QRectF(3.5, 8.5, 25, 17));
  // The flap's two edges meet at (16, 18), below the envelope's middle.
  p.drawPolyline(QPolygonF{QPointF(3.5, 8.5), QPointF(16, 18), QPointF(28.5, 8.5)});
  p.drawLine(QPointF(3.5, 25.5), QPointF(12.5, 16));
  p.drawLine(QPointF(28.5, 25.5), QPointF(19.5, 16));
}

// A light bulb.
void idea(QPainter &p) {
  QRadialGradient g(QPointF(14, 10), 13);
  g.setColorAt(0, QColor(0xFF, 0xFB, 0xC0));
  g.setColorAt(1, QColor(0xF5, 0xC8, 0x20));
  p.setPen(pen(QColor(0xA8, 0x80, 0x10), 1.3));
  p.setBrush(g);
  // The outline starts at the neck's left side (12, 22), swells around to (20, 22) and closes
  // across the neck, where the base drawn below begins.
  QPainterPath bulb;
  bulb.moveTo(12, 22);
  bulb.cubicTo(12, 18, 6, 16, 6, 11);
  bulb.cubicTo(6, 5, 11, 2.5, 16, 2.5);
  bulb.cubicTo(21, 2.5, 26, 5, 26, 11);
  bulb.cubicTo(26, 16, 20, 18, 20, 22);
  bulb.closeSubpath();
  p.drawPath(bulb);
  p.setPen(pen(QColor(0x60, 0x60, 0x68), 1.2));
  p.setBrush(QColor(0xB8, 0xB8, 0xC0));
  p.drawRoundedRect(QRectF(11.5, 22, 9, 6), 1.5, 1.5);
  // A line across the base's middle at y 25, as a thread.
  p.drawLine(QPointF(11.5, 25), QPointF(20.5, 25));
}

// Two arrows in a circle.
void update(QPainter &p) {
  p.setPen(pen(QColor(0x1E, 0x8A, 0x2E), 3.2));
  p.setBrush(Qt::NoBrush);
  // Qt takes arc angles in sixteenths of a degree: the first arc runs from 30 to 180 degrees, the
  // second from 210 to 360, leaving two 30-degree gaps near which the arrowheads are drawn.
  p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 150 * 16);
  p.drawArc(QRectF(5, 5, 22, 22), 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1E, 0x8A, 0x2E));
  // The two arrowheads, one at the upper right and one at the lower left, point round the circle
  // the same way.
  p.drawPolygon(QPolygonF{QPointF(22, 3), QPointF(30, 9.5), QPointF(21, 13)});
  p.drawPolygon(QPolygonF{QPointF(10, 29), QPointF(2, 22.5), QPointF(11, 19)});
}

// Two speech bubbles.
void forum(QPainter &p) {
  p.setPen(pen(QColor(0x1A, 0x5C, 0x9E), 1.3));
  p.setBrush(QColor(0x8C, 0xC4, 0xFF));
  QPainterPath a;
  a.addRoundedRect(QRectF(2.5, 3.5, 19, 13), 4, 4);
  a.moveTo(7, 16);
  a.lineTo(5, 21.5);
  a.lineTo(12, 16.3);
  // simplified() merges the rounded box and its tail into one outline, so no edge is stroked where
  // they overlap.
  p.drawPath(a.simplified());
  p.setPen(pen(QColor(0x8A, 0x6A, 0x20), 1.3));
  p.setBrush(QColor(0xFF, 0xE0, 0x8A));
  QPainterPath b;
  // The second bubble is drawn after the first, so it covers the first one's lower right corner.
  b.addRoundedRect(QRectF(11.5, 12.5, 18, 12), 4, 4);
  b.moveTo(25, 24);
  b.lineTo(27, 29);
  b.lineTo(20, 24.3);
  p.drawPath(b.simplified());
}

// The program: a disc in its box.
void program(QPainter &p) {
  p.setPen(pen(QColor(0x20, 0x20, 0x30), 1.2));
  p.setBrush(QColor(0x30, 0x34, 0x48));
  p.drawRoundedRect(QRectF(2.5, 4.5, 20, 24), 2, 2);
  // A conical gradient for the disc's sheen; its first and last stops share one colour, so the
  // sweep closes without a seam.
  QConicalGradient g(QPointF(20, 16), 30);
  g.setColorAt(0, QColor(0xE8, 0xE8, 0xF0));
  g.setColorAt(0.25, QColor(0xB8, 0xD8, 0xFF));
  g.setColorAt(0.5, QColor(0xF8, 0xD8, 0xF0));
  g.setColorAt(0.75, QColor(0xD0, 0xF0, 0xD8));
  g.setColorAt(1, QColor(0xE8, 0xE8, 0xF0));
  p.setPen(pen(QColor(0x70, 0x70, 0x80), 1.0));
  p.setBrush(g);
  p.drawEllipse(QRectF(9, 5, 22, 22));
  p.setBrush(QColor(0x30, 0x34, 0x48));
  // The centre hole, in the box's colour.
  p.drawEllipse(QRectF(17.5, 13.5, 5, 5));
}

// A box jacket with a star: a new cover.
void create(QPainter &p) {
  p.setPen(pen(QColor(0x20, 0x40, 0x80), 1.2));
  QLinearGradient g(0, 3, 0, 29);
  g.setColorAt(0, QColor(0x6C, 0xA8, 0xF0));
  g.setColorAt(1, QColor(0x1E, 0x50, 0xA8));
  p.setBrush(g);
  p.drawRect(QRectF(4.5, 3.5, 19, 25));
  p.setBrush(QColor(0x14, 0x30, 0x70));
  // A darker band down the left side reads as the jacket's spine.
  p.drawRect(QRectF(4.5, 3.5, 3, 25));
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten points alternating outer radius 7.5 and inner 3.2, 36 degrees apart, starting straight
    // up: at i = 0 the point is (23, 14.5), the star's top tip, since y grows downward.
    const double r = i % 2 ? 3.2 : 7.5;
    const double a = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(23 + r * std::cos(a), 22 + r * std::sin(a));
  }
  p.setPen(pen(QColor(0xA0, 0x70, 0x00), 1.0));
  p.setBrush(QColor(0xFF, 0xD0, 0x30));
  p.drawPolygon(star);
}

// An eye.
void view(QPainter &p) {
  p.setPen(pen(QColor(0x1A, 0x3C, 0x7E), 1.6));
  p.setBrush(Qt::white);
  QPainterPath eye;
  eye.moveTo(2.5, 16);
  // Two quadratic curves with control points above (y 2) and below (y 30) meet at the corners
  // (2.5, 16) and (29.5, 16), making the eye's almond shape.
  eye.quadTo(16, 2, 29.5, 16);
  eye.quadTo(16, 30, 2.5, 16);
  p.drawPath(eye);
  p.setBrush(QColor(0x2E, 0x7E, 0xD0));
  p.drawEllipse(QRectF(10, 10, 12, 12));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x10, 0x10, 0x20));
  p.drawEllipse(QRectF(13.5, 13.5, 5, 5));
}

// Films on a shelf.
void films(QPainter &p) {
  const QColor spines[] = {QColor(0xC8, 0x3A, 0x2E), QColor(0x2E, 0x7E, 0xD0), QColor(0x3C, 0xA0, 0x4C),
                           QColor(0xE0, 0x9A, 0x1A)};
  for (int i = 0; i < 4; ++i) {
    // Each spine's outline is a darker shade of its own fill.
    p.setPen(pen(spines[i].darker(160), 1.0));
    p.setBrush(spines[i]);
    // Odd spines start 2 lower and are 2 shorter: i = 0 spans y 5 to 26 and i = 1 spans 7 to 26,
    // so every spine rests at 26, just above the shelf line at 27.5.
    p.drawRect(QRectF(4 + i * 6, 5 + (i % 2) * 2, 5, 21 - (i % 2) * 2));
  }
  p.setPen(pen(QColor(0x6A, 0x4A, 0x2A), 2.5));
  p.drawLine(QPointF(2, 27.5), QPointF(30, 27.5));
}

// A framed picture.
void poster(QPainter &p) {
  p.setPen(pen(QColor(0x60, 0x48, 0x28), 1.4));
  p.setBrush(QColor(0xC8, 0x9A, 0x5A));
  p.drawRect(QRectF(5.5, 2.5, 21, 27));
  QLinearGradient sky(0, 5, 0, 27);
  sky.setColorAt(0, QColor(0x8C, 0xC8, 0xFF));
  sky.setColorAt(1, QColor(0xE8, 0xF4, 0xFF));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRect(QRectF(8.5, 5.5, 15, 21));
  p.setBrush(QColor(0x3C, 0x90, 0x3C));
  // Hills across the picture's bottom, their base at y 26.5 on the inner frame's lower edge.
  p.drawPolygon(QPolygonF{QPointF(8.5, 26.5), QPointF(14, 16), QPointF(18, 21), QPointF(20.5, 18),
                          QPointF(23.5, 22), QPointF(23.5, 26.5)});
  p.setBrush(QColor(0xFF, 0xD0, 0x30));
  p.drawEllipse(QRectF(17.5, 8, 4, 4));
}

// A head and shoulders.
void person(QPainter &p) {
  p.setPen(pen(QColor(0x2A, 0x4A, 0x7A), 1.4));
  p.setBrush(QColor(0x5A, 0x8F, 0xD8));
  p.drawRoundedRect(QRectF(6, 17, 20, 12), 6, 6);
  p.setBrush(QColor(0xF6, 0xD2, 0xA8));
  p.drawEllipse(QRectF(10.5, 4, 11, 11));
}

// A director's chair.
void director(QPainter &p) {
  p.setPen(pen(QColor(0x5A, 0x3A, 0x1A), 2.2));
  p.drawLine(QPointF(8, 14), QPointF(24, 29));
  p.drawLine(QPointF(24, 14), QPointF(8, 29));
  p.drawLine(QPointF(7, 4), QPointF(7, 16));
  p.drawLine(QPointF(25, 4), QPointF(25, 16));
  p.setPen(pen(QColor(0x8A, 0x1C, 0x1C), 1.2));
  p.setBrush(QColor(0xD8, 0x3A, 0x2A));
  p.drawRect(QRectF(7, 5, 18, 6));
  p.drawRect(QRectF(6, 14, 20, 3));
}

// A small flag.
void country(QPainter &p) {
  p.setPen(pen(QColor(0x44, 0x44, 0x44), 2));
  p.drawLine(QPointF(6, 3), QPointF(6, 30));
  p.setPen(Qt::NoPen);
  const QColor bands[] = {QColor(0x1F, 0x4F, 0xBF), QColor(0xF4, 0xF4, 0xF4), QColor(0xD8, 0x2A, 0x2A)};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(bands[i]);
    // Three bands 7.3 wide from x 7 end at 28.9, within the 22-wide outline drawn over them
    // afterwards.
    p.drawRect(QRectF(7 + i * 7.3, 4, 7.3, 14));
  }
  p.setPen(pen(QColor(0x66, 0x66, 0x66), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(7, 4, 22, 14));
}

// A DVD box seen from the front.
void dvdBox(QPainter &p) {
  p.setPen(pen(QColor(0x14, 0x1C, 0x30), 1.4));
  p.setBrush(QColor(0x20, 0x2A, 0x48));
  p.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
  QLinearGradient g(0, 5, 0, 27);
  g.setColorAt(0, QColor(0xFF, 0xC8, 0x50));
  g.setColorAt(1, QColor(0xD8, 0x50, 0x30));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(QRectF(9, 5, 15, 22));
}

// A disc.
void disc(QPainter &p) {
  p.setPen(pen(QColor(0x70, 0x78, 0x88), 1.2));
  QConicalGradient g(QPointF(16, 16), 30);
  g.setColorAt(0, QColor(0xE8, 0xEC, 0xF4));
  g.setColorAt(0.25, QColor(0xB8, 0xD8, 0xF8));
  g.setColorAt(0.5, QColor(0xF4, 0xE0, 0xF0));
  g.setColorAt(0.75, QColor(0xC8, 0xF0, 0xD8));
  g.setColorAt(1, QColor(0xE8, 0xEC, 0xF4));
  p.setBrush(g);
  p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(12.5, 12.5, 7, 7));
}

// A pencil.
void pencil(QPainter &p) {
  p.setPen(pen(QColor(0x6A, 0x4A, 0x10), 1.2));
  p.setBrush(QColor(0xF2, 0xB8, 0x2A));
  // The body lies on the diagonal from upper right to lower left; the tip triangle below shares
  // its edge (5, 20) to (12, 27).
  p.drawPolygon(QPolygonF{QPointF(22, 3), QPointF(29, 10), QPointF(12, 27), QPointF(5, 20)});
  p.setBrush(QColor(0xF6, 0xDC, 0xB0));
  p.drawPolygon(QPolygonF{QPointF(5, 20), QPointF(12, 27), QPointF(3, 29)});
}

// A red cross.
void cross(QPainter &p) {
  // A 5-wide round-capped pen draws both strokes.
  p.setPen(pen(QColor(0xC8, 0x20, 0x20), 5));
  p.drawLine(QPointF(7, 7), QPointF(25, 25));
  p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

// A door with an arrow going out.
void leave(QPainter &p) {
  p.setPen(pen(QColor(0x3A, 0x3A, 0x3A), 1.6));
  p.setBrush(QColor(0xC8, 0xA0, 0x70));
  p.drawRect(QRectF(4, 3, 14, 26));
  p.setPen(pen(QColor(0x1E, 0x8A, 0x2E), 3));
  p.drawLine(QPointF(13, 16), QPointF(28, 16));
  // The arrowhead closes the shaft at (28, 16), past the door's right edge at 18.
  p.drawPolyline(QPolygonF{QPointF(23, 11), QPointF(28, 16), QPointF(23, 21)});
}

}  // namespace

// Command icons are 16 x 16; numbers 1 to 33 are walked in order and one icon added for each,
// empty where no drawing is listed, so for example number 26 adds an empty icon between the import
// and about drawings.
ImageList makeCommandIcons() {
  ImageList list(QSize(16, 16));
  const std::pair<int, Drawing> drawn[] = {{23, film},  {24, viewChoice}, {25, importWeb},
                                           {27, about}, {28, typeIn},     {29, support},
                                           {30, idea},  {31, update},     {32, forum}};
  for (int n = 1; n <= 33; ++n) {
    QIcon icon;
    for (const auto &[number, draw] : drawn)
      if (number == n) icon = render(draw, {16, 32});
    list.add(icon);
  }
  return list;
}

ImageList makeTitleIcons() {
  ImageList list(QSize(24, 24));
  // Title icons are 24 x 24; numbers 1 and 7 have no drawing and get empty icons, keeping 2 to 6
  // at their numbers.
  const std::pair<int, Drawing> drawn[] = {{2, program}, {3, create}, {4, view}, {5, films}, {6, poster}};
  for (int n = 1; n <= 7; ++n) {
    QIcon icon;
    for (const auto &[number, draw] : drawn)
      if (number == n) icon = render(draw, {24, 48});
    list.add(icon);
  }
  return list;
}

// Rendered at 16, 32 and 48 pixels, one icon serving both the report rows and the larger icon
// view.
QIcon filmRowIcon() { return render(film, {16, 32, 48}); }

QIcon sheetIcon(SheetIcon which) {
  switch (which) {
    case SheetIcon::Director: return render(director, {16, 32});
    case SheetIcon::Actor: return render(person, {16, 32});
    case SheetIcon::Country: return render(country, {16, 32});
    // The cover pictures are rendered larger, at 32 and 64, than the people and action icons.
    case SheetIcon::DvdCover: return render(dvdBox, {32, 64});
    case SheetIcon::CdCover: return render(disc, {32, 64});
    case SheetIcon::Edit: return render(pencil, {24, 48});
    case SheetIcon::Delete: return render(cross, {24, 48});
    case SheetIcon::Close: return render(leave, {24, 48});
  }
  // Reached only by a value outside the listed cases, such as an integer cast to SheetIcon; gives
  // an empty icon.
  return {};
}

}  // namespace tn
