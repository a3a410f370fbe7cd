// What collapses bring the level, through the real scene: crystals flown to
// the crystal bar (one per three), Gul pieces flown to the moves counter, the
// king house built 50 a piece, and a goal completed by the very last move.

#include <algorithm>

#include "LevelBoardSupport.h"
#include "content/ZoneDataManager.h"
#include "save/SaveManager.h"
#include "tests/support/TestSupport.h"

namespace level_test {
namespace {

using State = GameStateCtrl::GameState;

class GoalsAndLoot : public LevelBoardTest {
 protected:
  std::size_t KingIndex() {
    std::size_t index = 0;
    while (index < ZoneLevelCount() && ZoneLevel(index)->Type() != LevelType::King) ++index;
    EXPECT_LT(index, ZoneLevelCount()) << "zone 0 has a king level";
    return index;
  }
  int Crystals() { return Player::GetInstance().GetItemCount(ItemType::Crystal); }
  int Journalled(InventoryEventType type) {
    return static_cast<int>(std::count(journal.Types.begin(), journal.Types.end(), type));
  }
};

struct CrystalCase {
  const char* name;
  CollapseType kind;
  int pieces;
  int granted;
};

class CrystalLoot : public GoalsAndLoot, public ::testing::WithParamInterface<CrystalCase> {};

TEST_P(CrystalLoot, EveryThreeCrystalsOfOneCollapseStepGiveOne) {
  const CrystalCase& c = GetParam();
  auto& ctrl = Load(ZoneLevel(0));
  ASSERT_TRUE(StepToPlay());
  const int before = Crystals();
  ctrl.OnShapesCollapsed(Collapsed(ctrl, c.kind, ShapeType::Crystal, c.pieces));
  EXPECT_EQ(Crystals() - before, c.granted);
  EXPECT_EQ(Journalled(InventoryEventType::GrantFarm), c.granted > 0 ? 1 : 0);
  const auto& loot = CurrentLevel::GetInstance().TypeToSubtypeToLoot;
  const auto* crystals = loot.TryGet(ItemType::Crystal);
  EXPECT_EQ(crystals && !crystals->empty() ? crystals->begin()->second->Count : 0, c.granted);
  // A second step starts its own count: the pieces of the first are not carried over.
  ctrl.OnShapesCollapsed(Collapsed(ctrl, c.kind, ShapeType::Crystal, 2));
  EXPECT_EQ(Crystals() - before, c.granted);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CrystalLoot,
    ::testing::Values(CrystalCase{"two_to_the_bar", CollapseType::ToCrystals, 2, 0},
                      CrystalCase{"three_to_the_bar", CollapseType::ToCrystals, 3, 1},
                      CrystalCase{"seven_to_the_bar", CollapseType::ToCrystals, 7, 2},
                      CrystalCase{"six_to_a_goal", CollapseType::RequiredResource, 6, 2},
                      CrystalCase{"nine_blown_up", CollapseType::BlowUp, 9, 0}),
    [](const ::testing::TestParamInfo<CrystalCase>& info) {
      return test_support::CaseName(info.index, info.param.name);
    });

TEST_F(GoalsAndLoot, AGulPieceFlownToTheMovesCounterAddsAMoveExceptOnAKingLevel) {
  struct Case {
    const char* name;
    bool king;
    int pieces;
  };
  for (const Case& c : {Case{"one", false, 1}, Case{"three", false, 3}, Case{"king", true, 2}}) {
    SCOPED_TRACE(c.name);
    auto& ctrl = Load(ZoneLevel(c.king ? KingIndex() : 0));
    ASSERT_TRUE(StepToPlay());
    const int32_t moves = ctrl.GetAvailableMovesCount();
    const int32_t received = CurrentLevel::GetInstance().LevelStats().TotalRecievedMoves();
    ctrl.OnShapesCollapsed(Collapsed(ctrl, CollapseType::ToMoves, ShapeType::Gul, c.pieces));
    const int32_t added = c.king ? 0 : c.pieces;
    EXPECT_EQ(ctrl.GetAvailableMovesCount(), moves + added);
    EXPECT_EQ(CurrentLevel::GetInstance().LevelStats().TotalRecievedMoves(), received + added);
    if (!c.king) {
      EXPECT_EQ(Parts().Hud->Counter().Moves, moves + added);
    }
  }
}

TEST_F(GoalsAndLoot, TheKingHouseGrowsByFiftyAPieceUpToItsNeedAndShowsComplete) {
  auto& ctrl = Load(ZoneLevel(KingIndex()));
  ASSERT_TRUE(ctrl.IsGameStatePlay());
  auto& hud = *Parts().Hud;
  const int32_t need = ctrl.KingNeedProgress();
  ASSERT_GT(need, 2 * LevelGameCtrl::KingHouseProgressPerPiece);
  ASSERT_LE(need, 3 * LevelGameCtrl::KingHouseProgressPerPiece);
  EXPECT_FALSE(hud.KingComplete);
  struct Stage {
    int pieces;
    int32_t progress;
    bool complete;
  };
  // 50, 100, then the need (the third piece would overshoot it), then no more.
  for (const Stage& s : {Stage{1, 50, false}, Stage{1, 100, false}, Stage{2, need, true}, Stage{3, need, true}}) {
    SCOPED_TRACE(s.progress);
    ctrl.OnShapesCollapsed(Collapsed(ctrl, CollapseType::KingHouse, ShapeType::Timber, s.pieces));
    EXPECT_EQ(ctrl.KingProgress(), s.progress);
    EXPECT_FLOAT_EQ(hud.KingProgress, static_cast<float>(s.progress) / static_cast<float>(need));
    EXPECT_EQ(hud.KingComplete, s.complete);
    EXPECT_EQ(ctrl.IsKingHouseDone(), s.complete);
  }
  EXPECT_TRUE(ctrl.IsKingLevelFirstTimeDone());
}

TEST_F(GoalsAndLoot, AKingHouseBuiltBeforeShowsCompleteFromTheStartAndGrowsNoMore) {
  auto played = ZoneLevel(KingIndex());
  auto level = std::make_shared<Level>(played->ZoneId(), played->Data(), false, false, true, 0, 0);
  auto& ctrl = Load(level);
  ASSERT_TRUE(ctrl.IsGameStatePlay());
  auto& hud = *Parts().Hud;
  EXPECT_TRUE(hud.KingComplete);
  EXPECT_FLOAT_EQ(hud.KingProgress, 1.0f);
  EXPECT_TRUE(ctrl.IsKingHouseDone());
  ctrl.OnShapesCollapsed(Collapsed(ctrl, CollapseType::KingHouse, ShapeType::Timber, 2));
  EXPECT_EQ(ctrl.KingProgress(), 0);
  EXPECT_FALSE(ctrl.IsKingLevelFirstTimeDone());
}

// Blockers taken off the board count for the goal of their kind; monster
// blockers never do (the monster pieces count when they go).
TEST_F(GoalsAndLoot, RemovedBlockersCountForTheirGoalsButMonstersDoNot) {
  using Type = RequiredResourceManager::RequiredType;
  auto& ctrl = StartLevel0([](Level& level) {
    level.Data()->PartDataList.front().ReqiuredResourceDatas = {
        {ShapeType::Ice, 5, Type::Constant}, {ShapeType::Cloud, 5, Type::Constant}, {ShapeType::Monster, 5, Type::Constant}};
  });
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  auto remain = [&goals](ShapeType type) {
    for (const auto* goal : goals.RequiredResources())
      if (goal->Type == type) return goal->Remain();
    return -1;
  };
  CellEffectCounts removed;
  removed.insert_or_assign(CellEffectType::Ice, 2);
  removed.insert_or_assign(CellEffectType::Cloud, 0);
  removed.insert_or_assign(CellEffectType::Monster, 3);
  ctrl.OnRemovedCellEffectCtrls(removed);
  EXPECT_EQ(remain(ShapeType::Ice), 3);
  EXPECT_EQ(remain(ShapeType::Cloud), 5);
  EXPECT_EQ(remain(ShapeType::Monster), 5);
}

// A scotch swapped up into a row of three crystals and two Gul pieces
// sweeps it: the crystals fly to the bar (one crystal), the Gul pieces to
// the moves counter (two moves for the one spent).
TEST_F(GoalsAndLoot, ASweptRowOfCrystalsAndGulPiecesGivesACrystalAndTwoMoves) {
  auto& ctrl = StartLevel0();
  Paint(ctrl, {"TDSWOLT", "WOLTDSW", "TDSWOLT", "WOLTDSW", "TDSWOLT", "OKUKUKD", "HDSWOLT"});
  ASSERT_EQ(ReadyLines(ctrl), 0u);
  const int32_t moves = ctrl.GetAvailableMovesCount();
  const int crystals = Crystals();
  ASSERT_TRUE(PlayerSwap(ctrl, {6, 0}, {5, 0}));
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), moves - 1 + 2);
  EXPECT_EQ(Crystals() - crystals, 1);
  EXPECT_EQ(Journalled(InventoryEventType::GrantFarm), 1);
  EXPECT_EQ(Picture(ctrl)[5].find_first_of("KU"), std::string::npos) << testing::PrintToString(Picture(ctrl));
}

// Goals met turn play into the last turn to win; a goal that opens again
// (new blockers that count, say) turns it back.
TEST_F(GoalsAndLoot, GoalsMetAndReopenedMoveTheStateToTheLastTurnToWinAndBack) {
  auto& ctrl = StartLevel0();
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  const auto* goal = goals.RequiredResources().front();
  goals.DecrRequiredResource(goal->Type, goal->Remain());
  EXPECT_TRUE(ctrl.GameStateCtrl().IsGameStateLastTurnToWin());
  goals.IncrRequiredResource(goal->Type, 2);
  EXPECT_TRUE(ctrl.IsGameStatePlay());
  EXPECT_EQ(Parts().Hud->GoalRemains.back(), std::make_pair(goal->Type, 2));
}

// The last move spends the last move first (the level is then on its last
// turn to fail) and completes the goal with its own line: the level is won.
TEST_F(GoalsAndLoot, AGoalCompletedByTheLastMoveTurnsTheLastTurnToFailIntoAWin) {
  auto& ctrl = StartOnTheLastMove();
  ASSERT_TRUE(PlayerSwap(ctrl, kOneDirtLineFrom, kOneDirtLineTo));
  ASSERT_TRUE(StepToEnd(ctrl));
  auto& game = ctrl.GameStateCtrl();
  EXPECT_EQ(game.Result, GameResult::Win);
  const auto& history = game.StateHistory();
  const auto lastTurnToFail = std::find(history.begin(), history.end(), State::LastTurnToFail);
  ASSERT_NE(lastTurnToFail, history.end()) << testing::PrintToString(history);
  ASSERT_NE(lastTurnToFail + 1, history.end());
  EXPECT_EQ(*(lastTurnToFail + 1), State::LastTurnToWin);
  EXPECT_EQ(std::count(history.begin(), history.end(), State::Fail), 0);
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), 0);
  EXPECT_TRUE(CurrentLevel::GetInstance().IsDone);
  EXPECT_TRUE(Parts().BuiltDialog.Visible);
  EXPECT_FALSE(Parts().Hud->FailDialog.has_value());
  // Won with no move left, the first time: the zero-moves crystal.
  EXPECT_EQ(Journalled(InventoryEventType::GrantZeroMovesLeftWin), 1);
  EXPECT_TRUE(CurrentLevel::GetInstance().RewardTypeToRewards.contains(
      CurrentLevel::LevelRewardType::DoneWithZeroMovesLeft));
}

// Level 0 played again and again on one save, each time from the record the
// save keeps (as the map makes it): a win on its last move, with the score
// lifted to `stars` stars before that move.
class ReplayedWins : public GoalsAndLoot {
 protected:
  struct Won {
    int32_t collectedStages = -1;
    int stars = 0;  // the player's stars the win granted
    int zeroMovesCrystals = 0;
    int oneTimeGrants = 0;
    std::vector<Item> oneTimeRewards;  // the stage rewards the win dialog shows
    int32_t score = 0;
  };

  std::shared_ptr<Level> FromSave() {
    auto level = ZoneLevel(0);
    auto* zone = SaveManager::GetInstance().GetRenewedSaveZoneData(level->ZoneId(), true);
    const SaveData::SaveLevelData* saved =
        zone && zone->LevelIdToSLevelData ? zone->LevelIdToSLevelData->TryGet(level->Id()) : nullptr;
    if (!saved) return level;
    return std::make_shared<Level>(level->ZoneId(), level->Data(), false, false, saved->IsDone, saved->MaxScore,
                                   saved->Stages);
  }

  Won WinWith(int32_t stars) {
    Won won;
    auto level = FromSave();
    auto& part = level->Data()->PartDataList.front();
    part.AvailableSteps = 1;
    part.ReqiuredResourceDatas = {{ShapeType::Dirt, 3, RequiredResourceManager::RequiredType::Constant}};
    auto& ctrl = Load(level);
    EXPECT_TRUE(StepToPlay());
    Step(60);
    Paint(ctrl, kOneDirtLine);
    const auto& thresholds = *ctrl.Data().LevelScoreData->ScoreToStageIdx;
    if (stars > 1) ctrl.GameStateCtrl().ScoreCtrl().ChangeScore(thresholds.at(static_cast<std::size_t>(stars - 1)));
    const int starsBefore = Player::GetInstance().GetItemCount(ItemType::Star);
    const int zeroBefore = Journalled(InventoryEventType::GrantZeroMovesLeftWin);
    const int oneTimeBefore = Journalled(InventoryEventType::GrantOneTimeWin);
    EXPECT_TRUE(PlayerSwap(ctrl, kOneDirtLineFrom, kOneDirtLineTo));
    EXPECT_TRUE(StepToEnd(ctrl));
    EXPECT_EQ(ctrl.GameStateCtrl().Result, GameResult::Win);
    auto& current = CurrentLevel::GetInstance();
    EXPECT_EQ(current.DefineStageNumber(), stars) << "score " << current.Score;
    won.collectedStages = current.CollectedStages;
    won.stars = Player::GetInstance().GetItemCount(ItemType::Star) - starsBefore;
    won.zeroMovesCrystals = Journalled(InventoryEventType::GrantZeroMovesLeftWin) - zeroBefore;
    won.oneTimeGrants = Journalled(InventoryEventType::GrantOneTimeWin) - oneTimeBefore;
    if (const auto* rewards = current.RewardTypeToRewards.TryGet(CurrentLevel::LevelRewardType::Normal))
      won.oneTimeRewards = *rewards;
    won.score = current.Score;
    return won;
  }

  // The level's stage rewards of those stages, as the content lists them.
  std::vector<Item> StageRewards(std::initializer_list<int32_t> stages) {
    std::vector<Item> items;
    const auto collection = ZoneDataManager::GetZoneLevelRewardDataCollection(ZoneLevel(0)->ZoneId());
    for (int32_t stage : stages) collection->TakeStageRewardsTo(ZoneLevel(0)->Number(), stage, items);
    return items;
  }
  static std::vector<std::pair<ItemType, int32_t>> Kinds(const std::vector<Item>& items) {
    std::vector<std::pair<ItemType, int32_t>> kinds;
    for (const auto& item : items) kinds.emplace_back(item.Type, item.Count);
    return kinds;
  }
  const SaveData::SaveLevelData& Saved() {
    auto level = ZoneLevel(0);
    return *SaveManager::GetInstance().GetRenewedSaveZoneData(level->ZoneId(), true)->LevelIdToSLevelData->TryGet(
        level->Id());
  }
};

// A second win with the stars already won grants none of them and no
// one-time reward, and the zero-moves crystal came with the first such win
// only; the save keeps the best score. A third win that reaches three stars
// grants the two new ones and the rewards of stages 2 and 3, not stage 1's.
TEST_F(ReplayedWins, GrantOnlyTheStarsAndStageRewardsNotWonBefore) {
  ASSERT_FALSE(StageRewards({2, 3}).empty()) << "level 0 has no stage rewards to tell by";
  const Won first = WinWith(1);
  EXPECT_EQ(first.collectedStages, 1);
  EXPECT_EQ(first.zeroMovesCrystals, 1);
  EXPECT_GT(first.stars, 0);
  EXPECT_EQ(Kinds(first.oneTimeRewards), Kinds(StageRewards({1})));
  EXPECT_EQ(Saved().Stages, 1);
  ASSERT_FALSE(HasFailure());
  const int32_t best = Saved().MaxScore;

  const Won again = WinWith(1);
  EXPECT_EQ(again.collectedStages, 0);
  EXPECT_EQ(again.stars, 0);
  EXPECT_EQ(again.zeroMovesCrystals, 0) << "the zero-moves crystal comes with the first such win only";
  EXPECT_EQ(again.oneTimeGrants, 0);
  EXPECT_TRUE(again.oneTimeRewards.empty());
  EXPECT_EQ(Saved().Stages, 1);
  EXPECT_EQ(Saved().MaxScore, std::max(best, again.score));

  const Won three = WinWith(3);
  EXPECT_EQ(three.collectedStages, 2);
  EXPECT_EQ(three.stars, 2 * first.stars) << "two stars where the first win granted one";
  EXPECT_EQ(three.zeroMovesCrystals, 0);
  EXPECT_EQ(Kinds(three.oneTimeRewards), Kinds(StageRewards({2, 3})));
  EXPECT_EQ(Saved().Stages, 3);
  EXPECT_EQ(Saved().MaxScore, std::max({best, again.score, three.score}));
}

// A replay that reaches one star more than the record grants exactly that one.
TEST_F(ReplayedWins, AReplayWithOneMoreStarGrantsThatOne) {
  const Won first = WinWith(1);
  ASSERT_EQ(first.collectedStages, 1);
  const Won second = WinWith(2);
  EXPECT_EQ(second.collectedStages, 1);
  EXPECT_EQ(second.stars, first.stars);
  EXPECT_EQ(Kinds(second.oneTimeRewards), Kinds(StageRewards({2})));
  EXPECT_EQ(Saved().Stages, 2);
}

}  // namespace
}  // namespace level_test
