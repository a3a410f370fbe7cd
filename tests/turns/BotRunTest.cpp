// A seeded random bot plays the shipped zone 0 levels and a few fixture
// boards to the end of their moves: no exception, no hang, and the same seed
// gives the same board. With the rules on it also plays the spawn fortune,
// the score, the game state and a gravity step controller, as the level
// controller wires them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../content/ContentTestSupport.h"
#include "BotGame.h"
#include "BotTurn.h"
#include "board/BoardText.h"
#include "content/Level.h"
#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "engine/Input.h"
#include "framework/utilities/Extensions.h"
#include "match/ISelectChecker.h"
#include "match/ScoreCtrl.h"
#include "match/StepsCtrls.h"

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
  BotTurnResult end = BotTurnResult::Played;  // the last turn's result
  // With the rules on.
  int32_t steps = 0;
  std::vector<GameStateCtrl::GameState> history;
  GravityDirect gravity = GravityDirect::Undefined;
  int64_t countedSteps = 0;
  int32_t shiftCollect = 0;
  int shifts = 0;
  int32_t collected = 0;
  std::vector<int> unevenTurns;  // turns that were not one player step each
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
  BotResult PlayGame(int64_t levelId, const LevelData::PartData& partData, uint64_t seed,
                     const BotRules* rules = nullptr) {
    level.reset();
    scoring.Level = nullptr;
    scoreKeeping.reset();
    score.reset();
    FreshView();
    CurrentLevel::ResetInstance();
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    ctrl = std::make_unique<GridCtrl>(*view);
    auto& animation = framework::AnimationManager::Instance();
    if (rules == nullptr) {
      ctrl->BuildPart(levelId, partData, animation, &sound, ShapeTypeSet{}, nullptr, &observer);
    } else {
      BuildWithRules(*ctrl, levelId, partData, *rules, &sound, noGoals, &scoring);
    }
    const int32_t moves = partData.AvailableSteps > 0 ? partData.AvailableSteps : 30;
    level = std::make_unique<LevelHarness>(*ctrl, sound, moves);
    score = std::make_unique<ScoreCtrl>(ZoneDataManager::ScoreData());
    scoreKeeping = std::make_unique<ScoreKeeping>(*score);
    level->Helper().AddCollapseObserver(*scoreKeeping);
    if (rules != nullptr) {
      scoring.Level = level.get();
      StartRules(*level, *rules);
    }
    level->LoadGoals(partData);
    auto& starter = *level->Starter;
    starter.DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    starter.ResetMode();
    BotResult result;
    int32_t stepsBefore = 0;
    auto turnEnded = [&] {
      ++result.turns;
      ExpectNoEmptyCell(seed, result.turns);
      if (!level->GameState) return;
      if (level->GameState->Steps - stepsBefore != 1) result.unevenTurns.push_back(result.turns);
      stepsBefore = level->GameState->Steps;
    };
    for (int guard = 0; level->Moves > 0 && guard < moves * 4; ++guard) {
      if (level->GameState && level->GameState->IsGameStateEnd()) break;
      if (rules != nullptr && level->Shift.Availabled() && !level->Shift.Activated() && PlayShift(seed)) {
        ++result.shifts;
        turnEnded();
        continue;
      }
      const auto turn = PlayBotTurn(*level);
      result.end = turn;
      if (turn == BotTurnResult::NoMove || turn == BotTurnResult::PairingMissing) break;
      if (turn == BotTurnResult::NoSwap) ADD_FAILURE() << "no swap for the possible move";
      if (turn == BotTurnResult::Hung) ADD_FAILURE() << "turn did not end, seed " << seed;
      if (turn != BotTurnResult::Played) break;
      // Between turns nothing flies, and no goal got more than it required.
      for (const auto* goal : level->Goals().RequiredResources()) {
        EXPECT_TRUE(goal->LockCollapseDatas.empty()) << framework::EnumToString(goal->Type);
        EXPECT_LE(goal->HaveCount, goal->Required) << framework::EnumToString(goal->Type);
      }
      turnEnded();
    }
    for (const auto* goal : level->Goals().RequiredResources()) result.collected += goal->HaveCount;
    result.board = Picture();
    result.score = score->GetScore();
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
  // above it (against the gravity), and a refill now would move nothing. Cells
  // walled in by ice or pins wait for the blocker to go.
  void ExpectNoEmptyCell(uint64_t seed, int turn) {
    auto& grid = ctrl->Model();
    ctrl->GridMovesGenerator().MakeMoves();
    EXPECT_TRUE(ctrl->GridMovesGenerator().FramesCommandQueue().empty())
        << "a refill would still move pieces after turn " << turn << " under gravity "
        << framework::EnumToString(grid.GravityDefault()) << ", seed " << seed;
    const auto up = framework::Extensions::GetReverseNeighbor(grid.GravityDefault());
    for (int32_t row = 0; row < grid.RowCount(); ++row)
      for (int32_t column = 0; column < grid.ColumnCount(); ++column) {
        auto* cell = grid.Get(row, column);
        if (!cell->IsAvailable() || !cell->IsEmpty()) continue;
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
        // A line whose movable cells are all empty stays as it was (and keeps the charge).
        std::vector<ICellCtrl*> movable;
        bool holdsPiece = false;
        for (int32_t j = 0; j < length; ++j) {
          auto* cell = rows ? grid.Get(k, j) : grid.Get(j, k);
          if (!shift.IsSuitableHit(*cell)) continue;
          if (movable.size() < 2) movable.push_back(cell);
          holdsPiece = holdsPiece || !cell->IsEmpty();
        }
        if (movable.size() == 2 && holdsPiece) lines.emplace_back(movable[0], movable[1]);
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

  std::filesystem::path previousRoot_;
  NoGoals noGoals;
  ScoringObserver scoring{&observer};
  std::unique_ptr<LevelHarness> level;
  std::unique_ptr<ScoreCtrl> score;
  std::unique_ptr<ScoreKeeping> scoreKeeping;
};

// Small boards with the blockers and holes that the zone 0 levels have few
// of: removable and permanent pins, ice of both strengths, holes.
std::vector<LevelData::PartData> FixtureParts() {
  using board_test::PartFromText;
  std::vector<LevelData::PartData> parts;
  parts.push_back(PartFromText({"........", "........", "........", "........", "........", "........", "........"},
                               {"........", "..Q..P..", "........", ".P..Q...", "......Q.", "........", "Q......."}));
  parts.push_back(PartFromText({"..#..#..", "........", "........", "...##...", "........", "........", "........"},
                               {"........", "........", ".I....H.", "........", "..H..I..", "........", "........"}));
  return parts;
}

// 200 seeds over the zone's levels and the fixture boards in turn: every
// game runs to the end of its moves (a board without a move gets the mix
// button's shuffle), and every tenth game is played again and must end on
// the same board, score and moves.
TEST_F(BotRun, ZoneZeroLevelsAndFixturesPlayToTheEndAndRepeatBySeed) {
  ZoneLevels levels;
  ASSERT_GT(levels.Size(), 0u);
  const auto fixtures = FixtureParts();
  const std::size_t boards = levels.Size() + fixtures.size();
  int games = 0;
  int turns = 0;
  int32_t collected = 0;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    const std::size_t index = (seed - 1) % boards;
    const bool fixture = index >= levels.Size();
    const LevelData* data = fixture ? nullptr : &levels.Load(index);
    if (data) {
      ASSERT_TRUE(data->IsFullyLoaded);
    }
    const int64_t id = data ? data->Id : -static_cast<int64_t>(index - levels.Size() + 1);
    const auto& partData = data ? data->PartDataList.front() : fixtures[index - levels.Size()];
    SCOPED_TRACE((fixture ? "fixture " : "level ") + std::to_string(id) + " seed " + std::to_string(seed));
    BotResult first;
    ASSERT_NO_THROW(first = PlayGame(id, partData, seed));
    ++games;
    turns += first.turns;
    collected += first.collected;
    EXPECT_EQ(first.movesLeft, 0) << "the game ended early: " << ToString(first.end);
    if (seed % 10 == 1) {
      const BotResult again = PlayGame(id, partData, seed);
      EXPECT_EQ(again.board, first.board);
      EXPECT_EQ(again.score, first.score);
      EXPECT_EQ(again.movesLeft, first.movesLeft);
      EXPECT_EQ(again.turns, first.turns);
    }
  }
  EXPECT_GT(turns, games * 3);
  EXPECT_GT(collected, 0) << "no game collected a single goal piece";
  std::printf("bot: %d games, %d turns, %d specials spawned\n", games, turns, observer.spawnings);
}

// A seed plays the same game whichever compiler or allocator built the game:
// these are the final board and counts of one fixture game under one seed.
TEST_F(BotRun, AFixedSeedPlaysTheSameGameOnEveryBuild) {
  const BotResult game = PlayGame(-1, FixtureParts().front(), 5);
  const std::vector<std::string> board{"OTOTDWOO", "TODWWDOW", "ODDTSTDD", "WWSDOWTS",
                                       "TTSWSSOS", "DOWOT??W", "DOTD?TOW"};
  EXPECT_EQ(game.board, board);
  EXPECT_EQ(game.score, 9760);
  EXPECT_EQ(game.turns, 30);
  EXPECT_EQ(observer.spawnings, 13);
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

namespace {

// The pass history a rules game starts from: after wins the fortune misses
// more, after fails it hits more.
std::vector<bool> PassHistoryFor(uint64_t seed) {
  const std::vector<std::vector<bool>> histories{{}, {true, true, true, true}, {false, false, false, false, false}};
  return histories[seed % histories.size()];
}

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
  int games = 0, turns = 0, endings = 0, gravityTurns = 0, shifts = 0;
  for (const auto& header : *zone.LevelsData) {
    Level lvl(zone.Id, header, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(lvl);
    const auto& data = *lvl.Data();
    const auto partData = WithEveryGravity(data.PartDataList.front());
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE("level " + std::to_string(header->Id) + " seed " + std::to_string(seed));
      const BotRules rules = RulesFor(data, seed, PassHistoryFor(seed));
      ASSERT_NE(rules.stepsCtrl, nullptr);
      const GravityDirect start = partData.GridData->DefaultGravity;
      BotResult first;
      ASSERT_NO_THROW(first = PlayGame(header->Id, partData, seed, &rules));
      ++games;
      turns += first.turns;
      shifts += first.shifts;
      EXPECT_EQ(first.steps, first.turns);
      EXPECT_TRUE(first.unevenTurns.empty()) << "turn " << first.unevenTurns.front() << " was not one step";
      EXPECT_EQ(first.countedSteps, first.turns - first.shifts) << "shift moves do not turn the gravity";
      if (first.turns > 0) {
        EXPECT_GT(first.score, 0);
        EXPECT_TRUE(first.shifts > 0 || first.shiftCollect > 0 || level->Shift.Availabled()) << "the charge grows";
      }
      if (first.movesLeft == 0) {
        EXPECT_EQ(first.history, ranOut);
        EXPECT_EQ(level->GameState->FailReason, FailReason::EndedMoves);
        // The goals left decide between an almost-win and a fail.
        GameStateCtrl byGoals;
        byGoals.DefineFailResult(level->Goals().RequiredResources());
        EXPECT_EQ(level->GameState->Result, byGoals.Result);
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

// Games whose shift moves once rotated holes that ice walls in under the
// gravity Top: the refill after the rotation left holes that slides fill, the
// next refill filled them and made a match, and the shift counted as a tried
// step and then as a real one. Every turn is one step.
TEST_F(BotRun, AShiftMoveIsOnePlayerStep) {
  StepsCtrls::RegisterAll();
  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_FALSE(zones.empty());
  const auto& zone = *zones.front()->Data();
  const struct {
    int64_t level;
    std::vector<uint64_t> seeds;
  } games[] = {{5, {1218}}, {11, {204, 636, 948, 1248, 1692, 1812, 1968}}};
  int shifts = 0;
  for (const auto& game : games) {
    const auto header = std::find_if(zone.LevelsData->begin(), zone.LevelsData->end(),
                                     [&](const auto& h) { return h->Id == game.level; });
    ASSERT_NE(header, zone.LevelsData->end()) << "level " << game.level;
    Level lvl(zone.Id, *header, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(lvl);
    const auto& data = *lvl.Data();
    const auto partData = WithEveryGravity(data.PartDataList.front());
    for (const uint64_t seed : game.seeds) {
      SCOPED_TRACE("level " + std::to_string(game.level) + " seed " + std::to_string(seed));
      const BotRules rules = RulesFor(data, seed, PassHistoryFor(seed));
      BotResult result;
      ASSERT_NO_THROW(result = PlayGame(game.level, partData, seed, &rules));
      EXPECT_GT(result.shifts, 0);
      EXPECT_EQ(result.steps, result.turns);
      EXPECT_TRUE(result.unevenTurns.empty()) << "first at turn " << result.unevenTurns.front();
      shifts += result.shifts;
    }
  }
  EXPECT_GT(shifts, 8);
}

}  // namespace
