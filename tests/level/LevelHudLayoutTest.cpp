// The drawn level at the window shapes a player may have: the HUD's parts
// inside the window and the safe column, none of them over the board, and
// the board's cells still answering the pointer where they are drawn.

#include <gtest/gtest.h>

#include <string>

#include "level/hud/LevelUIManager.h"
#include "tests/support/DrawnScene.h"

namespace {

struct WindowShape {
  std::string name;
  engine::Vector2 size;
};

class LevelHudLayout : public drawn_scene::DrawnSceneTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  engine::Vector2 ScreenSize() const override { return GetParam().size; }

  engine::Rect BoardOnScreen() {
    const engine::Rect bounds = Board().SpriteRenderer()->Bounds();
    const auto* camera = Parts().BoardCamera;
    const auto low = camera->WorldToScreenPoint({bounds.x, bounds.y, 0});
    const auto high = camera->WorldToScreenPoint({bounds.x + bounds.width, bounds.y + bounds.height, 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.XMax() <= outer.XMax() + e &&
         inner.YMax() <= outer.YMax() + e;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

TEST_P(LevelHudLayout, TheHudSitsInTheWindowClearOfTheBoard) {
  // A level that offers boosts, so that their panel shows.
  int64_t levelId = 0;
  while (levelId < 12 && ZoneLevel(levelId)->Data()->BoostTypes.empty()) ++levelId;
  ASSERT_LT(levelId, 12) << "no zone 0 level offers a boost";
  auto& ctrl = Load(levelId, 11);
  Step(40);
  LevelUIManager* hud = Parts().DrawnHud;
  ASSERT_NE(hud, nullptr);
  const engine::Rect window{0, 0, GetParam().size.x, GetParam().size.y};
  const engine::Rect board = BoardOnScreen();
  const engine::Rect column = hud->Layout().Column;
  EXPECT_TRUE(Inside(column, window));
  EXPECT_TRUE(Inside(board, column));
  for (const char* part : {"MovesPanel", "GoalsPanel", "LevelName", "PauseButton", "BoostsPanel", "CrystalBar",
                           "ScorePanel", "StarBar", "GravityIndicator"}) {
    const engine::Rect r = hud->ScreenRectOf(part);
    ASSERT_GT(r.width, 0) << part << " is not shown";
    EXPECT_TRUE(Inside(r, column)) << part;
    EXPECT_FALSE(Overlap(r, board)) << part << " lies over the board";
  }
  // The goals stand apart from the moves and the stars.
  EXPECT_FALSE(Overlap(hud->ScreenRectOf("GoalsPanel"), hud->ScreenRectOf("MovesPanel")));
  // The pointer still finds every cell where it is drawn.
  int cells = 0;
  ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    if (!cell.IsAvailable()) return;
    ++cells;
    EXPECT_EQ(Parts().Starter->PointQuery(ScreenPoint(cell)), &cell) << cell.ToString();
  });
  EXPECT_GT(cells, 0);
  Shot("level_start_" + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelHudLayout,
                         ::testing::Values(WindowShape{"9x21", {450, 1050}}, WindowShape{"9x16", {540, 960}},
                                           WindowShape{"3x4", {600, 800}}, WindowShape{"landscape", {960, 540}}),
                         [](const auto& info) { return "Window" + info.param.name; });

}  // namespace
