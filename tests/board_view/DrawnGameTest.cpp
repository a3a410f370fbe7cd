// Whole seeded zone 0 games on the drawn board. The same game played drawn
// and headless leaves the same model after every turn (pieces, blockers,
// score, moves, the frames the turn took); after a long game the drawn
// board's pools are back to their size and every live piece view stands in a
// cell; with GAME_TEST_SHOTS=DIR the drawn game writes a picture per turn.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../turns/BotGame.h"
#include "../turns/BotTurn.h"
#include "BoardViewTestSupport.h"
#include "board/effects/IceCtrl.h"
#include "content/Level.h"
#include "content/StepsCtrlRegistry.h"
#include "content/XMLZonesLoader.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/Resources.h"
#include "match/StepsCtrls.h"

namespace {

using Speed = framework::AnimationManager::AnimationSpeed;
using turns_test::BotTurnResult;
using turns_test::LevelHarness;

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

// What the model looks like after one bot turn.
struct TurnRecord {
  BotTurnResult result = BotTurnResult::Played;
  int frames = 0;
  std::vector<std::string> board;
  int32_t score = 0;
  int32_t movesLeft = 0;
  GravityDirect gravity = GravityDirect::Undefined;
  std::size_t gameStates = 0;
  bool operator==(const TurnRecord&) const = default;
};

const char* NameOf(BotTurnResult result) {
  switch (result) {
    case BotTurnResult::Played: return "played";
    case BotTurnResult::NoMove: return "no move";
    case BotTurnResult::NoSwap: return "no swap";
    case BotTurnResult::PairingMissing: return "pairing missing";
    case BotTurnResult::Hung: return "hung";
  }
  return "other";
}

std::string Describe(const TurnRecord& t) {
  std::ostringstream out;
  out << NameOf(t.result) << ", " << t.frames << " frames, score " << t.score << ", moves left "
      << t.movesLeft << ", gravity " << framework::EnumToString(t.gravity) << ", " << t.gameStates
      << " game states\n";
  for (const auto& row : t.board) out << "  " << row << "\n";
  return out.str();
}

// The level's reports the game needs: a special made by a match scores.
class Scoring final : public GridCtrl::IObserver {
 public:
  void OnAppliedCellEffectCtrls(const CellEffectCounts&) override {}
  void OnRemovedCellEffectCtrls(const CellEffectCounts&) override {}
  void OnDiggedUnlocked(DiggedCtrl&) override {}
  void OnMatchCollapsedShapeSpawning(const ShapeSpawnData& spawnData) override {
    ++Specials;
    if (Level && Level->GameState) Level->GameState->ScoreCtrl().OnMatchCollapsedShapeSpawning(spawnData);
  }
  LevelHarness* Level = nullptr;
  int Specials = 0;
};

// One seeded game: the level, the seed, the speed set once the board has
// loaded, the gravity controller (none: the level's gravity stays) and how
// long it goes.
struct GameCase {
  std::string name;
  int64_t levelId = 0;
  uint64_t seed = 1;
  Speed speed = Speed::Normal;
  std::string_view stepsCtrl;
  int32_t moves = 0;  // 0: the level's own
  int maxTurns = 0;
  bool rules = true;  // game state, score, fortune and step controller
  bool pairSpecials = false;  // two specials side by side are swapped first
};
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

class DrawnGame : public boardviewtest::BoardViewTest {
 protected:
  void SetUp() override {
    BoardViewTest::SetUp();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    StepsCtrls::RegisterAll();
  }
  void TearDown() override {
    EndGame();
    BoardViewTest::TearDown();
    levels_.clear();
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    StepsCtrlRegistry::Reset();
    engine::Resources::SetRoot(previousRoot_);
  }

  void EndGame() {
    level.reset();
    scoring.Level = nullptr;
    ctrl.reset();
  }
  // A fresh engine and clock, so that the next game starts where this one did.
  void Restart() {
    EndGame();
    BoardViewTest::TearDown();
    BoardViewTest::SetUp();
  }

  const LevelData& LevelOf(int64_t id) {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    if (zones.empty()) throw std::runtime_error("no zone");
    const auto& zone = *zones.front()->Data();
    for (const auto& header : *zone.LevelsData) {
      if (header->Id != id) continue;
      levels_.push_back(std::make_unique<Level>(zone.Id, header, false, false, false, 0, 0));
      ZoneDataManager::EnsureLevelDataFullLoad(*levels_.back());
      return *levels_.back()->Data();
    }
    throw std::runtime_error("no level " + std::to_string(id) + " in zone 0");
  }

  // Sets the game up on the view as the level controller does, seeded.
  void StartGame(GridView& view, const GameCase& c) {
    const LevelData& data = LevelOf(c.levelId);
    part_ = std::make_unique<LevelData::PartData>(turns_test::WithEveryGravity(data.PartDataList.front()));
    engine::Random::Seed(c.seed);
    engine::Random::LookAhead().Seed(c.seed);
    auto& animation = framework::AnimationManager::Instance();
    ctrl = std::make_unique<GridCtrl>(view);
    GridCtrl::CheckPartData(c.levelId, *part_);
    const bool digged = part_->DiggedSpawnDatas && !part_->DiggedSpawnDatas->empty();
    ctrl->Init(animation, &sound, part_->GridData, GridCtrl::GatherShapeTypes(*part_), digged, &scoring);
    ctrl->InitBehaviour(*part_->GridData, nullptr);
    ctrl->InitPartData(c.rules ? &passHistory_ : nullptr, c.rules ? ZoneDataManager::GlobalFortuneData() : nullptr,
                       *part_);
    ctrl->Fill();
    animation.SetAnimationSpeed(c.speed, false);
    const int32_t moves = c.moves > 0 ? c.moves : (part_->AvailableSteps > 0 ? part_->AvailableSteps : 30);
    level = std::make_unique<LevelHarness>(*ctrl, sound, moves);
    if (c.rules) {
      scoring.Level = level.get();
      std::shared_ptr<CurrentLevel::IStepsCtrl> steps;
      if (!c.stepsCtrl.empty()) {
        StepsCtrlRegistry::Result result{};
        steps = StepsCtrlRegistry::Create(c.stepsCtrl, result);
      }
      level->StartRules(std::move(steps));
    }
    level->LoadGoals(*part_);
    level->Starter->DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    level->Starter->ResetMode();
  }

  // A headless board that flies its pieces from where the drawn board has its cells.
  HeadlessGridView& NewHeadlessView(const GameCase& c) {
    const auto& grid = *LevelOf(c.levelId).PartDataList.front().GridData;
    auto& layout = NewDrawnView();
    layout.Init(framework::AnimationManager::Instance(), grid.Rows, grid.Columns, grid.StartAvailableRow,
                grid.EndAvailableRow, grid.StartAvailableColumn, grid.EndAvailableColumn);
    headless = std::make_unique<HeadlessGridView>(host);
    headless->SetCellPositions([&layout](GridPosition p) { return layout.CellWorldPosition(p); });
    drawn = nullptr;
    return *headless;
  }

  TurnRecord Record(BotTurnResult result, int frames) const {
    TurnRecord t;
    t.result = result;
    t.frames = frames;
    t.board = BoardText(*ctrl);
    t.movesLeft = level->Moves;
    t.gravity = ctrl->GravityDefault();
    if (level->GameState) {
      t.score = level->GameState->ScoreCtrl().GetScore();
      t.gameStates = level->GameState->StateHistory().size();
    }
    return t;
  }

  // Plays bot turns until the moves, the game or `maxTurns` run out, or
  // `afterTurn` answers false; answers every turn's record.
  std::vector<TurnRecord> PlayTurns(const GameCase& c, const std::function<bool(int, const TurnRecord&)>& afterTurn) {
    std::vector<TurnRecord> turns;
    const int maxTurns = c.maxTurns > 0 ? c.maxTurns : 1000;
    for (int turn = 1; turn <= maxTurns && level->Moves > 0; ++turn) {
      if (level->GameState && level->GameState->IsGameStateEnd()) break;
      int frames = 0;
      const BotTurnResult result = c.pairSpecials && PairSpecials(frames)
                                       ? BotTurnResult::Played
                                       : turns_test::PlayBotTurn(*level, 20000, &frames);
      turns.push_back(Record(result, frames));
      if (afterTurn && !afterTurn(turn, turns.back())) break;
      if (result != BotTurnResult::Played) break;
    }
    return turns;
  }

  // Swaps the first two neighbouring specials whose pairing goes off, and
  // plays the turn; false when there are none.
  bool PairSpecials(int& frames) {
    auto& grid = ctrl->Model();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
      for (int32_t col = 0; col < grid.ColumnCount(); ++col) {
        ICellCtrl* a = grid.Get(r, col);
        if (!a->IsAvailable() || !ShapeUtils::IsSimpleSuper(a->ShapeType()) || a->IsSwapBlocked()) continue;
        for (ICellCtrl* b : {grid.TryGet(r, col + 1), grid.TryGet(r + 1, col)}) {
          if (!b->IsAvailable() || !ShapeUtils::IsSimpleSuper(b->ShapeType()) || b->IsSwapBlocked()) continue;
          const ShapeType pairing = level->MatchCtrl().TryApplySpecialWedding(*a, *b);
          if (pairing == ShapeType::Undefined || !level->Helper().TypeToSpecialCollapser().contains(pairing)) continue;
          turns_test::StartBotSwap(*level, *a, b);
          frames = turns_test::StepUntilTurnEnds(*level, level->TurnsEnded, 20000);
          EXPECT_LT(frames, 20000) << "the pairing " << framework::EnumToString(pairing) << " did not end";
          ++Pairings;
          return true;
        }
      }
    return false;
  }

  std::filesystem::path previousRoot_;
  std::vector<bool> passHistory_{};
  int Pairings = 0;
  std::vector<std::unique_ptr<Level>> levels_;
  std::unique_ptr<LevelData::PartData> part_;
  Scoring scoring;
  std::unique_ptr<LevelHarness> level;
};

// ---- the same game drawn and headless

// Tile pictures and effects are no game draws: building a drawn board and
// bursting its pieces leaves the game's random stream where a headless board
// leaves it.
TEST_F(DrawnGame, DrawingTakesNoneOfTheGamesRandomDraws) {
  auto draws = [this](GridView& view) {
    engine::Random::Seed(21);
    auto& board = Build(view, board_test::PartFromText(boardviewtest::Nine(), boardviewtest::Nine("I........")));
    for (int column = 0; column < 9; ++column) view.BlowUpShapeSimultaneous(*board.Model().Get(4, column), nullptr);
    E().StepSeconds(0.5);
    return std::pair{BoardText(board), engine::Random::Range(0, 1 << 30)};
  };
  headless = std::make_unique<HeadlessGridView>(host);
  const auto fromHeadless = draws(*headless);
  const auto fromDrawn = draws(NewDrawnView());
  EXPECT_EQ(fromDrawn.first, fromHeadless.first);
  EXPECT_EQ(fromDrawn.second, fromHeadless.second);
}

class DrawnPlaysAsHeadless : public DrawnGame, public ::testing::WithParamInterface<GameCase> {};

TEST_P(DrawnPlaysAsHeadless, TheModelIsTheSameAfterEveryTurn) {
  const GameCase& c = GetParam();
  StartGame(NewHeadlessView(c), c);
  const std::vector<TurnRecord> expected = PlayTurns(c, {});
  ASSERT_GE(expected.size(), 3u) << "the headless game ended at once";
  EXPECT_EQ(expected.front().result, BotTurnResult::Played);
  if (c.pairSpecials) {
    EXPECT_GT(Pairings, 0) << "no specials were paired";
  }

  Restart();
  StartGame(NewDrawnView(), c);
  const auto played = PlayTurns(c, [&](int turn, const TurnRecord& t) {
    const auto i = static_cast<std::size_t>(turn - 1);
    if (i >= expected.size()) {
      ADD_FAILURE() << "the drawn game goes on after the headless one ended, turn " << turn;
      return false;
    }
    if (t == expected[i]) return true;
    ADD_FAILURE() << "turn " << turn << " differs\nheadless: " << Describe(expected[i]) << "drawn:    " << Describe(t);
    return false;
  });
  EXPECT_EQ(played.size(), expected.size());
  EXPECT_EQ(level->FailedTurns, 0);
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
  // crystals that fly to their goal under a random gravity; specials paired.
  const Game games[] = {{"IceAndPins", 5, {1, 2}, {}, false},
                        {"PlatesTurningGravity", 7, {1, 2}, StepsCtrlRegistry::GravityClockwiseSwitch1Turn, false},
                        {"CrystalsRandomGravity", 9, {1, 2}, StepsCtrlRegistry::RandomGravity, false},
                        {"PairedSpecials", 10, {3}, {}, true}};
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
  auto& board = BuildDrawn(boardviewtest::Nine("F........"));
  framework::AnimationManager::Instance().SetAnimationSpeed(Speed::BotSuperfast, false);
  int rocketSounds = 0, bombSounds = 0;
  float delay = 0, duration = 0;
  drawn->BlowUpFirework(*board.Model().Get(8, 0), [&] { ++rocketSounds; }, [&] { ++bombSounds; }, delay, duration);
  E().StepSeconds(3);
  EXPECT_EQ(rocketSounds, 1);
  EXPECT_EQ(bombSounds, 1);
  for (const char* pool : {"fireworkRocketTailEffectViewPool", "SalutRedEffectViewPool",
                           "fireworkFinishBlowUpEffectViewPool"})
    EXPECT_EQ(boardviewtest::TakenCount(drawn->Pool(pool)), 0) << pool;
  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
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
  c.moves = 80;
  c.maxTurns = 80;
  c.rules = false;
  c.pairSpecials = true;
  auto& view = NewDrawnView();
  StartGame(view, c);
  E().StepSeconds(1);  // the level's ice and pins have settled
  std::map<std::string, int> sizes;
  for (const auto& [name, pool] : view.Pools()) sizes[name] = pool->Count();
  const int specialsBefore = scoring.Specials;
  const auto turns = PlayTurns(c, {});
  E().StepSeconds(3);  // every effect of the last turn has played out
  std::printf("long drawn game: %zu turns, %d specials made, %d pairings, last turn %s\n", turns.size(),
              scoring.Specials - specialsBefore, Pairings, NameOf(turns.back().result));
  EXPECT_GE(turns.size(), 60u);
  EXPECT_GT(scoring.Specials - specialsBefore, 3) << "the game made few specials";
  EXPECT_GT(Pairings, 0) << "the game paired no specials";
  EXPECT_EQ(level->FailedTurns, 0);

  // Every piece view that is out stands in a cell, and every cell's piece is out.
  std::set<const IShapeView*> held;
  ctrl->Model().ForEachCell([&](ICellCtrl& cell) {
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
  StartGame(NewDrawnView(), c);
  E().StepSeconds(1);
  Shot("drawn_game_turn_00");
  const auto turns = PlayTurns(c, [this](int turn, const TurnRecord&) {
    E().StepFrames(1);  // the frame after the turn, drawn
    char name[32];
    std::snprintf(name, sizeof name, "drawn_game_turn_%02d", turn);
    Shot(name);
    return true;
  });
  EXPECT_EQ(turns.size(), 12u);
}

}  // namespace
