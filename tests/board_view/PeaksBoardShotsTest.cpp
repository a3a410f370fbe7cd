// Pictures of the peaks' boards as a level starts (GAME_TEST_SHOTS): the
// buried gold under its snow, the sideways and the rising gravity, the
// storm, and the strong snowmen over the carpets; each checked to come to
// play with its pieces falling the level's way.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/DrawnScene.h"

namespace {

struct PeaksShot {
  int64_t levelId;
  const char* name;
  GravityDirect gravity;
};

class PeaksBoardShots : public drawn_scene::DrawnSceneTest, public ::testing::WithParamInterface<PeaksShot> {
 protected:
  bool Draws() const override { return true; }
  // The drawn HUD shows the level's goals over the board.
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
};

TEST_P(PeaksBoardShots, TheBoardComesToPlayAsTheLevelSetsIt) {
  const PeaksShot& c = GetParam();
  auto& ctrl = Load(c.levelId, 3);
  Step(20);
  EXPECT_TRUE(ctrl.IsGameStatePlay());
  EXPECT_EQ(ctrl.GridCtrl().GravityDefault(), c.gravity);
  Shot(std::string("peaks_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Levels, PeaksBoardShots,
                         ::testing::Values(PeaksShot{20000, "buried_gold", GravityDirect::Bottom},
                                           PeaksShot{20003, "falling_left", GravityDirect::Left},
                                           PeaksShot{20005, "rising", GravityDirect::Top},
                                           PeaksShot{20008, "buried_chests", GravityDirect::Bottom},
                                           PeaksShot{20017, "snowmen_and_carpets", GravityDirect::Bottom}),
                         [](const ::testing::TestParamInfo<PeaksShot>& info) { return std::string(info.param.name); });

}  // namespace
