// Goals through a headless turn: the pieces of a match fly to their goal no
// further than it still needs, the rest blow up, and every flying piece is
// counted once it has arrived.

#include <gtest/gtest.h>

#include "LevelTest.h"

namespace {

using namespace turns_test;
using RT = RequiredResourceManager::RequiredType;

class GoalsTurn : public LevelTest {
 protected:
  // Every goal: nothing left in flight, and what arrived was reported.
  void ExpectSettled() {
    for (const auto* goal : level->Goals().RequiredResources()) {
      EXPECT_TRUE(goal->LockCollapseDatas.empty()) << framework::EnumToString(goal->Type);
      EXPECT_LE(goal->HaveCount, goal->Required);
      int32_t reported = 0;
      for (const auto& [type, delta] : level->GoalChanges)
        if (type == goal->Type) reported += delta;
      EXPECT_EQ(reported, goal->HaveCount) << framework::EnumToString(goal->Type);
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
  level->Helper().AddCollapseObserver(counter);
  SwapAndRun({0, 2}, {0, 3});
  EXPECT_EQ(flying, 2);
  EXPECT_GE(blown, 1);
  const auto& timber = level->Goals().GetRequiredResource(ShapeType::Timber);
  EXPECT_EQ(timber.HaveCount, 2);
  EXPECT_EQ(timber.CurrentRemain(), 0);
  EXPECT_TRUE(level->Goals().IsRequiredResourcesDone());
  ASSERT_FALSE(level->GoalChanges.empty());
  EXPECT_EQ(level->GoalChanges.front(), std::make_pair(ShapeType::Timber, 2)) << "the wave arrives as one";
  ExpectSettled();
  level->Helper().RemoveCollapseObserver(counter);
}

TEST_F(GoalsTurn, EveryPieceFliesWhileTheGoalNeedsIt) {
  Play(kOneMove, {{ShapeType::Timber, 5, RT::Constant}, {ShapeType::Water, 4, RT::Constant}});
  SwapAndRun({0, 2}, {0, 3});
  // The refill may cascade more Timbers; the swap's three arrive in any case.
  EXPECT_GE(level->Goals().GetRequiredResource(ShapeType::Timber).HaveCount, 3);
  EXPECT_FALSE(level->Goals().IsRequiredResourcesDone());
  ExpectSettled();
}

}  // namespace
