// Effects 14 to 18 and 24 to 31: tone maps, colour operations, the mosaic and the rank
// filters. Every routine reads the source copy and writes channels 1 to 3 of the working copy.
// A parameter the routine cannot use (a division by zero, a value beyond 32 bits) is refused
// before anything is reported: the picture and the caller's progress stay as they were.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/Effet.h"
#include "imaging/EffetRoutines.h"
#include "platform/Random.h"

namespace tn::effet {
namespace {

using Byte = std::uint8_t;
using Table = std::array<Byte, 256>;

bool FitsInt(double v) { return v >= static_cast<double>(INT_MIN) && v <= static_cast<double>(INT_MAX); }

// Nearest integer, ties to even, for |v| < 2^51: adding and taking back 1.5 x 2^52 leaves the
// rounding to the processor's default mode, which is exactly that (strict floating point: the
// two steps are not folded), and unlike a call it runs on whole rows at once.
inline double Nearest(double v) {
  constexpr double kShift = 6755399441055744.0;
  return (v + kShift) - kShift;
}

const Byte *SourceRow(const State &s, int y) { return s.source + static_cast<std::size_t>(y) * s.stride(); }
Byte *WorkRow(State &s, int y) { return s.work + static_cast<std::size_t>(y) * s.stride(); }

// single((p + 100) / 100), p + 100 in 32 bits: nothing when that sum overflows.
std::optional<double> PercentFactor(int p) {
  if (p > INT_MAX - 100) return std::nullopt;
  return static_cast<double>(static_cast<float>((p + 100) / 100.0));
}

// Every row from the top: fn(source row, working row, 0-based y), then the row's progress.
template <class Fn>
void EachRow(State &s, int &progress, Fn fn) {
  for (int y = 0; y < s.H; ++y) {
    fn(SourceRow(s, y), WorkRow(s, y), y);
    RowDone(progress, y + 1, s.H);
  }
  Finished(progress);
}

// Channels 1 to 3 of every pixel through their own table.
void MapChannels(State &s, int &progress, const std::array<Table, 3> &t) {
  const int w = s.W;
  EachRow(s, progress, [&](const Byte *in, Byte *out, int) {
    for (int x = 0; x < w; ++x) {
      out[4 * x] = t[0][in[4 * x]];
      out[4 * x + 1] = t[1][in[4 * x + 1]];
      out[4 * x + 2] = t[2][in[4 * x + 2]];
    }
  });
}

void MapChannels(State &s, int &progress, const Table &t) { MapChannels(s, progress, {t, t, t}); }

// The fourth byte of every pixel of a working row back from the source row.
void KeepFourthBytes(const Byte *in, Byte *out, int w) {
  for (int x = 0; x < w; ++x) out[4 * x + 3] = in[4 * x + 3];
}

}  // namespace

bool EffectBrightness(State &s, int &progress, int p) {
  const std::optional<double> f = PercentFactor(p);
  if (!f || !FitsInt(std::nearbyint(*f * 255))) return false;  // the largest table value
  Table t;
  for (int i = 0; i < 256; ++i) t[i] = static_cast<Byte>(Clamp(static_cast<long long>(std::nearbyint(*f * i))));
  MapChannels(s, progress, t);
  return true;
}

bool EffectMosaic(State &s, int &progress, int n) {
  if (n <= 0) return false;  // no block holds a pixel
  const long long side = n;
  const int w = s.W;
  const long long blocks = (w + side - 1) / side;
  std::vector<long long> sums(static_cast<std::size_t>(blocks) * 3);
  std::vector<Byte> means(static_cast<std::size_t>(blocks) * 3);
  EachRow(s, progress, [&](const Byte *, Byte *out, int y) {
    if (y % side == 0) {  // first row of a band of blocks: the band's means
      const int rows = static_cast<int>(std::min<long long>(side, s.H - y));
      std::fill(sums.begin(), sums.end(), 0);
      for (int r = 0; r < rows; ++r) {
        const Byte *in = SourceRow(s, y + r);
        for (long long b = 0, x0 = 0; b < blocks; ++b, x0 += side) {
          const int x1 = static_cast<int>(std::min<long long>(x0 + side, w));
          long long b0 = 0, g0 = 0, r0 = 0;
          for (int x = static_cast<int>(x0); x < x1; ++x) {
            b0 += in[4 * x];
            g0 += in[4 * x + 1];
            r0 += in[4 * x + 2];
          }
          sums[3 * b] += b0;
          sums[3 * b + 1] += g0;
          sums[3 * b + 2] += r0;
        }
      }
      for (long long b = 0, x0 = 0; b < blocks; ++b, x0 += side) {
        const long long count = (std::min<long long>(x0 + side, w) - x0) * rows;
        for (int c = 0; c < 3; ++c) means[3 * b + c] = static_cast<Byte>(sums[3 * b + c] / count);
      }
    }
    for (long long b = 0, x0 = 0; b < blocks; ++b, x0 += side) {
      const int x1 = static_cast<int>(std::min<long long>(x0 + side, w));
      for (int x = static_cast<int>(x0); x < x1; ++x) {
        out[4 * x] = means[3 * b];
        out[4 * x + 1] = means[3 * b + 1];
        out[4 * x + 2] = means[3 * b + 2];
      }
    }
  });
  return true;
}

bool EffectSwapChannels(State &s, int &progress, int mode) {
  // For each mode, where the new blue, green and red come from (0 blue, 1 green, 2 red).
  static constexpr int kFrom[5][3] = {{1, 2, 0}, {2, 0, 1}, {1, 0, 2}, {2, 1, 0}, {0, 2, 1}};
  const bool known = mode >= 1 && mode <= 5;
  const int *from = known ? kFrom[mode - 1] : nullptr;
  const int w = s.W;
  EachRow(s, progress, [&](const Byte *in, Byte *out, int) {
    if (!known) return;  // other modes write nothing
    for (int x = 0; x < w; ++x) {
      out[4 * x] = in[4 * x + from[0]];
      out[4 * x + 1] = in[4 * x + from[1]];
      out[4 * x + 2] = in[4 * x + from[2]];
    }
  });
  return true;
}

namespace {

// Brings b, g and r into 0 to 255 by handing half of each channel's excess to the two others.
// In 64 bits, so that far values cannot overflow on their way.
void Balance(long long &b, long long &g, long long &r) {
  auto inRange = [](long long v) { return v >= 0 && v <= 255; };
  auto hand = [](long long &v, long long &o1, long long &o2) {
    if (v < 0) {
      o1 += v / 2;
      o2 += v / 2;
      v = 0;
    } else if (v > 255) {
      o1 += (v - 255) / 2;
      o2 += (v - 255) / 2;
      v = 255;
    }
  };
  while (!(inRange(b) && inRange(g) && inRange(r))) {
    if (b <= 0 && g <= 0 && r <= 0) {
      b = g = r = 0;
    } else if (b >= 255 && g >= 255 && r >= 255) {
      b = g = r = 255;
    } else {
      hand(b, g, r);
      hand(g, b, r);
      hand(r, g, b);
    }
  }
}

}  // namespace

bool EffectContrast(State &s, int &progress, int p) {
  const std::optional<double> f = PercentFactor(p);
  if (!f) return false;
  const int m = MeanGrey(s);
  std::array<int, 256> t;
  for (int i = 0; i < 256; ++i) {
    const double v = std::nearbyint(*f * (i - m) + m);
    if (!FitsInt(v)) return false;
    t[i] = static_cast<int>(v);
  }
  Report(progress, 5);
  const int w = s.W, h = s.H;
  for (int y = 0; y < h; ++y) {
    const Byte *in = SourceRow(s, y);
    Byte *out = WorkRow(s, y);
    for (int x = 0; x < w; ++x) {
      long long b = t[in[4 * x]], g = t[in[4 * x + 1]], r = t[in[4 * x + 2]];
      if ((static_cast<unsigned long long>(b) | static_cast<unsigned long long>(g) |
           static_cast<unsigned long long>(r)) > 255)
        Balance(b, g, r);
      out[4 * x] = static_cast<Byte>(b);
      out[4 * x + 1] = static_cast<Byte>(g);
      out[4 * x + 2] = static_cast<Byte>(r);
    }
    Report(progress, static_cast<int>(static_cast<long long>(y + 1) * 95 / h + 5));
  }
  Finished(progress);
  return true;
}

bool EffectThreshold(State &s, int &progress, int colour) {
  int rc = 0, gc = 0, bc = 0;
  ColorComponents(colour, rc, gc, bc);
  const int w = s.W;
  EachRow(s, progress, [&](const Byte *in, Byte *out, int) {
    const auto *src = reinterpret_cast<const std::uint32_t *>(in);  // rows of 32-bit pixels
    auto *dst = reinterpret_cast<std::uint32_t *>(out);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = src[x];
      const int b = px & 0xFF, g = (px >> 8) & 0xFF, r = (px >> 16) & 0xFF;
      const bool black = r < rc && g < gc && b < bc;
      dst[x] = (px & 0xFF000000u) | (black ? 0u : 0x00FFFFFFu);
    }
  });
  return true;
}

bool EffectKuwahara(State &s, int &progress, int) {
  const int w = s.W, h = s.H;
  const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(s.stride());
  // Mean and deviation of the 3 x 3 box centred on each pixel of a row, per channel byte;
  // each box serves four pixels, so it is measured once. Three rows of boxes are alive.
  std::array<std::vector<std::int16_t>, 3> mean, dev;  // one signed width: the loops vectorise
  std::vector<std::uint16_t> column(static_cast<std::size_t>(bytes));
  for (int k = 0; k < 3; ++k) {
    mean[k].assign(static_cast<std::size_t>(bytes), 0);
    dev[k].assign(static_cast<std::size_t>(bytes), 0);
  }
  auto measure = [&](int cy) {  // boxes centred on row cy, columns 1 to W - 2 (0-based)
    const Byte *a = SourceRow(s, cy - 1), *b = SourceRow(s, cy), *c = SourceRow(s, cy + 1);
    std::int16_t *mn = mean[cy % 3].data();
    std::int16_t *dv = dev[cy % 3].data();
    std::uint16_t *col = column.data();
    for (std::ptrdiff_t i = 0; i < bytes; ++i) col[i] = static_cast<std::uint16_t>(a[i] + b[i] + c[i]);
    for (std::ptrdiff_t i = 4; i < bytes - 4; ++i) {
      const int m = (col[i - 4] + col[i] + col[i + 4]) / 9;
      const int d = std::abs(a[i - 4] - m) + std::abs(a[i] - m) + std::abs(a[i + 4] - m) +
                    std::abs(b[i - 4] - m) + std::abs(b[i] - m) + std::abs(b[i + 4] - m) +
                    std::abs(c[i - 4] - m) + std::abs(c[i] - m) + std::abs(c[i + 4] - m);
      mn[i] = static_cast<std::int16_t>(m);
      dv[i] = static_cast<std::int16_t>(d);
    }
  };
  if (w >= 5 && h >= 5) {
    measure(1);
    measure(2);
  }
  for (int y = 2; y < h - 2; ++y) {
    if (w >= 5) {
      measure(y + 1);
      const std::int16_t *m1 = mean[(y - 1) % 3].data(), *m3 = mean[(y + 1) % 3].data();
      const std::int16_t *d1 = dev[(y - 1) % 3].data(), *d3 = dev[(y + 1) % 3].data();
      Byte *out = WorkRow(s, y);
      // The quadrants in order: upper left, upper right, lower left, lower right; a later
      // one wins only with a strictly smaller deviation.
      for (std::ptrdiff_t i = 8; i < bytes - 8; ++i) {
        const std::int16_t da = d1[i - 4], db = d1[i + 4], dc = d3[i - 4], dd = d3[i + 4];
        const std::int16_t ma = m1[i - 4], mb = m1[i + 4], mc = m3[i - 4], md = m3[i + 4];
        std::int16_t best = da, value = ma;
        value = db < best ? mb : value;
        best = db < best ? db : best;
        value = dc < best ? mc : value;
        best = dc < best ? dc : best;
        value = dd < best ? md : value;
        out[i] = static_cast<Byte>(value);
      }
      KeepFourthBytes(SourceRow(s, y), out, w);
    }
    RowDone(progress, y + 1, h);
  }
  Finished(progress);
  return true;
}

namespace {

// The interior pixels from their 3 x 3 window, each channel byte alone: first the column of
// three, then three columns side by side. `fold` is max or min; `result(P, folded)` stores.
template <class Fold, class Result>
void RankFilter(State &s, int &progress, Fold fold, Result result) {
  const int w = s.W, h = s.H;
  const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(s.stride());
  std::vector<Byte> column(static_cast<std::size_t>(bytes));
  for (int y = 1; y < h - 1; ++y) {
    if (w >= 3) {
      const Byte *a = SourceRow(s, y - 1), *b = SourceRow(s, y), *c = SourceRow(s, y + 1);
      Byte *col = column.data();
      for (std::ptrdiff_t i = 0; i < bytes; ++i) col[i] = fold(fold(a[i], b[i]), c[i]);
      Byte *out = WorkRow(s, y);
      for (std::ptrdiff_t i = 4; i < bytes - 4; ++i)
        out[i] = result(b[i], fold(fold(col[i - 4], col[i]), col[i + 4]));
      KeepFourthBytes(b, out, w);
    }
    RowDone(progress, y + 1, h);
  }
  Finished(progress);
}

Byte Max(Byte a, Byte b) { return a > b ? a : b; }
Byte Min(Byte a, Byte b) { return a < b ? a : b; }

}  // namespace

bool EffectMaximum(State &s, int &progress, int) {
  RankFilter(s, progress, Max, [](Byte, Byte v) { return v; });
  return true;
}

bool EffectMinimum(State &s, int &progress, int) {
  RankFilter(s, progress, Min, [](Byte, Byte v) { return v; });
  return true;
}

bool EffectOutline(State &s, int &progress, int) {
  RankFilter(s, progress, Min, [](Byte p, Byte v) { return static_cast<Byte>(p - v); });
  return true;
}

bool EffectAutoLevels(State &s, int &progress, int) {
  const int w = s.W, h = s.H;
  // A channel with one value all over would divide zero by zero: refused, before any pass.
  if (w <= 0 || h <= 0) return false;
  {
    const Byte *first = s.source;
    bool varies[3] = {false, false, false};
    for (int y = 0; y < h && !(varies[0] && varies[1] && varies[2]); ++y) {
      const Byte *in = SourceRow(s, y);
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) varies[c] = varies[c] || in[4 * x + c] != first[c];
    }
    if (!(varies[0] && varies[1] && varies[2])) return false;
  }
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (int y = 0; y < h; ++y) {
    const Byte *in = SourceRow(s, y);
    for (int c = 0; c < 3; ++c) {
      int l = lo[c], u = hi[c];
      for (int x = 0; x < w; ++x) {
        const int v = in[4 * x + c];
        l = v < l ? v : l;
        u = v > u ? v : u;
      }
      lo[c] = l;
      hi[c] = u;
    }
    Report(progress, static_cast<int>(static_cast<long long>(y + 1) * 10 / h));
  }
  Report(progress, 10);
  std::array<Table, 3> t{};
  for (int c = 0; c < 3; ++c)
    for (int v = lo[c]; v <= hi[c]; ++v)
      t[c][v] = static_cast<Byte>(std::nearbyint(static_cast<double>((v - lo[c]) * 255) / (hi[c] - lo[c])));
  for (int y = 0; y < h; ++y) {
    const Byte *in = SourceRow(s, y);
    Byte *out = WorkRow(s, y);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) out[4 * x + c] = t[c][in[4 * x + c]];
    Report(progress, static_cast<int>(static_cast<long long>(y + 1) * 90 / h + 10));
  }
  Finished(progress);
  return true;
}

bool EffectNoise(State &s, int &progress, int a) {
  if (a >= (1 << 30) || a < -(1 << 30)) return false;  // 2a + 1 beyond 32 bits
  const double span = 2 * a + 1;
  const double lessA = a;
  const int w = s.W;
  std::vector<float> draws(static_cast<std::size_t>(w) * 3), db(w), dg(w), dr(w);
  EachRow(s, progress, [&](const Byte *in, Byte *out, int) {
    // Three draws a pixel, for blue, green and red, in the order of the pixels.
    RndFill(draws.data(), draws.size());
    for (int x = 0; x < w; ++x) {
      db[x] = draws[3 * x];
      dg[x] = draws[3 * x + 1];
      dr[x] = draws[3 * x + 2];
    }
    const auto *src = reinterpret_cast<const std::uint32_t *>(in);  // rows of 32-bit pixels
    auto *dst = reinterpret_cast<std::uint32_t *>(out);
    auto channel = [&](float r, std::uint32_t v) {
      const double n = Nearest(static_cast<double>(r) * span - lessA + static_cast<double>(static_cast<int>(v)));
      return static_cast<std::uint32_t>(static_cast<int>(n < 0.0 ? 0.0 : (n > 255.0 ? 255.0 : n)));
    };
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = src[x];
      dst[x] = (px & 0xFF000000u) | channel(db[x], px & 0xFFu) | channel(dg[x], (px >> 8) & 0xFFu) << 8 |
               channel(dr[x], (px >> 16) & 0xFFu) << 16;
    }
  });
  return true;
}

bool EffectSaturation(State &s, int &progress, int p) {
  const double f = static_cast<float>(p / 100.0);
  for (int i = 0; i < static_cast<int>(s.grey.size()); ++i) s.grey[i] = i / 3;
  // nearest(f x (P - g) + P) for every grey g and value P, computed once; the products are
  // exact in double precision. Far factors can leave 32 bits: the pixels that would are
  // looked for before anything is written.
  std::vector<Byte> t(256 * 256);
  std::vector<bool> beyond;
  for (int g = 0; g < 256; ++g)
    for (int v = 0; v < 256; ++v) {
      const double n = Nearest(f * (v - g) + v);
      if (!FitsInt(n)) {
        if (beyond.empty()) beyond.assign(256 * 256, false);
        beyond[g * 256 + v] = true;
      }
      t[g * 256 + v] = static_cast<Byte>(n < 0 ? 0 : (n > 255 ? 255 : n));
    }
  const int w = s.W, h = s.H;
  const auto &grey = s.grey;
  if (!beyond.empty()) {
    for (int y = 0; y < h; ++y) {
      const Byte *in = SourceRow(s, y);
      for (int x = 0; x < w; ++x) {
        const Byte *px = in + 4 * x;
        const int g = grey[px[0] + px[1] + px[2]];
        if (beyond[g * 256 + px[0]] || beyond[g * 256 + px[1]] || beyond[g * 256 + px[2]]) return false;
      }
    }
  }
  EachRow(s, progress, [&](const Byte *in, Byte *out, int) {
    for (int x = 0; x < w; ++x) {
      const Byte *px = in + 4 * x;
      const Byte *row = t.data() + 256 * grey[px[0] + px[1] + px[2]];
      out[4 * x] = row[px[0]];
      out[4 * x + 1] = row[px[1]];
      out[4 * x + 2] = row[px[2]];
    }
  });
  return true;
}

bool EffectGamma(State &s, int &progress, int p) {
  if (p <= 0) return false;  // no gamma, or a negative power of zero
  const float single = static_cast<float>(p / 100.0);
  const double e = 1.0f / static_cast<double>(single);
  Table t;
  for (int i = 0; i < 256; ++i) t[i] = static_cast<Byte>(Clamp(static_cast<long long>(std::nearbyint(std::pow(i / 255.0, e) * 255))));
  MapChannels(s, progress, t);
  return true;
}

}  // namespace tn::effet
