#pragma once
#include <cmath>
#include <cstdint>

namespace tn {

// Numbers "made whole" round half to even (281.5 -> 282, 12.5 -> 12), as the stored files
// and the printed positions expect; never qRound, which rounds half away from zero.
inline std::int64_t RoundHalfEven(double value) {
  return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace tn
