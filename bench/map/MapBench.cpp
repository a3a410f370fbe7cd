// The map scene: its start headless (scene load to the zone shown, widgets,
// guide and range included) against loading a scene with one object, and one
// drawn frame of the valley while it scrolls, at 540 x 960 in the software
// renderer, against a frame of one full-screen picture (the floor of any
// frame at that size). Goals: start under 50 ms, scrolling frame under 8 ms.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "devtools/GameTemplates.h"
#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/levelmenu/LevelMenuUI.h"
#include "meta/menu/MainMenu.h"
#include "meta/menu/MenuScenes.h"
#include "save/SaveManager.h"
#include "tests/support/SceneProcess.h"

namespace {

// Two pairs of benchmarks run on MapSession, which gives each of them a reset engine, a save
// folder of its own and its scenes registered. The start pair times the scene load together with
// the frames stepped after it. The drawing pair loads its scene once, outside the timed loop, and
// then calls DrawFrame directly, so no engine step is in the figure. After the run, main's
// reporter callback looks the times up by benchmark name and prints each one against its baseline.
constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kPlainScene = "bench_plain";
constexpr const char* kPictureScene = "bench_picture";

// Create one before any LoadMap or LoadScene, since the constructor installs the backend and
// registers the scenes. Keep only one alive at a time: it works on singletons, so a second would
// reset the engine under the first, and both would use the same folder.
class MapSession {
 public:
  explicit MapSession(bool draw) {
    // The process id keeps two runs going at once out of each other's folder, which the destructor
    // deletes.
    folder_ = std::filesystem::temp_directory_path() / ("map_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The reset comes before SetBackend, because a later one would throw away the instance that
    // holds the new backend.
    engine::Engine::ResetInstance();
    std::string error;
    engine::Engine::GetInstance().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, draw),
                                             error);
    engine::Resources::SetRoot(GAME_BENCH_ASSETS_DIR);
    engine::App::SetDataFolder(folder_);
    scene_process::ResetManagers();
    level_menu::Register();
    engine::SceneManager::RegisterScene(kPlainScene, [] { engine::GameObject::Create("Plain"); });
    engine::SceneManager::RegisterScene(kPictureScene, [] {
      engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
      engine::Transform* canvas = menus::BuildMenuCanvas("Canvas", 0);
      engine::GameObject* picture = engine::RectTransform::CreateObject("Picture", canvas);
      auto& rt = static_cast<engine::RectTransform&>(picture->GetTransform());
      // Anchors on the parent's opposite corners make the size the parent's plus the delta, so the
      // zero delta below covers the whole canvas.
      rt.SetAnchors({0, 0}, {1, 1});
      rt.SetSizeDelta({0, 0});
      picture->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/Map/valley_ground"));
    });
    scene_process::StartPlayer();
    // A done zone: the whole valley scrolls.
    auto& save = SaveManager::GetInstance();
    for (int64_t id = 0; id < 12; ++id) save.GetSaveLevelData(int64_t{0}, id, true)->IsDone = true;
  }
  ~MapSession() {
    engine::Engine::ResetInstance();
    scene_process::ResetManagers();
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The scene loaded and stepped until its host has shown the zone: the
  // frames that took (the old host is gone once the new scene is in).
  static int LoadMap() {
    engine::SceneManager::LoadScene(menus::LevelMenuSceneName);
    const int64_t before = engine::Time::FrameCount();
    // Gives up after ten frames. The pointers are tested from the outside in, since the
    // controller, its UI and its zones may not be there in the first frames. If the zone shows on
    // the third step, the result is 3.
    for (int i = 0; i < 10; ++i) {
      engine::Engine::GetInstance().StepFrames(1);
      if (auto* ctrl = level_menu::LevelMenuCtrl::Current(); ctrl && ctrl->UIManager && ctrl->UIManager->Zones() && ctrl->UIManager->Zones()->CurrentZone())
        return static_cast<int>(engine::Time::FrameCount() - before);
    }
    // Zero can stand for failure because a success is found only after at least one step.
    return 0;
  }

 private:
  std::filesystem::path folder_;
};

void BM_MapSceneStart(benchmark::State& state) {
  MapSession session(false);
  int frames = 0;
  for (auto _ : state) {
    frames = MapSession::LoadMap();
    if (frames == 0) state.SkipWithError("the map did not start");
  }
  // The count of the last iteration, not an average.
  state.counters["frames"] = frames;
  state.counters["widgets"] =
      static_cast<double>(level_menu::LevelMenuCtrl::Current()->UIManager->zoneMapCtrl->GetZoneMapView()->LevelWidgets().size());
}
BENCHMARK(BM_MapSceneStart)->Unit(benchmark::kMillisecond);

void BM_PlainSceneStart(benchmark::State& state) {
  MapSession session(false);
  for (auto _ : state) {
    engine::SceneManager::LoadScene(kPlainScene);
    // The step is timed with the load, as in LoadMap, so both sides pay for at least one engine
    // frame.
    engine::Engine::GetInstance().StepFrames(1);
  }
}
BENCHMARK(BM_PlainSceneStart)->Unit(benchmark::kMillisecond);

void BM_MapFrameScrolling(benchmark::State& state) {
  MapSession session(true);
  if (!MapSession::LoadMap()) {
    state.SkipWithError("the map did not start");
    return;
  }
  auto& ctrl = *level_menu::LevelMenuCtrl::Current()->UIManager->zoneMapCtrl;
  engine::RectTransform& content = *ctrl.zoneMapContainer;
  const float low = ctrl.ScrollMinY();
  float y = 0, step = -37;
  engine::RenderDevice* device = engine::Engine::GetInstance().GetBackend()->Device();
  for (auto _ : state) {
    y += step;
    // Turns back at either end by undoing the step and taking it the other way. With low at -100,
    // y goes 0, -37, -74, then -111, which is out of range, so step becomes 37 and y becomes -37.
    // This needs a range of at least 37.
    if (y < low || y > 0) step = -step, y += 2 * step;
    content.SetAnchoredPosition({content.AnchoredPosition().x, y});
    engine::DrawSystem::DrawFrame(*device);
    benchmark::DoNotOptimize(device->DrawCalls());
  }
  state.counters["draw_calls"] = device->DrawCalls();
}
BENCHMARK(BM_MapFrameScrolling)->Unit(benchmark::kMillisecond);

void BM_FullScreenPictureFrame(benchmark::State& state) {
  MapSession session(true);
  engine::SceneManager::LoadScene(kPictureScene);
  // Both frames run before the timed loop, so loading the picture is not in the frame time.
  engine::Engine::GetInstance().StepFrames(2);
  engine::RenderDevice* device = engine::Engine::GetInstance().GetBackend()->Device();
  for (auto _ : state) {
    engine::DrawSystem::DrawFrame(*device);
    benchmark::DoNotOptimize(device->DrawCalls());
  }
}
BENCHMARK(BM_FullScreenPictureFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter([](const bench_support::RatioReporter::Times& t) {
    auto print = [&](const char* what, const char* a, const char* b, const char* goal) {
      // A filtered run can lack either benchmark, so the line needs both, and a baseline above
      // zero to divide by. The goal is only printed, not checked.
      const auto ia = t.find(a), ib = t.find(b);
      if (ia != t.end() && ib != t.end() && ib->second > 0)
        std::printf("%s %.3f ms, baseline %.3f ms: %.2fx (goal: %s)\n", what, ia->second, ib->second,
                    ia->second / ib->second, goal);
    };
    // These strings must match the registered function names, or the lookup fails and the line is
    // left out.
    print("map scene start", "BM_MapSceneStart", "BM_PlainSceneStart", "under 50 ms");
    print("map frame while scrolling", "BM_MapFrameScrolling", "BM_FullScreenPictureFrame", "under 8 ms");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
