// A grant with its journal entry and save against one plain save of the same
// record, in the same run: 1,000 grants in a row with saving on. The summary
// prints the time per grant as a ratio of one save.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "items/Player.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"

namespace {

constexpr int kGrants = 1000;
constexpr std::size_t kPendingEvents = 50;  // what the journal holds before it has sent them

class NoContent : public ISaveContent {
 public:
  std::vector<ZoneRef> GetAllZonesOrdered() const override { return {}; }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t) const override { return std::nullopt; }
  int64_t DefineGlobalLevelNumberById(int64_t) const override { return 0; }
  int32_t GetChestIdByLevelId(int64_t) const override { return -1; }
};

// Keeps the last events in the save, as the journal does between sends, and
// writes the file.
class SavingJournal : public IInventoryEventJournal {
 public:
  explicit SavingJournal(SaveManager& save) : save_(save) {}
  void ProcessEvent(InventoryEventType type, const InventoryEventPayload& data, const std::vector<Item>& items) override {
    auto& events = save_.GetInventoryEvents();
    InventoryEvent event;
    event.Id = save_.IncUpdateInventoryEventLastId();
    event.Type = type;
    event.Data.emplace();
    event.Data->Data = data;
    event.Data->Items = items;
    events.push_back(std::move(event));
    if (events.size() > kPendingEvents) events.erase(events.begin());
    save_.Save();
  }

 private:
  SaveManager& save_;
};

struct World {
  World() {
    folder = std::filesystem::temp_directory_path() / ("items_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Resources::SetRoot(GAME_BENCH_ASSETS_DIR);
    save = std::make_unique<SaveManager>(folder, std::make_shared<NoContent>(), SaveCipherSettings::Default());
    save->Load();
    journal = std::make_unique<SavingJournal>(*save);
    player.SetSaveManager(save.get());
    player.SetTaskManager(&tasks);
    player.SetInventoryEventManager(journal.get());
    player.Initialize();
    // A journal already as full as it gets, so both benchmarks save the same record.
    for (std::size_t i = 0; i < kPendingEvents; ++i) player.GrantStars(1);
  }
  ~World() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::unique_ptr<SaveManager> save;
  framework::TaskManager tasks;
  std::unique_ptr<SavingJournal> journal;
  Player player;
};

World& Shared() {
  static World world;
  return world;
}

void BM_PlainSave(benchmark::State& state) {
  auto& w = Shared();
  for (auto _ : state) w.save->Save();
}

void BM_GrantWithJournalAndSave(benchmark::State& state) {
  auto& w = Shared();
  for (auto _ : state) {
    for (int i = 0; i < kGrants; ++i) {
      std::vector<Item> items{ItemUtils::GenerateItem(BoostsManager::BoostType::AddMoves, 1)};
      w.player.GrantDailyRewardItems(items);
    }
  }
  state.SetItemsProcessed(state.iterations() * kGrants);
}

BENCHMARK(BM_PlainSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrantWithJournalAndSave)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
      {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime() * TimeUnitToSeconds(run.time_unit);
        cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime() * TimeUnitToSeconds(run.time_unit);
      }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Real time follows the disk's flushes, which other work on the machine
    // shifts; CPU time is the steadier measure of the work done.
    auto line = [](const char* what, double grant, double save) {
      if (save > 0)
        std::printf("%s: one grant (journal and save) %.1f us, one plain save %.1f us, ratio %.2fx\n", what,
                    grant * 1e6, save * 1e6, grant / save);
    };
    std::printf("\n");
    line("real", times_["BM_GrantWithJournalAndSave"] / kGrants, times_["BM_PlainSave"]);
    line("cpu ", cpu_["BM_GrantWithJournalAndSave"] / kGrants, cpu_["BM_PlainSave"]);
  }

 private:
  static double TimeUnitToSeconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1e-9;
      case benchmark::kMicrosecond: return 1e-6;
      case benchmark::kMillisecond: return 1e-3;
      default: return 1.0;
    }
  }
  std::map<std::string, double> times_;
  std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
