// The animation speed and the board-effect timings, and the headless view's
// durations that come from them.

#include <gtest/gtest.h>

#include "BoardText.h"
#include "engine/App.h"
#include "engine/Preferences.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::AnimationManager;
using Speed = AnimationManager::AnimationSpeed;

// Checks that one table of animation timings serves both its direct callers and the headless board
// view. The manager is a singleton that takes up the stored speed when it is created, so a test
// writes the preference first and asks for the instance afterwards. A new speed divides the base
// timings, and the view's durations follow it.
class AnimationTimings : public ::testing::Test {
 protected:
  // The data folder is moved before the preferences are reset, so the ones used next belong to the
  // temporary folder and a speed saved by another run cannot leak in.
  void SetUp() override {
    engine::Engine::ResetInstance();
    engine::App::SetDataFolder(folder_.Path());
    engine::Preferences::ResetInstance();
    AnimationManager::ResetInstance();
  }
  // Undoes SetUp in reverse order; folder_ is a member, so it still exists while this runs.
  void TearDown() override {
    AnimationManager::ResetInstance();
    engine::Preferences::ResetInstance();
    engine::App::ResetDataFolder();
    engine::Engine::ResetInstance();
  }
  test_support::TempFolder folder_{"animation_timings"};
};

TEST_F(AnimationTimings, FreshInstallRunsAtNormalSpeed) {
  auto& a = AnimationManager::Instance();
  EXPECT_EQ(a.AnimSpeed(), Speed::Normal);
  EXPECT_FLOAT_EQ(a.UnitMoveDuration(), 0.1f);
  EXPECT_FLOAT_EQ(a.BlowUpMatchDelay(), 0.35f);
  EXPECT_FLOAT_EQ(a.MoveToEndPointFlyBlowUpStartEffectDelay(), 14.0f / 60.0f);
}

TEST_F(AnimationTimings, StoredFastSpeedDividesEveryTimingButTheCoefficients) {
  engine::Preferences::SetInt(AnimationManager::AnimationSpeedKey, 5);
  auto& a = AnimationManager::Instance();
  EXPECT_EQ(a.AnimSpeed(), Speed::Fast);
  // Fast divides by 5: a move of 0.1 becomes 0.02, and the negative delay goes from -0.1 to -0.02,
  // keeping its sign. The overlap coefficients are ratios and stay at 0.6.
  EXPECT_FLOAT_EQ(a.PropellerFireworkRocketFlyingToCellDuration(), 0.24f);
  EXPECT_FLOAT_EQ(a.UnitMoveDuration(), 0.02f);
  EXPECT_FLOAT_EQ(a.BlowUpOverlapCoefficient(), 0.6f);
  EXPECT_FLOAT_EQ(a.MoveToEndPointOverlapCoefficient(), 0.6f);
  EXPECT_FLOAT_EQ(a.ScotchAfterActivationDelay(), -0.02f);
}

TEST_F(AnimationTimings, BotSpeedIsNeverStoredAndNormalRestoresTheBases) {
  auto& a = AnimationManager::Instance();
  a.SetAnimationSpeed(Speed::BotSuperfast, false);
  EXPECT_FLOAT_EQ(a.AnimationSpeedMod(), 100.0f);
  EXPECT_FLOAT_EQ(a.ExplosionAnimSpeedMod(), 100.0f);
  EXPECT_FLOAT_EQ(a.ScotchAfterActivationDelay(), -0.001f);
  EXPECT_FALSE(engine::Preferences::HasKey(AnimationManager::AnimationSpeedKey));
  a.SetAnimationSpeed(Speed::Normal, false);
  // Exact comparison: scaling back by 100 could leave a rounding error that EXPECT_FLOAT_EQ would
  // let through.
  EXPECT_EQ(a.GestureMoveDuration(), 0.2f) << "recomputed from the base, not rescaled";
  a.SetAnimationSpeed(Speed::Fast, true);
  EXPECT_EQ(engine::Preferences::GetInt(AnimationManager::AnimationSpeedKey), 5);
}

TEST_F(AnimationTimings, UnknownStoredSpeedFallsBackToNormal) {
  engine::Preferences::SetInt(AnimationManager::AnimationSpeedKey, 0);
  EXPECT_EQ(AnimationManager::Instance().AnimSpeed(), Speed::Normal);
}

class HeadlessDurations : public board_test::BoardTest {};

// The view answers the timings table, so a board plays the same pace headless:
// at the bot's speed a whole refill still takes frames, never none.
TEST_F(HeadlessDurations, ComeFromTheSharedTable) {
  auto& a = AnimationManager::Instance();
  Build({"T", "D", "S"});
  EXPECT_FLOAT_EQ(view->MoveShape(At(2, 0), At(1, 0)), a.UnitMoveDuration());
  // Offsets of 3 and 4 make a straight distance of 5, so the time is that of five cells.
  EXPECT_FLOAT_EQ(view->CalcMoveDuration(3.0f, 4.0f), 5.0f * a.UnitMoveDuration());
  EXPECT_THROW(view->FillSpawnShape(At(2, 0), 0, At(2, 0)), std::invalid_argument);
  a.SetAnimationSpeed(AnimationManager::AnimationSpeed::BotSuperfast, false);
  EXPECT_FLOAT_EQ(view->CalcMoveDuration(1.0f, 0.0f), 0.001f);
  // Emptying one cell gives the refill something to move; the view lets go of the piece before the
  // controller removes it.
  view->DetachShape(At(0, 0), false, true);
  ctrl->RemoveShape(At(0, 0));
  EXPECT_GT(Run(ctrl->Refill()), 0);
}

TEST_F(HeadlessDurations, GravityShowSoundsAndWaitsOnlyOnAChange) {
  Build({"...", "..."});
  ctrl->OnStartPlay();
  EXPECT_EQ(view->GravityShows(), 1);
  ctrl->SetGravityDefault(GravityDirect::Bottom);
  EXPECT_EQ(view->GravityShows(), 1) << "an equal gravity shows nothing";
  ctrl->SetGravityDefault(GravityDirect::Left);
  EXPECT_EQ(view->GravityShows(), 2);
  EXPECT_EQ(std::count(sound.Played().begin(), sound.Played().end(), framework::TypeAudio::GRAVITY_SOUND), 2);
}

}  // namespace
