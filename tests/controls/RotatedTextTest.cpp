// Pixel probes of the rotated text of the spine titles.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "controls/RotatedText.h"

namespace tn {
namespace {

struct Ink {
  QRect box;         // bounding box of the dark pixels
  int first = 0;     // dark pixels in the first half along the reading direction's start
  int second = 0;
};

// "M" then thin dots: the heavy start of the line shows which way it reads.
Ink drawAndMeasure(int escapement, const QSize &size, const QRect &box) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(16);
  font.setBold(true);
  DrawRotatedText(p, box, QStringLiteral("MMM . . . . ."), font, Qt::black, escapement);
  p.end();
  Ink ink;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        ink.box |= QRect(x, y, 1, 1);
        const bool firstHalf = escapement == 90    ? y >= box.center().y()
                               : escapement == 270 ? y < box.center().y()
                                                   : x < box.center().x();
        (firstHalf ? ink.first : ink.second)++;
      }
  return ink;
}

TEST(RotatedText, UpwardsDownwardsAndFlat) {
  const QRect tall(20, 10, 30, 200);
  for (int escapement : {90, 270}) {
    const Ink ink = drawAndMeasure(escapement, {80, 220}, tall);
    ASSERT_FALSE(ink.box.isEmpty()) << escapement;
    EXPECT_TRUE(tall.contains(ink.box)) << escapement;
    EXPECT_GT(ink.box.height(), 3 * ink.box.width()) << escapement;  // the line runs along the box
    EXPECT_GT(ink.first, 2 * ink.second) << escapement;              // and starts where it reads from
    EXPECT_NEAR(ink.box.center().x(), tall.center().x(), 3) << escapement;  // centred across
  }
  const QRect wide(10, 20, 200, 30);
  const Ink flat = drawAndMeasure(0, {220, 80}, wide);
  EXPECT_GT(flat.box.width(), 3 * flat.box.height());
  EXPECT_GT(flat.first, 2 * flat.second);
}

TEST(RotatedText, ClippedToItsBox) {
  const QRect small(30, 30, 20, 40);  // far shorter than the text
  const Ink ink = drawAndMeasure(90, {120, 120}, small);
  ASSERT_FALSE(ink.box.isEmpty());
  EXPECT_TRUE(small.contains(ink.box));
  EXPECT_EQ(drawAndMeasure(90, {60, 60}, QRect()).box, QRect());
}

}  // namespace
}  // namespace tn
