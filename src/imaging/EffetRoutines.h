#pragma once
// Shared by the effect routines: the state ApplyEffect prepares and the helpers they use.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tn::effet {

// Pixels are 4 bytes, blue, green, red and a fourth byte no routine writes; rows top-down,
// W x 4 bytes each. Both copies exist only during a call.
struct State {
  int W = 0;
  int H = 0;
  std::uint8_t *work = nullptr;          // what the routines write, and what goes back
  const std::uint8_t *source = nullptr;  // the picture as it was when the call began
  std::array<int, 766> grey{};           // grey level of a sum of three channels

  std::size_t stride() const { return static_cast<std::size_t>(W) * 4; }
};

// A routine returns false when it stops part-way (a parameter it cannot use); its work is
// then dropped and the picture stays as it was.
using Routine = bool (*)(State &, int &progress, int parameter);

struct Entry {
  const char *name;
  Routine routine;  // null: not built yet, the picture stays as it was
};

// The 31 effects, index = number - 1.
const std::array<Entry, 31> &effectTable();

// After row `row` (1-based) of `rows`: progress = row * 100 div rows, then yield.
void RowDone(int &progress, int row, int rows);
// At the end (also when no row ran): progress = 100, then yield.
void Finished(int &progress);

// Sets progress to a fixed value, then yields.
void Report(int &progress, int value);

inline int Clamp(long long v) { return v > 255 ? 255 : (v < 0 ? 0 : static_cast<int>(v)); }

// The sum over every pixel of (blue + green + red) div 3, in 64 bits so that no picture is too
// large for it.
long long GreySum(const State &s);
// GreySum div the pixel count: the mean grey the contrast and black-and-white effects use.
int MeanGrey(const State &s);

bool EffectSharpen(State &, int &progress, int k);
bool EffectNegative(State &, int &progress, int);
bool EffectBlur(State &, int &progress, int);
bool EffectDiffuse(State &, int &progress, int k);
bool EffectSoften(State &, int &progress, int);
bool EffectSharpenStrong(State &, int &progress, int k);
bool EffectEdges(State &, int &progress, int colour);
bool EffectRelief(State &, int &progress, int colour);
bool EffectReliefLeft(State &, int &progress, int colour);
bool EffectReliefInverse(State &, int &progress, int colour);
bool EffectReliefRight(State &, int &progress, int colour);
bool EffectGreyscale(State &, int &progress, int);
bool EffectEngrave(State &, int &progress, int);

bool EffectBrightness(State &, int &progress, int p);
bool EffectMosaic(State &, int &progress, int n);
bool EffectSwapChannels(State &, int &progress, int mode);
bool EffectContrast(State &, int &progress, int p);
bool EffectThreshold(State &, int &progress, int colour);
bool EffectBlackWhite(State &, int &progress, int);
bool EffectOrderedDither(State &, int &progress, int);
bool EffectFloydSteinberg(State &, int &progress, int s);
bool EffectBurkes(State &, int &progress, int s);
bool EffectStucki(State &, int &progress, int s);
bool EffectKuwahara(State &, int &progress, int);
bool EffectMaximum(State &, int &progress, int);
bool EffectMinimum(State &, int &progress, int);
bool EffectOutline(State &, int &progress, int);
bool EffectAutoLevels(State &, int &progress, int);
bool EffectNoise(State &, int &progress, int a);
bool EffectSaturation(State &, int &progress, int p);
bool EffectGamma(State &, int &progress, int p);

}  // namespace tn::effet
