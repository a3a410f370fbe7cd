#pragma once
// Shared pieces of the save tests: a temporary data folder, a fixed zone table,
// a manual clock, a captured log and a record with every field filled.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "board/ShapeType.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "save/ISaveContent.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace save_test {

constexpr int64_t kNow = 1'750'000'000;

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("save_tests_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  // File names in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path path_;
};

// Zone 0: levels 0..9, last non-king 7; zone 1: levels 10000..10011, last
// non-king 10010. Global numbers count non-king levels from 1.
class FakeContent : public ISaveContent {
 public:
  FakeContent() {
    ZoneRef z0{0, 7, {}};
    for (int64_t i = 0; i < 10; ++i) z0.Levels.push_back({i, false});
    ZoneRef z1{1, 10010, {}};
    for (int64_t i = 0; i < 12; ++i) z1.Levels.push_back({10000 + i, false});
    zones = {z0, z1};
  }
  std::vector<ZoneRef> GetAllZonesOrdered() const override { return zones; }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t zoneId) const override {
    for (const auto& z : zones)
      if (z.Id == zoneId) return z.LastNonKingLevelId;
    return std::nullopt;
  }
  int64_t DefineGlobalLevelNumberById(int64_t levelId) const override {
    int64_t number = 0;
    for (const auto& z : zones)
      for (const auto& l : z.Levels) {
        if (l.Id <= z.LastNonKingLevelId) ++number;
        if (l.Id == levelId) return number;
      }
    return 0;
  }
  int32_t GetChestIdByLevelId(int64_t levelId) const override {
    auto it = chests.find(levelId);
    return it == chests.end() ? -1 : it->second;
  }

  std::vector<ZoneRef> zones;
  std::map<int64_t, int32_t> chests;
};

class ScopedClock {
 public:
  explicit ScopedClock(int64_t unixSeconds = kNow)
      : clock_(std::make_shared<engine::ManualWallClock>(unixSeconds, 0)) {
    engine::WallClock::SetSource(clock_);
  }
  ~ScopedClock() { engine::WallClock::SetSource(nullptr); }
  engine::ManualWallClock& operator*() { return *clock_; }
  engine::ManualWallClock* operator->() { return clock_.get(); }

 private:
  std::shared_ptr<engine::ManualWallClock> clock_;
};

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_)) {
    sink_->set_pattern("%v");
    engine::Log::AddSink(sink_);
    engine::Log::SetConsoleEnabled(false);
  }
  ~LogCapture() {
    engine::Log::RemoveSink(sink_);
    engine::Log::SetConsoleEnabled(true);
  }
  std::string Text() const { return stream_.str(); }
  bool Contains(const std::string& s) const { return Text().find(s) != std::string::npos; }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

inline SaveData::SaveZoneData ZoneWithDone(std::initializer_list<int64_t> done) {
  auto zone = SaveData::SaveZoneData::New();
  for (int64_t id : done) {
    auto level = SaveData::SaveLevelData::New(id);
    level.IsDone = true;
    zone.LevelIdToSLevelData->try_emplace(id, level);
  }
  return zone;
}

// A record with every field set to a value that differs from its default.
SaveData FullRecord();

}  // namespace save_test
