// Engine costs against plain C++ doing the same work in the same run:
//  - Update dispatch to 10,000 behaviours vs a loop over 10,000 objects;
//  - the LateUpdate walk the same way;
//  - 10,000 behaviours that override neither hook (the walks skip them);
//  - stepping 10,000 routines that wait scaled seconds vs a loop of timers.
// The paired runs time both sides in every iteration and print the ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/PairedRun.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
constexpr int kCount = 10'000;
constexpr double kFrame = 1.0 / 60.0;

// ---- Update dispatch

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
// Two kinds on each side, in runs of 100, as a game makes its pieces: the compiler
// cannot turn either loop into direct calls.
struct PlainSpinner final : PlainBase {
  float angle = 0, speed = 90;
  void Update() override { angle += engine::Time::DeltaTime() * speed; }
};
struct PlainMover final : PlainBase {
  float x = 0, speed = 2;
  void Update() override { x += engine::Time::DeltaTime() * speed; }
};

class Spinner final : public engine::Behaviour {
 public:
  float angle = 0, speed = 90;
  void Update() override { angle += engine::Time::DeltaTime() * speed; }
};
class Mover final : public engine::Behaviour {
 public:
  float x = 0, speed = 2;
  void Update() override { x += engine::Time::DeltaTime() * speed; }
};

// Late movers: the same work in LateUpdate.
class LateSpinner final : public engine::Behaviour {
 public:
  float angle = 0, speed = 90;
  void LateUpdate() override { angle += engine::Time::DeltaTime() * speed; }
};
class LateMover final : public engine::Behaviour {
 public:
  float x = 0, speed = 2;
  void LateUpdate() override { x += engine::Time::DeltaTime() * speed; }
};
// Most views: state and routines, no per-frame hook.
class Quiet final : public engine::Behaviour {
 public:
  int state = 0;
};

void MakePlain(std::vector<std::unique_ptr<PlainBase>>& objects) {
  for (int i = 0; i < kCount; ++i) {
    if ((i / 100) % 2) objects.push_back(std::make_unique<PlainMover>());
    else objects.push_back(std::make_unique<PlainSpinner>());
  }
}

template <typename A = Spinner, typename B = Mover>
void MakeBehaviours() {
  for (int i = 0; i < kCount; ++i) {
    auto* go = engine::GameObject::Create("piece");
    if ((i / 100) % 2) go->AddComponent<B>();
    else go->AddComponent<A>();
  }
}

void BM_PlainUpdateLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  MakePlain(objects);
  engine::Time::Reset();
  engine::Time::BeginFrame(kFrame);
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainUpdateLoop)->Repetitions(5)->ReportAggregatesOnly(true);

// One per-frame walk (or both) over 10,000 behaviours of kinds A and B.
template <typename A, typename B, bool Update, bool Late>
void BM_EngineWalk(benchmark::State& state) {
  engine::Engine::ResetInstance();
  MakeBehaviours<A, B>();
  auto& engine = engine::Engine::GetInstance();
  engine.Step();  // runs every Start
  auto& world = engine.GetWorld();
  for (auto _ : state) {
    if (Update) world.RunUpdate();
    if (Late) world.RunLateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::Engine::ResetInstance();
}
void BM_EngineUpdateDispatch(benchmark::State& state) { BM_EngineWalk<Spinner, Mover, true, false>(state); }
BENCHMARK(BM_EngineUpdateDispatch)->Repetitions(5)->ReportAggregatesOnly(true);
void BM_EngineLateUpdateDispatch(benchmark::State& state) {
  BM_EngineWalk<LateSpinner, LateMover, false, true>(state);
}
BENCHMARK(BM_EngineLateUpdateDispatch)->Repetitions(5)->ReportAggregatesOnly(true);
// Both walks over behaviours without hooks: next to nothing.
void BM_EngineWalksOverHooklessBehaviours(benchmark::State& state) { BM_EngineWalk<Quiet, Quiet, true, true>(state); }
BENCHMARK(BM_EngineWalksOverHooklessBehaviours)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole frame with the same 10,000 behaviours (for scale; no goal).
void BM_EngineFullFrame(benchmark::State& state) {
  engine::Engine::ResetInstance();
  MakeBehaviours();
  auto& engine = engine::Engine::GetInstance();
  for (auto _ : state) engine.Step();
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_EngineFullFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// ---- waiting routines

struct PlainTimer {
  double start = 0;
  double seconds = 0;
  int fired = 0;
};

void BM_PlainTimerLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainTimer>> timers;
  for (int i = 0; i < kCount; ++i) {
    auto t = std::make_unique<PlainTimer>();
    t->seconds = 0.5 + (i % 97) * 0.01;
    timers.push_back(std::move(t));
  }
  engine::Time::Reset();
  for (auto _ : state) {
    engine::Time::BeginFrame(kFrame);
    const double now = engine::Time::ScaledTimeAsDouble();
    for (auto& t : timers) {
      if (now - t->start >= t->seconds) {
        ++t->fired;
        t->start = now;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainTimerLoop)->Repetitions(5)->ReportAggregatesOnly(true);

engine::Routine Waiter(int* fired, float seconds) {
  for (;;) {
    co_await engine::WaitForSeconds(seconds);
    ++*fired;
  }
}

void BM_EngineWaitingRoutines(benchmark::State& state) {
  engine::Engine::ResetInstance();
  auto* host = engine::GameObject::Create("host")->AddComponent<Spinner>();
  std::vector<int> fired(kCount);
  for (int i = 0; i < kCount; ++i) host->StartRoutine(Waiter(&fired[i], 0.5f + (i % 97) * 0.01f));
  auto& world = engine::Engine::GetInstance().GetWorld();
  for (auto _ : state) {
    engine::Time::BeginFrame(kFrame);
    world.StepRoutines(engine::WaitKind::NextFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_EngineWaitingRoutines)->Repetitions(5)->ReportAggregatesOnly(true);

// ---- paired runs: both loops in every iteration, so that load on the
// machine hits both alike; the ratio is of the trimmed means (timed waits
// fall due in bunches, so a median frame may have nothing due at all).

using bench_support::PairedResult;
using bench_support::RunPaired;
PairedResult updatePair, latePair, routinePair;

void BM_PairedUpdateDispatch(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  MakePlain(objects);
  engine::Engine::ResetInstance();
  MakeBehaviours();
  auto& eng = engine::Engine::GetInstance();
  eng.Step();
  auto& world = eng.GetWorld();
  RunPaired(
      state, updatePair, [&] {
        for (auto& o : objects) o->Update();
      },
      [&] { world.RunUpdate(); }, bench_support::Statistic::TrimmedMean);
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_PairedUpdateDispatch)->MinTime(1.0);

// LateUpdate walk, with as many hookless behaviours around as movers.
void BM_PairedLateUpdateDispatch(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  MakePlain(objects);
  engine::Engine::ResetInstance();
  MakeBehaviours<LateSpinner, LateMover>();
  MakeBehaviours<Quiet, Quiet>();
  auto& eng = engine::Engine::GetInstance();
  eng.Step();
  auto& world = eng.GetWorld();
  RunPaired(
      state, latePair, [&] {
        for (auto& o : objects) o->Update();
      },
      [&] { world.RunLateUpdate(); }, bench_support::Statistic::TrimmedMean);
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_PairedLateUpdateDispatch)->MinTime(1.0);

void BM_PairedWaitingRoutines(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainTimer>> timers;
  for (int i = 0; i < kCount; ++i) {
    auto t = std::make_unique<PlainTimer>();
    t->seconds = 0.5 + (i % 97) * 0.01;
    timers.push_back(std::move(t));
  }
  engine::Engine::ResetInstance();
  auto* host = engine::GameObject::Create("host")->AddComponent<Spinner>();
  std::vector<int> fired(kCount);
  for (int i = 0; i < kCount; ++i) host->StartRoutine(Waiter(&fired[i], 0.5f + (i % 97) * 0.01f));
  auto& world = engine::Engine::GetInstance().GetWorld();
  RunPaired(
      state, routinePair,
      [&] {
        engine::Time::BeginFrame(kFrame);
        const double now = engine::Time::ScaledTimeAsDouble();
        for (auto& t : timers) {
          if (now - t->start >= t->seconds) {
            ++t->fired;
            t->start = now;
          }
        }
      },
      [&] { world.StepRoutines(engine::WaitKind::NextFrame); }, bench_support::Statistic::TrimmedMean);
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_PairedWaitingRoutines)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (updatePair.done)
    std::printf("Update dispatch to %d behaviours: %.1f us vs %.1f us for the plain loop = %.2fx (goal: within 2x)\n",
                kCount, updatePair.engineUs, updatePair.plainUs, updatePair.engineUs / updatePair.plainUs);
  if (latePair.done)
    std::printf("LateUpdate walk over %d movers and %d hookless behaviours: %.1f us vs %.1f us for the plain loop = %.2fx (goal: within 2x)\n",
                kCount, kCount, latePair.engineUs, latePair.plainUs, latePair.engineUs / latePair.plainUs);
  if (routinePair.done)
    std::printf("Stepping %d waiting routines: %.1f us per frame vs %.1f us for plain timers = %.2fx (goal: at most 3x)\n",
                kCount, routinePair.engineUs, routinePair.plainUs, routinePair.engineUs / routinePair.plainUs);
  return 0;
}
