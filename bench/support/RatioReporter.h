#pragma once
// Console output of a benchmark run, then a summary the bench writes from the
// mean real time of each benchmark (in the benchmarks' unit), so that figures
// are kept as ratios against baselines measured in the same run.
// Header only: bench/support/ builds no program of its own.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using Times = std::map<std::string, double>;
  explicit RatioReporter(std::function<void(const Times&)> summary) : summary_(std::move(summary)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n");
    summary_(times_);
  }

  // "a  N.NNx b" when both ran.
  static void PrintRatio(const Times& times, const char* a, const char* b) {
    auto ia = times.find(a);
    auto ib = times.find(b);
    if (ia != times.end() && ib != times.end() && ib->second > 0)
      std::printf("%-28s %8.2fx %s\n", a, ia->second / ib->second, b);
  }

 private:
  std::function<void(const Times&)> summary_;
  Times times_;
};

}  // namespace bench_support
