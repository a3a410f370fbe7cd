// Saving and loading a large record (100 zones of 50 levels, 128 queued
// analytics events per sink, 1,000 journal events) beside writing and reading
// the same number of bytes raw, in the same run. The summary prints the load
// speed in MB/s (goal: 250 or better) and the ratios against the raw baselines
// (goal for the write: at most 3x the raw write).
// Beside it, decoding a table of 40,000 level ids chosen to collide under the
// plain integer mix, against the same table keyed 1..n.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/support/RatioReporter.h"
#include "framework/collections/OrderedMap.h"
#include "board/ShapeType.h"
#include "engine/Log.h"
#include "save/ISaveContent.h"
#include "save/SaveManager.h"
#include "save/SaveSerializer.h"

namespace {

class NoContent : public ISaveContent {
 public:
  std::vector<ZoneRef> GetAllZonesOrdered() const override { return {}; }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t) const override { return std::nullopt; }
  int64_t DefineGlobalLevelNumberById(int64_t) const override { return 0; }
  int32_t GetChestIdByLevelId(int64_t) const override { return -1; }
};

SaveData LargeRecord() {
  SaveData d;
  for (int64_t z = 0; z < 100; ++z) {
    auto zone = SaveData::SaveZoneData::New();
    zone.IsExplored = true;
    for (int64_t l = 0; l < 50; ++l) {
      const int64_t id = z * 10000 + l;
      auto level = SaveData::SaveLevelData::New(id);
      level.MaxScore = static_cast<int32_t>(1000 + l);
      level.Stages = 3;
      level.IsDone = true;
      SaveData::SavePartData part{id * 10, SaveTable<ShapeType, int32_t>{}};
      part.TypeToGlobalLootCount->try_emplace(ShapeType::Timber, 12);
      part.TypeToGlobalLootCount->try_emplace(ShapeType::Stone, 7);
      level.PartIdToSPartData->try_emplace(part.Id, part);
      zone.LevelIdToSLevelData->try_emplace(id, level);
    }
    d.ZoneIdToSZoneData->try_emplace(z, zone);
  }
  for (auto sink : {AnalyticManagerType::Facebook, AnalyticManagerType::Backend, AnalyticManagerType::Metrics,
                    AnalyticManagerType::Stream}) {
    std::vector<AnalyticsEventData> queue;
    for (int i = 0; i < 128; ++i) {
      AnalyticsEventData e;
      e.EventName = "level_finished";
      e.BinaryTimestamp = (int64_t{1} << 62) | (638000000000000000LL + i);
      e.Body.emplace();
      e.Body->try_emplace("level", int32_t{i});
      e.Body->try_emplace("result", std::string("win"));
      e.Body->try_emplace("moves_left", int32_t{3});
      e.Body->try_emplace("placement", MakeAnalyticsEnumValue(AdPlacement::LifeVideo));
      queue.push_back(std::move(e));
    }
    d.SPlayerAnalyticsData->AnalyticsEventDataQueues->try_emplace(sink, std::move(queue));
  }
  for (uint32_t i = 0; i < 1000; ++i) {
    InventoryEvent e;
    e.Id = i;
    e.Type = InventoryEventType::GrantOneTimeWin;
    e.Time = 638000000000000000LL + i;
    PlayerGameInfo info;
    info.Items = std::vector<Item>{Item(ItemType::Crystal, std::nullopt, 10), Item(ItemType::Life, std::nullopt, 5)};
    info.EventsInfo = PlayerEventsInfo{std::vector<PlayerCompletedEventInfo>{}, std::vector<PlayerCurrentEventInfo>{}};
    info.ExploredInfo = PlayerExploredInfo{3, 30004, 154};
    e.PlayerGameInfo = std::move(info);
    InventoryEventData data;
    data.Data = int64_t{i};
    data.Items = std::vector<Item>{Item(ItemType::Crystal, std::nullopt, 5)};
    e.Data = std::move(data);
    d.SPlayerInventoryEventData->Events->push_back(std::move(e));
  }
  return d;
}

struct Fixture {
  Fixture()
      : folder(std::filesystem::temp_directory_path() / ("save_bench_" + std::to_string(::getpid()))),
        store(folder, std::make_shared<NoContent>(), SaveCipherSettings::Default()) {
    std::filesystem::create_directories(folder);
    store.SetSaveData(LargeRecord());
    store.Save();
    store.WaitForWrites();
    fileSize = std::filesystem::file_size(store.FilePath());
    raw.assign(fileSize, 0x5a);
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  SaveManager store;
  std::size_t fileSize = 0;
  std::vector<uint8_t> raw;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The whole save: serialised on this thread, written and flushed by the
// worker, waited for.
void BM_SaveLargeRecord(benchmark::State& state) {
  auto& f = Shared();
  for (auto _ : state) {
    f.store.Save();
    f.store.WaitForWrites();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.fileSize));
}

// Read, decipher, check and decode the file into a record. Freeing the
// record of the previous round is not part of a load and is left out.
void BM_LoadLargeRecord(benchmark::State& state) {
  auto& f = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    f.store.SetSaveData(std::nullopt);
    state.ResumeTiming();
    f.store.Load();
    benchmark::DoNotOptimize(f.store.SaveData());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.fileSize));
}

// Baseline: the same bytes through the same durable steps as a save (write,
// flush, the backup linked under a temporary name and renamed, rename over the
// file, flush the folder).
void BM_RawWriteSameBytes(benchmark::State& state) {
  auto& f = Shared();
  const auto temp = f.folder / "raw.tmp";
  const auto target = f.folder / "raw.bin";
  const auto backupTemp = f.folder / "raw.bak.tmp";
  const auto backup = f.folder / "raw.bak";
  for (auto _ : state) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (::write(fd, f.raw.data(), f.raw.size()) != static_cast<ssize_t>(f.raw.size())) state.SkipWithError("write");
    ::fsync(fd);
    ::close(fd);
    ::unlink(backupTemp.c_str());
    if (::link(target.c_str(), backupTemp.c_str()) == 0) std::rename(backupTemp.c_str(), backup.c_str());
    std::rename(temp.c_str(), target.c_str());
    int dir = ::open(f.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.fileSize));
}

// Baseline: a plain read() of the same number of bytes into a buffer that is
// already there (open, one read, close), the least any reader of the file does.
void BM_RawReadSameBytes(benchmark::State& state) {
  auto& f = Shared();
  const auto target = f.folder / "raw_read.bin";
  {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (::write(fd, f.raw.data(), f.raw.size()) != static_cast<ssize_t>(f.raw.size())) state.SkipWithError("write");
    ::close(fd);
  }
  std::vector<uint8_t> buffer(f.fileSize + 1);
  for (auto _ : state) {
    int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (n != static_cast<ssize_t>(f.fileSize)) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.fileSize));
}

// A record whose attempts table holds `count` level ids: 1..n, or ids whose
// plain mix shares its low 32 bits (what a save crafted against that mix holds).
std::vector<uint8_t> AttemptsRecordBytes(SaveManager& store, bool crafted) {
  constexpr uint64_t kCount = 40000;
  SaveData d;
  for (uint64_t j = 1; j <= kCount; ++j) {
    const uint64_t id = crafted ? framework::UnmixBits(j << 32) : j;
    d.SGameStats->LevelsAttempts->try_emplace(static_cast<int64_t>(id), 1);
  }
  auto previous = store.SaveData() ? std::optional<SaveData>(*store.SaveData()) : std::nullopt;
  store.SetSaveData(std::move(d));
  auto bytes = store.Encrypt();
  store.SetSaveData(std::move(previous));
  return bytes;
}

void DecodeAttempts(benchmark::State& state, bool crafted) {
  auto& f = Shared();
  const auto bytes = AttemptsRecordBytes(f.store, crafted);
  for (auto _ : state) benchmark::DoNotOptimize(f.store.TryDecrypt(bytes));
}
void BM_DecodeCountingLevelIds(benchmark::State& state) { DecodeAttempts(state, false); }
void BM_DecodeCraftedLevelIds(benchmark::State& state) { DecodeAttempts(state, true); }

// The CPU part alone.
void BM_SerializeAndEncipher(benchmark::State& state) {
  auto& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(f.store.Encrypt());
}

void BM_DecipherAndDeserialize(benchmark::State& state) {
  auto& f = Shared();
  const auto bytes = f.store.Encrypt();
  for (auto _ : state) benchmark::DoNotOptimize(f.store.TryDecrypt(bytes));
}

BENCHMARK(BM_RawWriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLargeRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeAndEncipher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecipherAndDeserialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCountingLevelIds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCraftedLevelIds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter([](const bench_support::RatioReporter::Times& times) {
    const double mb = static_cast<double>(Shared().fileSize) / 1e6;
    std::printf("file size: %zu bytes\n", Shared().fileSize);
    for (const char* name : {"BM_LoadLargeRecord", "BM_RawReadSameBytes", "BM_SaveLargeRecord"}) {
      auto it = times.find(name);  // milliseconds
      if (it != times.end() && it->second > 0) std::printf("%-28s %8.1f MB/s\n", name, mb / (it->second / 1e3));
    }
    bench_support::RatioReporter::PrintRatio(times, "BM_SaveLargeRecord", "BM_RawWriteSameBytes");
    auto save = times.find("BM_SaveLargeRecord");
    auto raw = times.find("BM_RawWriteSameBytes");
    if (save != times.end() && raw != times.end() && raw->second > 0) {
      const double ratio = save->second / raw->second;
      std::printf("Save write: %.2f ms vs %.2f ms for the raw write = %.2fx (goal: at most 3x, %s)\n", save->second,
                  raw->second, ratio, ratio <= 3.0 ? "met" : "missed");
    }
    bench_support::RatioReporter::PrintRatio(times, "BM_LoadLargeRecord", "BM_RawReadSameBytes");
    bench_support::RatioReporter::PrintRatio(times, "BM_DecodeCraftedLevelIds", "BM_DecodeCountingLevelIds");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
