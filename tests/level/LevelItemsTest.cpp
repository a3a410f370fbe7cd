// The player's items in a level through the real scene: the chosen super
// bundles placed at the start and paid at the point of no return, the
// add-moves boost, a boost and a tool played as their turns.

#include <algorithm>

#include "LevelSceneFixture.h"
#include "board/ShapeUtils.h"
#include "devtools/LevelBot.h"
#include "engine/Input.h"
#include "match/ToolRecognizers.h"

namespace level_test {
namespace {

int SpecialsOn(LevelGameCtrl& ctrl) {
  int count = 0;
  ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    if (ShapeUtils::IsSuper(cell.ShapeType())) ++count;
  });
  return count;
}

TEST_F(LevelSceneTest, AChosenSuperBundleIsPlacedAtTheStartAndPaidAtThePointOfNoReturn) {
  auto& player = Player::GetInstance();
  player.SetItem(ItemUtils::GenerateItem(SuperBundleType::ScotchXFirework, 1));
  auto& ctrl = Load(ZoneLevel(0), std::vector<SuperBundleType>{SuperBundleType::ScotchXFirework});
  ASSERT_TRUE(StepToPlay());
  const int before = SpecialsOn(ctrl);
  // The bundle starts to be used 0.8 s into play; its two pieces then show.
  Step(120);
  EXPECT_EQ(SpecialsOn(ctrl), before + 2);
  EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
  // Not paid yet: a level left now keeps it.
  EXPECT_EQ(player.GetItemCount(SuperBundleType::ScotchXFirework), 1);
  devtools::UseBotMode(ctrl);
  ASSERT_TRUE(BotTurn());
  EXPECT_EQ(player.GetItemCount(SuperBundleType::ScotchXFirework), 0);
  const auto used = Events(LevelGameCtrl::BoosterUsedEventName);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*used.front().TryGet("BoosterType")), "SuperBundle");
  // "level_started" is the point of no return alone, with the bundles taken.
  const auto started = Events("level_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(std::get<bool>(*started.front().TryGet("TakenScotchXFirework")), true);
  EXPECT_EQ(started.front().TryGet("BoosterType"), nullptr);
}

TEST_F(LevelSceneTest, TheAddMovesBoostPlacesItsPiecesAndAddsItsMoves) {
  std::size_t index = 0;
  for (; index < ZoneLevelCount(); ++index) {
    const auto& boosts = ZoneLevel(index)->Data()->BoostTypes;
    if (std::find(boosts.begin(), boosts.end(), item_subtypes::BoostType::AddMoves) != boosts.end()) break;
  }
  ASSERT_LT(index, ZoneLevelCount());
  auto& player = Player::GetInstance();
  player.SetItem(ItemUtils::GenerateItem(item_subtypes::BoostType::AddMoves, 1));
  auto& ctrl = Load(ZoneLevel(index));
  ASSERT_TRUE(StepToPlay());
  Step(60);
  const int moves = ctrl.GetAvailableMovesCount();
  const int before = SpecialsOn(ctrl);
  ctrl.OnClickItemWidgetBoost(item_subtypes::BoostType::AddMoves);
  Step(120);
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), moves + BoostsManager::AddMovesCount);
  EXPECT_EQ(SpecialsOn(ctrl), before + BoostsManager::BoostMollyTargetSupersCount);
  EXPECT_EQ(player.GetItemCount(item_subtypes::BoostType::AddMoves), 0);
  EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
  EXPECT_EQ(Events(LevelGameCtrl::BoosterUsedEventName).size(), 1u);
}

// A boost arms its turn mode; its hit is played as a turn, counts as the
// point of no return and pays the boost. A tool arms its recognizer.
TEST_F(LevelSceneTest, ABoostAndAToolArmTheirTurnsAndTheBoostIsPaidWhenItsHitIsPlayed) {
  // The level's HUD offers the boosts its data names.
  std::size_t index = 0;
  for (; index < ZoneLevelCount(); ++index) {
    const auto& boosts = ZoneLevel(index)->Data()->BoostTypes;
    if (std::find(boosts.begin(), boosts.end(), item_subtypes::BoostType::Dynamite) != boosts.end()) break;
  }
  ASSERT_LT(index, ZoneLevelCount());
  auto& player = Player::GetInstance();
  player.SetItem(ItemUtils::GenerateItem(item_subtypes::BoostType::Dynamite, 1));
  player.SetItem(ItemUtils::GenerateItem(item_subtypes::ToolType::DynamiteStick, 1));
  auto& ctrl = Load(ZoneLevel(index));
  ASSERT_TRUE(StepToPlay());
  Step(60);
  // The board's point query: x is the column, y the row.
  auto query = [&ctrl](engine::Vector2 p) -> ICellCtrl* {
    if (p.x < 0 || p.y < 0) return nullptr;
    return ctrl.GridCtrl().Model().TryGet(static_cast<int32_t>(p.y), static_cast<int32_t>(p.x));
  };
  for (auto& [mode, recognizer] : ctrl.Starter().TurnModeToSimpleRecognizer) recognizer->Query = query;
  for (auto& [type, recognizer] : ctrl.Starter().ToolTypeToRecognizer) recognizer->Query = query;
  struct Case {
    ItemSubtype item;
    TurnStarter::TurnMode mode;
  };
  for (const Case& c : {Case{item_subtypes::BoostType::Dynamite, TurnStarter::TurnMode::BoostDynamite}}) {
    SCOPED_TRACE(ItemSubtypeToString(c.item));
    ctrl.StartUseLevelItem(c.item);
    Step(2);
    ASSERT_EQ(ctrl.Starter().Recognizer->Mode, c.mode);
    // The first cell the armed recognizer takes.
    ICellCtrl* hit = nullptr;
    ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
      if (!hit && ctrl.Starter().Recognizer->IsSuitableHit(cell)) hit = &cell;
    });
    ASSERT_NE(hit, nullptr);
    const int before = ctrl.TurnsProcessed();
    // A tap on the cell, as the board's colliders hand it over.
    const engine::Vector2 at{static_cast<float>(hit->Position().Column) + 0.5f,
                             static_cast<float>(hit->Position().Row) + 0.5f};
    engine::Input::EnqueuePointerDown(at);
    Step();
    engine::Input::EnqueuePointerUp(at);
    for (int i = 0; i < 5000 && (ctrl.TurnsProcessed() == before || ctrl.Starter().IsProcess()); ++i) Step();
    ASSERT_GT(ctrl.TurnsProcessed(), before);
    // A turn may hand over to a board effect's turn of its own: let the board settle.
    for (int calm = 0, i = 0; calm < 10 && i < 5000; ++i) {
      Step();
      calm = ctrl.Starter().IsProcess() || !ctrl.Starter().UpToAcceptInput() ? 0 : calm + 1;
    }
    EXPECT_EQ(player.GetItemCount(c.item), 0);

    EXPECT_TRUE(ctrl.GameStateCtrl().IsPointOfNoReturnReached);
    EXPECT_EQ(ctrl.Starter().Recognizer->Mode, ctrl.Starter().DefaultSimpleMode);
  }
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), ctrl.PartData().AvailableSteps);
  EXPECT_EQ(Events(LevelGameCtrl::BoosterUsedEventName).size(), 1u);
  // A tool reaches the level too: its use arms its own recognizer.
  ctrl.StartUseLevelItem(item_subtypes::ToolType::DynamiteStick);
  Step(2);
  EXPECT_EQ(ctrl.Starter().Recognizer, ctrl.Starter().ToolTypeToRecognizer[item_subtypes::ToolType::DynamiteStick]);
  EXPECT_EQ(ctrl.Starter().Recognizer->Mode, TurnStarter::TurnMode::Tool);
}

}  // namespace
}  // namespace level_test
