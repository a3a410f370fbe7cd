#pragma once
// Shared pieces of the save tests: a temporary data folder, a fixed zone table,
// a manual clock, a captured log and a record with every field filled.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/ShapeType.h"
#include "save/ISaveContent.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "tests/support/TestSupport.h"

namespace save_test {

constexpr int64_t kNow = 1'750'000'000;

using test_support::TempFolder;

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

class ScopedClock : public test_support::ScopedWallClock {
 public:
  explicit ScopedClock(int64_t unixSeconds = kNow) : ScopedWallClock(unixSeconds) {}
};

using test_support::LogCapture;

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
