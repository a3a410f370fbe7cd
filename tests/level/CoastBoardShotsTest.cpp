// The coast's later boards as a player first sees them (GAME_TEST_SHOTS:
// coast_board_<id>.png), each in the real drawn scene with its HUD: the
// pieces each level sets on its board are there.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/ShapeType.h"
#include "framework/utilities/Enum.h"
#include "support/DrawnScene.h"

namespace {

struct CoastBoard {
  int64_t id;
  std::set<ShapeType> pieces;  // set on the board by the level file
};

class CoastBoardShots : public drawn_scene::DrawnSceneTest, public ::testing::WithParamInterface<CoastBoard> {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  engine::Vector2 ScreenSize() const override { return {540, 960}; }
};

TEST_P(CoastBoardShots, ShowsWhatTheLevelSetsOnItsBoard) {
  auto& ctrl = Load(GetParam().id, 3);
  Step(30);
  std::set<ShapeType> found;
  ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    if (cell.IsAvailable() && GetParam().pieces.contains(cell.ShapeType())) found.insert(cell.ShapeType());
  });
  for (ShapeType type : GetParam().pieces)
    EXPECT_TRUE(found.contains(type)) << "level " << GetParam().id << " lacks its " << framework::EnumToString(type);
  Shot("coast_board_" + std::to_string(GetParam().id));
}

// The boards that bring a piece in, and the zone's last mix (each costs a
// few seconds drawn, so not every level is here).
INSTANTIATE_TEST_SUITE_P(Levels, CoastBoardShots,
                         ::testing::Values(CoastBoard{10009, {ShapeType::Crystal}},
                                           CoastBoard{10019, {ShapeType::Monster}},
                                           CoastBoard{10020, {ShapeType::Box}}),
                         [](const auto& info) { return std::to_string(info.param.id); });

}  // namespace
