// Turns through the real level scene, headless, at the bot's animation speed
// (100), over seeded bot games on the zone 0 levels that play on moves:
// - one turn (swap, collapse waves, specials, cascades and refill, every
//   frame of it stepped), goal a median under 50 us per turn and the
//   slowest 1% under 300 us (the turn timed alone for both);
// - one game with the rules a gravity controller brings (every gravity's
//   cells, the controller turning the board, the shift charged by the
//   score), from the scene's start to the end of play, goal under 20 ms.
// The plain game, start to result saved, is the level benchmark's.
// The baseline, timed beside them in every iteration, is a plain array
// match-three turn on a board of the same size: swap, find the lines of
// three, clear them, let the columns fall and refill, until nothing lines
// up. It has no specials, no blockers, no frames and no observers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/LevelSession.h"
#include "bench/support/PairedRun.h"
#include "bench/support/PlainBoard.h"
#include "devtools/GameTemplates.h"
#include "devtools/LevelBot.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "tests/support/SceneBot.h"

namespace {

using bench_support::PlainBoard;

bench_support::PairedResult turnPair;
double framesPerTurn = 0;
// The turns alone (a scene's start left out), for the median and the slowest 1%.
double turnMedianUs = 0, turnP99Us = 0;

double Percentile(std::vector<double>& v, double fraction) {
  if (v.empty()) return 0;
  const auto at = std::min(v.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
  return v[at];
}

// The next level of the zone, started and in play.
void StartGame(bench_support::LevelSession& session, uint64_t seed, const std::function<void(Level&)>& change = {}) {
  session.StartLevel(seed % session.Count(), seed, change);
  bench_support::LevelSession::StepToPlay();
}

bool InPlay() {
  auto* parts = level_scene::Current();
  return parts && parts->Ctrl->IsGameStatePlay();
}

void BM_PairedBotTurn(benchmark::State& state) {
  bench_support::LevelSession session;
  uint64_t seed = 1;
  StartGame(session, seed);
  PlainBoard plain(1);
  long frames = 0, turns = 0;
  std::vector<double> turnUs;
  bench_support::RunPaired(
      state, turnPair, [&] { plain.Turn(); },
      [&] {
        // A game that has left play starts the next level: that iteration
        // also starts a scene, which the median leaves out.
        if (!InPlay()) StartGame(session, ++seed);
        const auto started = std::chrono::steady_clock::now();
        const auto before = engine::Time::FrameCount();
        for (int steps = 0; steps < 100 && InPlay(); ++steps) {
          const auto step = devtools::PlayBotStep();
          if (step == devtools::BotStep::Played || step == devtools::BotStep::Left ||
              step == devtools::BotStep::Hung)
            break;
        }
        turnUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
        frames += engine::Time::FrameCount() - before;
        ++turns;
      });
  framesPerTurn = turns ? static_cast<double>(frames) / static_cast<double>(turns) : 0;
  state.counters["frames_per_turn"] = framesPerTurn;
  turnMedianUs = Percentile(turnUs, 0.5);
  turnP99Us = Percentile(turnUs, 0.99);
  state.counters["turn_p99_us"] = turnP99Us;
}
BENCHMARK(BM_PairedBotTurn)->MinTime(2.0);

bench_support::PairedResult rulesPair;
double rulesTurnsPerGame = 0;
double rulesCpuMsPerGame = 0;

// Whole games under the rules, each against 30 plain array turns.
void BM_PairedBotGameWithRules(benchmark::State& state) {
  bench_support::LevelSession session;
  uint64_t seed = 1;
  uint32_t plainSeed = 1;
  long turns = 0, games = 0;
  double cpuMs = 0;
  bench_support::RunPaired(
      state, rulesPair,
      [&] {
        PlainBoard plain(plainSeed++);
        for (int i = 0; i < 30; ++i) plain.Turn();
        benchmark::DoNotOptimize(plain);
      },
      [&] {
        const double cpu = bench_support::ThreadCpuMs();
        const uint64_t game = seed++;
        StartGame(session, game, [game](Level& level) { scene_bot::GiveRules(*level.Data(), game); });
        turns += devtools::PlayBotToEnd();
        cpuMs += bench_support::ThreadCpuMs() - cpu;
        ++games;
      });
  rulesTurnsPerGame = games ? static_cast<double>(turns) / static_cast<double>(games) : 0;
  state.counters["turns_per_game"] = rulesTurnsPerGame;
  rulesCpuMsPerGame = games ? cpuMs / static_cast<double>(games) : 0;
  state.counters["cpu_ms_per_game"] = rulesCpuMsPerGame;
}
BENCHMARK(BM_PairedBotGameWithRules)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  engine::Log::SetLevel(spdlog::level::err);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (turnPair.done) {
    std::printf("One bot turn through the level scene at speed 100: %.1f us (%.1f frames) vs %.2f us for a plain "
                "array turn = %.0fx\n",
                turnPair.engineUs, framesPerTurn, turnPair.plainUs, turnPair.Ratio());
    std::printf("The turn alone: median %.1f us (goal: under 50 us, %s), p99 %.1f us (goal: under 300 us, %s); "
                "a plain array turn %.2f us\n",
                turnMedianUs, turnMedianUs < 50 ? "met" : "missed", turnP99Us, turnP99Us < 300 ? "met" : "missed",
                turnPair.plainUs);
  }
  if (rulesPair.done)
    std::printf("One zone 0 game by the bot through the level scene with the rules on (gravity controller, shift "
                "charge; %.1f turns on average), scene start to end of play: %.2f ms of CPU (%.2f ms elapsed) vs "
                "%.3f ms for 30 plain array turns = %.0fx (goal: under 20 ms of CPU)\n",
                rulesTurnsPerGame, rulesCpuMsPerGame, rulesPair.engineUs / 1e3, rulesPair.plainUs / 1e3,
                rulesPair.plainUs > 0 ? rulesCpuMsPerGame * 1e3 / rulesPair.plainUs : 0.0);
  if (rulesPair.done && rulesTurnsPerGame > 0) {
    // A 30-move game at the measured CPU per turn.
    const double thirty = rulesCpuMsPerGame / rulesTurnsPerGame * 30;
    std::printf("A 30-move bot game at that rate: %.2f ms of CPU vs %.3f ms for 30 plain array turns = %.0fx "
                "(goal: under 2 ms of CPU: %s)\n",
                thirty, rulesPair.plainUs / 1e3, rulesPair.plainUs > 0 ? thirty * 1e3 / rulesPair.plainUs : 0.0,
                thirty < 2.0 ? "met" : "missed");
  }
  return 0;
}
