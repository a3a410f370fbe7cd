// Headless turns at the bot's animation speed (100): one turn (swap,
// collapse waves, specials, cascades and refill, every frame of it stepped)
// over seeded bot games on the zone 0 levels, goal under 100 us per turn;
// and a whole 30-move zone 0 game played by the bot, goal under 20 ms, both
// plain and with the level's rules on.
// The baseline, timed beside them in every iteration, is a plain array
// match-three turn on a board of the same size: swap, find the lines of
// three, clear them, let the columns fall and refill, until nothing lines
// up. It has no specials, no blockers, no frames and no observers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/PairedRun.h"
#include "bench/support/PlainBoard.h"
#include "board/GridCtrl.h"
#include "board_view/HeadlessGridView.h"
#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "level/CurrentLevel.h"
#include "content/StepsCtrlRegistry.h"
#include "match/StepsCtrls.h"
#include "tests/turns/BotGame.h"
#include "tests/turns/BotTurn.h"

namespace {

using turns_test::BotTurnResult;
using turns_test::LevelHarness;

class BenchHost final : public engine::Behaviour {};

// The zone 0 level records, read once; each game loads its level again.
struct Zone {
  static turns_test::ZoneLevels Read() {
    engine::Resources::SetRoot(GAME_BENCH_ASSETS_DIR);
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    return turns_test::ZoneLevels{};
  }
  turns_test::ZoneLevels levels = Read();
};

Zone& TheZone() {
  static Zone zone;
  return zone;
}

// One seeded bot game on a level of the zone; with the rules on, the level
// is built and played as the rules bot of the bot test does: the fortune,
// the goals, the score and game state, the shift charge and a gravity step
// controller.
class BotGame {
 public:
  explicit BotGame(bool rules = false) : rules_(rules) {
    engine::Engine::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
    framework::AnimationManager::ResetInstance();
    framework::AnimationManager::Instance().SetAnimationSpeed(
        framework::AnimationManager::AnimationSpeed::BotSuperfast, false);
    if (rules_) StepsCtrls::RegisterAll();
    host_ = engine::GameObject::Create("board")->AddComponent<BenchHost>();
  }
  ~BotGame() {
    level_.reset();
    ctrl_.reset();
    view_.reset();
    CurrentLevel::ResetInstance();
    StepsCtrlRegistry::Reset();
    engine::Engine::ResetInstance();
  }
  BotGame(const BotGame&) = delete;
  BotGame& operator=(const BotGame&) = delete;

  void Start(uint64_t seed) {
    level_.reset();
    scoring_.Level = nullptr;
    ctrl_.reset();
    view_ = std::make_unique<HeadlessGridView>(host_);
    CurrentLevel::ResetInstance();
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    auto& levels = TheZone().levels;
    const auto& data = levels.Load(seed % levels.Size());
    ctrl_ = std::make_unique<GridCtrl>(*view_);
    if (rules_) {
      rulesPart_ = turns_test::WithEveryGravity(data.PartDataList.front());
      botRules_ = turns_test::RulesFor(data, seed);
      turns_test::BuildWithRules(*ctrl_, data.Id, rulesPart_, botRules_, &sound_, noGoals_, &scoring_);
    } else {
      ctrl_->BuildPart(data.Id, data.PartDataList.front(), framework::AnimationManager::Instance(), &sound_,
                       ShapeTypeSet{}, nullptr, nullptr);
    }
    level_ = std::make_unique<LevelHarness>(*ctrl_, sound_, kMoves);
    if (rules_) {
      scoring_.Level = level_.get();
      turns_test::StartRules(*level_, botRules_);
      level_->LoadGoals(rulesPart_);
    }
    level_->Starter->DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    level_->Starter->ResetMode();
  }

  // Plays one turn; false when the game is over.
  bool Turn(int* frames = nullptr) {
    if (level_->Moves <= 0) return false;
    if (level_->GameState && level_->GameState->IsGameStateEnd()) return false;
    Last = turns_test::PlayBotTurn(*level_, 20000, frames);
    return Last == BotTurnResult::Played;
  }
  BotTurnResult Last = BotTurnResult::Played;

  int Rows() const { return ctrl_->Model().RowCount(); }
  static constexpr int32_t kMoves = 30;

 private:
  bool rules_;
  BenchHost* host_ = nullptr;
  framework::SoundManager sound_;
  LevelData::PartData rulesPart_;  // the level's part with every gravity's cells
  turns_test::BotRules botRules_;
  turns_test::NoGoals noGoals_;
  turns_test::ScoringObserver scoring_;
  std::unique_ptr<HeadlessGridView> view_;
  std::unique_ptr<GridCtrl> ctrl_;
  std::unique_ptr<LevelHarness> level_;
};

using bench_support::PlainBoard;

bench_support::PairedResult turnPair;
double framesPerTurn = 0;

void BM_PairedBotTurn(benchmark::State& state) {
  BotGame game;
  uint64_t seed = 1;
  game.Start(seed);
  PlainBoard plain(1);
  long frames = 0, turns = 0;
  bench_support::RunPaired(
      state, turnPair, [&] { plain.Turn(); },
      [&] {
        int f = 0;
        // A game that is over starts the next seed: that iteration also
        // builds a board, which the median leaves out.
        if (!game.Turn(&f)) {
          game.Start(++seed);
          game.Turn(&f);
        }
        frames += f;
        ++turns;
      });
  framesPerTurn = turns ? static_cast<double>(frames) / static_cast<double>(turns) : 0;
  state.counters["frames_per_turn"] = framesPerTurn;
}
BENCHMARK(BM_PairedBotTurn)->MinTime(2.0);

struct GameRun {
  bench_support::PairedResult pair;
  double turnsPerGame = 0;
};
GameRun plainGame;
GameRun rulesGame;

// Whole 30-move games, each against 30 plain array turns.
void RunPairedGames(benchmark::State& state, GameRun& run, bool rules) {
  BotGame game(rules);
  uint64_t seed = 1;
  uint32_t plainSeed = 1;
  long turns = 0, games = 0, noMove = 0, pairing = 0;
  bench_support::RunPaired(
      state, run.pair,
      [&] {
        PlainBoard plain(plainSeed++);
        for (int i = 0; i < BotGame::kMoves; ++i) plain.Turn();
      },
      [&] {
        game.Start(seed++);
        while (game.Turn()) ++turns;
        ++games;
        if (game.Last == BotTurnResult::NoMove) ++noMove;
        if (game.Last == BotTurnResult::PairingMissing) ++pairing;
      });
  run.turnsPerGame = games ? static_cast<double>(turns) / static_cast<double>(games) : 0;
  state.counters["turns_per_game"] = run.turnsPerGame;
  state.counters["ended_without_move"] = static_cast<double>(noMove) / static_cast<double>(std::max(games, 1L));
  state.counters["ended_at_pairing"] = static_cast<double>(pairing) / static_cast<double>(std::max(games, 1L));
}

void BM_PairedBotGame(benchmark::State& state) { RunPairedGames(state, plainGame, false); }
BENCHMARK(BM_PairedBotGame)->MinTime(2.0);

void BM_PairedBotGameWithRules(benchmark::State& state) { RunPairedGames(state, rulesGame, true); }
BENCHMARK(BM_PairedBotGameWithRules)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (turnPair.done)
    std::printf("One bot turn at speed 100: %.1f us (%.1f frames) vs %.2f us for a plain array turn = %.0fx "
                "(goal: under 100 us)\n",
                turnPair.engineUs, framesPerTurn, turnPair.plainUs, turnPair.Ratio());
  auto printGame = [](const GameRun& run, const char* what) {
    if (!run.pair.done) return;
    std::printf("One 30-move zone 0 game by the bot%s (%.1f turns on average; a game ends early "
                "when no move is found): %.2f ms vs %.3f ms for 30 plain array turns = %.0fx "
                "(goal: under 20 ms)\n",
                what, run.turnsPerGame, run.pair.engineUs / 1e3, run.pair.plainUs / 1e3, run.pair.Ratio());
  };
  printGame(plainGame, "");
  printGame(rulesGame, " with the rules on (fortune, score, gravity steps)");
  return 0;
}
