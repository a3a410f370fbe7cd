// Level goals: pieces in flight are locked against their goal and counted
// when they arrive, loot and new blockers move the counts, and the shared
// current-level record owns the goals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "content/LevelData.h"
#include "level/CurrentLevel.h"
#include "level/RequiredResourceManager.h"
#include "match/GameStateCtrl.h"

namespace {

using Goals = RequiredResourceManager;
using RT = RequiredResourceManager::RequiredType;

// Keeps the notifications in the order they came, so a test can check how many were sent as well
// as their deltas.
class RecordingGoalObserver final : public RequiredResourceManager::IObserver {
 public:
  void OnChangeRequiredResourceAvailability(ShapeType type, bool available) override {
    availability.emplace_back(type, available);
  }
  void OnChangeRequiredResource(const Goals::RequiredResource& resource, int32_t delta,
                                const Goals::ResourceList& resources) override {
    changes.emplace_back(resource.Type, delta);
    // The list passed along holds all goals of the part, not just the one that changed.
    lastListSize = resources.size();
  }
  std::vector<std::pair<ShapeType, int32_t>> changes;
  std::vector<std::pair<ShapeType, bool>> availability;
  std::size_t lastListSize = 0;
};

// Fills in nothing but the goals; the other fields of the part keep their defaults.
LevelData::PartData PartWith(std::vector<LevelData::RequiredResourceData> goals) {
  LevelData::PartData part;
  part.ReqiuredResourceDatas = std::move(goals);
  return part;
}

class GoalsTest : public ::testing::Test {
 protected:
  void Load(std::vector<LevelData::RequiredResourceData> list) {
    goals.Init(&observer);
    // Loading sends no change notification, so a test finds the observer empty until it moves a
    // count itself.
    goals.InitPartData(PartWith(std::move(list)));
  }
  // A removal flying from some cell; the goals know it by identity.
  CollapseDataPtr Flying(ShapeType type) { return records.emplace_back(std::make_shared<CollapseData>(type, nullptr)); }

  Goals goals;
  RecordingGoalObserver observer;
  // Shares ownership of each record Flying hands out. TryLockResource gets only a reference, so
  // this keeps a locked record alive for the whole test.
  CollapseDataList records;
};

TEST_F(GoalsTest, FlyingPiecesAreLockedAndCountedWhenTheyArrive) {
  Load({{ShapeType::Timber, 3, RT::Constant}, {ShapeType::Dirt, 2, RT::Constant}});
  auto a = Flying(ShapeType::Timber), b = Flying(ShapeType::Timber), c = Flying(ShapeType::Timber);
  EXPECT_TRUE(goals.TryLockResource(ShapeType::Timber, *a));
  EXPECT_TRUE(goals.TryLockResource(ShapeType::Timber, *b));
  EXPECT_TRUE(goals.TryLockResource(ShapeType::Timber, *c));
  // The reference is read again after each later step: counting and unlocking change the goal in
  // place.
  const auto& timber = goals.GetRequiredResource(ShapeType::Timber);
  // Remain subtracts the locked pieces as well as the delivered ones, 3 - 0 - 3 = 0, while
  // CurrentRemain subtracts only the delivered ones, 3 - 0 = 3.
  EXPECT_EQ(timber.Remain(), 0);
  EXPECT_EQ(timber.CurrentRemain(), 3);
  // The goal has all it needs on the way: nothing more is sent.
  auto d = Flying(ShapeType::Timber);
  EXPECT_FALSE(goals.TryLockResource(ShapeType::Timber, *d));
  EXPECT_FALSE(goals.NeedRequiredResource(ShapeType::Timber));
  EXPECT_TRUE(observer.changes.empty()) << "locking counts nothing yet";

  // Two arrive, one still flies: the counter shows 1, the goal needs nothing.
  goals.UnlockResources({a, b, d});
  EXPECT_EQ(timber.HaveCount, 2);
  EXPECT_EQ(timber.Remain(), 0);
  EXPECT_EQ(timber.CurrentRemain(), 1);
  EXPECT_EQ(timber.LockCollapseDatas.size(), 1u);
  ASSERT_EQ(observer.changes.size(), 1u) << "the Dirt goal had no locks and is not reported";
  EXPECT_EQ(observer.changes[0], std::make_pair(ShapeType::Timber, 2));
  EXPECT_EQ(observer.lastListSize, 2u);
  EXPECT_FALSE(goals.IsRequiredResourcesDone()) << "Dirt still needs 2";

  // A record that arrives twice counts once.
  goals.UnlockResources({c, c});
  EXPECT_EQ(timber.HaveCount, 3);
  EXPECT_EQ(observer.changes.back(), std::make_pair(ShapeType::Timber, 1));
  // Counts pieces that were never locked. The method lowers what remains by raising HaveCount, and
  // Required stays as it is.
  goals.DecrRequiredResource(ShapeType::Dirt, 2);
  EXPECT_TRUE(goals.IsRequiredResourcesDone());
}

TEST_F(GoalsTest, TwoArrivedAndOneFlyingIsDone) {
  Load({{ShapeType::Timber, 3, RT::Constant}});
  auto a = Flying(ShapeType::Timber), b = Flying(ShapeType::Timber), c = Flying(ShapeType::Timber);
  for (auto* r : {a.get(), b.get(), c.get()}) ASSERT_TRUE(goals.TryLockResource(ShapeType::Timber, *r));
  goals.UnlockResources({a, b});
  // Done is judged by Remain, 3 - 2 - 1 = 0, so it can already be true while the last piece is
  // still in the air and CurrentRemain is 1.
  EXPECT_TRUE(goals.IsRequiredResourcesDone());
  EXPECT_FALSE(goals.NeedRequiredResource(ShapeType::Timber));
  EXPECT_EQ(goals.GetRequiredResource(ShapeType::Timber).CurrentRemain(), 1);
}

TEST_F(GoalsTest, LootCountsNoMoreThanTheGoalStillNeeds) {
  Load({{ShapeType::Gold, 4, RT::Constant}});
  auto flying = Flying(ShapeType::Gold);
  goals.TryLockResource(ShapeType::Gold, *flying);
  goals.DecrRequiredResource(ShapeType::Gold, 1);
  // Remain 2 now: a loot of 5 counts 2.
  EXPECT_TRUE(goals.TryDecrRequiredResource(ShapeType::Gold, 5));
  EXPECT_EQ(observer.changes.back(), std::make_pair(ShapeType::Gold, 2));
  // One counted directly plus two from the loot. The fourth place stays reserved for the piece in
  // flight.
  EXPECT_EQ(goals.GetRequiredResource(ShapeType::Gold).HaveCount, 3);
  const auto reported = observer.changes.size();
  // With Remain at 0 this form answers false and sends nothing, unlike the direct count below,
  // which still notifies with 0.
  EXPECT_FALSE(goals.TryDecrRequiredResource(ShapeType::Gold, 5));
  EXPECT_EQ(observer.changes.size(), reported);
  // A direct count with nothing left reports 0; a negative one takes nothing back.
  goals.DecrRequiredResource(ShapeType::Gold, 3);
  EXPECT_EQ(observer.changes.back(), std::make_pair(ShapeType::Gold, 0));
  // The locked piece takes its reserved place and brings HaveCount from 3 to 4; had the direct
  // count of 3 used that place, the goal would have been full too early.
  goals.UnlockResources({flying});
  goals.DecrRequiredResource(ShapeType::Gold, -2);
  // The landing above was reported with 1, so this 0 is a new notification from the negative count
  // and not a leftover.
  EXPECT_EQ(observer.changes.back(), std::make_pair(ShapeType::Gold, 0));
  EXPECT_EQ(goals.GetRequiredResource(ShapeType::Gold).HaveCount, 4);
}

// New blockers of a goal's kind, per kind of goal.
TEST_F(GoalsTest, NewBlockersCountOrGrowByRequiredType) {
  // Each case starts from a goal of 5 Ice and adds two Ice blockers. Constant and Filling count
  // them as progress, 0 + 2 = 2 and 1 + 2 = 3. Variable raises Required from 5 to 7 and reports
  // -2, because the goal has moved further away.
  struct Case {
    RT type;
    int32_t haveBefore;
    int32_t delta;
    int32_t required;
    int32_t have;
  };
  const Case cases[] = {
      {RT::Constant, 0, 2, 5, 2},
      {RT::Filling, 1, 2, 5, 3},
      // A done Variable goal that grows is no longer done.
      {RT::Variable, 5, -2, 7, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(framework::EnumToString(c.type));
    // A manager and an observer per case, so no count or notification carries over to the next
    // kind.
    Goals fresh;
    RecordingGoalObserver seen;
    fresh.Init(&seen);
    fresh.InitPartData(PartWith({{ShapeType::Ice, 5, c.type}, {ShapeType::Timber, 5, RT::Constant}}));
    fresh.DecrRequiredResource(ShapeType::Ice, c.haveBefore);
    // Drops whatever preparing the count reported, so the size of 1 expected below covers the new
    // blockers alone.
    seen.changes.clear();
    fresh.ChangeEffectRequiredResource(CellEffectType::Ice, 2);
    ASSERT_EQ(seen.changes.size(), 1u);
    EXPECT_EQ(seen.changes[0], std::make_pair(ShapeType::Ice, c.delta));
    const auto& ice = fresh.GetRequiredResource(ShapeType::Ice);
    EXPECT_EQ(ice.Required, c.required);
    EXPECT_EQ(ice.HaveCount, c.have);
    // The weight is the goal's share of everything required and must follow a grown Required: 5 /
    // 10 = 0.5 for the first two cases, 7 / 12 for Variable.
    EXPECT_FLOAT_EQ(ice.Weight, static_cast<float>(c.required) / static_cast<float>(c.required + 5));
    // Blockers that stand for no goal, or for no shape type at all, change nothing.
    fresh.ChangeEffectRequiredResource(CellEffectType::Plate, 3);
    fresh.ChangeEffectRequiredResource(CellEffectType::NonMixCell, 3);
    EXPECT_EQ(seen.changes.size(), 1u);
  }
}

TEST_F(GoalsTest, ResetRestartsTheCountButKeepsPiecesInFlight) {
  Load({{ShapeType::Timber, 4, RT::Constant}});
  goals.AddType(ShapeType::Timber);
  auto flying = Flying(ShapeType::Timber);
  goals.TryLockResource(ShapeType::Timber, *flying);
  goals.DecrRequiredResource(ShapeType::Timber, 2);
  goals.Reset();
  const auto& timber = goals.GetRequiredResource(ShapeType::Timber);
  EXPECT_EQ(timber.HaveCount, 0);
  // The lock survives the reset and still holds a place: 4 - 0 - 1 = 3.
  EXPECT_EQ(timber.Remain(), 3);
  EXPECT_EQ(timber.Required, 4);
  // Reset leaves the collectable types alone, so the AddType call above still holds.
  EXPECT_TRUE(goals.CanCollectResource(ShapeType::Timber));
  goals.UnlockResources({flying});
  // The piece locked before the reset is counted in the restarted goal when it lands.
  EXPECT_EQ(timber.HaveCount, 1);
}

TEST_F(GoalsTest, APartWithoutGoalsIsDone) {
  Load({});
  EXPECT_TRUE(goals.IsRequiredResourcesDone());
  EXPECT_TRUE(goals.RequiredResources().empty());
  auto flying = Flying(ShapeType::Timber);
  // For a type without a goal, the query and the two Try methods answer false, and new blockers
  // are ignored without a notification.
  EXPECT_FALSE(goals.NeedRequiredResource(ShapeType::Timber));
  EXPECT_FALSE(goals.TryLockResource(ShapeType::Timber, *flying));
  EXPECT_FALSE(goals.TryDecrRequiredResource(ShapeType::Timber, 1));
  goals.ChangeEffectRequiredResource(CellEffectType::Ice, 1);
  EXPECT_TRUE(observer.changes.empty());
  // The direct methods treat a missing goal as a caller's error and throw, so callers must know
  // that the goal exists or use the Try forms.
  EXPECT_THROW(goals.GetRequiredResource(ShapeType::Timber), std::out_of_range);
  EXPECT_THROW(goals.DecrRequiredResource(ShapeType::Timber, 1), std::out_of_range);
  EXPECT_THROW(goals.IncrRequiredResource(ShapeType::Timber, 1), std::out_of_range);
}

// A Variable goal on a board without its blocker requires nothing.
TEST_F(GoalsTest, GoalsRequiringNothingHaveNoWeightAndAreDone) {
  Load({{ShapeType::Ice, 0, RT::Variable}, {ShapeType::Plate, 0, RT::Filling}});
  for (const auto* goal : goals.RequiredResources()) {
    // Both goals require 0, so their sum is 0 too, and a plain division of 0 by 0 would give NaN.
    // The weight has to be set to 0 for that case.
    EXPECT_FALSE(std::isnan(goal->Weight));
    EXPECT_EQ(goal->Weight, 0.0f);
  }
  EXPECT_TRUE(goals.IsRequiredResourcesDone());
  // Raises Required from 0 to 3. The sum is now 3, which gives Ice 3 / 3 = 1 and Plate 0 / 3 = 0.
  goals.IncrRequiredResource(ShapeType::Ice, 3);
  EXPECT_FLOAT_EQ(goals.GetRequiredResource(ShapeType::Ice).Weight, 1.0f);
  EXPECT_FLOAT_EQ(goals.GetRequiredResource(ShapeType::Plate).Weight, 0.0f);
}

TEST_F(GoalsTest, TheGoalTableKeepsListOrderAndRefusesATypeTwice) {
  Load({{ShapeType::Water, 2, RT::Constant}, {ShapeType::Sand, 6, RT::Constant}});
  // The list holds pointers to the manager's own goals, so it is read only before the later
  // InitPartData call that replaces them.
  const auto list = goals.RequiredResources();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Type, ShapeType::Water);
  EXPECT_EQ(list[1]->Type, ShapeType::Sand);
  // The total required is 2 + 6 = 8, hence 2 / 8 and 6 / 8.
  EXPECT_FLOAT_EQ(list[0]->Weight, 0.25f);
  EXPECT_FLOAT_EQ(list[1]->Weight, 0.75f);

  // The whole list must be checked before the old goals are given up, as the checks after the two
  // refusals find the earlier part still in play.
  EXPECT_THROW(goals.InitPartData(PartWith({{ShapeType::Dirt, 2, RT::Constant}, {ShapeType::Dirt, 3, RT::Constant}})),
               std::invalid_argument);
  EXPECT_THROW(goals.InitPartData(PartWith({{ShapeType::Dirt, -1, RT::Constant}})), std::invalid_argument);
  // A refused part leaves the goals being played as they were.
  EXPECT_EQ(goals.RequiredResources().size(), 2u);
  EXPECT_TRUE(goals.NeedRequiredResource(ShapeType::Sand));
  // The next part replaces them, counts and locks included.
  auto flying = Flying(ShapeType::Sand);
  goals.TryLockResource(ShapeType::Sand, *flying);
  goals.InitPartData(PartWith({{ShapeType::Sand, 1, RT::Constant}}));
  // The old lock on Sand is gone; had it been carried over, Remain would be 1 - 0 - 1 = 0.
  EXPECT_EQ(goals.GetRequiredResource(ShapeType::Sand).Remain(), 1);
  EXPECT_FALSE(goals.NeedRequiredResource(ShapeType::Water));
}

TEST_F(GoalsTest, AvailabilityChangesTheCollectableTypes) {
  Load({{ShapeType::Timber, 3, RT::Constant}});
  // Changes the collectable set as AddType does and also notifies the observer, once for each call
  // here.
  goals.SetAvailable(ShapeType::Timber, true);
  EXPECT_TRUE(goals.CanCollectResource(ShapeType::Timber));
  goals.SetAvailable(ShapeType::Timber, false);
  EXPECT_FALSE(goals.CanCollectResource(ShapeType::Timber));
  const std::vector<std::pair<ShapeType, bool>> expected{{ShapeType::Timber, true}, {ShapeType::Timber, false}};
  EXPECT_EQ(observer.availability, expected);
  EXPECT_TRUE(goals.NeedRequiredResource(ShapeType::Timber)) << "the goal itself is untouched";
}

TEST(CurrentLevelGoals, OneRecordOwnsTheGoalsAndLeavingALevelEmptiesTheCollectableSet) {
  // The record is shared by the whole process, so it is reset before the test to drop earlier
  // state and again at the end to leave none behind.
  CurrentLevel::ResetInstance();
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  // Each access must return the same manager; a copy would lose the goals set through the other
  // reference.
  EXPECT_EQ(&goals, &CurrentLevel::GetInstance().RequiredResourceManager());
  goals.InitPartData(PartWith({{ShapeType::Timber, 3, RT::Constant}}));
  goals.AddType(ShapeType::Timber);
  goals.AddType(ShapeType::Ice);
  // Clear empties only the collectable set. The Timber goal is still there and still needs pieces,
  // as the check after it shows.
  CurrentLevel::GetInstance().Clear();
  EXPECT_TRUE(goals.CollectableTypes().empty());
  EXPECT_TRUE(goals.NeedRequiredResource(ShapeType::Timber));
  CurrentLevel::ResetInstance();
}

// The fail result reads the goals as they stand, pieces in flight counted as delivered.
TEST_F(GoalsTest, TheFailResultReadsTheGoals) {
  Load({{ShapeType::Timber, 10, RT::Constant}});
  goals.DecrRequiredResource(ShapeType::Timber, 7);
  auto flying = Flying(ShapeType::Timber);
  goals.TryLockResource(ShapeType::Timber, *flying);
  GameStateCtrl state(std::make_shared<ScoreData>(ScoreRawData{}));
  state.DefineFailResult(goals.RequiredResources());
  // 10 required, 7 counted and 1 in flight leave 2, a share of 0.2, which is a plain fail.
  EXPECT_EQ(state.ResourcesRemains, 2);
  EXPECT_EQ(state.Result, GameResult::Fail);
  // Landing turns a lock into a count and leaves Remain at 2. It is the piece counted next that
  // brings it down to 1.
  goals.UnlockResources({flying});
  goals.DecrRequiredResource(ShapeType::Timber, 1);
  // A second call replaces both the result and the remains of the first, so the outcome can be
  // worked out again after the goals have moved.
  state.DefineFailResult(goals.RequiredResources());
  EXPECT_EQ(state.ResourcesRemains, 1);
  EXPECT_EQ(state.Result, GameResult::AlmostWin);
}

}  // namespace
