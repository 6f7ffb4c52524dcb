// Effects 19 to 23: black and white. Every pixel ends with its three channels all 0 or all 255;
// the fourth byte is kept. Effects 19 and 21 to 23 compare with the picture's own mean grey.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "imaging/EffetRoutines.h"

namespace tn::effet {
namespace {

using Byte = std::uint8_t;

const Byte *SourceRow(const State &s, int y) { return s.source + static_cast<std::size_t>(y) * s.stride(); }
std::uint32_t *WorkPixels(State &s, int y) {
  return reinterpret_cast<std::uint32_t *>(s.work + static_cast<std::size_t>(y) * s.stride());
}

// All ones when v >= m, else 0, without a branch: black and white follow the picture, which no
// branch predictor guesses (v and m lie in 0 to 255).
inline int WhiteMask(int v, int m) { return (m - v - 1) >> 31; }

// The pixel at `px` white (255) or black (0) on its three channels, its fourth byte as it was.
inline std::uint32_t BlackOrWhite(const Byte *px, int level) {
  return (static_cast<std::uint32_t>(px[3]) << 24) | (static_cast<std::uint32_t>(level) * 0x010101u);
}

int RowProgress(int row, int rows, int span, int base) {
  return static_cast<int>(static_cast<long long>(row) * span / rows + base);
}

}  // namespace

bool EffectBlackWhite(State &s, int &progress, int) {
  const int m = MeanGrey(s);
  Report(progress, 5);
  const int w = s.W, h = s.H;
  const std::ptrdiff_t st = static_cast<std::ptrdiff_t>(s.stride());
  std::vector<int> greys(static_cast<std::size_t>(w));
  std::vector<Byte> sharp(static_cast<std::size_t>(st));
  int error = 0;  // carried from pixel to pixel and from row to row
  // For each grey plus error (the error lies within +-63): the pixel's level and the error it
  // hands on, g = clamp(grey + error), white when g >= m, error (g - level) div 4. One look-up
  // is all that each pixel waits for from its left neighbour.
  constexpr int kErrorReach = 63;
  std::array<int, 256 + 2 * kErrorReach> nextError{}, level{};
  for (int i = 0; i < static_cast<int>(level.size()); ++i) {
    const int g = Clamp(i - kErrorReach);
    level[i] = WhiteMask(g, m) & 255;
    nextError[i] = (g - level[i]) / 4;
  }
  for (int y = 0; y < h; ++y) {
    const Byte *in = SourceRow(s, y);
    // Each channel sharpened inside, as it is on the border; a whole row of bytes at once.
    std::copy(in, in + st, sharp.begin());
    if (y > 0 && y < h - 1) {
      const Byte *up = in - st, *down = in + st;
      for (std::ptrdiff_t i = 4; i < st - 4; ++i) {
        const int s8 = up[i - 4] + up[i] + up[i + 4] + in[i - 4] + in[i + 4] + down[i - 4] + down[i] + down[i + 4];
        const int v = 10 * in[i] - s8;
        sharp[i] = static_cast<Byte>(v < 0 ? 0 : (v > 511 ? 255 : v / 2));
      }
    }
    for (int x = 0; x < w; ++x) greys[x] = (sharp[4 * x] + sharp[4 * x + 1] + sharp[4 * x + 2]) / 3;  // T[sum]
    std::uint32_t *out = WorkPixels(s, y);
    for (int x = 0; x < w; ++x) {
      const int i = greys[x] + error + kErrorReach;
      error = nextError[i];
      out[x] = BlackOrWhite(in + 4 * x, level[i]);
    }
    Report(progress, RowProgress(y + 1, h, 95, 5));
  }
  Finished(progress);
  return true;
}

bool EffectOrderedDither(State &s, int &progress, int) {
  static constexpr int kMatrix[4][4] = {{1, 13, 4, 16}, {9, 5, 12, 8}, {3, 15, 2, 14}, {11, 7, 10, 6}};
  for (int i = 0; i < static_cast<int>(s.grey.size()); ++i) s.grey[i] = i / 48 + 1;
  const int w = s.W, h = s.H;
  for (int y = 0; y < h; ++y) {
    const Byte *in = SourceRow(s, y);
    const int *row = kMatrix[y % 4];
    std::uint32_t *out = WorkPixels(s, y);
    for (int x = 0; x < w; ++x) {
      const int level = s.grey[in[4 * x] + in[4 * x + 1] + in[4 * x + 2]];
      out[x] = BlackOrWhite(in + 4 * x, level >= row[x % 4] ? 255 : 0);
    }
    RowDone(progress, y + 1, h);
  }
  Finished(progress);
  return true;
}

namespace {

// The weights an error hands on, relative to the pixel just done: row y at x + 1 and x + 2,
// rows y + 1 and y + 2 at x - 2 to x + 2.
struct Kernel {
  int divisor;
  int cleared;  // progress once the error rows are cleared
  int same[2];
  int next[5];
  int after[5];
};

constexpr Kernel kFloydSteinberg{16, 2, {7, 0}, {0, 3, 5, 1, 0}, {0, 0, 0, 0, 0}};
constexpr Kernel kBurkes{32, 3, {8, 4}, {2, 4, 8, 4, 2}, {0, 0, 0, 0, 0}};
constexpr Kernel kStucki{42, 3, {8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}};

constexpr int kErrors = 511;  // error values -255 to 255

// Shares of every error value for one weight: (e x weight) div divisor, truncated alone.
using Shares = std::array<int, kErrors>;
Shares MakeShares(int weight, int divisor) {
  Shares t{};
  for (int e = -255; e <= 255; ++e) t[e + 255] = e * weight / divisor;
  return t;
}

// The error rows carry two spare entries on each side: shares for columns outside the picture
// land there and are never read, so the inner loop needs no test. Shares for the rows below
// the last are likewise never read.
constexpr int kPad = 2;

template <const Kernel &K, bool kPlainScale>
void DiffuseRows(State &s, int &progress, int m, const std::array<int, kErrors> &scaled) {
  const int w = s.W, h = s.H;
  const std::array<Shares, 2> same{MakeShares(K.same[0], K.divisor), MakeShares(K.same[1], K.divisor)};
  std::array<Shares, 5> next, after;
  for (int i = 0; i < 5; ++i) {
    next[i] = MakeShares(K.next[i], K.divisor);
    after[i] = MakeShares(K.after[i], K.divisor);
  }
  const std::size_t width = static_cast<std::size_t>(w) + 2 * kPad;
  std::vector<int> rows[3] = {std::vector<int>(width), std::vector<int>(width), std::vector<int>(width)};
  std::vector<int> greys(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    const Byte *in = SourceRow(s, y);
    std::uint32_t *out = WorkPixels(s, y);
    for (int x = 0; x < w; ++x) greys[x] = (in[4 * x] + in[4 * x + 1] + in[4 * x + 2]) / 3;
    int *e1 = rows[0].data() + kPad, *e2 = rows[1].data() + kPad, *e3 = rows[2].data() + kPad;
    // What the pixels already done on this row hand to the next two: kept in registers, since
    // each pixel waits for its left neighbour's error.
    int carry1 = 0, carry2 = 0;
    for (int x = 0; x < w; ++x) {
      const int held = e1[x] + carry1;
      const int v = Clamp(greys[x] + (kPlainScale ? held : scaled[held + 255]));
      const int result = WhiteMask(v, m) & 255;
      const int e = v - result + 255;  // as a table index
      out[x] = BlackOrWhite(in + 4 * x, result);
      carry1 = carry2 + same[0][e];
      carry2 = same[1][e];
      for (int i = 0; i < 5; ++i) {
        if (K.next[i] != 0) e2[x + i - 2] += next[i][e];
      }
      if constexpr (K.after[2] != 0) {
        for (int i = 0; i < 5; ++i) e3[x + i - 2] += after[i][e];
      }
    }
    // The next row's errors move up; the freed row starts from nothing.
    std::swap(rows[0], rows[1]);
    if constexpr (K.after[2] != 0) {
      std::swap(rows[1], rows[2]);
      std::fill(rows[2].begin(), rows[2].end(), 0);
    } else {
      std::fill(rows[1].begin(), rows[1].end(), 0);
    }
    Report(progress, RowProgress(y + 1, h, 90, 10));
  }
}

template <const Kernel &K>
bool Diffuse(State &s, int &progress, int scale) {
  if (scale == 0) return false;  // the error read back would be divided by zero
  // What a pixel adds of the error read from its row: (E x 10) div s for every E, whose
  // magnitude never exceeds 255 (the shares a place receives add up to one error at most).
  std::array<int, kErrors> scaled{};
  for (int e = -255; e <= 255; ++e) scaled[e + 255] = static_cast<int>(e * 10LL / scale);
  Report(progress, K.cleared);
  const int m = MeanGrey(s);
  Report(progress, 10);
  if (scale == 10)
    DiffuseRows<K, true>(s, progress, m, scaled);
  else
    DiffuseRows<K, false>(s, progress, m, scaled);
  Finished(progress);
  return true;
}

}  // namespace

bool EffectFloydSteinberg(State &s, int &progress, int scale) { return Diffuse<kFloydSteinberg>(s, progress, scale); }
bool EffectBurkes(State &s, int &progress, int scale) { return Diffuse<kBurkes>(s, progress, scale); }
bool EffectStucki(State &s, int &progress, int scale) { return Diffuse<kStucki>(s, progress, scale); }

}  // namespace tn::effet
