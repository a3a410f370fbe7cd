// One drawn frame of the level scene at a 540 x 960 window in the software
// renderer: the board with its HUD round it and the pause dialog open,
// against the same board drawn alone (the baseline, same size, same level,
// same seed). Goal: within 1.5x the board alone, and under 8 ms.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/LevelSession.h"
#include "bench/support/RatioReporter.h"
#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/render/DrawSystem.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

void DrawLevelFrames(benchmark::State& state, level_scene::HudChoice hud) {
  level_scene::SetHudChoice(hud);
  bench_support::LevelSession session(kWidth, kHeight);
  session.StartLevel(0, 7);
  bench_support::LevelSession::StepToPlay();
  if (auto* parts = level_scene::Current(); parts && hud == level_scene::HudChoice::Automatic)
    parts->Ctrl->OnClickPause();
  engine::Engine::GetInstance().StepFrames(30);
  engine::RenderDevice* device = engine::Engine::GetInstance().GetBackend()->Device();
  for (auto _ : state) {
    engine::DrawSystem::DrawFrame(*device);
    benchmark::DoNotOptimize(device->DrawCalls());
  }
  state.counters["draw_calls"] = device->DrawCalls();
  level_scene::SetHudChoice(level_scene::HudChoice::Automatic);
}

void BM_LevelFrameWithHudAndDialog(benchmark::State& state) { DrawLevelFrames(state, level_scene::HudChoice::Automatic); }
BENCHMARK(BM_LevelFrameWithHudAndDialog)->Unit(benchmark::kMillisecond);

void BM_BoardFrameAlone(benchmark::State& state) { DrawLevelFrames(state, level_scene::HudChoice::Headless); }
BENCHMARK(BM_BoardFrameAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter([](const bench_support::RatioReporter::Times& t) {
    const auto full = t.find("BM_LevelFrameWithHudAndDialog"), board = t.find("BM_BoardFrameAlone");
    if (full != t.end() && board != t.end() && board->second > 0)
      std::printf("level frame with HUD and dialog %.3f ms, board alone %.3f ms: %.2fx (goal: under 8 ms and within 1.5x)\n",
                  full->second, board->second, full->second / board->second);
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
