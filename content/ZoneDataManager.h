#pragma once
// The facade through which the game reaches content: the one zone held, one
// zone's level rewards, a cache of two fully loaded levels, and the global
// tables read once on first use.

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "content/JsonZonesLoader.h"
#include "content/Level.h"
#include "content/LevelRewardData.h"
#include "content/XMLZonesLoader.h"
#include "content/ZoneManager.h"

class ZoneDataManager {
 public:
  static constexpr const char* ResourcesDirectoryName = "Zones";
  static constexpr const char* SceneBackgroundsAtlasPath = "Sprites/Zones/scene_backgrounds";
  static constexpr std::size_t MaxLevelCacheSize = 2;

  // The one-time start-up; runs on first use. When a global table is missing
  // or malformed it raises, and so does every later use of the facade.
  static void Initialize();
  // Forgets everything (tests, scene reset); the next use starts up again.
  static void Reset();

  static std::shared_ptr<ZoneData> GetZoneData(int64_t zoneId);
  static std::vector<std::shared_ptr<ZoneData>> GetOrderedZoneDatas();
  static bool IsFirstZone(int64_t id);
  static bool IsFirstZone(const ZoneData& zoneData) { return zoneData.PreviosId == -1; }
  static void CheckLoadZone(const ZoneData& zoneData);

  // Makes level.Data the fully loaded record of the level's id. A load that
  // raises leaves level.Data as it was and hands nothing half-read out later.
  static void EnsureLevelDataFullLoad(Level& level);
  static std::shared_ptr<LevelData> FindInCache(int64_t levelId);
  static bool ContainsInCache(int64_t levelId) { return FindInCache(levelId) != nullptr; }
  static void AddToCache(const std::shared_ptr<LevelData>& levelData);
  static void CleanLevelData(LevelData& levelData);

  static std::shared_ptr<ZoneLevelRewardDataCollection> GetZoneLevelRewardDataCollection(int64_t zoneId);

  static bool IsSuperBundleEnabled(SuperBundleType type);
  static std::vector<SuperBundleType> GetEnabledSuperTypes();
  static bool IsSuperBundleUnlocked(SuperBundleType type, int64_t levelNumber);

  static std::shared_ptr<::PetLevelRewardDataCollection> PetLevelRewardDataCollection();
  static std::shared_ptr<::GlobalFortuneData> GlobalFortuneData();
  static std::shared_ptr<::ScoreData> ScoreData();
  static std::shared_ptr<ZoneData> CurrentZoneData();
  static std::shared_ptr<LevelData> CurrentLevelData();
  // Newest first.
  static std::vector<std::shared_ptr<LevelData>> CachedLevels();
  static XMLZonesLoader& XmlLoader();
  static JsonZonesLoader& JsonLoader();

  static void LoadExtraLevelRewards();
  static void LoadSupedBundlesUnlocks();
  static void LoadGlobalFortune();
  static void LoadScoreData();

 private:
  struct State;
  static State& S();
};
