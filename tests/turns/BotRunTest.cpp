// A seeded random bot plays the shipped zone 0 levels to the end of their
// moves: no exception, no hang, and the same seed gives the same board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "../content/ContentTestSupport.h"
#include "BotTurn.h"
#include "board/BoardText.h"
#include "content/Level.h"
#include "match/ScoreCtrl.h"

namespace {

using namespace turns_test;

// The score keeper hears the collapses as the level's second observer.
class ScoreKeeping final : public ICollapseObserver {
 public:
  explicit ScoreKeeping(ScoreCtrl& score) : score_(score) {}
  void OnMatchCollapsing(const CellsMatch& match, const TurnProcessData& processData) override {
    score_.OnMatchCollapsing(match, processData);
  }
  void OnShapesCollapsing(const StructuredCollapseDatas&) override {}
  void OnShapeCollapsing(std::optional<ShapeType> root, const CollapseData& data) override {
    score_.OnShapeCollapsing(root, data);
  }
  void OnShapesCollapsed(const StructuredCollapseDatas&) override {}
  void OnMatchCollapsed(const CellsMatch&, const TurnProcessData&) override {}

 private:
  ScoreCtrl& score_;
};

struct BotResult {
  std::vector<std::string> board;
  int32_t score = 0;
  int32_t movesLeft = 0;
  int turns = 0;
  bool stoppedAtSpecial = false;
  int32_t collected = 0;
};

class BotRun : public board_test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::BotSuperfast,
                                                              false);
  }
  void TearDown() override {
    level.reset();
    scoreKeeping.reset();
    score.reset();
    BoardTest::TearDown();
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    StepsCtrlRegistry::Reset();
    engine::Resources::SetRoot(previousRoot_);
  }

  // One game of the part under the seed; the bot takes the finder's possible
  // moves (drawn from the look-ahead stream).
  BotResult PlayGame(int64_t levelId, const LevelData::PartData& partData, uint64_t seed) {
    level.reset();
    scoreKeeping.reset();
    score.reset();
    FreshView();
    CurrentLevel::ResetInstance();
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    ctrl = std::make_unique<GridCtrl>(*view);
    ctrl->BuildPart(levelId, partData, framework::AnimationManager::Instance(), &sound, ShapeTypeSet{}, nullptr,
                    &observer);
    const int32_t moves = partData.AvailableSteps > 0 ? partData.AvailableSteps : 30;
    level = std::make_unique<LevelHarness>(*ctrl, sound, moves);
    score = std::make_unique<ScoreCtrl>(ZoneDataManager::ScoreData());
    scoreKeeping = std::make_unique<ScoreKeeping>(*score);
    level->Helper().AddCollapseObserver(*scoreKeeping);
    level->LoadGoals(partData);
    level->Starter->DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    level->Starter->ResetMode();
    BotResult result;
    for (int guard = 0; level->Moves > 0 && guard < moves * 4; ++guard) {
      const auto turn = PlayBotTurn(*level);
      if (turn == BotTurnResult::NoMove) break;
      // Single specials go off; a pairing whose collapser is not in yet ends the game.
      if (turn == BotTurnResult::PairingMissing) {
        result.stoppedAtSpecial = true;
        break;
      }
      if (turn == BotTurnResult::NoSwap) ADD_FAILURE() << "no swap for the possible move";
      if (turn == BotTurnResult::Hung) ADD_FAILURE() << "turn did not end, seed " << seed;
      if (turn != BotTurnResult::Played) break;
      // Between turns nothing flies, and no goal got more than it required.
      for (const auto* goal : level->Goals().RequiredResources()) {
        EXPECT_TRUE(goal->LockCollapseDatas.empty()) << framework::EnumToString(goal->Type);
        EXPECT_LE(goal->HaveCount, goal->Required) << framework::EnumToString(goal->Type);
      }
      ++result.turns;
    }
    for (const auto* goal : level->Goals().RequiredResources()) result.collected += goal->HaveCount;
    result.board = Picture();
    result.score = score->GetScore();
    result.movesLeft = level->Moves;
    return result;
  }

  std::filesystem::path previousRoot_;
  std::unique_ptr<LevelHarness> level;
  std::unique_ptr<ScoreCtrl> score;
  std::unique_ptr<ScoreKeeping> scoreKeeping;
};

// 200 seeds over the zone's levels in turn; every tenth game is played
// again and must end on the same board, score and moves.
TEST_F(BotRun, ZoneZeroLevelsPlayToTheEndAndRepeatBySeed) {
  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_FALSE(zones.empty());
  const auto& zone = *zones.front()->Data();
  std::vector<std::unique_ptr<Level>> levels;
  for (const auto& header : *zone.LevelsData) {
    auto lvl = std::make_unique<Level>(zone.Id, header, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(*lvl);
    levels.push_back(std::move(lvl));
  }
  ASSERT_FALSE(levels.empty());
  int games = 0;
  int turns = 0;
  int stops = 0;
  int32_t collected = 0;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    const auto& lvl = *levels[(seed - 1) % levels.size()];
    const auto& partData = lvl.Data()->PartDataList.front();
    SCOPED_TRACE("level " + std::to_string(lvl.Id()) + " seed " + std::to_string(seed));
    BotResult first;
    ASSERT_NO_THROW(first = PlayGame(lvl.Id(), partData, seed));
    ++games;
    turns += first.turns;
    collected += first.collected;
    stops += first.stoppedAtSpecial ? 1 : 0;
    if (seed % 10 == 1) {
      const BotResult again = PlayGame(lvl.Id(), partData, seed);
      EXPECT_EQ(again.board, first.board);
      EXPECT_EQ(again.score, first.score);
      EXPECT_EQ(again.movesLeft, first.movesLeft);
      EXPECT_EQ(again.turns, first.turns);
    }
  }
  EXPECT_GT(turns, games * 3);
  EXPECT_GT(collected, 0) << "no game collected a single goal piece";
  std::printf("bot: %d games, %d turns, %d stopped at a pairing, %d specials spawned\n", games, turns, stops,
              observer.spawnings);
}

// The goals of every zone 0 part, read by the content readers, load into the
// shared goals in list order, with the counts the readers derived.
TEST_F(BotRun, ZoneZeroGoalsLoadThroughTheContentReaders) {
  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_FALSE(zones.empty());
  const auto& zone = *zones.front()->Data();
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  int loaded = 0;
  for (const auto& header : *zone.LevelsData) {
    Level lvl(zone.Id, header, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(lvl);
    for (const auto& partData : lvl.Data()->PartDataList) {
      SCOPED_TRACE("level " + std::to_string(header->Id) + " part " + std::to_string(partData.Id));
      ASSERT_NO_THROW(goals.InitPartData(partData));
      const auto list = goals.RequiredResources();
      ASSERT_EQ(list.size(), partData.ReqiuredResourceDatas.size());
      float weights = 0.0f;
      for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& data = partData.ReqiuredResourceDatas[i];
        EXPECT_EQ(list[i]->Type, data.Type);
        EXPECT_EQ(list[i]->Required, data.Required);
        EXPECT_EQ(list[i]->RequiredType, data.RequiredType);
        EXPECT_EQ(list[i]->HaveCount, 0);
        EXPECT_TRUE(goals.NeedRequiredResource(data.Type) == (data.Required > 0));
        weights += list[i]->Weight;
      }
      if (!list.empty()) {
        EXPECT_NEAR(weights, 1.0f, 1e-5f);
      }
      ++loaded;
    }
  }
  EXPECT_GT(loaded, 5);
}

}  // namespace
