// The gradient control: its columns, its border and the colour helpers.
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include "controls/Degrades.h"
#include "controls/TilkGradient.h"

namespace tn {
namespace {

TEST(Degrades, SplitsAndResolvesColours) {
  OleColor c = 0x00336699;
  int r = -1, g = -1, b = -1;
  SplitColor(c, r, g, b);
  EXPECT_EQ(r, 0x99);
  EXPECT_EQ(g, 0x66);
  EXPECT_EQ(b, 0x33);
  OleColor caption = systemColor(ActiveCaption);
  SplitColor(caption, r, g, b);
  EXPECT_EQ(caption, resolveColor(systemColor(ActiveCaption)));
  EXPECT_FALSE(isSystemColor(caption));
  EXPECT_EQ(ResolveSysColor(0x00123456), 0x00123456u);
}

TEST(Degrades, ColumnsRunFromTheStartToTheEndColour) {
  // Black to red over 256 columns: 257 of them, halves made even.
  const std::vector<QColor> red = GradientColumns(0, 0x0000FF, 256);
  ASSERT_EQ(red.size(), 257u);
  struct Case {
    int column, red;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {128, 128}, {255, 254}, {256, 255}};
  for (const Case &c : cases) {
    EXPECT_EQ(red[c.column].red(), c.red) << c.column;
    EXPECT_EQ(red[c.column].green(), 0);
    EXPECT_EQ(red[c.column].blue(), 0);
  }
  // Falling parts, a width that is not whole, equal colours and no width at all.
  const std::vector<QColor> down = GradientColumns(rgb(200, 100, 0), rgb(0, 100, 200), 10.4);
  ASSERT_EQ(down.size(), 11u);
  EXPECT_EQ(down[0], QColor(200, 100, 0));
  EXPECT_EQ(down[5].red(), 104);  // 200 - 200/10.4*5 = 103.85
  for (const QColor &c : GradientColumns(rgb(9, 8, 7), rgb(9, 8, 7), 50)) EXPECT_EQ(c, QColor(9, 8, 7));
  EXPECT_TRUE(GradientColumns(0, 0xFF, 0).empty());
}

// The red of each pixel column of the control's picture, along its middle row.
std::vector<int> reds(TilkGradient &g) {
  const QImage image = g.grab().toImage();
  std::vector<int> values;
  for (int x = 0; x < image.width(); ++x) values.push_back(QColor(image.pixel(x, image.height() / 2)).red());
  return values;
}

TEST(TilkGradient, PaintsOneColourPerColumnInsideItsBorder) {
  TilkGradient g;
  QStringList changes;
  QObject::connect(&g, &TilkGradient::propertyChanged, [&](const QString &name) { changes << name; });
  g.setColor_From(0);
  g.setColor_To(0x0000FF);
  EXPECT_EQ(changes, (QStringList{"Color_From", "Color_To"}));
  EXPECT_EQ(g.Color_From(), 0u);
  EXPECT_EQ(g.Color_To(), 0xFFu);

  g.resize(256, 20);
  std::vector<int> plain = reds(g);
  ASSERT_EQ(plain.size(), 256u);
  const std::vector<QColor> expected = GradientColumns(0, 0xFF, 256);
  for (int x = 0; x < 256; ++x) EXPECT_EQ(plain[x], expected[x].red()) << x;

  // With a border the same 256 columns lie inside it, two pixels in.
  g.setBorderStyle(true);
  EXPECT_TRUE(g.BorderStyle());
  g.resize(260, 20);
  std::vector<int> bordered = reds(g);
  for (int x = 0; x < 256; ++x) EXPECT_EQ(bordered[x + 2], expected[x].red()) << x;
  const QImage image = g.grab().toImage();
  EXPECT_NE(QColor(image.pixel(0, 10)), QColor(0, 0, 0));  // the border, not the gradient
  EXPECT_EQ(changes.size(), 3);
}

TEST(TilkGradient, StartsOnTheTitleBarColoursAndDrawsEqualColoursEvenly) {
  TilkGradient g;
  EXPECT_EQ(g.Color_From(), systemColor(ActiveCaption));
  EXPECT_EQ(g.Color_To(), systemColor(GradientActiveCaption));
  EXPECT_FALSE(g.BorderStyle());
  g.setColor_From(rgb(40, 50, 60));
  g.setColor_To(rgb(40, 50, 60));
  g.resize(30, 5);
  for (int r : reds(g)) EXPECT_EQ(r, 40);
  g.resize(0, 5);  // nothing to spread the colours over: nothing breaks
  EXPECT_TRUE(g.grab().isNull() || g.grab().width() == 0);
}

}  // namespace
}  // namespace tn
