// One drawn frame of the level scene in the software renderer, at a
// 540 x 960 window and at the 720 x 1280 a player's screen has: the board
// with its HUD round it, with the pause dialog open over them, and with the
// first level's tutorial dimming the board, against
// the same board drawn alone (the baseline, same size, same level, same
// seed). Goals: within 1.5x the board alone, and under 4 ms at 720 x 1280.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "bench/support/LevelSession.h"
#include "bench/support/RatioReporter.h"
#include "devtools/GameTemplates.h"
#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/RenderDevice.h"

namespace {

enum class Shown { BoardAlone, Hud, HudAndDialog, HudAndTutorial };

void DrawLevelFrames(benchmark::State& state, Shown shown) {
  const auto hud = shown == Shown::BoardAlone ? level_scene::HudChoice::Headless : level_scene::HudChoice::Automatic;
  level_scene::SetHudChoice(hud);
  bench_support::LevelSession session(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (shown == Shown::HudAndTutorial) {
    // The first level's tutorial: its dim over the board, cut round the goals.
    session.StartLevel(0, 7, {}, true);
    engine::Engine::GetInstance().StepFrames(240);
  } else {
    session.StartLevel(0, 7);
    bench_support::LevelSession::StepToPlay();
  }
  if (auto* parts = level_scene::Current(); parts && shown == Shown::HudAndDialog) parts->Ctrl->OnClickPause();
  engine::Engine::GetInstance().StepFrames(30);
  engine::RenderDevice* device = engine::Engine::GetInstance().GetBackend()->Device();
  for (auto _ : state) {
    engine::DrawSystem::DrawFrame(*device);
    benchmark::DoNotOptimize(device->DrawCalls());
  }
  state.counters["draw_calls"] = device->DrawCalls();
  // GAME_TEST_SHOTS=DIR: the frame measured, to look at and to compare between builds.
  if (const char* shots = std::getenv("GAME_TEST_SHOTS")) {
    static const char* const kNames[] = {"board", "hud", "hud_dialog", "hud_tutorial"};
    const auto file = std::filesystem::path(shots) / ("levelframe_" + std::string(kNames[static_cast<int>(shown)]) + "_" +
                                                      std::to_string(state.range(0)) + "x" +
                                                      std::to_string(state.range(1)) + ".png");
    std::string error;
    SDL_Surface* frame = device->Capture();
    if (!engine::RenderDevice::SavePng(frame, file, error)) std::fprintf(stderr, "%s\n", error.c_str());
    if (frame) SDL_FreeSurface(frame);
  }
  level_scene::SetHudChoice(level_scene::HudChoice::Automatic);
}

void BM_LevelFrameWithHud(benchmark::State& state) { DrawLevelFrames(state, Shown::Hud); }
void BM_LevelFrameWithHudAndDialog(benchmark::State& state) { DrawLevelFrames(state, Shown::HudAndDialog); }
void BM_LevelFrameWithHudAndTutorial(benchmark::State& state) { DrawLevelFrames(state, Shown::HudAndTutorial); }
void BM_BoardFrameAlone(benchmark::State& state) { DrawLevelFrames(state, Shown::BoardAlone); }
BENCHMARK(BM_LevelFrameWithHud)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameWithHudAndDialog)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameWithHudAndTutorial)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameAlone)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter([](const bench_support::RatioReporter::Times& t) {
    for (const char* size : {"540/960", "720/1280"}) {
      const auto board = t.find(std::string("BM_BoardFrameAlone/") + size);
      if (board == t.end() || board->second <= 0) continue;
      for (const auto& [what, name] : {std::pair{"HUD", "BM_LevelFrameWithHud/"},
                                       std::pair{"HUD and dialog", "BM_LevelFrameWithHudAndDialog/"},
                                       std::pair{"HUD and tutorial", "BM_LevelFrameWithHudAndTutorial/"}}) {
        const auto full = t.find(name + std::string(size));
        if (full == t.end()) continue;
        const bool fullSize = std::string(size) == "720/1280";
        const double ratio = full->second / board->second;
        const bool met = ratio <= 1.5 && (!fullSize || full->second < 4.0);
        std::printf("%s: level frame with %s %.3f ms, board alone %.3f ms: %.2fx (goal: within 1.5x%s): %s\n", size,
                    what, full->second, board->second, ratio, fullSize ? ", under 4 ms" : "", met ? "met" : "missed");
      }
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
