// A seeded random bot plays the shipped zone 0 levels to the end of their
// moves: no exception, no hang, and the same seed gives the same board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "../content/ContentTestSupport.h"
#include "LevelHarness.h"
#include "board/BoardText.h"
#include "content/Level.h"

namespace {

using namespace turns_test;

struct BotResult {
  std::vector<std::string> board;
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
    FreshView();
    CurrentLevel::ResetInstance();
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    ctrl = std::make_unique<GridCtrl>(*view);
    ctrl->BuildPart(levelId, partData, framework::AnimationManager::Instance(), &sound, ShapeTypeSet{}, nullptr,
                    &observer);
    const int32_t moves = partData.AvailableSteps > 0 ? partData.AvailableSteps : 30;
    level = std::make_unique<LevelHarness>(*ctrl, sound, moves);
    level->LoadGoals(partData);
    auto& starter = *level->Starter;
    starter.DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    starter.ResetMode();
    BotResult result;
    for (int guard = 0; level->Moves > 0 && guard < moves * 4; ++guard) {
      auto move = level->MatchCtrl().FindPossibleMatch();
      if (move.empty()) break;
      // The special collapsers come next: until then the bot ends its game
      // at the first move that would set a special off.
      const auto swap = SwapOf(move);
      bool special = swap.empty();
      for (auto* c : swap) special = special || ShapeUtils::IsSpecial(ShapeUtils::DefineGroup(c->ShapeType()));
      if (special) {
        result.stoppedAtSpecial = true;
        break;
      }
      for (auto* c : swap) starter.Recognizer->TryAddHit(*c, nullptr, nullptr);
      starter.State = TurnStarter::TurnState::Hits;
      if (StepUntilTurnEnds(*level, level->TurnsEnded, 20000) >= 20000) ADD_FAILURE() << "turn did not end, seed " << seed;
      // Between turns nothing flies, and no goal got more than it required.
      for (const auto* goal : level->Goals().RequiredResources()) {
        EXPECT_TRUE(goal->LockCollapseDatas.empty()) << framework::EnumToString(goal->Type);
        EXPECT_LE(goal->HaveCount, goal->Required) << framework::EnumToString(goal->Type);
      }
      ++result.turns;
    }
    for (const auto* goal : level->Goals().RequiredResources()) result.collected += goal->HaveCount;
    result.board = Picture();
    result.movesLeft = level->Moves;
    return result;
  }

  // A possible move names the two pieces in line and the one to move last:
  // the mover goes to the neighbour that makes the line of three.
  std::vector<ICellCtrl*> SwapOf(const std::vector<ICellCtrl*>& move) {
    if (move.size() != 3) return move;
    const GridPosition a = move[0]->Position(), b = move[1]->Position(), m = move[2]->Position();
    const GridPosition around[] = {{m.Row + 1, m.Column}, {m.Row - 1, m.Column}, {m.Row, m.Column + 1},
                                   {m.Row, m.Column - 1}};
    for (const auto& n : around) {
      if (n == a || n == b) continue;
      const bool row = a.Row == b.Row && b.Row == n.Row;
      const bool column = a.Column == b.Column && b.Column == n.Column;
      if (!row && !column) continue;
      auto lo = row ? std::min({a.Column, b.Column, n.Column}) : std::min({a.Row, b.Row, n.Row});
      auto hi = row ? std::max({a.Column, b.Column, n.Column}) : std::max({a.Row, b.Row, n.Row});
      if (hi - lo == 2) return {move[2], ctrl->Model().Get(n.Row, n.Column)};
    }
    ADD_FAILURE() << "no swap for the possible move";
    return {};
  }

  std::filesystem::path previousRoot_;
  std::unique_ptr<LevelHarness> level;
};

TEST_F(BotRun, ZoneZeroLevelsPlayToTheEndAndRepeatBySeed) {
  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_FALSE(zones.empty());
  const auto& zone = *zones.front()->Data();
  int games = 0;
  int turns = 0;
  int stops = 0;
  int32_t collected = 0;
  for (const auto& header : *zone.LevelsData) {
    Level lvl(zone.Id, header, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(lvl);
    const auto& partData = lvl.Data()->PartDataList.front();
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE("level " + std::to_string(header->Id) + " seed " + std::to_string(seed));
      BotResult first;
      ASSERT_NO_THROW(first = PlayGame(header->Id, partData, seed));
      ++games;
      turns += first.turns;
      collected += first.collected;
      stops += first.stoppedAtSpecial ? 1 : 0;
      if (seed == 1) {
        const BotResult again = PlayGame(header->Id, partData, seed);
        EXPECT_EQ(again.board, first.board);
        EXPECT_EQ(again.movesLeft, first.movesLeft);
      }
    }
  }
  EXPECT_GT(games, 5);
  EXPECT_GT(collected, 0) << "no game collected a single goal piece";
  EXPECT_GT(turns, games * 3);
  std::printf("bot: %d games, %d turns, %d stopped at a special, %d specials spawned\n", games, turns, stops, observer.spawnings);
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
