// Drawing speed, off-screen: a frame of 2,000 sprites on 5 sorting layers
// and 200 UI images through the engine, against the same textured quads
// drawn with plain SDL calls in a loop on the same renderer; and laying out
// 1,000 RectTransforms after a resize. Prints the frame ratio.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
using namespace engine;

// Sprites are kSize (24) units square, while the UI images use a literal 40 throughout. With 2,000
// sprites over 5 layers, each layer holds 400.
constexpr int kWidth = 720, kHeight = 1280, kSprites = 2000, kLayers = 5, kUi = 200, kSize = 24;

// `texture` indexes Scene::sprites. `dst` is in SDL's space, with the origin at the top left and y
// pointing down, so world positions are flipped before they are stored here.
struct Quad {
  int texture;
  SDL_FRect dst;
};

// The scene, and the same quads in the order the engine draws them.
struct Scene {
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<Quad> quads;
  RenderDevice* device = nullptr;

  // The backend has to be installed before its device can be fetched, and both must precede the
  // objects that are drawn through them.
  Scene() {
    Engine::ResetInstance();
    Log::SetLevel(spdlog::level::warn);
    std::string error;
    Engine::GetInstance().SetBackend(std::make_unique<HeadlessBackend>(1.0 / 60, kWidth, kHeight, true), error);
    device = Engine::GetInstance().GetBackend()->Device();
    const Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (const Color& c : colours) sprites.push_back(Sprite::FromTexture(Texture::Solid(kSize, kSize, c), 1));
    auto* cam = GameObject::Create("camera");
    cam->GetTransform().SetPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
    // Half the height, 640, centred on (360, 640) makes the view span 0..720 by 0..1280. One world
    // unit is then one pixel, which lets the plain quads reuse the same numbers.
    cam->AddComponent<Camera>()->SetOrthographicSize(kHeight / 2.0f);
    // Sprites in hierarchy order; layers and textures interleave.
    std::vector<std::pair<int, Quad>> world;
    for (int i = 0; i < kSprites; ++i) {
      // The modulus leaves room for the whole sprite, so none is clipped: the left edge stays in
      // 0..695 and the right edge reaches at most 719.
      const float x = static_cast<float>((i * 37) % (kWidth - kSize)) + kSize / 2.0f;
      const float y = static_cast<float>((i * 53) % (kHeight - kSize)) + kSize / 2.0f;
      // The layer changes with each sprite and the texture after every five, so i = 7 gives layer
      // 2, texture 1. Once sorted, neighbours within a layer differ in texture: layer 0 runs 0, 1,
      // 2, 3, 0 and so on.
      const int layer = i % kLayers, tex = (i / kLayers) % 4;
      auto* go = GameObject::Create("s");
      go->GetTransform().SetPosition({x, y, 0});
      auto* r = go->AddComponent<SpriteRenderer>(sprites[static_cast<std::size_t>(tex)]);
      r->SetSortingLayerID(layer);
      // Turns the centre into a top-left corner with y flipped. For i = 23 the centre is (167,
      // 1231), so dst starts at (155, 37).
      world.push_back({layer, {tex, {x - kSize / 2.0f, kHeight - y - kSize / 2.0f, kSize, kSize}}});
    }
    // Stability matters: sprites of equal layer must keep their creation order, or overlaps and
    // texture changes would differ from the intended sequence.
    std::stable_sort(world.begin(), world.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& w : world) quads.push_back(w.second);
    auto* canvasGo = RectTransform::CreateObject("canvas");
    canvasGo->AddComponent<Canvas>();
    for (int i = 0; i < kUi; ++i) {
      auto* go = RectTransform::CreateObject("ui", &canvasGo->GetTransform());
      auto& rt = static_cast<RectTransform&>(go->GetTransform());
      const float x = static_cast<float>((i * 71) % (kWidth - 40)), y = static_cast<float>((i * 97) % (kHeight - 40));
      // With anchors and pivot all at the parent's lower left, the anchored position is simply the
      // image's lower-left corner.
      rt.SetAnchors({0, 0}, {0, 0});
      rt.SetPivot({0, 0});
      rt.SetSizeDelta({40, 40});
      rt.SetAnchoredPosition({x, y});
      const int tex = i % 4;
      go->AddComponent<Image>(sprites[static_cast<std::size_t>(tex)]);
      // Appended after the sorted sprites, so the UI is drawn on top. For i = 3 the corner (213,
      // 291) becomes a top edge at 1280 - 291 - 40 = 949.
      quads.push_back({tex, {x, kHeight - y - 40, 40, 40}});
    }
  }
};

// Built on first use and shared by both drawing benchmarks, which call it before their loops, so
// the setup is not timed.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_EngineFrame(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    DrawSystem::DrawFrame(*s.device);
    benchmark::DoNotOptimize(s.device->DrawCalls());
  }
  state.counters["draw_calls"] = s.device->DrawCalls();
}
// The repetitions are what yield a "median" aggregate, the only kind of run RatioReporter stores.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_PlainSdlQuads(benchmark::State& state) {
  Scene& s = TheScene();
  SDL_Renderer* r = s.device->Sdl();
  std::vector<SDL_Texture*> textures;
  // Follows the order of `sprites`, so Quad::texture is a valid index here too. Creating the
  // textures outside the loop keeps their upload out of the timing.
  for (const auto& sp : s.sprites) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, sp->GetTexture()->Surface());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Quad& q : s.quads) SDL_RenderCopyF(r, textures[static_cast<std::size_t>(q.texture)], nullptr, &q.dst);
    // SDL may queue render commands, so the flush makes each iteration pay for its own drawing.
    SDL_RenderFlush(r);
  }
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
}
BENCHMARK(BM_PlainSdlQuads)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Resets the engine on which the shared Scene was built, so it must stay registered after the two
// benchmarks that use the scene's device.
void BM_LayoutAfterResize(benchmark::State& state) {
  Engine::ResetInstance();
  auto* rootGo = RectTransform::CreateObject("root");
  auto& root = static_cast<RectTransform&>(rootGo->GetTransform());
  root.SetSizeDelta({720, 1280});
  int made = 1;
  for (int i = 0; i < 50; ++i) {
    auto& panel = static_cast<RectTransform&>(RectTransform::CreateObject("panel", &root)->GetTransform());
    // Each panel is a full-width strip one fiftieth of the root's height, less the margins: at 720
    // x 1280 that is 710 x 23.6.
    panel.SetAnchors({0, static_cast<float>(i) / 50}, {1, static_cast<float>(i + 1) / 50});
    panel.SetSizeDelta({-10, -2});
    ++made;
    // `made` already counts the root and the panels. The first 49 panels bring it to 981, the last
    // makes 982, and that one gets only 18 items, ending at exactly 1,000.
    for (int j = 0; j < 19 && made < 1000; ++j, ++made) {
      auto& item = static_cast<RectTransform&>(RectTransform::CreateObject("item", &panel)->GetTransform());
      item.SetAnchors({static_cast<float>(j) / 19, 0}, {static_cast<float>(j + 1) / 19, 1});
      item.SetSizeDelta({-2, -2});
    }
  }
  bool wide = false;
  for (auto _ : state) {
    // Alternating sizes makes each iteration a real change. The root starts at 720 x 1280, so the
    // first pass switches to the larger size.
    wide = !wide;
    root.SetSizeDelta(wide ? Vector2{1080, 1920} : Vector2{720, 1280});
    benchmark::DoNotOptimize(root.GetRect());
  }
  state.counters["rect_transforms"] = made;
}
BENCHMARK(BM_LayoutAfterResize)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Keeps each benchmark's median time (the machine is shared: medians of
// repeated runs are steadier than one run) to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        times[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // Keyed by bare function name, with each value in the unit its benchmark was registered with:
  // milliseconds for drawing, microseconds for layout, hence the division by 1000 in main.
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.times;
  // A command-line filter can leave either benchmark out, so both entries are checked, and a zero
  // divisor is excluded. Medians of 2.6 and 2.0 ms would print 1.30x.
  if (t.count("BM_EngineFrame") && t.count("BM_PlainSdlQuads") && t.at("BM_PlainSdlQuads") > 0)
    std::printf("engine frame / plain SDL quads: %.2fx (goal: at most 1.3x)\n",
                t.at("BM_EngineFrame") / t.at("BM_PlainSdlQuads"));
  if (t.count("BM_LayoutAfterResize"))
    std::printf("layout of 1,000 rect transforms after a resize: %.3f ms (goal: under 1 ms)\n",
                t.at("BM_LayoutAfterResize") / 1000.0);
  engine::Engine::GetInstance().Shutdown();
  return 0;
}
