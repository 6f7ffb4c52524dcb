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

inline int Clamp(long long v) { return v > 255 ? 255 : (v < 0 ? 0 : static_cast<int>(v)); }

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

}  // namespace tn::effet
