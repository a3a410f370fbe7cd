/*
 * Hands out zones by id or in chain order, and finds a level's header from its id alone. Zone data
 * comes from the zone facade; GetZone wraps it and runs the checks before the zone can be kept.
 * Because those checks look zones up again, a zone under check sits in its own map, apart from the
 * kept ones, until they end.
 */
#include "content/ZoneManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "content/ContentLog.h"

#include <algorithm>
#include <unordered_set>

#include "content/ContentError.h"
#include "content/ZoneDataManager.h"

namespace {
std::unique_ptr<ZoneManager>& InstanceSlot() {
  static std::unique_ptr<ZoneManager> instance;
  return instance;
}
}  // namespace

std::shared_ptr<LevelData> ZoneManager::Zone::ZoneData::FindLevel(int64_t levelId) const {
  if (!LevelsData) return nullptr;
  for (const auto& level : *LevelsData)
    if (level && level->Id == levelId) return level;
  return nullptr;
}

ZoneManager& ZoneManager::GetInstance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<ZoneManager>();
  return *slot;
}

void ZoneManager::ResetInstance() { InstanceSlot().reset(); }

std::shared_ptr<ZoneManager::Zone> ZoneManager::GetZone(int64_t id, bool keep) {
  if (auto* kept = zoneIdToZone_.TryGet(id)) return *kept;
  // A lookup made by the running checks ends here with the half-checked zone instead of starting
  // them again without end. Its keep flag is ignored; the outer call's decides.
  if (auto* underCheck = checking_.TryGet(id)) return *underCheck;
  auto data = ZoneDataManager::GetZoneData(id);
  if (!data) return nullptr;
  auto zone = std::make_shared<Zone>(data);
  // The checks convert level numbers, which look this zone up again.
  checking_.insert_or_assign(id, zone);
  try {
    ZoneDataManager::CheckLoadZone(*data);
  } catch (...) {
    checking_.erase(id);
    throw;
  }
  checking_.erase(id);
  if (keep) zoneIdToZone_.insert_or_assign(id, zone);
  return zone;
}

std::vector<std::shared_ptr<ZoneManager::Zone>> ZoneManager::GetAllZonesOrdered() {
  std::vector<std::shared_ptr<Zone>> out;
  auto zone = GetZone(0, false);
  if (!zone) {
    content::Log()->error("Unable to find first Zone!");
    std::vector<int64_t> ids;
    for (const auto& [id, kept] : zoneIdToZone_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (auto id : ids) out.push_back(zoneIdToZone_.at(id));
    return out;
  }
  // Stops a chain that loops: 0, 1, 0 gives zones 0 and 1. A next zone that does not load also
  // ends the walk.
  std::unordered_set<int64_t> seen;
  while (zone && seen.insert(zone->Id()).second) {
    out.push_back(zone);
    if (zone->Data()->NextId == -1) break;
    zone = GetZone(zone->Data()->NextId, false);
  }
  return out;
}

std::shared_ptr<LevelData> ZoneManager::GetLevelData(int64_t levelId) {
  // Level 20005 lies in zone 20005 / 10000 = 2.
  const int64_t zoneId = levelId / 10000;
  auto data = ZoneDataManager::GetZoneData(zoneId);
  if (!data) {
    throw content::ContentError({}, fmt::format("zone {} cannot be loaded: {}", zoneId,
                                                ZoneDataManager::XmlLoader().LastLoadError()));
  }
  auto level = data->FindLevel(levelId);
  if (!level) throw std::out_of_range(fmt::format("zone {} lists no level {}", zoneId, levelId));
  return level;
}
