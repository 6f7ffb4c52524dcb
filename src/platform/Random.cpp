#include "platform/Random.h"

#include <random>

namespace tn {
namespace {

std::mt19937 &generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}

// 24 random bits give every float of [0, 1) on an even grid, never 1.
inline float fromBits(std::uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

}  // namespace

float Rnd() { return fromBits(generator()()); }

void RndFill(float *out, std::size_t n) {
  std::mt19937 &g = generator();
  for (std::size_t i = 0; i < n; ++i) out[i] = fromBits(g());
}

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

}  // namespace tn
