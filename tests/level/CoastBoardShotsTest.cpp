// The coast's later boards as a player first sees them (GAME_TEST_SHOTS:
// coast_board_<id>.png), each in the real drawn scene with its HUD: the
// pieces each level sets on its board are there. And level 13 once a swap
// beside a snowman has melted it (coast_board_10002_melted.png).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/GridNeighbor.h"
#include "board/ShapeType.h"
#include "board/ShapeUtils.h"
#include "devtools/TurnInspector.h"
#include "engine/Input.h"
#include "level/CurrentLevel.h"
#include "framework/utilities/Enum.h"
#include "tests/support/DrawnScene.h"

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

class SnowmanMeltShot : public drawn_scene::DrawnSceneTest {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  engine::Vector2 ScreenSize() const override { return {540, 960}; }
  int Snowmen() {
    int n = 0;
    Ctrl().GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) { n += ShapeUtils::IsSnowman(cell.ShapeType()) ? 1 : 0; });
    return n;
  }
  bool BesideASnowman(GridPosition p) {
    for (auto side : GridNeighbor::CrossNeighborTypes) {
      auto* cell = Ctrl().GridCtrl().Model().TryGetNeighbor(p, side);
      if (cell && !cell->IsUndefined() && ShapeUtils::IsSnowman(cell->ShapeType())) return true;
    }
    return false;
  }
};

// Swaps by pointer, preferring one that lands beside a snowman, until one melts.
TEST_F(SnowmanMeltShot, ASwapBesideASnowmanMeltsItAndItsGoalCountsIt) {
  auto& ctrl = Load(10002, 3);
  Step(30);
  const int before = Snowmen();
  ASSERT_EQ(before, 3);
  for (int turn = 0; turn < 12 && Snowmen() == before; ++turn) {
    auto turns = devtools::TurnInspector::GetProfitTurns(ctrl.GridCtrl(), &ctrl);
    ASSERT_FALSE(turns.empty());
    const devtools::TurnInspector::Turn* chosen = nullptr;
    for (const auto& t : turns)
      if (t.HitPositions().size() == 2 && (BesideASnowman(t.HitPositions()[0]) || BesideASnowman(t.HitPositions()[1])))
        chosen = &t;
    if (!chosen) chosen = &turns.front();
    ASSERT_EQ(chosen->HitPositions().size(), 2u);
    auto& model = ctrl.GridCtrl().Model();
    const auto from = ScreenPoint(*model.Get(chosen->HitPositions()[0]));
    const auto to = ScreenPoint(*model.Get(chosen->HitPositions()[1]));
    const int processed = ctrl.TurnsProcessed();
    Drag(from, to);
    for (int i = 0; i < 5000 && (ctrl.TurnsProcessed() == processed || ctrl.Starter().IsProcess()); ++i) Step();
  }
  EXPECT_LT(Snowmen(), before) << "no swap melted a snowman";
  EXPECT_EQ(CurrentLevel::GetInstance().RequiredResourceManager().GetRequiredResource(ShapeType::Snowman).HaveCount, before - Snowmen());
  Step(30);
  Shot("coast_board_10002_melted");
}

}  // namespace
