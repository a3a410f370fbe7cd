/*
 * Holds the zone content in use in one static record and loads it on demand. Initialize builds the
 * two loaders and reads the global tables; the accessors run it first, and zones and full levels
 * are read later, when asked for. One zone at a time is current, while full levels also enter a
 * newest-first cache and are stripped of their heavy data when they drop out. No lock guards the
 * record, so calls must not overlap between threads.
 */
#include "content/ZoneDataManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "content/ContentLog.h"

#include <unordered_set>

#include "content/ContentError.h"

struct ZoneDataManager::State {
  bool initialized = false;
  bool initializing = false;
  // Once set, it makes each later Initialize throw the same error again without a new attempt,
  // until Reset.
  std::exception_ptr initError;

  std::shared_ptr<::PetLevelRewardDataCollection> petLevelRewards;
  std::shared_ptr<::GlobalFortuneData> globalFortune;
  std::shared_ptr<::ScoreData> score;
  std::shared_ptr<ZoneData> currentZone = std::make_shared<ZoneData>();
  std::shared_ptr<ZoneLevelRewardDataCollection> currentZoneRewards;
  std::shared_ptr<LevelData> currentLevel = std::make_shared<LevelData>();
  std::deque<std::shared_ptr<LevelData>> cachedLevels;  // newest first
  AbstractZonesLoader::SuperBundleUnlockMap superBundleUnlocks;
  std::unique_ptr<JsonZonesLoader> jsonLoader;
  std::unique_ptr<XMLZonesLoader> xmlLoader;
};

// Built at the first call, so use during the start-up of other static objects does not depend on
// their order.
ZoneDataManager::State& ZoneDataManager::S() {
  static State state;
  return state;
}

void ZoneDataManager::Initialize() {
  auto& s = S();
  if (s.initError) std::rethrow_exception(s.initError);
  // A call that comes back in while the tables are being read returns at once instead of
  // recursing; it may then see tables that are not filled yet.
  if (s.initialized || s.initializing) return;
  s.initializing = true;
  s.currentZone = std::make_shared<ZoneData>();
  s.currentLevel = std::make_shared<LevelData>();
  s.cachedLevels.clear();
  s.superBundleUnlocks.clear();
  // Both loaders must exist before the Load calls below, which use them without a test.
  s.jsonLoader = std::make_unique<JsonZonesLoader>(ResourcesDirectoryName);
  s.xmlLoader = std::make_unique<XMLZonesLoader>(ResourcesDirectoryName);
  try {
    LoadExtraLevelRewards();
    LoadSupedBundlesUnlocks();
    LoadGlobalFortune();
    LoadScoreData();
  } catch (const std::exception& e) {
    content::Log()->error("Zone content cannot start: {}", e.what());
    s.initError = std::current_exception();
    s.initializing = false;
    throw;
  }
  s.initializing = false;
  s.initialized = true;
}

// Drops the stored error as well, so the next call starts afresh. Records already handed out live
// on with their holders, but references from XmlLoader and JsonLoader end here.
void ZoneDataManager::Reset() { S() = State{}; }

void ZoneDataManager::LoadExtraLevelRewards() {
  S().jsonLoader->FillExtraLevelRewardDataCollectionOf("pet", S().petLevelRewards);
}
void ZoneDataManager::LoadSupedBundlesUnlocks() { S().xmlLoader->FillSuperBundlesUnlockLevelNumbers(S().superBundleUnlocks); }
void ZoneDataManager::LoadGlobalFortune() { S().xmlLoader->FillGlobalFortune(S().globalFortune); }
void ZoneDataManager::LoadScoreData() { S().jsonLoader->FillScoreData(S().score); }

std::shared_ptr<ZoneData> ZoneDataManager::GetZoneData(int64_t zoneId) {
  Initialize();
  auto& s = S();
  if (s.currentZone && s.currentZone->Id == zoneId) return s.currentZone;
  auto zone = s.xmlLoader->LoadZone(zoneId);
  // A failed load leaves the previous zone as the current one.
  if (!zone) return nullptr;
  s.currentZone = zone;
  return zone;
}

// Walks back from zone 0 to the first zone, then forward, collecting. If 5 comes before 0 and 7
// after it, the walk goes 0, 5 and the result is 5, 0, 7. `seen` stops a chain that loops. Each
// step goes through GetZoneData, so the current zone may change; if zone 0 cannot be loaded, the
// list is empty.
std::vector<std::shared_ptr<ZoneData>> ZoneDataManager::GetOrderedZoneDatas() {
  std::vector<std::shared_ptr<ZoneData>> out;
  auto zone = GetZoneData(0);
  std::unordered_set<int64_t> seen;
  while (zone && zone->PreviosId != -1 && seen.insert(zone->Id).second) {
    auto previous = GetZoneData(zone->PreviosId);
    if (!previous) break;
    zone = previous;
  }
  // The forward walk passes the zones of the backward walk again, so their ids must be forgotten
  // first.
  seen.clear();
  while (zone && seen.insert(zone->Id).second) {
    out.push_back(zone);
    if (zone->NextId == -1) break;
    zone = GetZoneData(zone->NextId);
  }
  return out;
}

// False also for a zone that cannot be loaded.
bool ZoneDataManager::IsFirstZone(int64_t id) {
  auto zone = GetZoneData(id);
  return zone && zone->PreviosId == -1;
}

void ZoneDataManager::CheckLoadZone(const ZoneData& zoneData) {
  Initialize();
  S().xmlLoader->CheckLoadZone(zoneData);
}

// Takes the current record if it fits, then a cached one, and reads the file only if neither
// serves. The level may end up with another record than it came with, so pointers taken from its
// old data should not be relied on.
void ZoneDataManager::EnsureLevelDataFullLoad(Level& level) {
  Initialize();
  auto& s = S();
  const auto& data = level.Data();
  if (!data) throw std::invalid_argument("EnsureLevelDataFullLoad: the level has no data");
  // A current record that is not fully loaded is never handed out again.
  if (!s.currentLevel || s.currentLevel->Id != data->Id || !s.currentLevel->IsFullyLoaded) {
    if (auto cached = FindInCache(data->Id)) {
      s.currentLevel = cached;
    } else {
      auto record = data;
      if (!record->IsFullyLoaded) {
        try {
          // Fills the shared record itself, so other holders of this header see the full data too.
          s.xmlLoader->LoadLevelData(level.ZoneId(), *record);
        } catch (...) {
          // An empty record replaces the current one, so the level used before is not taken for
          // the one that failed.
          s.currentLevel = std::make_shared<LevelData>();
          throw;
        }
      }
      s.currentLevel = record;
      AddToCache(record);
    }
  }
  level.SetData(s.currentLevel);
}

std::shared_ptr<LevelData> ZoneDataManager::FindInCache(int64_t levelId) {
  for (const auto& cached : S().cachedLevels)
    if (cached->Id == levelId) return cached;
  return nullptr;
}

// A cache hit does not move a record to the front, so records leave in the order they were loaded.
// One is added per call, so removing one is enough to keep the limit.
void ZoneDataManager::AddToCache(const std::shared_ptr<LevelData>& levelData) {
  auto& cache = S().cachedLevels;
  cache.push_front(levelData);
  if (cache.size() > MaxLevelCacheSize) {
    // This copy keeps the record alive past pop_back, so it can still be cleaned.
    auto oldest = cache.back();
    cache.pop_back();
    CleanLevelData(*oldest);
  }
}

void ZoneDataManager::CleanLevelData(LevelData& levelData) {
  for (auto& part : levelData.PartDataList) {
    if (part.GridData) part.GridData->Clear();
    // The builders events stay: only the header reading fills them, and the
    // map reads them from the header record while the level is out of the cache.
    part.GenericIdToShapeSpawnTypes.reset();
    part.RowToColumnToShapeSpawnData.reset();
  }
  // Makes EnsureLevelDataFullLoad read the level again when it is next needed. The record is
  // shared, so whoever still holds it loses the cleared data as well.
  levelData.IsFullyLoaded = false;
}

std::shared_ptr<ZoneLevelRewardDataCollection> ZoneDataManager::GetZoneLevelRewardDataCollection(int64_t zoneId) {
  Initialize();
  auto& s = S();
  if (!s.currentZoneRewards || s.currentZoneRewards->ZoneId() != zoneId)
    s.jsonLoader->FillZoneLevelRewardDataCollectionOf(zoneId, s.currentZoneRewards);
  return s.currentZoneRewards;
}

bool ZoneDataManager::IsSuperBundleEnabled(SuperBundleType type) {
  Initialize();
  return S().superBundleUnlocks.contains(type);
}

std::vector<SuperBundleType> ZoneDataManager::GetEnabledSuperTypes() {
  Initialize();
  std::vector<SuperBundleType> out;
  for (const auto& [type, number] : S().superBundleUnlocks) out.push_back(type);
  return out;
}

bool ZoneDataManager::IsSuperBundleUnlocked(SuperBundleType type, int64_t levelNumber) {
  Initialize();
  const auto* unlock = S().superBundleUnlocks.TryGet(type);
  if (!unlock) return false;
  // A negative number is not compared itself but replaced by the global number of its zone's last
  // non-king level. If that is 45 and the bundle unlocks at 40, the answer is true; reaching 40
  // exactly is enough.
  if (levelNumber < 0) {
    const int64_t zoneId = Level::DefineZoneIdByGlobalNumber(levelNumber);
    auto zone = ZoneManager::GetInstance().GetZone(zoneId, true);
    if (!zone) throw content::ContentError({}, fmt::format("zone {} cannot be loaded", zoneId));
    levelNumber = Level::DefineGlobalLevelNumberById(zone->Data()->LastNonKingLevelId);
  }
  return levelNumber >= *unlock;
}

std::shared_ptr<::PetLevelRewardDataCollection> ZoneDataManager::PetLevelRewardDataCollection() {
  Initialize();
  return S().petLevelRewards;
}
std::shared_ptr<GlobalFortuneData> ZoneDataManager::GlobalFortuneData() {
  Initialize();
  return S().globalFortune;
}
std::shared_ptr<ScoreData> ZoneDataManager::ScoreData() {
  Initialize();
  return S().score;
}
std::shared_ptr<ZoneData> ZoneDataManager::CurrentZoneData() {
  Initialize();
  return S().currentZone;
}
std::shared_ptr<LevelData> ZoneDataManager::CurrentLevelData() {
  Initialize();
  return S().currentLevel;
}
std::vector<std::shared_ptr<LevelData>> ZoneDataManager::CachedLevels() {
  Initialize();
  // The list is a copy and stays valid when the cache changes, but its records are the cached ones
  // and can still be stripped.
  return {S().cachedLevels.begin(), S().cachedLevels.end()};
}
XMLZonesLoader& ZoneDataManager::XmlLoader() {
  Initialize();
  return *S().xmlLoader;
}
JsonZonesLoader& ZoneDataManager::JsonLoader() {
  Initialize();
  return *S().jsonLoader;
}
