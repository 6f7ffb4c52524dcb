#include "platform/Random.h"

#include <random>

namespace tn {
namespace {

// A permuted congruential generator (32-bit output, 64-bit state): small, fast and of good
// statistical quality, which matters to the effects that draw three numbers a pixel.
class Generator {
 public:
  Generator() { seed(std::random_device{}()); }
  void seed(std::uint32_t s) {
    state_ = 0;
    next();
    state_ += 0x853C49E6748FEA9BULL + s;
    next();
  }
  std::uint32_t next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
  }

 private:
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
  std::uint64_t state_ = 0;
};

Generator &generator() {
  static Generator g;
  return g;
}

// 24 random bits give every float of [0, 1) on an even grid, never 1.
inline float fromBits(std::uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

}  // namespace

float Rnd() { return fromBits(generator().next()); }

void RndFill(float *out, std::size_t n) {
  Generator &g = generator();
  for (std::size_t i = 0; i < n; ++i) out[i] = fromBits(g.next());
}

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

}  // namespace tn
