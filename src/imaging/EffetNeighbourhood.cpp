// Effects 1 to 13: the 3 x 3 neighbourhood filters, the reliefs, the negative, the diffusion,
// the greyscale and the engraving. Arithmetic is integer, division truncates toward zero.
#include <cmath>
#include <cstddef>

#include "imaging/Effet.h"
#include "imaging/EffetRoutines.h"
#include "platform/Random.h"

namespace tn::effet {
namespace {

using Byte = std::uint8_t;

// The sum of the 8 neighbours of the channel byte at p.
inline int S8(const Byte *p, std::ptrdiff_t st) {
  return p[-st - 4] + p[-st] + p[-st + 4] + p[-4] + p[4] + p[st - 4] + p[st] + p[st + 4];
}

// Interior pixels, rows from the top, columns from the left, channels 1 to 3. `from` is what
// is read: the working copy itself for an in-place effect (so the neighbours above and to
// the left already hold their new values), or the source copy.
// fn(channel byte read, row stride, channel index 0..2) gives the new value.
template <class Fn>
void Interior(State &s, int &progress, const Byte *from, Fn fn) {
  const std::ptrdiff_t st = static_cast<std::ptrdiff_t>(s.stride());
  Byte *work = s.work;
  for (int y = 1; y < s.H - 1; ++y) {
    Byte *out = work + y * st;
    const Byte *in = from + y * st;
    for (int x = 1; x < s.W - 1; ++x) {
      const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(x) * 4;
      for (int c = 0; c < 3; ++c) out[i + c] = static_cast<Byte>(fn(in + i + c, st, c));
    }
    RowDone(progress, y + 1, s.H);
  }
  Finished(progress);
}

// Every row from the top; fn(row, y) with 0-based y.
template <class Fn>
void AllRows(State &s, int &progress, Fn fn) {
  const std::size_t st = s.stride();
  for (int y = 0; y < s.H; ++y) {
    fn(s.work + y * st, y);
    RowDone(progress, y + 1, s.H);
  }
  Finished(progress);
}

// Every pixel, rows from the top, columns from the left; fn(pixel, x, y), 0-based.
template <class Fn>
void AllPixels(State &s, int &progress, Fn fn) {
  AllRows(s, progress, [&](Byte *row, int y) {
    for (int x = 0; x < s.W; ++x) fn(row + static_cast<std::size_t>(x) * 4, x, y);
  });
}

// Rows 1 to H - 1 and columns 1 to W - 1, each pixel against its lower right neighbour, both
// read from the working copy before either changes.
template <class Fn>
void DiagonalPairs(State &s, int &progress, Fn fn) {
  const std::ptrdiff_t st = static_cast<std::ptrdiff_t>(s.stride());
  for (int y = 0; y < s.H - 1; ++y) {
    Byte *row = s.work + y * st;
    for (int x = 0; x < s.W - 1; ++x) {
      Byte *p = row + static_cast<std::ptrdiff_t>(x) * 4;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<Byte>(fn(p[c], p[st + 4 + c], c));
    }
    RowDone(progress, y + 1, s.H);
  }
  Finished(progress);
}

bool HasInterior(const State &s) { return s.W > 2 && s.H > 2; }

// The offsets of channels 1, 2, 3 (blue, green, red) from a colour parameter.
std::array<int, 3> Offsets(int colour) {
  int red = 0, green = 0, blue = 0;
  ColorComponents(colour, red, green, blue);
  return {blue, green, red};
}

// clamp((centre * P - neighbours * S8) div divisor), in place; effects 1 and 6. A zero
// divisor would divide at the first interior pixel: the effect stops and changes nothing.
bool WeightedSharpen(State &s, int &progress, long long centre, int neighbours,
                     long long divisor) {
  if (divisor == 0 && HasInterior(s)) return false;
  Byte *w = s.work;
  const long long limit = 1'000'000;
  if (centre > -limit && centre < limit && divisor > -limit && divisor < limit) {
    const int ce = static_cast<int>(centre), dv = static_cast<int>(divisor);
    Interior(s, progress, w, [=](const Byte *p, std::ptrdiff_t st, int) {
      return Clamp((ce * p[0] - neighbours * S8(p, st)) / dv);
    });
  } else {
    // Far from the usual strengths the products need more than 32 bits.
    Interior(s, progress, w, [=](const Byte *p, std::ptrdiff_t st, int) {
      return Clamp((centre * p[0] - neighbours * static_cast<long long>(S8(p, st))) / divisor);
    });
  }
  return true;
}

}  // namespace

bool EffectSharpen(State &s, int &progress, int k) {
  if (k == 0) {  // what the designers use: constant weights
    Interior(s, progress, s.work, [](const Byte *p, std::ptrdiff_t st, int) {
      return Clamp((24 * p[0] - 2 * S8(p, st)) / 8);
    });
    return true;
  }
  return WeightedSharpen(s, progress, k + 24LL, 2, k + 8LL);
}

bool EffectNegative(State &s, int &progress, int) {
  // 255 - v of a byte is v with its bits flipped: a whole row at a time, the fourth byte kept.
  const int w = s.W;
  AllRows(s, progress, [w](Byte *row, int) {
    auto *px = reinterpret_cast<std::uint32_t *>(row);  // rows of 32-bit pixels, as Qt keeps them
    for (int x = 0; x < w; ++x) px[x] ^= 0x00FFFFFFu;  // little-endian: blue, green, red
  });
  return true;
}

bool EffectBlur(State &s, int &progress, int) {
  Interior(s, progress, s.work,
           [](const Byte *p, std::ptrdiff_t st, int) { return S8(p, st) / 8; });
  return true;
}

bool EffectDiffuse(State &s, int &progress, int k) {
  const double half = std::nearbyint(k / 2.0);
  const std::ptrdiff_t st = static_cast<std::ptrdiff_t>(s.stride());
  Byte *w = s.work;
  AllPixels(s, progress, [&](Byte *p, int x, int y) {
    // Both draws are made for every pixel, whatever the edges, so the sequence is the same.
    const double dxf = std::nearbyint(static_cast<double>(Rnd()) * k - half);
    const double dyf = std::nearbyint(static_cast<double>(Rnd()) * k - half);
    const long long dx = (x + dxf < 0 || x + dxf > s.W - 1) ? 0 : static_cast<long long>(dxf);
    const long long dy = (y + dyf < 0 || y + dyf > s.H - 1) ? 0 : static_cast<long long>(dyf);
    const Byte *q = w + (y + dy) * st + (x + dx) * 4;
    p[0] = q[0];
    p[1] = q[1];
    p[2] = q[2];
  });
  return true;
}

bool EffectSoften(State &s, int &progress, int) {
  Interior(s, progress, s.work, [](const Byte *p, std::ptrdiff_t st, int) {
    return (p[0] + p[-4] + p[4] + p[-st] + p[st]) / 5;
  });
  return true;
}

bool EffectSharpenStrong(State &s, int &progress, int k) {
  if (k == 0) {
    Interior(s, progress, s.work, [](const Byte *p, std::ptrdiff_t st, int) {
      return Clamp(9 * p[0] - S8(p, st));
    });
    return true;
  }
  return WeightedSharpen(s, progress, k + 9LL, 1, k + 1LL);
}

bool EffectEdges(State &s, int &progress, int colour) {
  const auto o = Offsets(colour);
  Interior(s, progress, s.source, [o](const Byte *p, std::ptrdiff_t st, int c) {
    return Clamp(8 * p[0] - S8(p, st) + o[c]);
  });
  return true;
}

bool EffectRelief(State &s, int &progress, int colour) {
  const auto o = Offsets(colour);
  DiagonalPairs(s, progress, [o](int p, int lowerRight, int c) {
    return Clamp(std::abs(p + o[c] - lowerRight));
  });
  return true;
}

namespace {

// Left and right columns of the 3 x 3 window around the channel byte at p.
inline int LeftColumn(const Byte *p, std::ptrdiff_t st) { return p[-st - 4] + p[-4] + p[st - 4]; }
inline int RightColumn(const Byte *p, std::ptrdiff_t st) { return p[-st + 4] + p[4] + p[st + 4]; }

}  // namespace

bool EffectReliefLeft(State &s, int &progress, int colour) {
  const auto o = Offsets(colour);
  Interior(s, progress, s.source, [o](const Byte *p, std::ptrdiff_t st, int c) {
    return Clamp(LeftColumn(p, st) - RightColumn(p, st) + o[c]);
  });
  return true;
}

bool EffectReliefInverse(State &s, int &progress, int colour) {
  const auto o = Offsets(colour);
  DiagonalPairs(s, progress, [o](int p, int lowerRight, int c) {
    return Clamp(std::abs(lowerRight - p + o[c]));
  });
  return true;
}

bool EffectReliefRight(State &s, int &progress, int colour) {
  const auto o = Offsets(colour);
  Interior(s, progress, s.source, [o](const Byte *p, std::ptrdiff_t st, int c) {
    return Clamp(RightColumn(p, st) - LeftColumn(p, st) + o[c]);
  });
  return true;
}

bool EffectGreyscale(State &s, int &progress, int) {
  for (int i = 0; i < static_cast<int>(s.grey.size()); ++i) s.grey[i] = i / 3;
  const auto &grey = s.grey;
  AllPixels(s, progress, [&grey](Byte *p, int, int) {
    const Byte g = static_cast<Byte>(grey[p[0] + p[1] + p[2]]);
    p[0] = g;
    p[1] = g;
    p[2] = g;
  });
  return true;
}

bool EffectEngrave(State &s, int &progress, int) {
  Interior(s, progress, s.source, [](const Byte *p, std::ptrdiff_t st, int) {
    const int sum = 2 * p[-st - 4] + p[-4] + p[-st] + p[0] - p[st] - p[4] - 2 * p[st + 4];
    return Clamp(sum / 2 + 50);
  });
  return true;
}

}  // namespace tn::effet
