// A seeded random bot plays the shipped zone 0 levels to the end of their
// moves: no exception, no hang, and the same seed gives the same board. With
// the rules on it also plays the spawn fortune, the score, the game state and
// a gravity step controller, as the level controller wires them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../content/ContentTestSupport.h"
#include "LevelHarness.h"
#include "board/BoardText.h"
#include "content/Level.h"
#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "engine/Input.h"
#include "framework/utilities/Extensions.h"
#include "match/ISelectChecker.h"
#include "match/StepsCtrls.h"

namespace {

using namespace turns_test;

struct BotResult {
  std::vector<std::string> board;
  int32_t movesLeft = 0;
  int turns = 0;
  bool stoppedAtSpecial = false;
  // With the rules on.
  int32_t score = 0;
  int32_t steps = 0;
  std::vector<GameStateCtrl::GameState> history;
  GravityDirect gravity = GravityDirect::Undefined;
  int64_t countedSteps = 0;
  int32_t shiftCollect = 0;
  int shifts = 0;
};

// What the level gives a game when the rules are on.
struct Rules {
  std::vector<bool> passHistory;  // the save's last level results, newest last
  std::shared_ptr<CurrentLevel::IStepsCtrl> stepsCtrl;
  LevelData::ShiftData shift;
};

// A level without goals: nothing is collectable, no builders.
class NoGoals final : public ISelectChecker {
 public:
  ICellCtrl* TrySelectForBuilders(const std::vector<ICellCtrl*>&) override { return nullptr; }
  bool CanCollectRequired(ShapeType) override { return false; }
  ICellCtrl* TrySelectProfitCellForRequiredResource(const std::vector<ICellCtrl*>&,
                                                    const std::vector<std::vector<ICellCtrl*>>&) override {
    return nullptr;
  }
};

// The board's reports, with a special piece made by a match scoring as the
// level controller passes it on.
class ScoringObserver final : public GridCtrl::IObserver {
 public:
  explicit ScoringObserver(board_test::RecordingObserver& inner) : inner_(inner) {}
  void OnAppliedCellEffectCtrls(const CellEffectCounts& counts) override { inner_.OnAppliedCellEffectCtrls(counts); }
  void OnRemovedCellEffectCtrls(const CellEffectCounts& counts) override { inner_.OnRemovedCellEffectCtrls(counts); }
  void OnDiggedUnlocked(DiggedCtrl& diggedCtrl) override { inner_.OnDiggedUnlocked(diggedCtrl); }
  void OnMatchCollapsedShapeSpawning(const ShapeSpawnData& spawnData) override {
    inner_.OnMatchCollapsedShapeSpawning(spawnData);
    if (Level && Level->GameState) Level->GameState->ScoreCtrl().OnMatchCollapsedShapeSpawning(spawnData);
  }
  LevelHarness* Level = nullptr;

 private:
  board_test::RecordingObserver& inner_;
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
  BotResult PlayGame(int64_t levelId, const LevelData::PartData& partData, uint64_t seed,
                     const Rules* rules = nullptr) {
    level.reset();
    scoring.Level = nullptr;
    FreshView();
    CurrentLevel::ResetInstance();
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    ctrl = std::make_unique<GridCtrl>(*view);
    auto& animation = framework::AnimationManager::Instance();
    if (rules == nullptr) {
      ctrl->BuildPart(levelId, partData, animation, &sound, ShapeTypeSet{}, nullptr, &observer);
    } else {
      // The level controller's set-up: the level as select checker, the
      // save's pass history and the shared fortune for the part.
      GridCtrl::CheckPartData(levelId, partData);
      const bool digged = partData.DiggedSpawnDatas && !partData.DiggedSpawnDatas->empty();
      ctrl->Init(animation, &sound, partData.GridData, GridCtrl::GatherShapeTypes(partData), digged, &scoring);
      ctrl->InitBehaviour(*partData.GridData, &noGoals);
      ctrl->InitPartData(&rules->passHistory, ZoneDataManager::GlobalFortuneData(), partData);
      ctrl->Fill();
    }
    const int32_t moves = partData.AvailableSteps > 0 ? partData.AvailableSteps : 30;
    level = std::make_unique<LevelHarness>(*ctrl, sound, moves);
    if (rules != nullptr) {
      scoring.Level = level.get();
      level->Shift.Init(rules->shift.TurnMode, rules->shift.CollectType, rules->shift.CollectForActivate);
      level->StartRules(rules->stepsCtrl);
    }
    auto& starter = *level->Starter;
    starter.DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    starter.ResetMode();
    BotResult result;
    for (int guard = 0; level->Moves > 0 && guard < moves * 4; ++guard) {
      if (level->GameState && level->GameState->IsGameStateEnd()) break;
      if (rules != nullptr && level->Shift.Availabled() && !level->Shift.Activated() && PlayShift(seed)) {
        ++result.turns;
        ++result.shifts;
        ExpectNoEmptyCell(seed, result.turns);
        continue;
      }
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
      const int ended = level->TurnsEnded;
      int frames = 0;
      while ((level->TurnsEnded == ended || starter.IsProcess()) && frames < 20000) {
        engine::Engine::GetInstance().StepFrames(1);
        ++frames;
      }
      if (frames >= 20000) ADD_FAILURE() << "turn did not end, seed " << seed;
      ++result.turns;
      ExpectNoEmptyCell(seed, result.turns);
    }
    result.board = Picture();
    result.movesLeft = level->Moves;
    if (level->GameState) {
      result.score = level->GameState->ScoreCtrl().GetScore();
      result.steps = level->GameState->Steps;
      result.history = level->GameState->StateHistory();
      result.gravity = ctrl->GravityDefault();
      result.shiftCollect = level->Shift.Collect();
      if (auto* gravity = dynamic_cast<StepsCtrls::GravityStepsCtrl*>(level->StepsCtrl.get()))
        result.countedSteps = gravity->CountSteps();
    }
    return result;
  }

  // At the end of a turn no hole is left that the refill could have filled:
  // a spawn cell of the gravity in force, or a cell with a free piece straight
  // above it (against the gravity). Cells walled in by ice or pins wait for
  // the blocker to go.
  void ExpectNoEmptyCell(uint64_t seed, int turn) {
    auto& grid = ctrl->Model();
    const auto up = framework::Extensions::GetReverseNeighbor(grid.GravityDefault());
    for (int32_t row = 0; row < grid.RowCount(); ++row)
      for (int32_t column = 0; column < grid.ColumnCount(); ++column) {
        auto* cell = grid.Get(row, column);
        if (!cell->IsAvailable() || !cell->IsEmpty() || cell->IsCaptured()) continue;
        const auto* above = grid.TryGetNeighbor(cell->Position(), up);
        const bool fed = above->IsAvailable() && !above->IsEmpty() && !above->IsMoveBlocked() &&
                         !above->IsUndefined();
        if (grid.IsSpawnPosition(cell->Position()) || fed)
          ADD_FAILURE() << "cell (" << row << ";" << column << ") empty after turn " << turn << " under gravity "
                        << framework::EnumToString(grid.GravityDefault()) << ", seed " << seed;
      }
  }

  // Once the charge is full the bot drags one row or column (drawn from the
  // look-ahead stream) a cell on, through the pointer as a player would: the
  // press on its first movable cell, the second pick on the next one.
  bool PlayShift(uint64_t seed) {
    auto& starter = *level->Starter;
    auto& shift = *starter.TurnModeToSimpleRecognizer.at(TurnStarter::TurnMode::ShiftMove);
    auto& grid = ctrl->Model();
    std::vector<std::pair<ICellCtrl*, ICellCtrl*>> lines;
    auto scan = [&](bool rows) {
      const int32_t count = rows ? grid.RowCount() : grid.ColumnCount();
      const int32_t length = rows ? grid.ColumnCount() : grid.RowCount();
      for (int32_t k = 0; k < count; ++k) {
        std::vector<ICellCtrl*> movable;
        for (int32_t j = 0; j < length && movable.size() < 2; ++j) {
          auto* cell = rows ? grid.Get(k, j) : grid.Get(j, k);
          if (shift.IsSuitableHit(*cell)) movable.push_back(cell);
        }
        if (movable.size() == 2) lines.emplace_back(movable[0], movable[1]);
      }
    };
    scan(true);
    scan(false);
    if (lines.empty()) return false;
    const auto [first, second] = lines[static_cast<std::size_t>(
        engine::Random::LookAhead().Range(0, static_cast<int>(lines.size())))];
    // Headless, cell (row, column) stands at (column, row) and the screen is the world.
    shift.Query = [&grid](engine::Vector2 p) -> ICellCtrl* {
      auto* cell = grid.TryGet(static_cast<int32_t>(std::floor(p.y + 0.5f)),
                               static_cast<int32_t>(std::floor(p.x + 0.5f)));
      return cell == &CellCtrl::Null ? nullptr : cell;
    };
    auto at = [](const ICellCtrl* cell) {
      return engine::Vector2{static_cast<float>(cell->Position().Column), static_cast<float>(cell->Position().Row)};
    };
    const engine::Vector2 a = at(first), b = at(second);
    const engine::Vector2 beyond{b.x + (b.x > a.x ? 1.0f : 0.0f), b.y + (b.y > a.y ? 1.0f : 0.0f)};
    level->Shift.Activate();
    if (starter.Recognizer != &shift) {
      ADD_FAILURE() << "the activated shift did not switch the mode, seed " << seed;
      return false;
    }
    const int ended = level->TurnsEnded;
    auto frame = [] { engine::Engine::GetInstance().StepFrames(1); };
    engine::Input::EnqueuePointerDown(a);
    frame();
    engine::Input::EnqueuePointerMove(b);
    frame();
    engine::Input::EnqueuePointerMove(beyond);
    frame();
    engine::Input::EnqueuePointerUp(beyond);
    int frames = 0;
    while ((level->TurnsEnded == ended || starter.IsProcess()) && frames < 20000) {
      frame();
      ++frames;
    }
    if (frames >= 20000) ADD_FAILURE() << "shift turn did not end, seed " << seed;
    EXPECT_FALSE(level->Shift.Availabled()) << "the shift spent its charge, seed " << seed;
    return true;
  }

  // The shipped parts list spawn and stop cells for their own gravity only,
  // and name no gravity controller (the level reader refuses a level that
  // names one without the cells). The bot plays them under one all the same,
  // so it gives them the level reader's defaults for the directions they lack.
  static LevelData::PartData WithEveryGravity(const LevelData::PartData& partData) {
    LevelData::PartData part = partData;
    auto grid = std::make_shared<Grid::GridData>(*partData.GridData);
    LevelData::PartData defaults = part;
    defaults.GridData = std::make_shared<Grid::GridData>(*grid);
    XMLZonesLoader::FillPartSpawnCellsDefault(defaults);
    XMLZonesLoader::FillPartStopCellsDefault(defaults);
    auto complete = [](std::optional<Grid::GravityToCells>& table, const std::optional<Grid::GravityToCells>& from) {
      if (!table) table = Grid::GravityToCells{};
      for (const auto& [gravity, cells] : *from)
        if (!table->contains(gravity)) table->insert_or_assign(gravity, cells);
    };
    complete(grid->SpawnCells, defaults.GridData->SpawnCells);
    complete(grid->StopCells, defaults.GridData->StopCells);
    part.GridData = grid;
    return part;
  }

  // The level's own step controller, or one of the three in turn by seed.
  static std::shared_ptr<CurrentLevel::IStepsCtrl> StepsCtrlFor(const LevelData& data, uint64_t seed) {
    if (data.StepsCtrl) return data.StepsCtrl;
    const auto names = StepsCtrlRegistry::KnownNames();
    StepsCtrlRegistry::Result result{};
    return StepsCtrlRegistry::Create(names[seed % names.size()], result);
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
  NoGoals noGoals;
  ScoringObserver scoring{observer};
  std::unique_ptr<LevelHarness> level;
};

TEST_F(BotRun, ZoneZeroLevelsPlayToTheEndAndRepeatBySeed) {
  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_FALSE(zones.empty());
  const auto& zone = *zones.front()->Data();
  int games = 0;
  int turns = 0;
  int stops = 0;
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
      stops += first.stoppedAtSpecial ? 1 : 0;
      if (seed == 1) {
        const BotResult again = PlayGame(header->Id, partData, seed);
        EXPECT_EQ(again.board, first.board);
        EXPECT_EQ(again.movesLeft, first.movesLeft);
      }
    }
  }
  EXPECT_GT(games, 5);
  EXPECT_GT(turns, games * 3);
  std::printf("bot: %d games, %d turns, %d stopped at a special, %d specials spawned\n", games, turns, stops, observer.spawnings);
}

}  // namespace

namespace {

// Every zone 0 level under the rules: a game that runs out of moves ends
// through the last turn and the fail; every bot turn is a counted step that
// scores and feeds the shift charge; the gravity turns under its controller;
// and a seed repeats its game.
TEST_F(BotRun, ZoneZeroLevelsPlayWithTheRulesOn) {
  StepsCtrls::RegisterAll();
  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_FALSE(zones.empty());
  const auto& zone = *zones.front()->Data();
  using State = GameStateCtrl::GameState;
  const std::vector<State> ranOut{State::Start, State::Play, State::LastTurnToFail, State::Fail, State::End};
  const std::vector<State> stopped{State::Start, State::Play};
  // After wins the fortune misses more, after fails it hits more.
  const std::vector<std::vector<bool>> histories{{}, {true, true, true, true}, {false, false, false, false, false}};
  int games = 0, turns = 0, endings = 0, gravityTurns = 0, shifts = 0;
  for (const auto& header : *zone.LevelsData) {
    Level lvl(zone.Id, header, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(lvl);
    const auto& data = *lvl.Data();
    const auto partData = WithEveryGravity(data.PartDataList.front());
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE("level " + std::to_string(header->Id) + " seed " + std::to_string(seed));
      Rules rules;
      rules.passHistory = histories[seed % histories.size()];
      rules.stepsCtrl = StepsCtrlFor(data, seed);
      ASSERT_NE(rules.stepsCtrl, nullptr);
      if (!data.ShiftDatas.empty()) rules.shift = data.ShiftDatas.front();
      const GravityDirect start = partData.GridData->DefaultGravity;
      BotResult first;
      ASSERT_NO_THROW(first = PlayGame(header->Id, partData, seed, &rules));
      ++games;
      turns += first.turns;
      shifts += first.shifts;
      EXPECT_EQ(first.steps, first.turns);
      EXPECT_EQ(first.countedSteps, first.turns - first.shifts) << "shift moves do not turn the gravity";
      if (first.turns > 0) {
        EXPECT_GT(first.score, 0);
        EXPECT_TRUE(first.shifts > 0 || first.shiftCollect > 0 || level->Shift.Availabled()) << "the charge grows";
      }
      if (first.movesLeft == 0) {
        EXPECT_EQ(first.history, ranOut);
        EXPECT_EQ(level->GameState->FailReason, FailReason::EndedMoves);
        EXPECT_EQ(level->GameState->Result, GameResult::AlmostWin);
        ++endings;
      } else {
        EXPECT_EQ(first.history, stopped);
      }
      gravityTurns += first.gravity != start ? 1 : 0;
      if (seed == 1) {
        const BotResult again = PlayGame(header->Id, partData, seed, &rules);
        EXPECT_EQ(again.board, first.board);
        EXPECT_EQ(again.movesLeft, first.movesLeft);
        EXPECT_EQ(again.score, first.score);
        EXPECT_EQ(again.gravity, first.gravity);
        EXPECT_EQ(again.shifts, first.shifts);
      }
    }
  }
  EXPECT_GT(games, 5);
  EXPECT_GT(turns, games * 3);
  EXPECT_GT(endings, 0);
  EXPECT_GT(gravityTurns, 0);
  EXPECT_GT(shifts, 0);
  std::printf("bot with rules: %d games, %d turns (%d shift moves), %d ran out of moves, %d ended in another gravity\n",
              games, turns, shifts, endings, gravityTurns);
}

}  // namespace
