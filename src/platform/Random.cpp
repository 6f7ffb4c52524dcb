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
    state_ = old * kMultiplier + kIncrement;
    return output(old);
  }

  // The next n outputs, as n calls of next() give them: four interleaved states, each stepping
  // four places at once, so the multiplications do not wait on one another.
  void fill(float *out, std::size_t n) {
    std::uint64_t s0 = state_;
    std::uint64_t s1 = s0 * kMultiplier + kIncrement;
    std::uint64_t s2 = s1 * kMultiplier + kIncrement;
    std::uint64_t s3 = s2 * kMultiplier + kIncrement;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      out[i] = fromBits(output(s0));
      out[i + 1] = fromBits(output(s1));
      out[i + 2] = fromBits(output(s2));
      out[i + 3] = fromBits(output(s3));
      s0 = s0 * kMultiplier4 + kIncrement4;
      s1 = s1 * kMultiplier4 + kIncrement4;
      s2 = s2 * kMultiplier4 + kIncrement4;
      s3 = s3 * kMultiplier4 + kIncrement4;
    }
    state_ = s0;
    for (; i < n; ++i) out[i] = fromBits(next());
  }

  // 24 random bits give every float of [0, 1) on an even grid, never 1.
  static float fromBits(std::uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

 private:
  static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
  // Four steps in one: a^4, and c (a^3 + a^2 + a + 1), modulo 2^64.
  static constexpr std::uint64_t kMultiplier4 = kMultiplier * kMultiplier * kMultiplier * kMultiplier;
  static constexpr std::uint64_t kIncrement4 =
      kIncrement * (kMultiplier * kMultiplier * kMultiplier + kMultiplier * kMultiplier + kMultiplier + 1);

  static std::uint32_t output(std::uint64_t old) {
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
  }

  std::uint64_t state_ = 0;
};

Generator &generator() {
  static Generator g;
  return g;
}

}  // namespace

float Rnd() { return Generator::fromBits(generator().next()); }

void RndFill(float *out, std::size_t n) { generator().fill(out, n); }

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

}  // namespace tn
