// Engine costs against plain C++ doing the same work in the same run:
//  - Update dispatch to 10,000 behaviours vs a loop over 10,000 objects;
//  - stepping 10,000 routines that wait scaled seconds vs a loop of timers.
// After the runs, the ratios are printed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
struct PlainSpinner final : PlainBase {
  float angle = 0, speed = 90;
  void Update() override { angle += engine::Time::DeltaTime() * speed; }
};

class Spinner final : public engine::Behaviour {
 public:
  float angle = 0, speed = 90;
  void Update() override { angle += engine::Time::DeltaTime() * speed; }
};

void BM_PlainUpdateLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  engine::Time::Reset();
  engine::Time::BeginFrame(kFrame);
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainUpdateLoop);

void BM_EngineUpdateDispatch(benchmark::State& state) {
  engine::Engine::ResetInstance();
  for (int i = 0; i < kCount; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  auto& engine = engine::Engine::GetInstance();
  engine.Step();  // runs every Start
  auto& world = engine.GetWorld();
  for (auto _ : state) {
    world.RunUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_EngineUpdateDispatch);

// The whole frame with the same 10,000 behaviours (for scale; no goal).
void BM_EngineFullFrame(benchmark::State& state) {
  engine::Engine::ResetInstance();
  for (int i = 0; i < kCount; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  auto& engine = engine::Engine::GetInstance();
  for (auto _ : state) engine.Step();
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_EngineFullFrame);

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
BENCHMARK(BM_PlainTimerLoop);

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
BENCHMARK(BM_EngineWaitingRoutines);

// Records each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        nsPerIteration[r.run_name.function_name] = r.GetAdjustedRealTime() * ToNs(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nsPerIteration;

 private:
  static double ToNs(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto& t = reporter.nsPerIteration;
  auto has = [&](const char* a) { return t.count(a) > 0; };
  if (has("BM_EngineUpdateDispatch") && has("BM_PlainUpdateLoop"))
    std::printf("Update dispatch to %d behaviours: %.2fx the plain loop (goal: within 2x)\n", kCount,
                t["BM_EngineUpdateDispatch"] / t["BM_PlainUpdateLoop"]);
  if (has("BM_EngineWaitingRoutines") && has("BM_PlainTimerLoop"))
    std::printf("Stepping %d waiting routines: %.1f us per frame, %.2fx the plain timer loop (goal: under 1000 us)\n",
                kCount, t["BM_EngineWaitingRoutines"] / 1e3, t["BM_EngineWaitingRoutines"] / t["BM_PlainTimerLoop"]);
  return 0;
}
