#pragma once
#include <cstdint>

namespace tn {

// The program-wide pseudo-random generator: single-precision values in [0, 1).
// The program never seeds it; tests do, for repeatable runs.
float Rnd();
void seedRandom(std::uint32_t seed);

}  // namespace tn
