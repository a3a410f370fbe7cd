#pragma once
// Paired benchmark runs: the baseline and the engine side are timed in every
// iteration, so that load on the machine hits both alike; the result is the
// per-iteration median (or trimmed mean) of each side and their ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_support {

struct PairedResult {
  double plainUs = 0, engineUs = 0;
  bool done = false;
  double Ratio() const { return plainUs > 0 ? engineUs / plainUs : 0; }
};

inline double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The mean with the slowest 1% left out: for work that falls due in bunches,
// where a median iteration may do nothing at all.
inline double TrimmedMean(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t keep = std::max<std::size_t>(1, v.size() - v.size() / 100);
  double sum = 0;
  for (std::size_t i = 0; i < keep; ++i) sum += v[i];
  return sum / static_cast<double>(keep);
}

enum class Statistic { Median, TrimmedMean };

template <typename Plain, typename Engine>
void RunPaired(benchmark::State& state, PairedResult& out, Plain&& plain, Engine&& engineStep,
               Statistic statistic = Statistic::Median) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> plainNs, engineNs;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plain();
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    engineStep();
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    plainNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    engineNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
  }
  auto summary = statistic == Statistic::Median ? Median : TrimmedMean;
  out.plainUs = summary(plainNs) / 1e3;
  out.engineUs = summary(engineNs) / 1e3;
  out.done = true;
  state.counters["plain_us"] = out.plainUs;
  state.counters["engine_us"] = out.engineUs;
  state.counters["ratio"] = out.Ratio();
}

}  // namespace bench_support
