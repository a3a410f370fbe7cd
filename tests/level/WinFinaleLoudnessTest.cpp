// The win finale as a player hears it: the drawn scene at the player's
// speed, paced to real time, its sound written by SDL's disk audio driver.
// Every special piece of the finale blows up with its own sound over the
// level's music; the mix must never reach full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "level/CurrentLevel.h"
#include "tests/support/DrawnScene.h"
#include "tests/support/TestSupport.h"

namespace {

class WinFinaleLoudness : public drawn_scene::DrawnSceneTest {
 protected:
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }

  void SetUp() override {
    DrawnSceneTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
    engine::AudioSystem::Shutdown();
    engine::AudioSystem::Initialize(true);
  }
  void TearDown() override {
    DrawnSceneTest::TearDown();
    engine::AudioSystem::Shutdown();
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
  }
  std::string File() const { return (sound_.Path() / "audio.raw").string(); }

  // Steps one frame a 60th of a second of real time, as a window does.
  void PacedStep() {
    Step();
    ++frames_;
    std::this_thread::sleep_until(start_ + std::chrono::microseconds(frames_ * 1000000 / 60));
  }

  // The 16-bit samples the device was given.
  std::vector<std::int16_t> Samples() const {
    std::ifstream in(File(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> out(bytes.size() / 2);
    std::copy_n(bytes.data(), out.size() * 2, reinterpret_cast<char*>(out.data()));
    return out;
  }

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  long frames_ = 0;
  test_support::TempFolder sound_{"finale_sound"};
};

TEST_F(WinFinaleLoudness, TheFinaleNeverReachesFullScale) {
  if (!engine::AudioSystem::HasDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";
  // Level 2 of zone 0 won with all its moves left: each becomes a special
  // piece that blows up.
  auto& ctrl = Load(2, 7, drawn_scene::Speed::Normal);
  const int32_t moves = ctrl.GetAvailableMovesCount();
  ASSERT_GE(moves, 10);
  start_ = std::chrono::steady_clock::now();
  frames_ = 0;
  for (int i = 0; i < 60; ++i) PacedStep();
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain());
  ctrl.TryFinishOrContinueGame();
  ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateWin());
  for (int i = 0; i < 60 * 60 && !ctrl.GameStateCtrl().IsGameStateEnd(); ++i) PacedStep();
  ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateEnd());
  for (int i = 0; i < 120; ++i) PacedStep();  // the win's jingle
  engine::AudioSystem::Shutdown();            // flushes the file

  const auto samples = Samples();
  ASSERT_GT(samples.size(), 44100u * 2 * 5) << "less than five seconds were heard";
  long loud = 0;
  long fullScale = 0;
  for (const std::int16_t s : samples) {
    if (s == 0) continue;
    ++loud;
    if (s >= 32767 || s <= -32767) ++fullScale;
  }
  EXPECT_GT(loud, static_cast<long>(samples.size() / 4)) << "the finale is mostly silence";
  EXPECT_EQ(fullScale, 0) << "of " << samples.size() << " samples";
  ::testing::Test::RecordProperty("samples", static_cast<int>(samples.size()));
}

}  // namespace
