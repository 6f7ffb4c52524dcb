#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "imaging/Effet.h"
#include "imaging/EffetPictures.h"
#include "platform/Random.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

// Hand-computed results. The in-place effects read their left and upper neighbours' new
// values, the source effects the old ones; the second interior pixel of each row tells them
// apart.
TEST(Effet, NeighbourhoodResultsComputedByHand) {
  const Rows mixed = {{0, 8, 16, 24}, {80, 40, 120, 0}, {8, 16, 24, 32}};
  const Rows ramp = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}};
  const Rows corner = {{100, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  expectGreyCases({
      {"sharpen, 0, lone bright pixel", 1, 0, {{0, 0, 0}, {0, 100, 0}, {0, 0, 0}},
       {{0, 0, 0}, {0, 255, 0}, {0, 0, 0}}},
      {"sharpen, 0, lone dark pixel", 1, 0, {{255, 255, 255}, {255, 0, 255}, {255, 255, 255}},
       {{255, 255, 255}, {255, 0, 255}, {255, 255, 255}}},
      {"sharpen, 8, in place", 1, 8, mixed, {{0, 8, 16, 24}, {80, 46, 219, 0}, {8, 16, 24, 32}}},
      {"sharpen, far strength in 64 bits", 1, 2'000'000'000, mixed, mixed},
      {"negative", 2, 0, ramp,
       {{245, 235, 225, 215}, {205, 195, 185, 175}, {165, 155, 145, 135}}},
      {"blur, in place", 3, 0, mixed, {{0, 8, 16, 24}, {80, 34, 19, 0}, {8, 16, 24, 32}}},
      {"soften, in place", 5, 0, mixed, {{0, 8, 16, 24}, {80, 52, 42, 0}, {8, 16, 24, 32}}},
      {"strong sharpen, 15, in place", 6, 15, mixed,
       {{0, 8, 16, 24}, {80, 43, 169, 0}, {8, 16, 24, 32}}},
      {"edges, from the source", 7, 0, ramp,
       {{10, 20, 30, 40}, {50, 0, 0, 80}, {90, 100, 110, 120}}},
      {"relief, 0", 8, 0, ramp, {{50, 50, 50, 40}, {50, 50, 50, 80}, {90, 100, 110, 120}}},
      {"relief, offset 20", 8, 0x141414, ramp,
       {{30, 30, 30, 40}, {30, 30, 30, 80}, {90, 100, 110, 120}}},
      {"left relief, offset 100, from the source", 9, 0x646464, ramp,
       {{10, 20, 30, 40}, {50, 40, 40, 80}, {90, 100, 110, 120}}},
      {"inverse relief, offset 20", 10, 0x141414, ramp,
       {{70, 70, 70, 40}, {70, 70, 70, 80}, {90, 100, 110, 120}}},
      {"right relief", 11, 0, ramp, {{10, 20, 30, 40}, {50, 60, 60, 80}, {90, 100, 110, 120}}},
      {"engrave, from the source", 13, 0, corner, {{100, 0, 0, 0}, {0, 150, 50, 0}, {0, 0, 0, 0}}},
      {"engrave, -3 div 2 is -1", 13, 0, {{0, 0, 0}, {0, 0, 0}, {0, 3, 0}},
       {{0, 0, 0}, {0, 49, 0}, {0, 3, 0}}},
      {"greyscale of grey", 12, 0, ramp, ramp},
  });
}

TEST(Effet, ChannelsAndColourOffsets) {
  // Greyscale: one level from the sum of the three channels; white stays white.
  auto img = std::make_shared<QImage>(2, 1, QImage::Format_RGB32);
  img->setPixel(0, 0, qRgb(31, 20, 10));
  img->setPixel(1, 0, qRgb(255, 255, 255));
  run(12, img);
  EXPECT_EQ(img->pixel(0, 0), qRgb(20, 20, 20));
  EXPECT_EQ(img->pixel(1, 0), qRgb(255, 255, 255));

  // Edges on a uniform picture: each channel gets its own offset, red from the low byte.
  struct Case {
    int parameter;
    QRgb interior;
  };
  for (const Case c : {Case{0x0000FF, qRgb(255, 0, 0)}, Case{-1, qRgb(0, 255, 255)},
                       Case{0x204060, qRgb(0x60, 0x40, 0x20)}}) {
    SCOPED_TRACE(c.parameter);
    auto pic = std::make_shared<QImage>(3, 3, QImage::Format_RGB32);
    pic->fill(qRgb(90, 90, 90));
    run(7, pic, c.parameter);
    EXPECT_EQ(pic->pixel(1, 1), c.interior);
    EXPECT_EQ(pic->pixel(0, 0), qRgb(90, 90, 90));
  }

  int red = 0, green = 0, blue = 0;
  ColorComponents(-1, red, green, blue);
  EXPECT_EQ(red, -1);
  EXPECT_EQ(green, 255);
  EXPECT_EQ(blue, 255);
}

TEST(Effet, UniformPictures) {
  for (const int v : {0, 77, 255}) {
    SCOPED_TRACE(v);
    const int w = 5, h = 4;
    const Rows same(h, std::vector<int>(w, v));
    for (const int effect : {1, 3, 5, 6}) {
      const auto img = uniform(w, h, v);
      run(effect, img);
      SCOPED_TRACE(effect);
      expectGrey(*img, same);
    }
    Rows interiorZero = same, lowerRightKept = same, engraved = same;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool interior = x > 0 && x < w - 1 && y > 0 && y < h - 1;
        if (interior) interiorZero[y][x] = 0;
        if (interior) engraved[y][x] = v / 2 + 50;
        if (x < w - 1 && y < h - 1) lowerRightKept[y][x] = 0;
      }
    for (const int effect : {7, 9, 11}) {
      const auto img = uniform(w, h, v);
      run(effect, img);
      SCOPED_TRACE(effect);
      expectGrey(*img, interiorZero);
    }
    for (const int effect : {8, 10}) {
      const auto img = uniform(w, h, v);
      run(effect, img);
      SCOPED_TRACE(effect);
      expectGrey(*img, lowerRightKept);
    }
    const auto img = uniform(w, h, v);
    run(13, img);
    expectGrey(*img, engraved);  // 255 becomes 177, 0 becomes 50
  }
}

TEST(Effet, NegativeTwiceAndTheFourthByte) {
  const QImage original = noise(17, 11);
  auto img = std::make_shared<QImage>(original);
  run(2, img);
  EXPECT_NE(*img, original);
  run(2, img);
  EXPECT_EQ(*img, original);

  for (int effect = 1; effect <= 13; ++effect) {
    SCOPED_TRACE(effect);
    auto pic = std::make_shared<QImage>(original);
    run(effect, pic, effect == 4 ? 5 : 0);
    ASSERT_EQ(pic->format(), QImage::Format_ARGB32);
    for (int y = 0; y < pic->height(); ++y)
      for (int x = 0; x < pic->width(); ++x) ASSERT_EQ(qAlpha(pic->pixel(x, y)), fourthByte(x, y));
  }

  // A picture of another format keeps it.
  auto rgb = std::make_shared<QImage>(3, 2, QImage::Format_RGB888);
  rgb->fill(QColor(10, 20, 30));
  run(2, rgb);
  EXPECT_EQ(rgb->format(), QImage::Format_RGB888);
  EXPECT_EQ(rgb->pixel(2, 1), qRgb(245, 235, 225));

  // Pixels over a buffer of the caller's with padded rows, read from the source copy.
  const int stride = 3 * 4 + 8;
  std::vector<uchar> buffer(3 * stride, 0);
  buffer[0] = 100;                 // blue of pixel (0, 0)
  buffer[2 * stride + 4 + 1] = 7;  // green of pixel (1, 2)
  auto foreign = std::make_shared<QImage>(buffer.data(), 3, 3, stride, QImage::Format_RGB32);
  run(13, foreign);
  EXPECT_EQ(foreign->pixel(1, 1), qRgb(50, 47, 150));  // -7 div 2 = -3
  EXPECT_EQ(foreign->pixel(0, 0), qRgb(0, 0, 100));
  // The result is in the caller's own buffer.
  EXPECT_EQ(buffer[stride + 4 + 0], 150);
  EXPECT_EQ(buffer[stride + 4 + 1], 47);
  EXPECT_EQ(buffer[stride + 4 + 2], 50);
}

TEST(Effet, NumbersWithoutARoutineLeaveADeepPictureExactlyAsItWas) {
  for (const QImage::Format format : {QImage::Format_RGBA64, QImage::Format_Grayscale16}) {
    auto deep = std::make_shared<QImage>(2, 2, format);
    deep->fill(QColor::fromRgba64(0x1234, 0x4321, 0x0F0F, 0xFFFF));
    const QImage before = deep->copy();
    // Numbers without a routine, and parameters a routine refuses.
    for (const auto &[effect, parameter] : kNothingRuns) {
      int progress = -5;
      ApplyEffect(effect, deep, parameter, progress);
      EXPECT_EQ(*deep, before) << effect;
      EXPECT_EQ(progress, -5) << effect;
    }
  }
}

// Effect 4 by the rules, in 1-based coordinates, for comparison.
QImage diffusedByTheRules(QImage img, int k) {
  const int w = img.width(), h = img.height();
  const double half = std::nearbyint(k / 2.0);
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) {
      long long dx = std::llrint(double(Rnd()) * k - half);
      long long dy = std::llrint(double(Rnd()) * k - half);
      if (x + dx < 1 || x + dx > w) dx = 0;
      if (y + dy < 1 || y + dy > h) dy = 0;
      const QRgb from = img.pixel(int(x + dx - 1), int(y + dy - 1));
      img.setPixel(x - 1, y - 1, qRgba(qRed(from), qGreen(from), qBlue(from), qAlpha(img.pixel(x - 1, y - 1))));
    }
  return img;
}

TEST(Effet, Diffusion) {
  // Each pixel carries its own coordinates: blue = x, green = y.
  QImage coords(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) coords.setPixel(x, y, qRgb(0, y, x));

  auto still = std::make_shared<QImage>(coords);
  run(4, still, 0);
  EXPECT_EQ(*still, coords);

  // With 1 every pixel comes from itself or one step right or down, never left or up.
  auto one = std::make_shared<QImage>(coords);
  run(4, one, 1);
  bool moved = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const int dx = qBlue(one->pixel(x, y)) - x, dy = qGreen(one->pixel(x, y)) - y;
      ASSERT_TRUE(dx == 0 || dx == 1) << x << "," << y;
      ASSERT_TRUE(dy == 0 || dy == 1) << x << "," << y;
      if (x == 39) {
        ASSERT_EQ(dx, 0);
      }
      if (y == 29) {
        ASSERT_EQ(dy, 0);
      }
      moved = moved || dx || dy;
    }
  EXPECT_TRUE(moved);

  // Other spans, draw for draw the rules' result (two draws a pixel, edges tested apart).
  for (const int k : {3, 5, 7, -3}) {
    SCOPED_TRACE(k);
    seedRandom(1234);
    const QImage expected = diffusedByTheRules(coords, k);
    seedRandom(1234);
    auto pic = std::make_shared<QImage>(coords);
    run(4, pic, k);
    EXPECT_EQ(*pic, expected);
  }
}

TEST(Effet, ProgressValuesAndYields) {
  std::vector<int> seen;
  int progress = 0;
  test::testPump().onDoEvents = [&] { seen.push_back(progress); };
  struct Case {
    int effect;
    int w, h;
    std::vector<int> expected;
    bool unchanged;
  };
  const Case cases[] = {
      {3, 5, 2, {100}, true},
      {1, 1, 10, {20, 30, 40, 50, 60, 70, 80, 90, 100}, true},
      {13, 1, 10, {20, 30, 40, 50, 60, 70, 80, 90, 100}, true},
      {2, 4, 3, {33, 66, 100, 100}, false},
      {8, 3, 4, {25, 50, 75, 100}, false},
      {10, 3, 1, {100}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.effect);
    seen.clear();
    progress = -7;
    const QImage original = noise(c.w, c.h);
    auto img = std::make_shared<QImage>(original);
    ApplyEffect(c.effect, img, 0, progress);
    EXPECT_EQ(seen, c.expected);
    if (c.unchanged) {
      EXPECT_EQ(*img, original);
    }
  }

  // No effect of that number, or a parameter it refuses: no yield, the picture and the
  // caller's value stay.
  for (const auto &[effect, parameter] : kNothingRuns) {
    SCOPED_TRACE(effect);
    seen.clear();
    progress = -7;
    const QImage original = noise(4, 4);
    auto img = std::make_shared<QImage>(original);
    ApplyEffect(effect, img, parameter, progress);
    EXPECT_EQ(progress, -7);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(*img, original);
  }
}

TEST(Effet, ACallDuringAYieldIsRefused) {
  const QImage original = noise(6, 5);
  auto img = std::make_shared<QImage>(original);
  auto other = std::make_shared<QImage>(original);
  int inner = -7, calls = 0;
  test::testPump().onDoEvents = [&] {
    ++calls;
    ApplyEffect(2, other, 0, inner);
  };
  EXPECT_EQ(run(2, img), 100);
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(inner, -7);
  EXPECT_EQ(*other, original);
  EXPECT_EQ(img->pixel(0, 0), qRgba(255 - qRed(original.pixel(0, 0)), 255 - qGreen(original.pixel(0, 0)),
                                    255 - qBlue(original.pixel(0, 0)), qAlpha(original.pixel(0, 0))));
}

TEST(Effet, EveryWayOutLeavesTheModuleReady) {
  const QImage original = noise(5, 5);
  // Strengths that would divide by zero: refused, nothing changes, progress untouched.
  for (const auto &[effect, k] : {std::pair{1, -8}, std::pair{6, -1}}) {
    SCOPED_TRACE(effect);
    auto img = std::make_shared<QImage>(original);
    int progress = -7;
    ApplyEffect(effect, img, k, progress);
    EXPECT_EQ(progress, -7);
    EXPECT_EQ(*img, original);
    EXPECT_EQ(run(2, img), 100);  // the next call runs
    EXPECT_NE(*img, original);
  }

  // Something thrown during a yield passes to the caller; the picture is not written.
  test::testPump().onDoEvents = [] { throw std::runtime_error("handler failed"); };
  auto img = std::make_shared<QImage>(original);
  EXPECT_THROW(run(2, img), std::runtime_error);
  EXPECT_EQ(*img, original);
  test::testPump().onDoEvents = nullptr;
  run(2, img);
  EXPECT_NE(*img, original);
}

TEST(Effet, ThePictureOutlivesItsOwnerAndANewerPictureWins) {
  // The window holding the picture goes away during a yield.
  auto owned = std::make_shared<QImage>(noise(30, 20));
  std::weak_ptr<QImage> watch = owned;
  int yields = 0;
  test::testPump().onDoEvents = [&] {
    if (++yields == 3) owned.reset();
  };
  int progress = 0;
  ApplyEffect(3, owned, 0, progress);
  EXPECT_EQ(progress, 100);
  EXPECT_TRUE(watch.expired());

  // The owner reloads the picture during a yield (an undo): the reload stays.
  const QImage reloaded = noise(8, 9);
  auto img = std::make_shared<QImage>(noise(30, 20));
  yields = 0;
  test::testPump().onDoEvents = [&] {
    if (++yields == 2) *img = reloaded;
  };
  run(12, img);
  EXPECT_EQ(*img, reloaded);

  // No picture at all: nothing happens.
  test::testPump().onDoEvents = nullptr;
  EXPECT_EQ(run(2, nullptr), 0);
  auto empty = std::make_shared<QImage>();
  EXPECT_EQ(run(2, empty), 0);
}

}  // namespace
}  // namespace tn
