// Effects 14 to 31: tone maps, colour operations, mosaic, rank filters and black and white.
#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "imaging/Effet.h"
#include "imaging/EffetPictures.h"
#include "platform/Random.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

// Value for value: a one-row grey picture of `in` becomes `out`.
TEST(EffetTone, ValueMapsComputedByHand) {
  // Each case builds a grey picture, runs the effect, expects progress 100 and the rows.
  // Brightness +50 scales by 1.5 and rounds halves to even: 1 gives 1.5, so 2; 3 gives 4.5, so 4;
  // 5 gives 7.5, so 8; 170 gives 255. At -50 the factor is 0.5: 3 gives 1.5, so 2, and 255 gives
  // 127.5, so 128. Gamma 2 sends 64 to 128, since 255 × (64/255)^(1/2) ≈ 127.75. Auto levels over
  // 0 to 10 sends 1 to 25.5, so 26, and 5 to 127.5, so 128.
  expectGreyCases({
      {"brightness +50: 1.5 x, ties to even", 14, 50, {{1, 3, 5, 100, 169, 170, 255}}, {{2, 4, 8, 150, 254, 255, 255}}},
      {"brightness -50", 14, -50, {{1, 3, 5, 255}}, {{0, 2, 2, 128}}},
      {"brightness +10: single(1.1) is above 1.1", 14, 10, {{15, 5, 0}}, {{17, 6, 0}}},
      {"brightness -100: black", 14, -100, {{0, 77, 255}}, {{0, 0, 0}}},
      {"brightness 0", 14, 0, {{0, 77, 255}}, {{0, 77, 255}}},
      {"brightness far below -100", 14, -1000, {{0, 77, 255}}, {{0, 0, 0}}},
      {"contrast 0", 17, 0, {{0, 77, 255}}, {{0, 77, 255}}},
      {"auto levels 0 to 10: halves to even", 28, 0, {{0, 1, 3, 5, 10}}, {{0, 26, 76, 128, 255}}},
      {"saturation of grey", 30, 100, {{0, 77, 255}}, {{0, 77, 255}}},
      {"gamma 2", 31, 200, {{0, 1, 64, 128, 255}}, {{0, 16, 128, 181, 255}}},
      {"gamma 0.5", 31, 50, {{0, 64, 128, 200, 255}}, {{0, 16, 64, 157, 255}}},
      {"gamma 1", 31, 100, {{0, 1, 77, 254, 255}}, {{0, 1, 77, 254, 255}}},
      {"gamma 0.01: far exponent", 31, 1, {{0, 128, 254, 255}}, {{0, 0, 172, 255}}},
      {"threshold 128: strict on every channel", 18, 0x808080, {{127, 128, 0, 255}}, {{0, 255, 0, 255}}},
      {"swap of grey", 16, 3, {{0, 77, 255}}, {{0, 77, 255}}},
  });
}

// Takes the channels as blue, green, red, the order the cases and messages use, and hands them to
// qRgb as red, green, blue.
QRgb bgr(int b, int g, int r) { return qRgb(r, g, b); }

// Pixel for pixel, with colour: (blue, green, red) in, (blue, green, red) out.
TEST(EffetTone, ColourResultsComputedByHand) {
  // One single-row picture per case: in and out hold one pixel each, in order.
  struct Case {
    const char *what;
    int effect;
    int parameter;
    std::vector<QRgb> in, out;
  };
  // Three different channels, so each swap's permutation can be told apart from the others.
  const QRgb px123 = bgr(1, 2, 3);
  // Saturation moves each channel away from the pixel's mean grey, then clamps. For (200, 100, 30)
  // the mean is 110 and the differences are 90, -10 and -80. At +100 they double: 290 clamps to
  // 255, then 90, and -50 clamps to 0. At +50 they grow by half: 245, 95, -10 clamps to 0. At -100
  // every channel is 110.
  const Case cases[] = {
      {"saturation +100", 30, 100, {bgr(200, 100, 30)}, {bgr(255, 90, 0)}},
      {"saturation +50", 30, 50, {bgr(200, 100, 30)}, {bgr(245, 95, 0)}},
      {"saturation -100: grey", 30, -100, {bgr(200, 100, 30)}, {bgr(110, 110, 110)}},
      {"saturation 0", 30, 0, {bgr(200, 100, 30)}, {bgr(200, 100, 30)}},
      {"saturation far: only the sign of the difference counts", 30, 2'000'000'000,
       {bgr(200, 100, 30), bgr(50, 50, 50)}, {bgr(255, 0, 0), bgr(50, 50, 50)}},
      {"swap 1", 16, 1, {px123}, {bgr(2, 3, 1)}},
      {"swap 2", 16, 2, {px123}, {bgr(3, 1, 2)}},
      {"swap 3", 16, 3, {px123}, {bgr(2, 1, 3)}},
      {"swap 4", 16, 4, {px123}, {bgr(3, 2, 1)}},
      {"swap 5", 16, 5, {px123}, {bgr(1, 3, 2)}},
      {"swap 0 writes nothing", 16, 0, {px123}, {px123}},
      {"swap 6 writes nothing", 16, 6, {px123}, {px123}},
      {"threshold: blue 128 alone is enough for white", 18, 0x808080, {bgr(128, 0, 0), bgr(127, 127, 127)},
       {bgr(255, 255, 255), bgr(0, 0, 0)}},
      {"threshold: red from the signed low byte", 18, -1, {bgr(0, 0, 0)}, {bgr(255, 255, 255)}},
      // Mean grey (120 + 142 + 40) div 3 = 100; the table is 2i - 100, then balanced.
      {"contrast +100, balanced", 17, 100, {bgr(250, 10, 100), bgr(200, 114, 114), bgr(40, 40, 40)},
       {bgr(251, 0, 168), bgr(255, 150, 150), bgr(0, 0, 0)}},
      {"auto levels, each channel its own span", 28, 0, {bgr(10, 0, 100), bgr(20, 255, 200), bgr(15, 128, 150)},
       {bgr(0, 0, 0), bgr(255, 255, 255), bgr(128, 128, 128)}},
  };
  // Each case is one RGB32 row checked whole-pixel against out; a failure names the channels in
  // blue/green/red order.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    auto img = std::make_shared<QImage>(static_cast<int>(c.in.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < img->width(); ++x) img->setPixel(x, 0, c.in[x]);
    EXPECT_EQ(run(c.effect, img, c.parameter), 100);
    for (int x = 0; x < img->width(); ++x) {
      const QRgb p = img->pixel(x, 0), e = c.out[x];
      EXPECT_EQ(p, e) << "pixel " << x << ": " << qBlue(p) << "/" << qGreen(p) << "/" << qRed(p) << ", expected "
                      << qBlue(e) << "/" << qGreen(e) << "/" << qRed(e);
    }
  }
}

TEST(EffetTone, BlocksAndWindows) {
  // Mosaic 2 sends the upper left block 1, 2, 2, 2 to 7 div 4 = 1. The one-wide right column 9, 7
  // gives 8, and the bottom row 4, 6 gives 5. A block of 1000 covers all nine: 38 div 9 = 4.
  const Rows nine = {{1, 2, 9}, {2, 2, 7}, {4, 6, 5}};
  Rows loneWhite(6, std::vector<int>(6, 0));
  loneWhite[2][2] = 255;
  // A 3 by 3 square of white around the lone pixel: the maximum over each pixel's window.
  Rows grown = loneWhite;
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) grown[y][x] = 255;
  const Rows black(6, std::vector<int>(6, 0));
  // Border kept at 90, interior 0: on a uniform picture the pixel minus its window's least is 0.
  Rows outlined(4, std::vector<int>(5, 90));
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 4; ++x) outlined[y][x] = 0;
  const Rows step(5, std::vector<int>{0, 0, 100, 200, 200});
  Rows kuwahara = step;
  kuwahara[2][2] = 33;  // equal deviations (399): the upper left quadrant, the first, wins

  // In "maximum clipped", the corner 255 reaches only the interior pixel (1, 1); border pixels are
  // never rewritten.
  expectGreyCases({
      {"mosaic 2: short blocks at the edges, 7 div 4 is 1", 15, 2, nine, {{1, 1, 8}, {1, 1, 8}, {5, 5, 5}}},
      {"mosaic larger than the picture: its mean", 15, 1000, nine, Rows(3, std::vector<int>(3, 4))},
      {"mosaic 1", 15, 1, nine, nine},
      {"maximum grows a lone pixel", 25, 0, loneWhite, grown},
      {"minimum removes it", 26, 0, loneWhite, black},
      {"maximum clipped to the interior", 25, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 255}}, {{0, 0, 0}, {0, 255, 0}, {0, 0, 255}}},
      {"outline of a uniform picture", 27, 0, Rows(4, std::vector<int>(5, 90)), outlined},
      {"outline: P minus the window's least", 27, 0, {{5, 5, 5}, {5, 40, 5}, {5, 5, 5}}, {{5, 5, 5}, {5, 35, 5}, {5, 5, 5}}},
      {"kuwahara: the smoothest quadrant's mean", 24, 0, step, kuwahara},
      {"kuwahara of a uniform picture", 24, 0, Rows(6, std::vector<int>(7, 61)), Rows(6, std::vector<int>(7, 61))},
  });
}

TEST(EffetTone, BlackAndWhite) {
  constexpr int W = 255, B = 0;
  // White only where x and y are both multiples of 4, here (0, 0), (4, 0), (0, 4) and (4, 4).
  Rows orderedBlack(5, std::vector<int>(6, B));
  for (int y = 0; y < 5; y += 4)
    for (int x = 0; x < 6; x += 4) orderedBlack[y][x] = W;
  // On a flat grey of 100, Floyd-Steinberg gives a checkerboard. Burkes and Stucki on one row give
  // white, black, black, white.
  expectGreyCases({
      {"Floyd-Steinberg on grey 100", 21, 10, Rows(2, std::vector<int>(4, 100)), {{W, B, W, B}, {B, W, B, W}}},
      {"Floyd-Steinberg, one column", 21, 10, Rows(4, std::vector<int>(1, 100)), {{W}, {B}, {W}, {B}}},
      {"Burkes, one row", 22, 10, {{100, 100, 100, 100}}, {{W, B, B, W}}},
      {"Burkes, one column", 22, 10, Rows(4, std::vector<int>(1, 100)), {{W}, {B}, {W}, {B}}},
      {"Stucki, one row", 23, 10, {{100, 100, 100, 100}}, {{W, B, B, W}}},
      {"Stucki, one column: two rows below", 23, 10, Rows(4, std::vector<int>(1, 100)), {{W}, {B}, {B}, {W}}},
      {"a scale above 2550 reads no error", 21, 3000, Rows(2, std::vector<int>(4, 100)), Rows(2, std::vector<int>(4, W))},
      {"black-white, one row: the error runs on", 19, 0, {{100, 100, 100, 100, 100, 100}}, {{W, B, W, B, W, B}}},
      // Sharpened, the centre is 185 and hands -17 on: 30 - 17 = 13 is white. Unsharpened
      // it would hand -53 on and make its neighbour black.
      {"black-white sharpens inside", 19, 0, {{0, 0, 0}, {0, 40, 30}, {0, 0, 0}}, {{B, B, B}, {B, W, W}, {B, B, B}}},
      {"ordered dither on black", 20, 0, Rows(5, std::vector<int>(6, 0)), orderedBlack},
      {"ordered dither on white", 20, 0, Rows(5, std::vector<int>(6, 255)), Rows(5, std::vector<int>(6, W))},
      {"ordered dither, level 9", 20, 0, Rows(4, std::vector<int>(4, 128)), {{W, B, W, B}, {W, W, B, W}, {W, B, W, B}, {B, W, B, W}}},
  });

  // Black turns white (the mean is 0 and 0 >= 0); white stays white.
  for (const int effect : {19, 21, 22, 23})
    for (const int v : {0, 255}) {
      SCOPED_TRACE(effect);
      const auto img = uniform(5, 4, v);
      // Parameter 10 is the error scale used by the diffusing cases above.
      run(effect, img, 10);
      expectGrey(*img, Rows(4, std::vector<int>(5, 255)));
    }

  // Every pixel black or white on all three channels, whatever the picture.
  for (int effect = 19; effect <= 23; ++effect) {
    auto img = std::make_shared<QImage>(noise(23, 17));
    // Parameter -7 also runs; the check below allows only pure black or pure white.
    run(effect, img, -7);
    for (int y = 0; y < img->height(); ++y)
      for (int x = 0; x < img->width(); ++x) {
        // The mask drops the fourth byte, so only the three channels are compared.
        const QRgb p = img->pixel(x, y) & 0xFFFFFF;
        ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << effect;
      }
  }
}

TEST(EffetTone, NoiseDrawsThreeTimesAPixel) {
  QImage original(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) original.setPixel(x, y, qRgb(255 - 9 * x, 10 * y, 128));
  // A negative spread and one far beyond 255 are included, so clamping is exercised.
  for (const int a : {0, 3, -4, 1000}) {
    SCOPED_TRACE(a);
    // The rule, draw for draw: blue, green, red of each pixel in turn.
    seedRandom(99);
    QImage expected = original;
    std::vector<int> offsets;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const QRgb p = original.pixel(x, y);
        int v[3] = {qBlue(p), qGreen(p), qRed(p)};
        for (int &c : v) {
          // The rule rounds the draw, scaled to 2a + 1 and shifted by -a, onto the channel, halves
          // to even, and then clamps to 0..255.
          const double n = std::nearbyint(static_cast<double>(Rnd()) * (2 * a + 1) - a + c);
          // Offsets are kept before clamping, so the bounds below test the draw itself and not the
          // clamp.
          offsets.push_back(static_cast<int>(n) - c);
          c = std::clamp(static_cast<int>(n), 0, 255);
        }
        expected.setPixel(x, y, qRgb(v[2], v[1], v[0]));
      }
    seedRandom(99);
    auto img = std::make_shared<QImage>(original);
    run(29, img, a);
    EXPECT_EQ(*img, expected);
    // For a ≥ 0 the offset lies in [-a, a + 1]. For a = -4 the span 2a + 1 = -7 flips it to [-3,
    // 4], which is [a + 1, -a].
    for (const int o : offsets) {
      EXPECT_GE(o, a >= 0 ? -a : a + 1);
      EXPECT_LE(o, a >= 0 ? a + 1 : -a);
    }
    // The draw after the effect must equal the 106th draw from seed 99: the effect took exactly
    // 105 = 3 × 7 × 5.
    const float next = Rnd();
    seedRandom(99);
    for (int i = 0; i < 3 * 7 * 5; ++i) Rnd();
    EXPECT_EQ(next, Rnd()) << "three draws a pixel, no more";
  }
}

TEST(EffetTone, ProgressValues) {
  std::vector<int> seen;
  int progress = 0;
  // Each yield records the progress value the caller's variable holds at that moment.
  test::testPump().onDoEvents = [&] { seen.push_back(progress); };
  struct Case {
    int effect;
    int parameter;
    int w, h;
    std::vector<int> expected;
  };
  // A two-row picture yields 50 and 100 for its rows, then a final 100.
  const std::vector<int> rows2 = {50, 100, 100};
  const std::vector<int> interior10 = {20, 30, 40, 50, 60, 70, 80, 90, 100};
  // Ten rows give ten values climbing by about 9.5, from 5 to 90, then 100 twice.
  const std::vector<int> contrast10 = {5, 14, 24, 33, 43, 52, 62, 71, 81, 90, 100, 100};
  const Case cases[] = {
      {14, 10, 3, 2, rows2}, {15, 2, 3, 2, rows2}, {16, 1, 3, 2, rows2}, {16, 9, 3, 2, rows2},
      {18, 0, 3, 2, rows2}, {20, 0, 3, 2, rows2}, {29, 2, 3, 2, rows2}, {30, 10, 3, 2, rows2},
      {31, 150, 3, 2, rows2},
      {17, 20, 1, 10, contrast10}, {19, 0, 1, 10, contrast10},
      {21, 10, 3, 2, {2, 10, 55, 100, 100}}, {22, 10, 3, 2, {3, 10, 55, 100, 100}},
      {23, 10, 3, 2, {3, 10, 55, 100, 100}},
      {24, 0, 9, 2, {100}}, {24, 0, 1, 10, {30, 40, 50, 60, 70, 80, 100}},
      {25, 0, 5, 2, {100}}, {25, 0, 1, 10, interior10}, {26, 0, 1, 10, interior10},
      {27, 0, 1, 10, interior10},
      {28, 0, 3, 2, {5, 10, 10, 55, 100, 100}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.effect);
    seen.clear();
    progress = -7;
    auto img = std::make_shared<QImage>(noise(c.w, c.h));
    ApplyEffect(c.effect, img, c.parameter, progress);
    EXPECT_EQ(seen, c.expected);
  }
  // Clears the hook so later tests no longer record into this test's locals.
  test::testPump().onDoEvents = nullptr;
}

// Pictures a routine refuses must come back identical, with the caller's progress still at -7.
TEST(EffetTone, RefusedPicturesAndTheFourthByte) {
  // A picture without blue: auto levels would divide zero by zero; nothing happens.
  QImage noBlue(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) noBlue.setPixel(x, y, qRgb(20 * x, 30 * y, 0));
  // Saturation far out on a coloured picture: results beyond 32 bits.
  QImage coloured(2, 1, QImage::Format_RGB32);
  coloured.setPixel(0, 0, qRgb(0, 0, 255));
  coloured.setPixel(1, 0, qRgb(255, 0, 0));
  struct Case {
    int effect;
    int parameter;
    QImage picture;
  };
  // Blue spans 0 to 0 in noBlue. Saturation at INT_MAX or INT_MIN on pure blue and pure red gives
  // results beyond 32 bits.
  for (const Case &c : {Case{28, 0, noBlue}, Case{30, INT_MAX, coloured}, Case{30, INT_MIN, coloured}}) {
    SCOPED_TRACE(c.effect);
    auto img = std::make_shared<QImage>(c.picture);
    int progress = -7;
    ApplyEffect(c.effect, img, c.parameter, progress);
    EXPECT_EQ(progress, -7);
    EXPECT_EQ(*img, c.picture);
  }

  const QImage original = noise(17, 11);
  for (int effect = 14; effect <= 31; ++effect) {
    SCOPED_TRACE(effect);
    auto pic = std::make_shared<QImage>(original);
    // The threshold gets 0x808080, the others 10. Every effect from 14 to 31 must report 100 and
    // keep the format and each pixel's fourth byte.
    EXPECT_EQ(run(effect, pic, effect == 18 ? 0x808080 : 10), 100);
    ASSERT_EQ(pic->format(), QImage::Format_ARGB32);
    for (int y = 0; y < pic->height(); ++y)
      for (int x = 0; x < pic->width(); ++x) ASSERT_EQ(qAlpha(pic->pixel(x, y)), fourthByte(x, y));
  }
}

// More than 8,421,504 pixels: a 32-bit sum of their greys would overflow and give a wrong
// mean; the contrast of a uniform picture must leave it as it was.
TEST(EffetTone, MeanGreyOfAVeryLargePicture) {
  // 2902 × 2902 = 8,421,604 pixels, just past the bound in the comment above.
  auto img = std::make_shared<QImage>(2902, 2902, QImage::Format_RGB32);
  img->fill(qRgb(200, 200, 200));
  // Contrast at 100 keeps 200 only if the mean grey is computed as exactly 200.
  EXPECT_EQ(run(17, img, 100), 100);
  EXPECT_EQ(img->pixel(0, 0), qRgb(200, 200, 200));
  EXPECT_EQ(img->pixel(2901, 2901), qRgb(200, 200, 200));
  img->fill(qRgb(100, 100, 100));
  run(21, img, 10);  // mean 100: the first pixel is white
  EXPECT_EQ(img->pixel(0, 0), qRgb(255, 255, 255));
  // The second pixel being black shows the first was judged against a mean of 100 and its error
  // passed on.
  EXPECT_EQ(img->pixel(1, 0), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace tn
