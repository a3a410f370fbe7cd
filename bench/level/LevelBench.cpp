// The level scene through its real controller, headless, at the bot's
// animation speed (100):
// - the scene's start: the level's content read, the scene loaded and built,
//   up to the first frame whose input the board accepts (goal: under 5 ms);
// - one zone 0 level played by the seeded bot, scene start to result saved
//   (goal: under 30 ms). The timed king levels run on their clock and are
//   left out.
// Baselines, timed beside them in every iteration: a plain read of the
// level's file with a plain 9x9 board filled, and 30 plain array turns (the
// turn benchmark's baseline).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/LevelSession.h"
#include "bench/support/PairedRun.h"
#include "bench/support/PlainBoard.h"
#include "devtools/GameTemplates.h"
#include "engine/Log.h"

namespace {

using bench_support::ThreadCpuMs;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bench_support::PairedResult startPair;
bench_support::PairedResult gamePair;
double turnsPerGame = 0;
double cpuMsPerGame = 0;

void BM_PairedLevelSceneStart(benchmark::State& state) {
  bench_support::LevelSession session;
  std::size_t i = 0;
  uint32_t seed = 1;
  bench_support::RunPaired(
      state, startPair,
      [&] {
        auto bytes = ReadAll(session.FileOf(i % session.Count()));
        benchmark::DoNotOptimize(bytes);
        bench_support::PlainBoard board(seed);
        benchmark::DoNotOptimize(board);
      },
      [&] {
        session.StartLevel(i % session.Count(), seed);
        ++i;
        ++seed;
      });
}
BENCHMARK(BM_PairedLevelSceneStart)->MinTime(1.0);

void BM_PairedLevelBotGame(benchmark::State& state) {
  bench_support::LevelSession session;
  std::size_t i = 0;
  uint32_t seed = 1;
  long turns = 0, games = 0;
  double cpuMs = 0;
  bench_support::RunPaired(
      state, gamePair,
      [&] {
        bench_support::PlainBoard plain(seed);
        for (int t = 0; t < 30; ++t) plain.Turn();
        benchmark::DoNotOptimize(plain);
      },
      [&] {
        const double cpu = ThreadCpuMs();
        session.StartLevel(i % session.Count(), seed);
        turns += session.PlayToResult();
        cpuMs += ThreadCpuMs() - cpu;
        ++games;
        ++i;
        ++seed;
      });
  turnsPerGame = games ? static_cast<double>(turns) / static_cast<double>(games) : 0;
  state.counters["turns_per_game"] = turnsPerGame;
  cpuMsPerGame = games ? cpuMs / static_cast<double>(games) : 0;
  state.counters["cpu_ms_per_game"] = cpuMsPerGame;
}
BENCHMARK(BM_PairedLevelBotGame)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  engine::Log::SetLevel(spdlog::level::err);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (startPair.done)
    std::printf("Level scene start (content read to first input accepted): %.2f ms vs %.3f ms for a plain file "
                "read and board fill = %.0fx (goal: under 5 ms)\n",
                startPair.engineUs / 1e3, startPair.plainUs / 1e3, startPair.Ratio());
  if (gamePair.done)
    std::printf("One zone 0 level by the bot through the level controller, scene start to result saved (%.1f turns "
                "on average): %.2f ms of CPU (%.2f ms elapsed) vs %.3f ms for 30 plain array turns = %.0fx "
                "(goal: under 30 ms of CPU)\n",
                turnsPerGame, cpuMsPerGame, gamePair.engineUs / 1e3, gamePair.plainUs / 1e3,
                gamePair.plainUs > 0 ? cpuMsPerGame * 1e3 / gamePair.plainUs : 0.0);
  return 0;
}
