#pragma once
#include <cstddef>
#include <cstdint>

namespace tn {

// The program-wide pseudo-random generator: single-precision values in [0, 1).
// The program never seeds it; tests do, for repeatable runs.
float Rnd();
// The next n values of the same sequence, as n calls of Rnd() would give them.
void RndFill(float *out, std::size_t n);
void seedRandom(std::uint32_t seed);

}  // namespace tn
