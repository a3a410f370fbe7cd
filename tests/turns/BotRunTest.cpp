// A seeded random bot plays the shipped zone 0 levels to the end of their
// moves: no exception, no hang, and the same seed gives the same board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "../content/ContentTestSupport.h"
#include "LevelHarness.h"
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
    auto& starter = *level->Starter;
    starter.DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    starter.ResetMode();
    BotResult result;
    for (int guard = 0; level->Moves > 0 && guard < moves * 4; ++guard) {
      auto move = level->MatchCtrl().FindPossibleMatch();
      if (move.empty()) break;
      // Single specials go off; a pairing whose collapser is not in yet ends the game.
      const auto swap = SwapOf(move);
      if (swap.empty() || !CanCollapse(swap)) {
        result.stoppedAtSpecial = true;
        break;
      }
      for (auto* c : swap) starter.Recognizer->TryAddHit(*c, nullptr, nullptr);
      starter.State = TurnStarter::TurnState::Hits;
      const int ended = level->TurnsEnded;
      int frames = 0;
      while ((level->TurnsEnded == ended || starter.IsProcess()) && frames < 20000) {
        engine::Engine::GetInstance().StepFrames(1);
        ++frames;
      }
      if (frames >= 20000) ADD_FAILURE() << "turn did not end, seed " << seed;
      ++result.turns;
    }
    result.board = Picture();
    result.score = score->GetScore();
    result.movesLeft = level->Moves;
    return result;
  }

  bool CanCollapse(const std::vector<ICellCtrl*>& swap) const {
    if (swap.size() != 2) return true;
    const ShapeType pairing = level->MatchCtrl().TryApplySpecialWedding(*swap[0], *swap[1]);
    return pairing == ShapeType::Undefined || level->Helper().TypeToSpecialCollapser().contains(pairing);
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
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    const auto& lvl = *levels[(seed - 1) % levels.size()];
    const auto& partData = lvl.Data()->PartDataList.front();
    SCOPED_TRACE("level " + std::to_string(lvl.Id()) + " seed " + std::to_string(seed));
    BotResult first;
    ASSERT_NO_THROW(first = PlayGame(lvl.Id(), partData, seed));
    ++games;
    turns += first.turns;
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
  std::printf("bot: %d games, %d turns, %d stopped at a pairing, %d specials spawned\n", games, turns, stops,
              observer.spawnings);
}

}  // namespace
