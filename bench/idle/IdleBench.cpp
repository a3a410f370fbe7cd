// The map and the pet scene left alone in a window, as a player looking at
// them leaves them: a fixed number of frames on the wall clock, paced to the
// scene's own frame rate, and the process's CPU time per second of play.
// Baseline: the same scene with every frame drawn and presented (no frame
// that repeats the picture on show skipped). Goal: under 15 % of a core.
//
// The window is SDL's: the X11 one when DISPLAY is set (run under xvfb-run
// to see a player's case), else SDL's off-screen video driver.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "devtools/GameTemplates.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "engine/render/RenderDevice.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/quest/QuestManager.h"
#include "pet/PetSave.h"
#include "pet/Room.h"
#include "pet/scene/PetScene.h"
#include "save/SaveManager.h"
#include "tests/support/SceneProcess.h"

namespace {

constexpr int kSettleFrames = 150;  // the scene's opening motion played out
constexpr int kIdleFrames = 150;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Share {
  double cpu = 0;     // of a core
  double drawn = 0;   // frames drawn of those run
  double fps = 0;
};
std::map<std::string, Share>& Results() {
  static std::map<std::string, Share> results;
  return results;
}
std::string& VideoDriver() {
  static std::string driver = "no";
  return driver;
}
std::string& DrawnBy() {
  static std::string by = "no window";
  return by;
}

class WindowSession {
 public:
  WindowSession() {
    folder_ = std::filesystem::temp_directory_path() / ("idle_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    engine::Engine::ResetInstance();
    engine::Resources::SetRoot(GAME_BENCH_ASSETS_DIR);
    engine::App::SetDataFolder(folder_);
    std::string error;
    ok_ = engine::Engine::GetInstance().SetBackend(std::make_unique<engine::SdlBackend>(), error);
    if (!ok_) {
      error_ = error;
      return;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver()) VideoDriver() = driver;
    auto* window = static_cast<engine::SdlBackend*>(engine::Engine::GetInstance().GetBackend());
    DrawnBy() = window->Renderer() ? "drawn by an SDL renderer" : "drawn in software";
    scene_process::ResetManagers();
    RoomLocationsInfoHolder::ResetInstance();
    level_menu::Register();
    pet_scene::Register();
    scene_process::StartPlayer();
    // A player some levels on, past the first quest and the pet's tutorials.
    auto& save = SaveManager::GetInstance();
    for (int64_t id = 0; id < 6; ++id) save.GetSaveLevelData(int64_t{0}, id, true)->IsDone = true;
    save.UpdateSaveQuestData(QuestManager::GetInstance().QuestDataVersion(), 0, true, true, true);
    save.SetPetTutorialDone(true);
    save.SetPetDecorTutorialDone(true);
    save.SetPetSkinTutorialDone(true);
    save.SetPetName(std::string("Bublik"));
    save.Save();
  }
  ~WindowSession() {
    engine::Engine::ResetInstance();
    scene_process::ResetManagers();
    RoomLocationsInfoHolder::ResetInstance();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

  // The scene loaded and left to settle, then run alone for a while.
  Share Idle(const char* scene, bool skipRepeats) {
    engine::SceneManager::LoadScene(scene);
    auto& engine = engine::Engine::GetInstance();
    engine.StepFrames(kSettleFrames);
    engine::RenderDevice* device = engine.GetBackend()->Device();
    device->SetSkipUnchanged(skipRepeats);
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = ProcessCpuSeconds();
    int drawn = 0;
    for (int i = 0; i < kIdleFrames; ++i) {
      engine.StepFrames(1);
      drawn += device->FrameSkipped() ? 0 : 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    return {(ProcessCpuSeconds() - cpu0) / wall, static_cast<double>(drawn), kIdleFrames / wall};
  }

 private:
  std::filesystem::path folder_;
  bool ok_ = false;
  std::string error_;
};

void RunIdle(benchmark::State& state, const char* name, const char* scene, bool skipRepeats) {
  Share share;
  for (auto _ : state) {
    WindowSession session;
    if (!session.Ok()) {
      state.SkipWithError(("no window: " + session.Error()).c_str());
      return;
    }
    share = session.Idle(scene, skipRepeats);
  }
  state.counters["cpu_share"] = share.cpu;
  state.counters["frames_drawn"] = share.drawn;
  state.counters["fps"] = share.fps;
  Results()[name] = share;
}

void BM_IdleMap(benchmark::State& state) { RunIdle(state, "map", pet_scene::LevelMenuSceneName, true); }
void BM_IdleMapDrawingEveryFrame(benchmark::State& state) {
  RunIdle(state, "map every frame", pet_scene::LevelMenuSceneName, false);
}
void BM_IdlePetScene(benchmark::State& state) { RunIdle(state, "pet", pet_scene::SceneName, true); }
void BM_IdlePetSceneDrawingEveryFrame(benchmark::State& state) {
  RunIdle(state, "pet every frame", pet_scene::SceneName, false);
}
BENCHMARK(BM_IdleMap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMapDrawingEveryFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdlePetScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdlePetSceneDrawingEveryFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  engine::Log::SetConsoleEnabled(false);
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::ConsoleReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n(%s video driver, %s)\n", VideoDriver().c_str(), DrawnBy().c_str());
  auto print = [](const char* what, const char* scene, const char* baseline) {
    const auto& r = Results();
    const auto a = r.find(scene), b = r.find(baseline);
    if (a == r.end() || b == r.end()) return;
    std::printf("%s: %.1f %% of a core at %.0f frames a second (%g of %d frames drawn), every frame drawn %.1f %%: "
                "%.2fx (goal: under 15 %%): %s\n",
                what, a->second.cpu * 100, a->second.fps, a->second.drawn, kIdleFrames, b->second.cpu * 100,
                b->second.cpu > 0 ? a->second.cpu / b->second.cpu : 0.0, a->second.cpu < 0.15 ? "met" : "missed");
  };
  print("idle map", "map", "map every frame");
  print("idle pet scene", "pet", "pet every frame");
  return 0;
}
