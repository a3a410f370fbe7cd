// Whole seeded zone 0 games through the level scene on its drawn board. The
// same game played drawn and headless leaves the same model after every turn
// (pieces, blockers, score, moves, the frames the turn took); after a long
// game the drawn board's pools are back to their size and every live piece
// view stands in a cell; with GAME_TEST_SHOTS=DIR the drawn game writes a
// picture per turn.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BoardViewTestSupport.h"
#include "board/ShapeUtils.h"
#include "board/effects/IceCtrl.h"
#include "devtools/LevelBot.h"
#include "match/StepsCtrls.h"
#include "tests/support/DrawnScene.h"
#include "tests/support/EveryGravity.h"

namespace {

using devtools::BotStep;
using drawn_scene::BoardChoice;
using drawn_scene::Speed;

// A cell as text: its piece, then the blockers on the cell and on the piece.
std::string CellText(const ICellCtrl& cell) {
  if (!cell.IsAvailable()) return "#";
  std::string text = framework::EnumToString(cell.ShapeType());
  auto blockers = [&text](const CellEffectStack& stack) {
    for (const BaseCellEffectCtrl* effect : stack.All()) {
      text += "+" + framework::EnumToString(effect->Type());
      if (const auto* ice = dynamic_cast<const IceCtrl*>(effect)) text += ":" + framework::EnumToString(ice->State());
      if (const auto* pin = dynamic_cast<const PinnedCtrl*>(effect)) text += ":" + framework::EnumToString(pin->State());
    }
  };
  blockers(cell.EffectStack());
  blockers(cell.ShapeEffectStack());
  return text;
}

// The board top row first, one line a row.
std::vector<std::string> BoardText(const GridCtrl& ctrl) {
  std::vector<std::string> rows;
  const auto& grid = ctrl.Model();
  for (int32_t r = grid.RowCount() - 1; r >= 0; --r) {
    std::string line;
    for (int32_t c = 0; c < grid.ColumnCount(); ++c) line += (c ? " " : "") + CellText(*grid.Get(r, c));
    rows.push_back(line);
  }
  return rows;
}

// What the model looks like after one bot step that took input.
struct TurnRecord {
  BotStep step = BotStep::Played;
  int64_t frames = 0;
  std::vector<std::string> board;
  int32_t score = 0;
  int32_t movesLeft = 0;
  GravityDirect gravity = GravityDirect::Undefined;
  std::size_t gameStates = 0;
  // The model after the turn, frames aside.
  bool SameModel(const TurnRecord& o) const {
    return step == o.step && board == o.board && score == o.score && movesLeft == o.movesLeft &&
           gravity == o.gravity && gameStates == o.gameStates;
  }
};

const char* NameOf(BotStep step) {
  switch (step) {
    case BotStep::Played: return "played";
    case BotStep::Shuffled: return "shuffled";
    case BotStep::Waited: return "waited";
    case BotStep::Left: return "left";
    case BotStep::Hung: return "hung";
  }
  return "other";
}

std::string Describe(const TurnRecord& t) {
  std::ostringstream out;
  out << NameOf(t.step) << ", " << t.frames << " frames, score " << t.score << ", moves left " << t.movesLeft
      << ", gravity " << framework::EnumToString(t.gravity) << ", " << t.gameStates << " game states\n";
  for (const auto& row : t.board) out << "  " << row << "\n";
  return out.str();
}

// One seeded game: the level, the seed, the speed, the step controller it
// plays under (none: the level's own) and how long it goes.
struct GameCase {
  std::string name;
  int64_t levelId = 0;
  uint64_t seed = 1;
  Speed speed = Speed::Normal;
  std::string_view stepsCtrl;
  int32_t extraMoves = 0;     // added to the level's moves once play has begun
  bool goalsOutOfReach = false;  // the level cannot be won on the way
  int maxTurns = 0;
  bool pairSpecials = false;  // two specials side by side are swapped first
};
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

class DrawnGame : public drawn_scene::DrawnSceneTest {
 protected:
  // Starts the case's level on the board chosen at the last restart.
  LevelGameCtrl& StartGame(const GameCase& c) {
    StepsCtrls::RegisterAll();
    auto& ctrl = Load(c.levelId, c.seed, c.speed, [&c](Level& level) {
      if (c.stepsCtrl.empty()) return;
      auto& part = level.Data()->PartDataList.front();
      part = test_support::WithEveryGravity(part);
      StepsCtrlRegistry::Result result{};
      level.Data()->StepsCtrl = StepsCtrlRegistry::Create(c.stepsCtrl, result);
    });
    devtools::UseBotMode(ctrl);
    if (c.extraMoves > 0) ctrl.AddAvailableMoves(c.extraMoves);
    if (c.goalsOutOfReach) {
      auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
      goals.IncrRequiredResource(goals.RequiredResources().front()->Type, 100000);
    }
    return ctrl;
  }

  TurnRecord Record(BotStep step, int64_t frames) {
    auto& ctrl = Ctrl();
    TurnRecord t;
    t.step = step;
    t.frames = frames;
    t.board = BoardText(ctrl.GridCtrl());
    t.movesLeft = ctrl.GetAvailableMovesCount();
    t.gravity = ctrl.GridCtrl().GravityDefault();
    t.score = ctrl.GameStateCtrl().ScoreCtrl().GetScore();
    t.gameStates = ctrl.GameStateCtrl().StateHistory().size();
    return t;
  }

  // Plays bot turns (and mix-button presses) until play ends, `maxTurns`
  // were taken or `afterTurn` answers false; answers every turn's record.
  std::vector<TurnRecord> PlayTurns(const GameCase& c, const std::function<bool(int, const TurnRecord&)>& afterTurn) {
    std::vector<TurnRecord> turns;
    const int maxTurns = c.maxTurns > 0 ? c.maxTurns : 1000;
    // A turn's frames count from the end of the last one (waits included).
    int64_t since = engine::Time::FrameCount();
    for (int waits = 0; static_cast<int>(turns.size()) < maxTurns && waits < 20000;) {
      if (!level_scene::Current() || !Ctrl().IsGameStatePlay()) break;
      const BotStep step = c.pairSpecials && PairSpecials() ? BotStep::Played : devtools::PlayBotStep();
      if (step == BotStep::Waited) {
        ++waits;
        continue;
      }
      if (step == BotStep::Left) break;
      turns.push_back(Record(step, engine::Time::FrameCount() - since));
      if (afterTurn && !afterTurn(static_cast<int>(turns.size()), turns.back())) break;
      since = engine::Time::FrameCount();
      if (step == BotStep::Hung) break;
    }
    return turns;
  }

  // Swaps the first two neighbouring specials whose pairing goes off, and
  // plays the turn; false when there are none or the board takes no input.
  bool PairSpecials() {
    auto& ctrl = Ctrl();
    if (!ctrl.Starter().UpToAcceptInput()) return false;
    auto& grid = ctrl.GridCtrl().Model();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
      for (int32_t col = 0; col < grid.ColumnCount(); ++col) {
        ICellCtrl* a = grid.Get(r, col);
        if (!a->IsAvailable() || !ShapeUtils::IsSimpleSuper(a->ShapeType()) || a->IsSwapBlocked()) continue;
        for (ICellCtrl* b : {grid.TryGet(r, col + 1), grid.TryGet(r + 1, col)}) {
          if (!b || !b->IsAvailable() || !ShapeUtils::IsSimpleSuper(b->ShapeType()) || b->IsSwapBlocked()) continue;
          const ShapeType pairing = ctrl.MatchCtrl().TryApplySpecialWedding(*a, *b);
          if (pairing == ShapeType::Undefined || !ctrl.GridHelper().TypeToSpecialCollapser().contains(pairing))
            continue;
          EXPECT_EQ(devtools::PlayBotSwap(*a, *b), BotStep::Played)
              << "the pairing " << framework::EnumToString(pairing) << " did not end";
          ++Pairings;
          return true;
        }
      }
    return false;
  }

  int Pairings = 0;
};

// ---- the same game drawn and headless

class DrawnPlaysAsHeadless : public DrawnGame, public ::testing::WithParamInterface<GameCase> {};

TEST_P(DrawnPlaysAsHeadless, TheModelIsTheSameAfterEveryTurn) {
  const GameCase& c = GetParam();
  Restart(BoardChoice::Headless);
  StartGame(c);
  ASSERT_EQ(Parts().DrawnBoard, nullptr);
  const std::vector<TurnRecord> expected = PlayTurns(c, {});
  ASSERT_GE(expected.size(), 3u) << "the headless game ended at once";
  EXPECT_EQ(expected.front().step, BotStep::Played);
  if (c.pairSpecials) {
    EXPECT_GT(Pairings, 0) << "no specials were paired";
  }

  Restart(BoardChoice::Drawn);
  StartGame(c);
  ASSERT_NE(Parts().DrawnBoard, nullptr);
  const auto played = PlayTurns(c, [&](int turn, const TurnRecord& t) {
    const auto i = static_cast<std::size_t>(turn - 1);
    if (i >= expected.size()) {
      ADD_FAILURE() << "the drawn game goes on after the headless one ended, turn " << turn;
      return false;
    }
    // At normal speed a drawn turn may last a few frames longer than the
    // headless one (a few in two hundred); the model must not differ.
    const bool sameFrames = c.speed != Speed::Normal ? t.frames == expected[i].frames : true;
    if (t.SameModel(expected[i]) && sameFrames) return true;
    ADD_FAILURE() << "turn " << turn << " differs\nheadless: " << Describe(expected[i]) << "drawn:    " << Describe(t);
    return false;
  });
  EXPECT_EQ(played.size(), expected.size());
}

std::vector<GameCase> ParityCases() {
  struct Game {
    const char* name;
    int64_t levelId;
    std::vector<uint64_t> seeds;
    std::string_view stepsCtrl;
    bool pairSpecials;
  };
  // Ice and pins; dynamite, ice, pins and plates under a turning gravity;
  // crystals that fly to their goal under a random gravity. (A king level
  // plays on its clock, whose frames differ drawn; the pools test pairs
  // specials on the drawn board.)
  const Game games[] = {{"IceAndPins", 5, {1, 2}, {}, false},
                        {"PlatesTurningGravity", 7, {1, 2}, StepsCtrlRegistry::GravityClockwiseSwitch1Turn, false},
                        {"CrystalsRandomGravity", 9, {1, 2}, StepsCtrlRegistry::RandomGravity, false}};
  std::vector<GameCase> cases;
  for (const Game& g : games)
    for (uint64_t seed : g.seeds)
      for (Speed speed : {Speed::Normal, Speed::BotSuperfast}) {
        GameCase c;
        c.name = std::string(g.name) + "_Seed" + std::to_string(seed) + "_" + framework::EnumToString(speed);
        c.levelId = g.levelId;
        c.seed = seed;
        c.speed = speed;
        c.stepsCtrl = g.stepsCtrl;
        c.pairSpecials = g.pairSpecials;
        c.maxTurns = 15;
        cases.push_back(c);
      }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ZoneZero, DrawnPlaysAsHeadless, ::testing::ValuesIn(ParityCases()),
                         [](const auto& info) { return info.param.name; });

// A firework's first rocket also starts the rocket sound: the sound must not
// take the rocket's own start, or its tail effect is never played nor freed.
TEST_F(DrawnGame, AFireworkWithItsSoundsGivesEveryEffectBack) {
  auto& ctrl = Load(0, 1);
  auto& board = Board();
  ICellCtrl& cell = *ctrl.GridCtrl().Model().Get(ctrl.GridCtrl().Model().RowCount() - 1, 0);
  ctrl.GridCtrl().ReplaceShape(cell, ShapeType::Firework);
  ctrl.GridCtrl().ClearUpdateCellCtrls();
  int rocketSounds = 0, bombSounds = 0;
  float delay = 0, duration = 0;
  board.BlowUpFirework(cell, [&] { ++rocketSounds; }, [&] { ++bombSounds; }, delay, duration);
  engine::Engine::GetInstance().StepSeconds(3);
  EXPECT_EQ(rocketSounds, 1);
  EXPECT_EQ(bombSounds, 1);
  for (const char* pool : {"fireworkRocketTailEffectViewPool", "SalutRedEffectViewPool",
                           "fireworkFinishBlowUpEffectViewPool"})
    EXPECT_EQ(boardviewtest::TakenCount(board.Pool(pool)), 0) << pool;
  EXPECT_EQ(board.ActiveSpecialAnimations(), 0);
}

// ---- a long game on the drawn board

// The piece views that are out: pooled ones taken, single-use ones not yet destroyed.
std::set<const IShapeView*> LivePieceViews(const board_view::DrawnGridView& view) {
  std::set<const IShapeView*> live;
  for (IShapeView* piece : view.GetGameObject().GetComponentsInChildren<IShapeView>(true)) {
    if (dynamic_cast<framework::SinglePooledCompositeSpriteView*>(piece)) {
      if (!dynamic_cast<engine::Component*>(piece)->GetGameObject().IsDestroyPending()) live.insert(piece);
    } else if (auto* pooled = dynamic_cast<framework::IPooledView*>(piece); pooled && !pooled->IsFree()) {
      live.insert(piece);
    }
  }
  return live;
}

class DrawnLongGame : public DrawnGame {};

TEST_F(DrawnLongGame, PoolsAreBackToTheirSizeAndEveryLivePieceStandsInACell) {
  // No pool is trimmed during the game: a size that changed is the game's.
  test_support::ScopedWallClock clock(1'700'000'000);
  GameCase c;
  c.levelId = 7;
  c.seed = 3;
  c.speed = Speed::BotSuperfast;
  c.extraMoves = 80;
  c.goalsOutOfReach = true;
  c.maxTurns = 80;
  c.pairSpecials = true;
  auto& ctrl = StartGame(c);
  auto& view = Board();
  Step(60);  // the level's ice and pins have settled
  std::map<std::string, int> sizes;
  for (const auto& [name, pool] : view.Pools()) sizes[name] = pool->Count();
  const auto turns = PlayTurns(c, {});
  engine::Engine::GetInstance().StepSeconds(3);  // every effect of the last turn has played out
  ASSERT_FALSE(turns.empty());
  std::printf("long drawn game: %zu turns, %d pairings, last turn %s\n", turns.size(), Pairings,
              NameOf(turns.back().step));
  EXPECT_GE(turns.size(), 60u);
  EXPECT_GT(Pairings, 0) << "the game paired no specials";
  for (const auto& t : turns) EXPECT_NE(t.step, BotStep::Hung);

  // Every piece view that is out stands in a cell, and every cell's piece is out.
  std::set<const IShapeView*> held;
  ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    auto& cellView = view.CellView(cell);
    for (auto* piece : {cellView.ShapeSpriteView(), cellView.JoinShapeSpriteView()})
      if (piece) held.insert(board_view::AsShapeView(piece));
  });
  const auto live = LivePieceViews(view);
  for (const IShapeView* piece : live)
    EXPECT_TRUE(held.contains(piece)) << framework::EnumToString(piece->Type()) << " is out but stands in no cell";
  EXPECT_EQ(live.size(), held.size());
  // Effects are all back; blocker sprites that are out decorate a cell.
  for (const auto& [name, pool] : view.Pools()) {
    if (dynamic_cast<board_view::ShapeViewPool*>(pool) || dynamic_cast<board_view::MonsterViewPool*>(pool)) continue;
    if (auto* sprites = dynamic_cast<board_view::SpriteViewPool*>(pool)) {
      sprites->ForEachTookObject([](framework::PooledSpriteView* sprite) {
        EXPECT_NE(sprite->GetComponentInParent<board_view::IDrawnCellView>(), nullptr) << "a blocker sprite in no cell";
      });
      continue;
    }
    EXPECT_EQ(boardviewtest::TakenCount(pool), 0) << name << " still has views out";
  }
  // Bursts grow a pool; once idle, the trimmer takes it back within its size.
  for (const auto& [name, pool] : view.Pools())
    if (pool->Count() != sizes[name]) std::printf("  %s grew from %d to %d\n", name.c_str(), sizes[name], pool->Count());
  clock->AdvanceSeconds(180);
  // A pass every 15 s visits pools in turn until it has seen 15 objects.
  for (int period = 0; period < 200; ++period) view.PoolTrimmerOf().TryTrim(15.1f);
  // (Pieces standing on the board keep their views, and a pool's first item
  // always stays, free or not.)
  for (const auto& [name, pool] : view.Pools()) {
    EXPECT_LE(pool->Count(), std::max(sizes[name], boardviewtest::TakenCount(pool) + 1)) << name;
    EXPECT_GE(pool->Count(), 1) << name;
  }
  EXPECT_EQ(view.Pool("shapeViewPool")->Count(), sizes["shapeViewPool"]) << "the piece pool is never trimmed";
}

// ---- pictures of a drawn game

class DrawnGameShots : public DrawnGame {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(DrawnGameShots, EveryTurnOfASeededGameIsWrittenAsAPicture) {
  GameCase c;
  c.levelId = 7;
  c.seed = 5;
  c.speed = Speed::BotSuperfast;
  c.maxTurns = 12;
  StartGame(c);
  Step(60);
  Shot("drawn_game_turn_00");
  const auto turns = PlayTurns(c, [](int turn, const TurnRecord&) {
    Step(1);  // the frame after the turn, drawn
    char name[32];
    std::snprintf(name, sizeof name, "drawn_game_turn_%02d", turn);
    Shot(name);
    return true;
  });
  EXPECT_EQ(turns.size(), 12u);
}

}  // namespace
