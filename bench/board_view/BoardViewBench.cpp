// Drawing a full 9 x 9 board (tiles, pieces, ice, pins and plates) with a
// row of pieces blowing up, off-screen, against the engine's
// plain sprite drawing of the same sprites at the same places and layers.
// Prints both frame times and their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../support/RatioReporter.h"
#include "board/GridCtrl.h"
#include "board_view/DrawnGridView.h"
#include "board_view/GridViewTemplates.h"
#include "content/XMLZonesLoader.h"
#include "devtools/GameTemplates.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderers.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "level/CurrentLevel.h"

namespace {
using namespace engine;

// Width and height of the off-screen picture in pixels.
constexpr int kPicture = 540;

LevelData::PartData NineByNine() {
  LevelData::PartData part;
  part.Id = 1;
  auto grid = std::make_shared<Grid::GridData>();
  grid->Rows = grid->Columns = 9;
  grid->DefaultGravity = GravityDirect::Bottom;
  grid->RowToBlockedColumns = Grid::RowToColumns{};
  // No cell is blocked here, so all 81 count.
  grid->AvailableCellCount = 81;
  grid->EndAvailableRow = grid->EndAvailableColumn = 8;
  grid->CellEffects = Grid::CellEffectMap{};
  // Lays one effect on every cell of three rows, counted from 0: ice on row 1, plates on row 4 and
  // pins on row 7, 27 effects in all. Row 5 stays free of them for the blow-ups.
  for (int c = 0; c < 9; ++c) {
    CellEffectTemplate ice;
    ice.Type = CellEffectType::Ice;
    (*grid->CellEffects)[CellEffectType::Ice][1][c] = ice;
    CellEffectTemplate plate;
    plate.Type = CellEffectType::Plate;
    (*grid->CellEffects)[CellEffectType::Plate][4][c] = plate;
    CellEffectTemplate pin;
    pin.Type = CellEffectType::Pinned;
    (*grid->CellEffects)[CellEffectType::Pinned][7][c] = pin;
  }
  part.GridData = grid;
  XMLZonesLoader::FillPartSpawnCellsDefault(part);
  XMLZonesLoader::FillPartStopCellsDefault(part);
  // Assigned empty first, because the loop below writes through it. Equal weights give the five
  // pieces the same share.
  part.ShapesGenerateData = content::ShapesGenerateMap{};
  for (auto t : {ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water, ShapeType::Stone})
    (*part.ShapesGenerateData)[t] = 1.0f;
  return part;
}

// Holds two pictures of the same moment in one engine: the real board, and a flat copy made of
// bare sprite renderers. The constructor must settle the board, start the blow-ups and only then
// copy, as the copy is taken once and does not follow the board afterwards.
struct Scene {
  RenderDevice* device = nullptr;
  GameObject* board = nullptr;
  GameObject* plain = nullptr;
  int sprites = 0;
  LevelData::PartData part = NineByNine();
  // Declared before ctrl, which is given its address in BuildPart, so ctrl is destroyed first.
  framework::SoundManager sound;
  std::unique_ptr<GridCtrl> ctrl;

  Scene() {
    Engine::ResetInstance();
    Log::SetLevel(spdlog::level::warn);
    std::string error;
    // The last argument turns drawing on, which the game leaves off for headless runs without a
    // screenshot; here the frames drawn are what is measured.
    Engine::GetInstance().SetBackend(std::make_unique<HeadlessBackend>(1.0 / 60, kPicture, kPicture, true), error);
    device = Engine::GetInstance().GetBackend()->Device();
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::Normal,
                                                               false);
    Random::Seed(3);
    auto* cam = GameObject::Create("camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->GetTransform().SetPosition({4.8f, 4.8f, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(5.2f);
    board = Templates::Instantiate(board_view::GridViewTemplates::Board);
    auto* view = board->GetComponent<board_view::DrawnGridView>();
    ctrl = std::make_unique<GridCtrl>(*view);
    ctrl->BuildPart(1, part, framework::AnimationManager::Instance(), &sound, ShapeTypeSet{}, nullptr, nullptr);
    Engine::GetInstance().StepSeconds(1.0);  // the effects of the set-up have played
    // Comes before the copying loop so that the sprites of the bursts are copied as well.
    StartBlowUps(*view);
    // The same sprites as plain renderers.
    plain = GameObject::Create("plain");
    for (SpriteRenderer* r : board->GetComponentsInChildren<SpriteRenderer>()) {
      // Leaves out what would not be drawn, so the count covers only sprites that are visible work
      // for both sides.
      if (!r->GetGameObject().ActiveInHierarchy() || !r->GetSprite()) continue;
      auto* go = GameObject::Create("s", &plain->GetTransform());
      go->GetTransform().SetPosition(r->GetTransform().Position());
      // The board's nesting is flattened: each copy hangs directly under "plain", which is never
      // scaled, so the world scale can be set as the local one.
      go->GetTransform().SetLocalScale(r->GetTransform().LossyScale());
      auto* copy = go->AddComponent<SpriteRenderer>(r->GetSprite());
      copy->SetDrawMode(r->DrawMode());
      copy->SetSize(r->Size());
      copy->SetColor(r->GetColor());
      copy->SetSortingLayerID(r->SortingLayerID());
      copy->SetSortingOrder(r->SortingOrder());
      ++sprites;
    }
  }
  // A matched row blows up: its pieces swell and their coloured bursts are
  // in flight when the frames are drawn.
  void StartBlowUps(board_view::DrawnGridView& view) {
    // Three pieces, in columns 1 to 3 of row 5.
    for (int c = 1; c < 4; ++c) view.BlowUpShapeSimultaneous(*ctrl->Model().Get(5, c), {});
    // About 13 frames of 1/60 s. Nothing steps the engine after this, so the bursts stay at this
    // point for all the frames drawn.
    Engine::GetInstance().StepSeconds(0.22);  // the bursts have started
  }
  // Exactly one of the two is active at a time; with both on, each benchmark would also pay for
  // the other's sprites.
  void Show(bool drawn) {
    board->SetActive(drawn);
    plain->SetActive(!drawn);
  }
};

// Built on first use and shared by both benchmarks, so they draw the same moment. The first call
// must come after the templates are registered, since the constructor instantiates the board from
// one.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

void DrawFrames(benchmark::State& state, bool drawnBoard) {
  Scene& s = TheScene();
  s.Show(drawnBoard);
  // Only drawing is timed: no engine step runs in the loop, so each round draws the same picture.
  for (auto _ : state) {
    DrawSystem::DrawFrame(*s.device);
    benchmark::DoNotOptimize(s.device->DrawCalls());
  }
  state.counters["sprites"] = s.sprites;
  state.counters["draw_calls"] = s.device->DrawCalls();
}

void BM_BoardFrame(benchmark::State& state) { DrawFrames(state, true); }
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond);

void BM_PlainSprites(benchmark::State& state) { DrawFrames(state, false); }
BENCHMARK(BM_PlainSprites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter([](const bench_support::RatioReporter::Times& t) {
    auto mean = [&t](const std::string& name) {
      // A benchmark that did not run, for example because of a filter, is missing from the map and
      // counts as 0. The summary is then left out, which also keeps the ratio from dividing by
      // zero.
      const auto it = t.find(name);
      return it == t.end() ? 0.0 : it->second;
    };
    const double board = mean("BM_BoardFrame"), plain = mean("BM_PlainSprites");
    if (board > 0 && plain > 0)
      std::printf("9x9 board frame %.3f ms, plain sprites %.3f ms: %.2fx (goal: under 2 ms and within 1.5x)\n",
                  board, plain, board / plain);
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The scene is static and would outlive main, so its ctrl is dropped by hand while the engine
  // still holds the board and view it was built on. Shutdown has to come after this.
  TheScene().ctrl.reset();
  engine::Engine::GetInstance().Shutdown();
  return 0;
}
