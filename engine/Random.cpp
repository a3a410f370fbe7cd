/*
 * Draws from separate generators, each created on first use with a seed from std::random_device.
 */
#include "engine/Random.h"

namespace engine {

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
  return static_cast<int>(dist(gen_));
}

float RandomStream::Value() {
  // 24 bits of mantissa; dividing by 2^24 - 1 makes both ends reachable.
  constexpr std::uint64_t kMax = (1u << 24) - 1;
  // A float holds 16777215 exactly, so the largest draw gives exactly 1.
  return static_cast<float>(gen_() & kMax) / static_cast<float>(kMax);
}

RandomStream& Random::Shared() {
  static RandomStream stream(std::random_device{}());
  return stream;
}

RandomStream& Random::LookAhead() {
  static RandomStream stream(std::random_device{}() ^ 0x9e3779b97f4a7c15ull);
  return stream;
}

void Random::Seed(std::uint64_t seed) {
  Shared().Seed(seed);
  // The XOR keeps the cosmetic stream from repeating the game's sequence. LookAhead() is not
  // reseeded here.
  Cosmetic().Seed(seed ^ 0xc2b2ae3d27d4eb4full);
}

RandomStream& Random::Cosmetic() {
  static RandomStream stream(std::random_device{}() ^ 0xc2b2ae3d27d4eb4full);
  return stream;
}

}  // namespace engine
