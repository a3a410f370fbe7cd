/*
 * Answers the save code's questions about zones, levels and chests from the game content. The zone
 * list is copied into plain refs, while the other methods look up a single id in the content
 * classes. Absent content becomes a skipped entry, an empty optional or -1.
 */
#include <spdlog/spdlog.h>

#include "content/Level.h"
#include "engine/Log.h"
#include "content/LevelServices.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "save/ISaveContent.h"

std::vector<ISaveContent::ZoneRef> ZoneSaveContent::GetAllZonesOrdered() const {
  std::vector<ZoneRef> out;
  for (const auto& zone : ZoneManager::GetInstance().GetAllZonesOrdered()) {
    // Zones keep the manager's order. One without data is left out, but one without levels stays,
    // with an empty list.
    if (!zone || !zone->Data()) continue;
    const auto& data = *zone->Data();
    ZoneRef ref;
    ref.Id = data.Id;
    ref.LastNonKingLevelId = data.LastNonKingLevelId;
    if (data.LevelsData)
      for (const auto& level : *data.LevelsData)
        if (level) ref.Levels.push_back(LevelRef{level->Id, level->IsDummy});
    out.push_back(std::move(ref));
  }
  return out;
}

// Empty both when there is no zone data and when reading it threw; the second case is also logged.
std::optional<int64_t> ZoneSaveContent::GetLastNonKingLevelId(int64_t zoneId) const {
  try {
    if (auto zone = ZoneDataManager::GetZoneData(zoneId)) return zone->LastNonKingLevelId;
  } catch (const std::exception& e) {
    engine::Log::Get("save")->error("SaveManager: zone {} could not be read: {}", zoneId, e.what());
  }
  return std::nullopt;
}

int64_t ZoneSaveContent::DefineZoneIdById(int64_t levelId) const { return Level::DefineZoneIdById(levelId); }

int64_t ZoneSaveContent::DefineGlobalLevelNumberById(int64_t levelId) const {
  return Level::DefineGlobalLevelNumberById(levelId);
}

int32_t ZoneSaveContent::GetChestIdByLevelId(int64_t levelId) const {
  const auto* chests = content::ChestSource();
  if (!chests) return -1;
  return chests->GetChestIdByLevelId(levelId).value_or(-1);
}
