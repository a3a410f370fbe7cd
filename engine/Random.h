#pragma once
// The game's one shared random generator, plus a separate stream for
// look-ahead (the bot) so that looking does not shift the game's draws, and
// one for what only changes the picture (particles, tile pictures), so that
// a game plays the same drawn or headless.

#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 0x5eed) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Uniform float in [0, 1], both ends included.
  float Value();

 private:
  std::mt19937_64 gen_;
};

class Random {
 public:
  static RandomStream& Shared();     // every game draw
  static RandomStream& LookAhead();  // the bot's look-ahead
  static RandomStream& Cosmetic();   // what is only drawn
  // Seeds the game's stream, and the cosmetic one from it, so that a seeded
  // run also draws the same pictures.
  static void Seed(std::uint64_t seed);
  static int Range(int min, int max) { return Shared().Range(min, max); }
  static float Value() { return Shared().Value(); }
};

}  // namespace engine
