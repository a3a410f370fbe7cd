// Pool cost: popping and freeing 10,000 pooled sprite views in one frame,
// against a plain vector push and pop of the same handles that does the
// views' own work (shown on take; hidden and reset to the designer values on
// free). Goal: the pool within 2x of the plain side. Both sides are timed in
// every iteration and the ratio is printed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/PairedRun.h"
#include "devtools/GameTemplates.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/pools/ObjectPools.h"
#include "framework/views/PooledViews.h"
#include "framework/views/ViewTemplates.h"

namespace {
constexpr int kViews = 10'000;

bench_support::PairedResult poolPair;

void BM_PairedPoolPopFree(benchmark::State& state) {
  engine::Engine::ResetInstance();
  using framework::PooledSpriteView;
  framework::DynamicObjectPool<PooledSpriteView> pool(
      kViews, kViews,
      [] { return framework::ViewTemplates::Instantiate<PooledSpriteView>(framework::ViewTemplates::SpriteView); },
      30LL * 10'000'000);
  // The same handles for the plain side, in pool order.
  std::vector<PooledSpriteView*> handles;
  for (int i = 0; i < kViews; ++i) handles.push_back(pool.Pop());
  for (PooledSpriteView* v : handles) v->Free();
  std::vector<PooledSpriteView*> plain, taken;
  plain.reserve(kViews);
  taken.reserve(kViews);

  bench_support::RunPaired(
      state, poolPair,
      [&] {
        for (PooledSpriteView* v : handles) {
          plain.push_back(v);
          v->Show();
        }
        while (!plain.empty()) {
          PooledSpriteView* v = plain.back();
          plain.pop_back();
          v->Hide();
          v->ResetInternals();
        }
      },
      [&] {
        for (int i = 0; i < kViews; ++i) taken.push_back(pool.Pop());
        for (PooledSpriteView* v : taken) v->Free();
        taken.clear();
      });
  if (pool.Count() != kViews) state.SkipWithError("the pool grew");
  // The templates stay: they are registered once, in main, for every run.
  engine::Engine::ResetInstance();
}
BENCHMARK(BM_PairedPoolPopFree)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  engine::Log::SetLevel(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (poolPair.done)
    std::printf("Popping and freeing %d pooled views: %.1f us vs %.1f us for a plain vector of the same handles "
                "doing the views' own work = %.2fx (goal: within 2x)\n",
                kViews, poolPair.engineUs, poolPair.plainUs, poolPair.Ratio());
  return 0;
}
