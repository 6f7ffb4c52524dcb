#include "platform/Random.h"

#include <random>

namespace tn {
namespace {

std::mt19937 &generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}

}  // namespace

float Rnd() {
  // 24 random bits give every float of [0, 1) on an even grid, never 1.
  return static_cast<float>(generator()() >> 8) * (1.0f / 16777216.0f);
}

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

}  // namespace tn
