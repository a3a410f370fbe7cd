/*
 * Builds levels from zone content plus the player's save, and converts between level ids and
 * global numbers. A level id is zone id * 10000 plus a local index, and the conversions need the
 * non-king levels first within a zone, from index 0 without gaps, with the king levels right after
 * them. Creating any level computes its global number, which walks the zone chain back to its
 * start and so can load every earlier zone. A zone that fails to load therefore makes the creation
 * of later levels fail as well.
 */
#include "content/Level.h"

#include <fmt/format.h>

#include "content/ContentError.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"

namespace {

// Zones of the chain, kept, for the number conversions.
std::shared_ptr<ZoneManager::Zone> ChainZone(int64_t zoneId) {
  auto zone = ZoneManager::GetInstance().GetZone(zoneId, true);
  if (!zone) {
    throw content::ContentError({}, fmt::format("zone {} of the zone chain cannot be loaded: {}", zoneId,
                                                ZoneDataManager::XmlLoader().LastLoadError()));
  }
  return zone;
}

// Guards the chain walks against a chain that loops back on itself.
constexpr int kMaxChainLength = 10000;

// Runs inside the initializer list, before the members that dereference data_ are computed, so a
// null pointer raises a clear error instead of being followed.
const std::shared_ptr<LevelData>& Checked(const std::shared_ptr<LevelData>& data) {
  if (!data) throw std::invalid_argument("Level: no level data");
  return data;
}

}  // namespace

// idx_ and number_ are derived from data_, which works because data_ is declared before them in
// the class. Id -1, the default of LevelData, gives idx_ -1 and number_ 0.
Level::Level(int64_t zoneId, std::shared_ptr<LevelData> data, bool isLockedByDone, bool isLockedByCondition,
             bool isDone, int32_t score, int32_t stages)
    : zoneId_(zoneId),
      data_(Checked(data)),
      idx_(data_->Id % 10000),
      number_(DefineGlobalLevelNumberById(data_->Id)),
      isLockedByDone_(isLockedByDone),
      isLockedByCondition_(isLockedByCondition),
      isDone_(isDone),
      score_(score),
      stages_(stages) {}

void Level::PutPart(const LevelPart& part) {
  LevelPart copy = part;  // the ordered map moves but does not copy-assign
  partIdToPart_.insert_or_assign(part.Id, std::move(copy));
}

void Level::InitScenario(content::IScenarioSource& scenarioManager) {
  currentScenario_ = scenarioManager.GetScenario(zoneId_, data_->Id, data_->ScenarioName);
}

int32_t Level::GetScenarioValue(const std::string& valueName) const {
  auto it = scenarioValues_.find(valueName);
  return it == scenarioValues_.end() ? 0 : it->second;
}

void Level::SetScenarioValue(const std::string& valueName, int32_t value) { scenarioValues_[valueName] = value; }

void Level::ChangeScenarioValue(const std::string& valueName, int32_t value) {
  // An unset value counts as 0: a change of 3 stores 3, and a later change of -1 leaves 2.
  auto [it, inserted] = scenarioValues_.try_emplace(valueName, value);
  if (!inserted) it->second += value;
}

std::shared_ptr<Level> Level::CreateLevel(int64_t levelId, const content::IInventoryCheck& inventory,
                                          content::ISaveZoneSource& saveManager,
                                          const content::IChestSource& chestsManager) {
  auto zone = ChainZone(levelId / 10000);
  auto levelData = zone->Data()->FindLevel(levelId);
  if (!levelData) throw std::out_of_range(fmt::format("zone {} lists no level {}", zone->Id(), levelId));
  // Stays null when the player has no save for the zone or the level; the overload below then
  // starts from zero score, no stages and not done.
  const SaveData::SaveLevelData* saved = nullptr;
  if (auto* zoneSave = saveManager.GetRenewedSaveZoneData(zone->Id(), true)) {
    if (zoneSave->LevelIdToSLevelData) saved = zoneSave->LevelIdToSLevelData->TryGet(levelId);
  }
  // Levels made by id are passed as not locked by progress, so a king level's resource condition
  // is always checked on this path.
  return CreateLevel(zone->Id(), levelData, saved, false, inventory, chestsManager);
}

std::shared_ptr<Level> Level::CreateLevel(int64_t zoneId, std::shared_ptr<LevelData> levelData,
                                          const SaveData::SaveLevelData* saveLevelData, bool isLockedByDone,
                                          const content::IInventoryCheck& inventory,
                                          const content::IChestSource& chestsManager) {
  if (!levelData) throw std::invalid_argument("CreateLevel: no level data");
  const int32_t score = saveLevelData ? saveLevelData->MaxScore : 0;
  const bool isDone = saveLevelData ? saveLevelData->IsDone : false;
  const int32_t stages = saveLevelData ? saveLevelData->Stages : 0;
  bool isLockedByCondition = false;
  // The resource is looked at only when the level is not already locked by progress. A king level
  // without a required resource is a content fault, but it too surfaces only on this path.
  if (!isLockedByDone && levelData->Type == LevelType::King) {
    if (!levelData->KingReqiuredResourceData) {
      throw content::ContentError({}, fmt::format("king level {} has no king_required_resource", levelData->Id));
    }
    isLockedByCondition = !inventory.CanUseItem(*levelData->KingReqiuredResourceData);
  }
  auto level = std::make_shared<Level>(zoneId, levelData, isLockedByDone, isLockedByCondition, isDone, score, stages);
  // -1 marks a level with no uncollected chest, matching the field's default.
  level->SetChestId(chestsManager.TryGetNotCollectedChestIdByLevelId(levelData->Id).value_or(-1));
  // Saved parts are restored only for a level that progress has not locked; otherwise the part map
  // stays empty.
  if (saveLevelData && !isLockedByDone && saveLevelData->PartIdToSPartData) {
    for (const auto& [partId, savedPart] : *saveLevelData->PartIdToSPartData) {
      LevelPart part;
      part.Id = savedPart.Id;
      // A part saved without loot counts is still added, with an empty map.
      if (savedPart.TypeToGlobalLootCount) {
        part.TypeToGlobalLootCount = framework::OrderedMap<ShapeType, int32_t>(*savedPart.TypeToGlobalLootCount);
      }
      level->PutPart(part);
    }
  }
  return level;
}

// Example: zone 0 has non-king ids 0 to 9 and kings 10 and 11; zone 1 has non-kings 10000 to 10007
// and king 10008. Id 10003 gives 10 + 3 + 1 = 14, and id 10008 gives -(2 + 8 - 7) = -3.
int64_t Level::DefineGlobalLevelNumberById(int64_t id) {
  if (id < 0) return 0;
  auto zone = ChainZone(id / 10000);
  int64_t nonKingSum = 0;
  int64_t kingSum = 0;
  // The walk starts at the previous zone, so the sums cover only zones before this one; the
  // level's own zone enters through its local index. A previous id of -1 ends the chain.
  int64_t previousId = zone->Data()->PreviosId;
  for (int steps = 0; previousId != -1; ++steps) {
    if (steps > kMaxChainLength) throw content::ContentError({}, "the zone chain loops");
    auto previous = ChainZone(previousId);
    nonKingSum += previous->Data()->NonKingCount();
    kingSum += previous->Data()->KingCount();
    previousId = previous->Data()->PreviosId;
  }
  const int64_t last = zone->Data()->LastNonKingLevelId % 10000;
  const int64_t local = id % 10000;
  // An index past the last non-king one belongs to a king level. The first king has local - last =
  // 1, so king numbers start at -1.
  if (local > last) return -(kingSum + local - last);
  return nonKingSum + local + 1;
}

// With the zones of the example above, 14 passes zone 0 (running 10) and stops in zone 1 (running
// 18): 10000 + 14 + 7 - 18 = 10003. For -3, k is 3 and before is 2 in zone 1: 10007 + 3 - 2 =
// 10008.
int64_t Level::DefineLevelIdByGlobalNumber(int64_t n) {
  if (n == 0) return -1;
  auto zone = ChainZone(0);
  if (n > 0) {
    int64_t running = 0;
    for (int steps = 0;; ++steps) {
      if (steps > kMaxChainLength) throw content::ContentError({}, "the zone chain loops");
      // Includes the current zone, so the loop stops in the first zone whose running total reaches
      // n.
      running += zone->Data()->NonKingCount();
      if (running >= n || zone->Data()->NextId == -1) break;
      zone = ChainZone(zone->Data()->NextId);
    }
    return zone->Id() * 10000 + n + zone->Data()->LastNonKingLevelId % 10000 - running;
  }
  // King numbers are negative, so the walk counts with the positive value.
  const int64_t k = -n;
  int64_t running = 0;
  int64_t before = 0;
  for (int steps = 0;; ++steps) {
    if (steps > kMaxChainLength) throw content::ContentError({}, "the zone chain loops");
    // Keeps the king count of the earlier zones, which turns k into a position within the zone
    // where the walk stops.
    before = running;
    running += zone->Data()->KingCount();
    if (running >= k || zone->Data()->NextId == -1) break;
    zone = ChainZone(zone->Data()->NextId);
  }
  return zone->Data()->LastNonKingLevelId + k - before;
}
