#pragma once
// A save content with no zones: for stores tested apart from the levels.

#include <optional>
#include <vector>

#include "save/SaveManager.h"

namespace test_support {

class NoZones : public ISaveContent {
 public:
  std::vector<ZoneRef> GetAllZonesOrdered() const override { return {}; }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t) const override { return std::nullopt; }
  int64_t DefineGlobalLevelNumberById(int64_t) const override { return 0; }
  int32_t GetChestIdByLevelId(int64_t) const override { return -1; }
};

}  // namespace test_support
