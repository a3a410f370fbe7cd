/*
 * Damages valid clip JSON, controller JSON and WAV bytes at random and hands them to the engine's
 * parsers. Mutate makes the damaged text and Fuzz counts how each parse ends: a normal return or
 * an AnimationFormatError, while another kind of exception escapes and fails the test. The sound
 * test damages its bytes itself and expects either a null clip or one whose length is not
 * negative. The seeds are fixed, so a failing input comes back on the next run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "tests/support/TestSupport.h"

namespace {
const char* kClip = R"({"name": "f", "length": 1, "loop": true,
  "curves": [{"path": "A/B", "component": "Transform", "property": "localScale.x", "interpolation": "constant",
              "keys": [[0, 1], [0.5, 2.5], [1, -3]]}],
  "references": [{"component": "Sprite", "property": "sprite", "keys": [[0, "a"], [0.5, "b"]]}],
  "events": [{"time": 0.25, "function": "Go", "string": "x", "float": 2.5, "int": 7}]})";

const char* kController =
    R"({"parameters": [{"name": "On", "type": "bool"}, {"name": "N", "type": "int", "default": 2}],
  "defaultState": "A", "states": [{"name": "A"}, {"name": "B", "speed": 2}],
  "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "if"}]},
                  {"from": "*", "to": "A", "exitTime": 0.5, "conditions": [{"parameter": "N", "mode": "greater", "threshold": 3}]}]})";

// Byte flips, cuts, inserted punctuation and huge numbers.
std::string Mutate(std::string s, std::mt19937 &rng) {
  const char* bits[] = {"{", "}", "[", "]", ",", ":", "\"", "-", "1e999", "-1", "null", "true", "9999999999999"};
  const int edits = 1 + static_cast<int>(rng() % 4);
  // A cut at position 0 leaves an empty string, and the modulo by its size would then divide by
  // zero, so the loop ends early.
  for (int e = 0; e < edits && !s.empty(); ++e) {
    const std::size_t at = rng() % s.size();
    switch (rng() % 4) {
      case 0:
        s[at] = static_cast<char>(rng() % 256);
        break;
      case 1:
        // Near the end fewer characters go, because erase stops at the end of the string.
        s.erase(at, 1 + rng() % 8);
        break;
      case 2:
        s.insert(at, bits[rng() % std::size(bits)]);
        break;
      default:
        s.resize(at);
        break;
    }
  }
  return s;
}

template <typename Parse>
void Fuzz(const char* source, Parse parse) {
  std::mt19937 rng(12345);
  int parsed = 0, refused = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = Mutate(source, rng);
    try {
      parse(text);
      ++parsed;
    } catch (const engine::AnimationFormatError&) {
      ++refused;
    }
  }
  // At least one refusal shows that the damage reaches the parser's checks. Some edits, such as a
  // changed letter in a name, still leave readable JSON.
  EXPECT_GT(refused, 0);
  EXPECT_EQ(parsed + refused, 3000);
}

TEST(AnimationFuzz, DamagedClipsAreRefusedNeverACrash) {
  Fuzz(kClip, [](const std::string& t) { engine::AnimationClip::Parse(t, "fuzz"); });
}

TEST(AnimationFuzz, DamagedControllersAreRefusedNeverACrash) {
  test_support::LogCapture quiet;
  Fuzz(kController, [](const std::string& t) { engine::AnimatorController::Parse(t, "fuzz"); });
}

TEST(AudioFuzz, DamagedSoundBytesGiveNoneNeverACrash) {
  test_support::LogCapture quiet;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The generator is seeded anew in each pass, so both passes, without and with a device, get the
  // same damaged bytes.
  for (const bool device : {false, true}) {
    engine::AudioSystem::Shutdown();
    engine::AudioSystem::Initialize(device);
    std::mt19937 rng(99);
    // A valid 16-bit mono header, then damage.
    std::vector<unsigned char> wav = {
        'R', 'I', 'F',  'F',  44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56,
        0,   0,   0x44, 0xac, 0,  0, 2, 0, 16,  0,   'd', 'a', 't', 'a', 8,   0,   0,  0, 1, 2, 3, 4, 5, 6, 7,    8};
    // The undamaged bytes must load first, or null results below would say nothing about the
    // damage.
    ASSERT_NE(engine::AudioClip::FromBytes("good", wav), nullptr);
    for (int i = 0; i < 2000; ++i) {
      auto bytes = wav;
      for (int e = 0; e < 3; ++e) bytes[rng() % bytes.size()] = static_cast<unsigned char>(rng());
      if (rng() % 3 == 0) bytes.resize(rng() % bytes.size());
      if (auto clip = engine::AudioClip::FromBytes("fuzz", bytes)) {
        EXPECT_GE(clip->Length(), 0.0f);
      }
    }
  }
  engine::AudioSystem::Shutdown();
}

}  // namespace
