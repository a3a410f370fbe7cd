// Motion costs, each against a baseline doing the same work in the same run:
//  - stepping 10,000 running tweens vs a plain loop that lerps the same
//    10,000 values (goal: within 3x): transform moves, and float and colour
//    tweens through a getter and a setter;
//  - 100 animators playing 10-curve clips, one frame (goal: under 0.2 ms);
//  - 5,000 live particles, one frame (goal: under 0.5 ms);
//  - 5,000 live particles stepped and drawn in an off-screen frame, against
//    handing the same 5,000 quads to the device directly.
// The paired runs time both sides in every iteration and print the ratios.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "bench/support/PairedRun.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Ease.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/Tween.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/RenderDevice.h"

namespace {
// Each benchmark builds its objects in a freshly reset engine, times single frames and leaves its
// result in a variable of this namespace. The tween and drawn-particle benchmarks hand RunPaired a
// baseline lambda and then an engine lambda, and it fills their PairedResult. The animator and
// particle benchmarks take their own samples and keep the median. After the run main prints a
// summary from those variables; a benchmark that was filtered out leaves its variable at its
// starting value, and its line is skipped.
constexpr int kTweens = 10'000;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kLong = 1e7f;  // never ends within a run

using bench_support::PairedResult;
using bench_support::RunPaired;
PairedResult tweenPair;

// ---- tweens

float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
// The overloads let RunAgainstPlainLoop call one name for each value type. None of them clamps t,
// so the caller keeps it between 0 and 1.
engine::Vector3 LerpValue(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }
engine::Color LerpValue(engine::Color a, engine::Color b, float t) {
  return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}

// One value the plain loop lerps itself.
template <typename Target, typename Value>
struct PlainLerp {
  // Not owned: the engine holds the object, so the pointer is good only until the next
  // ResetInstance.
  Target* target;
  Value from, to;
  // As a double the sum keeps growing by 1/60 a step. A float would stop at 524288, where
  // neighbouring values lie 1/16 apart and the step rounds away.
  double elapsed = 0, duration = kLong;
};

// Starts the tweens made so far, then times stepping them against the plain
// loop over `lerps`, which sets the same values through `set`.
template <typename Target, typename Value, typename Set>
void RunAgainstPlainLoop(benchmark::State& state, PairedResult& out, std::vector<PlainLerp<Target, Value>>& lerps,
                         Set set) {
  // Left out, this step would put the start-up work of all the tweens into the first timed sample.
  engine::Tweens::Update(kFrame, kFrame);  // every tween starts
  RunPaired(
      state, out,
      [&] {
        for (auto& l : lerps) {
          l.elapsed += kFrame;
          // The baseline pays for easing, lerp and setter, but not for tween bookkeeping. Progress
          // stays tiny: after 600 steps 10 of 10,000,000 seconds have passed, so t is 0.000001.
          const float e = engine::Evaluate(engine::Ease::OutQuad, static_cast<float>(l.elapsed / l.duration));
          set(*l.target, LerpValue(l.from, l.to, e));
        }
      },
      [&] { engine::Tweens::Update(kFrame, kFrame); });
  // The tweens go first, because their getters and setters hold raw pointers to components that
  // die with the engine. The pointers in lerps dangle after the second reset, so nothing may use
  // them from here on.
  engine::Tweens::Reset();
  engine::Engine::ResetInstance();
}

std::vector<engine::Transform*> MakeTransforms(int n) {
  std::vector<engine::Transform*> out;
  for (int i = 0; i < n; ++i) out.push_back(&engine::GameObject::Create("moved")->GetTransform());
  return out;
}

void BM_PairedTweens(benchmark::State& state) {
  engine::Engine::ResetInstance();
  engine::Tweens::Reset();
  // Each side moves its own objects, so neither overwrites the other's positions, and both write
  // to the same number of transforms.
  const auto plainSide = MakeTransforms(kTweens);
  const auto tweenSide = MakeTransforms(kTweens);
  std::vector<PlainLerp<engine::Transform, engine::Vector3>> lerps;
  for (int i = 0; i < kTweens; ++i) {
    // Object 20 goes to (7, 6, 0), as 20 % 13 is 7 and 20 % 7 is 6. Every 91st object, from 0 on,
    // has the origin as its target.
    const engine::Vector3 to{static_cast<float>(i % 13), static_cast<float>(i % 7), 0};
    lerps.push_back({plainSide[static_cast<std::size_t>(i)], {}, to});
    engine::Tweens::LocalMove(*tweenSide[static_cast<std::size_t>(i)], to, kLong);
  }
  RunAgainstPlainLoop(state, tweenPair, lerps, [](engine::Transform& t, engine::Vector3 v) { t.SetLocalPosition(v); });
}
BENCHMARK(BM_PairedTweens)->MinTime(1.0);

// Float and colour tweens through a getter and a setter (Tweens::To), each
// against a plain loop that lerps the same values through the same setter.
PairedResult floatPair, colorPair;

// Builds both sides from the same three functions: get reads a component's value, set writes it,
// and endOf turns an index into the end value. Sharing set is what makes the ratio show the cost
// of the tween and not of the setter.
template <typename Target, typename Value, typename Get, typename Set, typename EndOf>
void PairedValueTweens(benchmark::State& state, PairedResult& out, Get get, Set set, EndOf endOf) {
  engine::Engine::ResetInstance();
  engine::Tweens::Reset();
  std::vector<PlainLerp<Target, Value>> lerps;
  for (int i = 0; i < kTweens; ++i) {
    auto* target = engine::GameObject::Create("plain")->AddComponent<Target>();
    // The start value is read from the new component, so the plain side begins from the same
    // default as the tweened one.
    lerps.push_back({target, get(*target), endOf(i)});
  }
  for (int i = 0; i < kTweens; ++i) {
    auto* target = engine::GameObject::Create("tweened")->AddComponent<Target>();
    // The lambdas capture by value because they run long after this loop pass, when a reference to
    // the local target would dangle.
    engine::Tweens::To([target, get] { return get(*target); }, [target, set](Value v) { set(*target, v); }, endOf(i),
                       kLong, target);
  }
  RunAgainstPlainLoop(state, out, lerps, set);
}

// End values run from 0.0 to 1.0 in tenths: index 14 gives 14 % 11 = 3, so 0.3.
void BM_PairedFloatTweens(benchmark::State& state) {
  PairedValueTweens<engine::CanvasGroup, float>(
      state, floatPair, [](const engine::CanvasGroup& g) { return g.Alpha(); },
      [](engine::CanvasGroup& g, float a) { g.SetAlpha(a); }, [](int i) { return static_cast<float>(i % 11) / 10; });
}
BENCHMARK(BM_PairedFloatTweens)->MinTime(1.0);

// Only red and green vary with the index: 8 gives 3/4 and 2/2, so (0.75, 1, 0.5, 1). The casts
// come before the divisions, which would otherwise drop the fractions.
void BM_PairedColorTweens(benchmark::State& state) {
  PairedValueTweens<engine::SpriteRenderer, engine::Color>(
      state, colorPair, [](const engine::SpriteRenderer& r) { return r.GetColor(); },
      [](engine::SpriteRenderer& r, engine::Color c) { r.SetColor(c); },
      [](int i) { return engine::Color{static_cast<float>(i % 5) / 4, static_cast<float>(i % 3) / 2, 0.5f, 1}; });
}
BENCHMARK(BM_PairedColorTweens)->MinTime(1.0);

// ---- animators

constexpr int kAnimators = 100;
double animatorUs = 0;

// Builds the JSON by hand: an opening with the array left open, ten curves, then the closing
// brackets. Each curve has five keys over the clip's 2 seconds and ends on the value it starts
// with, so the loop has no jump.
std::shared_ptr<const engine::AnimationClip> TenCurveClip() {
  std::string json = R"({"name": "bench", "length": 2, "loop": true, "curves": [)";
  const char* props[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localScale.x", "localScale.y",
                         "localScale.z", "localEulerAngles.z", "localEulerAngles.x", "position.x", "position.y"};
  for (int i = 0; i < 10; ++i) {
    // The comma goes before each curve but the first, since JSON allows none after the last.
    if (i) json += ",";
    json += std::string(R"({"path": "Child", "component": "Transform", "property": ")") + props[i] +
            R"(", "keys": [[0, 0], [0.5, 1], [1, 0.5], [1.5, 2], [2, 0]]})";
  }
  json += "]}";
  return engine::AnimationClip::Parse(json, "bench");
}

void BM_Animators(benchmark::State& state) {
  engine::Engine::ResetInstance();
  auto clip = TenCurveClip();
  for (int i = 0; i < kAnimators; ++i) {
    auto* go = engine::GameObject::Create("animated");
    // The name has to be the path written in the clip's curves, or they would find no object to
    // drive.
    engine::GameObject::Create("Child", &go->GetTransform());
    // The clip is parsed once and shared. The second argument runs from 1.00 to 1.99, so no two
    // animators are set up alike.
    go->AddComponent<engine::Animator>()->PlayClip(clip, 1.0f + 0.01f * static_cast<float>(i));
  }
  engine::Animator::StepAll(kFrame, kFrame);  // binds every curve
  std::vector<double> ns;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::Animator::StepAll(kFrame, kFrame);
    // Makes the compiler treat the written memory as read, so it cannot drop the stores of the
    // step.
    benchmark::ClobberMemory();
    // The clock is read while the argument is built, before push_back runs, so a regrowth of the
    // vector stays out of the sample.
    ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
  }
  // The library may call this function several times with growing iteration counts; each call
  // overwrites the figure, so the last one is printed. The samples are in nanoseconds: a median of
  // 150,000 gives 150 us.
  animatorUs = bench_support::Median(ns) / 1e3;
  state.counters["frame_us"] = animatorUs;
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_Animators)->MinTime(0.5);

// ---- particles

constexpr int kParticles = 5'000;
double particleUs = 0;
int liveParticles = 0;

void BM_Particles(benchmark::State& state) {
  engine::Engine::ResetInstance();
  auto* s = engine::GameObject::Create("effect")->AddComponent<engine::ParticleSystem>(kParticles);
  s->SetRandomSeed(7);
  s->loop = true;
  s->startLifetime = 1e6f;  // every particle stays alive
  // With no steady emission, the single Emit below sets the load, and the long lifetime keeps it
  // the same for every sample.
  s->emissionRate = 0;
  s->gravityModifier = 0.5f;
  s->colorOverLifetimeEnabled = true;
  // Fades white to orange and alpha 1 to 0 over the lifetime. The colour is worked out each frame
  // but hardly changes: 600 frames are 10 of 1,000,000 seconds.
  s->colorOverLifetime.SetKeys({{0, engine::Color::White()}, {1, {1, 0.5f, 0, 1}}}, {{0, 1}, {1, 0}});
  s->Play();
  s->Emit(kParticles);
  std::vector<double> ns;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::ParticleSystem::StepAll(kFrame, kFrame);
    benchmark::ClobberMemory();
    ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
  }
  particleUs = bench_support::Median(ns) / 1e3;
  // Read before the reset destroys the system, so that main prints the count that was really
  // alive.
  liveParticles = s->ParticleCount();
  state.counters["frame_us"] = particleUs;
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_Particles)->MinTime(0.5);

// ---- particles drawn

PairedResult drawnPair;

void BM_ParticlesDrawn(benchmark::State& state) {
  engine::Engine::ResetInstance();
  constexpr int kW = 640, kH = 480;
  std::string error;
  engine::Engine::GetInstance().SetBackend(std::make_unique<engine::HeadlessBackend>(kFrame, kW, kH, true), error);
  engine::RenderDevice& device = *engine::Engine::GetInstance().GetBackend()->Device();
  auto* cam = engine::GameObject::Create("camera");
  cam->GetTransform().SetPosition({0, 0, -10});
  // The orthographic size is half the view's height, here 240 units for 480 pixels, so one world
  // unit is one pixel. The baseline's quads rely on this scale.
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(kH / 2.0f);
  auto* go = engine::GameObject::Create("effect");
  auto* s = go->AddComponent<engine::ParticleSystem>(kParticles);
  auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
  s->SetRandomSeed(7);
  s->loop = true;
  s->startLifetime = 1e6f;
  s->emissionRate = 0;
  // So slow that quads built once still fit: at 0.01 units a second a particle drifts a tenth of a
  // pixel in 600 frames.
  s->startSpeed = 0.01f;
  s->startSize = 6;
  s->shapeRadius = 200;
  s->colorOverLifetimeEnabled = true;
  s->colorOverLifetime.SetKeys({{0, engine::Color::White()}, {1, {1, 0.5f, 0, 1}}}, {{0, 1}, {1, 0}});
  s->Play();
  // Must come before the quads are built, as they are read from the live particles.
  s->Emit(kParticles);
  // The baseline: the same quads, built once, handed straight to the device.
  std::vector<engine::Vertex2D> vertices;
  std::vector<int> indices;
  for (int i = 0; i < kParticles; ++i) {
    // Moves the origin from the view's centre to the frame's corner: (10, -20) becomes (330, 220).
    // The effect object stays at the world origin, so its particles need no other offset.
    const engine::Vector2 c = s->Positions()[i].XY() + engine::Vector2{kW / 2.0f, kH / 2.0f};
    const int base = static_cast<int>(vertices.size());
    const float h = s->Sizes()[i] / 2;
    vertices.push_back({{c.x - h, c.y - h}, s->Colors()[i], {0, 1}});
    vertices.push_back({{c.x - h, c.y + h}, s->Colors()[i], {0, 0}});
    vertices.push_back({{c.x + h, c.y + h}, s->Colors()[i], {1, 0}});
    vertices.push_back({{c.x + h, c.y - h}, s->Colors()[i], {1, 1}});
    // Two triangles share the diagonal from corner 0 to corner 2. Particle 2 has base 8 and adds
    // 8, 9, 10 and 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  // No sprite was set, so this is the renderer's default one, and both sides draw with the same
  // texture.
  const engine::Texture* dot = renderer->GetSprite()->GetTexture().get();
  RunPaired(
      state, drawnPair,
      [&] {
        device.BeginFrame(engine::Color::Black());
        device.AddTriangles(dot, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()));
        // Without the flush, queued triangles could be left over and their cost would fall outside
        // the baseline's time.
        device.Flush();
      },
      [&] {
        engine::ParticleSystem::StepAll(kFrame, kFrame);
        engine::DrawSystem::DrawFrame(device);
      });
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_ParticlesDrawn)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  // A mistyped flag ends the run here, before any time is spent measuring.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Holds pointers, so the loop reads the results the benchmarks stored, and one format serves all
  // three kinds.
  const std::pair<const char*, const PairedResult*> tweenPairs[] = {
      {"transform", &tweenPair}, {"float (getter and setter)", &floatPair}, {"colour (getter and setter)", &colorPair}};
  for (const auto& [kind, pair] : tweenPairs)
    if (pair->done)
      std::printf("Stepping %d %s tweens: %.1f us vs %.1f us for the plain lerp loop = %.2fx (goal: within 3x)\n",
                  kTweens, kind, pair->engineUs, pair->plainUs, pair->Ratio());
  // Zero means the benchmark did not run, as a real median is above it.
  if (animatorUs > 0)
    std::printf("%d animators with 10-curve clips: %.1f us a frame (goal: under 200 us)\n", kAnimators, animatorUs);
  if (particleUs > 0)
    std::printf("%d live particles: %.1f us a frame (goal: under 500 us)\n", liveParticles, particleUs);
  if (drawnPair.done)
    std::printf("%d live particles stepped and drawn: %.1f us a frame vs %.1f us for the same quads handed to the "
                "device = %.2fx\n",
                kParticles, drawnPair.engineUs, drawnPair.plainUs, drawnPair.Ratio());
  return 0;
}
