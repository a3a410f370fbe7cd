// The level's analytics through the real scene: the body of "level_ended"
// for every way a counted level ends, and no "LevelNumber" on a king level.

#include <functional>
#include <set>

#include "LevelBoardSupport.h"
#include "tests/support/TestSupport.h"

namespace level_test {
namespace {

int64_t Number(const AnalyticsBody& body, const std::string& key) {
  const auto* value = body.TryGet(key);
  if (!value) {
    ADD_FAILURE() << "no \"" << key << "\"";
    return -1;
  }
  if (const auto* i = std::get_if<int32_t>(value)) return *i;
  if (const auto* l = std::get_if<int64_t>(value)) return *l;
  ADD_FAILURE() << "\"" << key << "\" is not a whole number";
  return -1;
}

std::string EndType(const AnalyticsBody& body) {
  const auto* value = body.TryGet("EndType");
  const auto* named = value ? std::get_if<AnalyticsEnumValue>(value) : nullptr;
  return named ? named->Name : std::string();
}

struct EndingCase {
  const char* name;
  int32_t moves;
  int turns;                   // bot turns played before the ending
  bool outOfReach;             // the goals cannot be met
  std::function<void(LevelGameCtrl&, level_scene::LevelSceneParts&)> end;
  const char* endType;
  int32_t packs;               // 5-move packs taken at the offer
  int32_t movesLeft;
  bool quitConfirmed;          // the pause dialog's quit was confirmed
};

class LevelEnded : public LevelSceneTest, public ::testing::WithParamInterface<EndingCase> {};

void QuitThroughThePauseDialog(LevelGameCtrl& ctrl, level_scene::LevelSceneParts& parts) {
  ctrl.OnClickPause();
  ctrl.OnClickQuitPauseDialog();
  EXPECT_EQ(parts.Hud->FailDialog, std::optional<FailReason>(FailReason::Quit));
  parts.Hud->ConfirmQuit();
}

TEST_P(LevelEnded, CarriesTheLevelsFiguresTheGoalsTheEndTypeAndTheTurn) {
  const EndingCase& c = GetParam();
  auto level = ZoneLevel(0);
  level->Data()->PartDataList.front().AvailableSteps = c.moves;
  auto& ctrl = Load(level);
  ASSERT_TRUE(StepToPlay());
  devtools::UseBotMode(ctrl);
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  const ShapeType goal = goals.RequiredResources().front()->Type;
  if (c.outOfReach) goals.IncrRequiredResource(goal, 100000);
  // Three crystals flown to the bar: one crystal of loot.
  ctrl.OnShapesCollapsed(Collapsed(ctrl, CollapseType::ToCrystals, ShapeType::Crystal, 3));
  for (int turn = 0; turn < c.turns; ++turn) ASSERT_TRUE(BotTurn()) << turn;
  const int32_t remain = goals.RequiredResources().front()->Remain();
  c.end(ctrl, Parts());
  Step(200);
  const auto ended = Events("level_ended");
  ASSERT_EQ(ended.size(), 1u);
  const auto& body = ended.front();
  EXPECT_EQ(EndType(body), c.endType);
  EXPECT_EQ(Number(body, "Tries"), 1);
  EXPECT_EQ(Number(body, "TotalMoves"), c.moves + 5 * c.packs);
  EXPECT_EQ(Number(body, "MovesSpent"), c.turns);
  EXPECT_EQ(Number(body, "MovesLeft"), c.movesLeft);
  EXPECT_EQ(Number(body, "Turn"), c.turns + 1);
  ASSERT_NE(body.TryGet("Duration"), nullptr);
  EXPECT_GE(std::get<double>(*body.TryGet("Duration")), 0.0);
  for (const char* used : {"Used_GetResources", "Used_AddMoves", "Used_Dynamite", "Used_ShiftMove"})
    EXPECT_EQ(Number(body, used), 0) << used;
  EXPECT_EQ(Number(body, "Used_MovesPack_5"), c.packs);
  EXPECT_EQ(Number(body, "Collected_Crystal"), 1);
  // The one goal, by its place: what it still needed when the level ended.
  EXPECT_EQ(Number(body, "Target1"), c.outOfReach ? remain : 0);
  EXPECT_EQ(body.TryGet("Target2"), nullptr);
  EXPECT_EQ(Number(body, "LevelNumber"), 1);
  EXPECT_EQ(body.contains("Stars"), std::string(c.endType).find("Win") != std::string::npos);
  EXPECT_EQ(Events("pause_dialog_exit_pressed").size(), c.quitConfirmed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LevelEnded,
    ::testing::Values(
        EndingCase{"first_win", 5, 2, false,
                   [](LevelGameCtrl& ctrl, level_scene::LevelSceneParts&) {
                     auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
                     for (const auto* g : goals.RequiredResources()) goals.DecrRequiredResource(g->Type, g->Remain());
                     ctrl.TryFinishOrContinueGame();
                     StepToEnd(ctrl);
                   },
                   "FirstWin", 0, 3, false},
        EndingCase{"moves_offer_declined", 2, 2, true,
                   [](LevelGameCtrl& ctrl, level_scene::LevelSceneParts& parts) {
                     EXPECT_TRUE(ctrl.GameStateCtrl().IsGameStateFail());
                     parts.Hud->DeclineMovesOffer();
                   },
                   "Replay", 0, 0, false},
        EndingCase{"quit_after_a_counted_turn", 20, 1, true, QuitThroughThePauseDialog, "Replay", 0, 19, true},
        EndingCase{"quit_after_a_moves_pack", 2, 2, true,
                   [](LevelGameCtrl& ctrl, level_scene::LevelSceneParts& parts) {
                     EXPECT_TRUE(ctrl.GameStateCtrl().IsGameStateFail());
                     Player::GetInstance().AddTemporaryItem(ItemType::MovesPack_5, ItemType::MovesPack_5, 1);
                     parts.Hud->AcceptMovesOffer(0, true, {ItemUtils::GenerateItem(ItemType::MovesPack_5, 1)});
                     StepFrame();
                     StepFrame();
                     QuitThroughThePauseDialog(ctrl, parts);
                   },
                   "Replay", 1, 5, true}),
    [](const ::testing::TestParamInfo<EndingCase>& info) {
      return test_support::CaseName(info.index, info.param.name);
    });

// A king level is numbered below 0: none of its level events names a level
// number. The inventory events are the player's, not the level's: they name
// the level they were raised in whatever its number.
TEST_F(LevelSceneTest, TheEventsOfAKingLevelCarryNoLevelNumber) {
  std::size_t king = 0;
  while (king < ZoneLevelCount() && ZoneLevel(king)->Type() != LevelType::King) ++king;
  ASSERT_LT(king, ZoneLevelCount());
  auto& ctrl = Load(ZoneLevel(king));
  ASSERT_TRUE(ctrl.IsGameStatePlay());
  ASSERT_LT(ctrl.Level().Number(), 0);
  devtools::UseBotMode(ctrl);
  // A counted turn, a box collected, the pause dialog opened and closed,
  // then the time runs out.
  ASSERT_TRUE(BotTurn());
  ctrl.OnShapesCollapsed(Collapsed(ctrl, CollapseType::BoxReward, ShapeType::Box, 1));
  ctrl.OnClickPause();
  ctrl.OnClickContinuePauseDialog();
  for (int i = 0; i < 60 * 200 && !ctrl.GameStateCtrl().IsGameStateEnd(); ++i) Step();
  ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateEnd());
  std::set<std::string> names;
  for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) {
    names.insert(e.Name);
    if (e.Name == "item_event")
      EXPECT_EQ(Number(e.Body, "LevelNumber"), ctrl.Level().Number());
    else
      EXPECT_EQ(e.Body.TryGet("LevelNumber"), nullptr) << e.Name;
  }
  for (const char* name : {"field_rendered", "level_started", "pause_dialog_shown", "pause_dialog_closed", "item_event"})
    EXPECT_TRUE(names.contains(name)) << name;
}

}  // namespace
}  // namespace level_test
