// Goals through a headless turn: the pieces of a match fly to their goal no
// further than it still needs, the rest blow up, and every flying piece is
// counted once it has arrived.

#include <gtest/gtest.h>

#include "tests/support/SceneBoard.h"

namespace {

using namespace scene_test;
using RT = RequiredResourceManager::RequiredType;

class GoalsTurn : public SceneBoardTest {
 protected:
  void Play(std::vector<std::string> pieces, std::vector<LevelData::RequiredResourceData> goals) {
    BoardLevel board;
    board.Pieces = std::move(pieces);
    board.Goals = std::move(goals);
    PlayLevel(std::move(board));
  }
  // Every goal: nothing left in flight, and the HUD was told what remains.
  void ExpectSettled() {
    for (const auto* goal : Goals().RequiredResources()) {
      EXPECT_TRUE(goal->LockCollapseDatas.empty()) << framework::EnumToString(goal->Type);
      EXPECT_LE(goal->HaveCount, goal->Required);
      std::optional<int32_t> shown;
      for (const auto& [type, remain] : Hud().GoalRemains)
        if (type == goal->Type) shown = remain;
      if (goal->HaveCount > 0) {
        EXPECT_EQ(shown, goal->CurrentRemain()) << framework::EnumToString(goal->Type);
      }
    }
  }
};

// (0,2) with (0,3) lines up three Timbers.
const std::vector<std::string> kOneMove{"DSDW",
                                        "SDSW",
                                        "TTDT"};

TEST_F(GoalsTurn, AMatchSendsTheGoalOnlyWhatItStillNeeds) {
  Play(kOneMove, {{ShapeType::Timber, 2, RT::Constant}});
  int flying = 0;
  int blown = 0;
  struct Counter final : ICollapseObserver {
    int* flying;
    int* blown;
    void OnMatchCollapsing(const CellsMatch&, const TurnProcessData&) override {}
    void OnShapesCollapsing(const StructuredCollapseDatas&) override {}
    void OnShapeCollapsing(std::optional<ShapeType>, const CollapseData& d) override {
      if (d.Type == CollapseType::RequiredResource) ++*flying;
      if (d.IsBlowUp()) ++*blown;
    }
    void OnShapesCollapsed(const StructuredCollapseDatas&) override {}
    void OnMatchCollapsed(const CellsMatch&, const TurnProcessData&) override {}
  } counter;
  counter.flying = &flying;
  counter.blown = &blown;
  level->GridHelper().AddCollapseObserver(counter);
  SwapAndRun({0, 2}, {0, 3});
  EXPECT_EQ(flying, 2);
  EXPECT_GE(blown, 1);
  const auto& timber = Goals().GetRequiredResource(ShapeType::Timber);
  EXPECT_EQ(timber.HaveCount, 2);
  EXPECT_EQ(timber.CurrentRemain(), 0);
  EXPECT_TRUE(Goals().IsRequiredResourcesDone());
  ASSERT_FALSE(Hud().GoalRemains.empty());
  EXPECT_EQ(Hud().GoalRemains.front(), std::make_pair(ShapeType::Timber, 0)) << "the wave arrives as one";
  ExpectSettled();
  EXPECT_TRUE(level->GameStateCtrl().IsGameStateWin()) << "the goal met wins the level";
  level->GridHelper().RemoveCollapseObserver(counter);
}

TEST_F(GoalsTurn, EveryPieceFliesWhileTheGoalNeedsIt) {
  Play(kOneMove, {{ShapeType::Timber, 5, RT::Constant}, {ShapeType::Water, 4, RT::Constant}});
  SwapAndRun({0, 2}, {0, 3});
  // The refill may cascade more Timbers; the swap's three arrive in any case.
  EXPECT_GE(Goals().GetRequiredResource(ShapeType::Timber).HaveCount, 3);
  EXPECT_FALSE(Goals().IsRequiredResourcesDone());
  ExpectSettled();
}

// Snowmen melt under matches beside them (a strong one takes two) and count
// for their goal; one that no match touches stays.
struct SnowmanCase {
  const char* name;
  std::vector<std::string> pieces;  // kOneMove's swap lines up the bottom row's Timbers
  ShapeType goal;
  int left;      // snowmen on the board after the swap
  int counted;   // arrived at the goal
};

class SnowmanGoals : public GoalsTurn, public ::testing::WithParamInterface<SnowmanCase> {};

TEST_P(SnowmanGoals, AMatchBesideMeltsASnowmanAndItsGoalCountsIt) {
  const auto& c = GetParam();
  Play(c.pieces, {{c.goal, 1, RT::Constant}, {ShapeType::Water, 9, RT::Constant}});
  SwapAndRun({0, 2}, {0, 3});
  int snowmen = 0;
  ctrl->Model().ForEachCell([&](ICellCtrl& cell) { snowmen += ShapeUtils::IsSnowman(cell.ShapeType()) ? 1 : 0; });
  EXPECT_EQ(snowmen, c.left);
  EXPECT_EQ(Goals().GetRequiredResource(c.goal).HaveCount, c.counted);
  ExpectSettled();
}

INSTANTIATE_TEST_SUITE_P(
    Snowmen, SnowmanGoals,
    ::testing::Values(SnowmanCase{"Beside", {"DSDW", "SDXW", "TTDT"}, ShapeType::Snowman, 0, 1},
                      SnowmanCase{"StrongTakesTwo", {"DSDW", "SDZW", "TTDT"}, ShapeType::SnowmanStrong, 1, 0},
                      SnowmanCase{"OutOfReach", {"DSDX", "SDSW", "TTDT"}, ShapeType::Snowman, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
