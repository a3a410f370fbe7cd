// The builders event driven by the level scene, headless, on the shipped
// levels that carry builders orders: the order comes after its matches, the
// ordered pieces fly to it, the complete order pays its crystals and the
// next order follows; a won level stops the builders; a level without
// orders never places one.

#include <gtest/gtest.h>

#include "board/ShapeType.h"
#include "items/Player.h"
#include "level/HeadlessLevelHud.h"
#include "level/LevelScene.h"
#include "level/scenario/AbstractScenario.h"
#include "tests/level/LevelSceneFixture.h"

namespace level_test {
namespace {

class BuildersLevel : public LevelSceneTest {
 protected:
  HeadlessBuildersView& Builders() { return level_scene::Current()->Hud->Builders(); }
  // A level of the second zone by id, fully loaded.
  std::shared_ptr<Level> ZoneOneLevel(int64_t id) {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    const auto& zone = *zones.at(1)->Data();
    for (const auto& data : *zone.LevelsData)
      if (data->Id == id) {
        auto level = std::make_shared<Level>(zone.Id, data, false, false, false, 0, 0);
        ZoneDataManager::EnsureLevelDataFullLoad(*level);
        return level;
      }
    return nullptr;
  }
  LevelGameCtrl& Start(std::shared_ptr<Level> level) {
    auto& ctrl = Load(std::move(level));
    EXPECT_TRUE(StepToPlay());
    ctrl.Starter().DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    ctrl.Starter().ResetMode();
    return ctrl;
  }
};

// Level 26: water twice, after three and then four matches.
TEST_F(BuildersLevel, OrdersComeAfterTheirMatchesAndPayInCrystals) {
  LevelGameCtrl& ctrl = Start(ZoneOneLevel(10015));
  EventsOfBuildersCtrl& builders = ctrl.BuildersEvent();
  ASSERT_TRUE(builders.IsAccumulateMatchState());
  EXPECT_TRUE(Builders().Orders.empty());
  // Out of reach, so the level plays on while the builders work.
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  for (const auto* goal : goals.RequiredResources()) goals.IncrRequiredResource(goal->Type, 500);
  ASSERT_TRUE(ctrl.Scenario().IsBuildersEventActive() == false);

  int turns = 0;
  while (Builders().Orders.empty() && turns < 10 && BotTurn()) ++turns;
  ASSERT_EQ(Builders().Orders.size(), 1u) << "three matches place the first order";
  EXPECT_EQ(Builders().Orders[0], (std::pair<ShapeType, int32_t>{ShapeType::Water, 8}));
  EXPECT_TRUE(ctrl.Scenario().IsBuildersEventActive());

  const int32_t crystals = Player::GetInstance().GetItemCount(ItemType::Crystal);
  while (Builders().Rewards.empty() && turns < 60 && BotTurn()) ++turns;
  ASSERT_EQ(Builders().Rewards.size(), 1u) << "eight water complete the order";
  const auto& reward = *Builders().Rewards[0];
  EXPECT_EQ(reward.RewardType, ItemType::Resource);
  ASSERT_TRUE(reward.SubRewardType.has_value());
  EXPECT_EQ(std::get<ShapeType>(*reward.SubRewardType), ShapeType::Crystal);
  ASSERT_TRUE(reward.CountReward == 3 || reward.CountReward == 6) << reward.CountReward;
  // Three crystal pieces make a crystal; the turn's own matches may bring more.
  EXPECT_GE(Player::GetInstance().GetItemCount(ItemType::Crystal), crystals + reward.CountReward / 3);
  // The next turn that continues the game takes up the second order.
  ASSERT_TRUE(BotTurn());
  EXPECT_TRUE(builders.IsAccumulateMatchState() || builders.IsEventActive());
  EXPECT_EQ(builders.Event().Data->ReqCountShapes, 10);
}

TEST_F(BuildersLevel, AWonLevelStopsTheBuildersOrder) {
  LevelGameCtrl& ctrl = Start(ZoneOneLevel(10015));
  EventsOfBuildersCtrl& builders = ctrl.BuildersEvent();
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  for (const auto* goal : goals.RequiredResources()) goals.IncrRequiredResource(goal->Type, 500);
  int turns = 0;
  while (!builders.IsEventActive() && turns < 10 && BotTurn()) ++turns;
  ASSERT_TRUE(builders.IsEventActive());
  for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain() - 1);
  PlayToEnd();
  for (int i = 0; i < 3000 && !ctrl.GameStateCtrl().IsGameStateEnd(); ++i) Step();
  ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateEnd());
  EXPECT_EQ(ctrl.GameStateCtrl().Result, GameResult::Win);
  EXPECT_FALSE(builders.IsEventActive());
  // An order still open at the last turn is called off on the panel.
  if (Builders().Rewards.size() < Builders().Orders.size()) {
    EXPECT_EQ(Builders().Cancels, 1) << "the running order is called off";
  }
}

TEST_F(BuildersLevel, ALevelWithoutOrdersNeverPlacesOne) {
  LevelGameCtrl& ctrl = Start(ZoneLevel(8));
  EXPECT_TRUE(ctrl.BuildersEvent().IsIdleState());
  for (int turn = 0; turn < 8 && BotTurn(); ++turn) {
  }
  EXPECT_TRUE(ctrl.BuildersEvent().IsIdleState());
  EXPECT_TRUE(Builders().Orders.empty());
}

}  // namespace
}  // namespace level_test
