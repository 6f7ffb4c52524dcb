#pragma once
// Small pictures and checks shared by the effect tests.
#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "imaging/Effet.h"
#include "platform/Random.h"

namespace tn {
namespace {

using Rows = std::vector<std::vector<int>>;

// A fourth byte that differs from pixel to pixel, to see that no effect touches it.
inline int fourthByte(int x, int y) { return (7 + 13 * x + 29 * y) % 256; }

// A grey picture (blue = green = red) from rows of values.
inline std::shared_ptr<QImage> grey(const Rows &rows) {
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  auto img = std::make_shared<QImage>(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int v = rows[y][x];
      img->setPixel(x, y, qRgba(v, v, v, fourthByte(x, y)));
    }
  return img;
}

inline std::shared_ptr<QImage> uniform(int w, int h, int v) { return grey(Rows(h, std::vector<int>(w, v))); }

// Every pixel's three channels against the expected grey rows, the fourth byte unchanged.
inline void expectGrey(const QImage &img, const Rows &expected) {
  ASSERT_EQ(img.height(), static_cast<int>(expected.size()));
  ASSERT_EQ(img.width(), static_cast<int>(expected[0].size()));
  ASSERT_EQ(img.format(), QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      const int e = expected[y][x];
      EXPECT_TRUE(qBlue(p) == e && qGreen(p) == e && qRed(p) == e && qAlpha(p) == fourthByte(x, y))
          << "pixel (" << x << ", " << y << ") is " << qBlue(p) << "/" << qGreen(p) << "/"
          << qRed(p) << "/" << qAlpha(p) << ", expected " << e;
    }
}

inline int run(int effect, const std::shared_ptr<QImage> &img, int parameter = 0) {
  int progress = 0;
  ApplyEffect(effect, img, parameter, progress);
  return progress;
}

inline QImage noise(int w, int h, QImage::Format format = QImage::Format_ARGB32) {
  QImage img(w, h, format);
  seedRandom(42);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgba(int(Rnd() * 256), int(Rnd() * 256), int(Rnd() * 256), fourthByte(x, y)));
  return img;
}

// A grey picture through an effect, against the grey rows expected; progress ends at 100.
struct GreyCase {
  const char *what;
  int effect;
  int parameter;
  Rows input;
  Rows expected;
};

inline void expectGreyCases(const std::vector<GreyCase> &cases) {
  for (const GreyCase &c : cases) {
    SCOPED_TRACE(c.what);
    const auto img = grey(c.input);
    EXPECT_EQ(run(c.effect, img, c.parameter), 100);
    expectGrey(*img, c.expected);
  }
}

// Effect numbers with no routine, and parameters their routine refuses (a division by zero,
// a value beyond 32 bits): the call changes nothing, not even the caller's progress.
const std::pair<int, int> kNothingRuns[] = {
    {0, 0}, {32, 0}, {-1, 0},
    {14, INT_MAX}, {14, 900'000'000}, {14, -900'000'000},  // p + 100, or 255 x the factor, overflows
    {15, 0}, {15, -2},                                   // blocks without pixels
    {17, INT_MAX - 50}, {17, 2'000'000'000},  // a table value overflows
    {21, 0}, {22, 0}, {23, 0},                           // error divided by zero
    {29, 1 << 30}, {29, INT_MIN},                        // 2a + 1 overflows
    {31, 0}, {31, -100},                                 // no gamma, a negative power of zero
};

}  // namespace
}  // namespace tn
