/*
 * Defines the interface through which zone content is read, with a default for each operation
 * except the two raw text accessors, which every concrete reader must supply. A caller can invoke
 * any operation on any reader: an unserved one returns nothing or leaves its arguments alone, and
 * LoadLevelData just marks the level as loaded. The templated helpers at the end let callers keep
 * a pointer to their concrete collection type while the virtual fills work on the base type.
 */
#pragma once
// The base of the zone content readers (XML and JSON). Each reader overrides
// the operations it serves; the others keep the base's empty behaviour.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/LevelData.h"
#include "content/LevelRewardData.h"
#include "content/ZoneManager.h"
#include "framework/collections/OrderedMap.h"
#include "items/ItemType.h"
#include "match/FortuneData.h"
#include "match/ScoreData.h"

class AbstractZonesLoader {
 public:
  using SuperBundleUnlockMap = framework::OrderedMap<SuperBundleType, int64_t>;
  using RewardCollectionFactory = std::function<std::shared_ptr<LevelRewardDataCollection>()>;

  explicit AbstractZonesLoader(std::string resourcesDirectoryName)
      : resourcesDirectoryName_(std::move(resourcesDirectoryName)) {}
  // Virtual so that a reader deleted through a base pointer also runs its own destructor.
  virtual ~AbstractZonesLoader() = default;

  const std::string& ResourcesDirectoryName() const { return resourcesDirectoryName_; }

  // An empty optional means this reader serves no zones, which a caller can tell apart from a map
  // with no entries.
  virtual std::optional<framework::OrderedMap<int64_t, std::shared_ptr<ZoneData>>> LoadZones(const std::string&) {
    return std::nullopt;
  }
  virtual std::shared_ptr<ZoneData> LoadZone(int64_t) { return nullptr; }
  virtual void CheckLoadZone(const ZoneData&) {}
  // The collection is made by `make` (the requested collection type) and
  // replaces the caller's.
  virtual void FillExtraLevelRewardDataCollection(const std::string&, std::shared_ptr<LevelRewardDataCollection>&,
                                                  const RewardCollectionFactory&) {}
  virtual void FillZoneLevelRewardDataCollection(int64_t, std::shared_ptr<LevelRewardDataCollection>&,
                                                 const RewardCollectionFactory&) {}
  virtual void FillSuperBundlesUnlockLevelNumbers(SuperBundleUnlockMap&) {}
  virtual void FillGlobalFortune(std::shared_ptr<GlobalFortuneData>&) {}
  virtual void FillScoreData(std::shared_ptr<ScoreData>&) {}
  // With nothing further to read, the level counts as complete at once; an override takes over the
  // duty of setting the flag.
  virtual void LoadLevelData(int64_t, LevelData& level) { level.IsFullyLoaded = true; }
  virtual std::optional<std::string> GetFileTextContent(const std::string& pathToFile) = 0;
  virtual std::optional<std::string> GetResourceTextContent(const std::string& pathToFile) = 0;

  // All content is read from resources.
  std::optional<std::string> GetTextContent(const std::string& pathToFile) { return GetResourceTextContent(pathToFile); }

  // Typed helpers over the two generic fills.
  template <typename Collection>
  void FillExtraLevelRewardDataCollectionOf(const std::string& prefix, std::shared_ptr<Collection>& collection) {
    // A reference to a derived shared_ptr cannot bind to a reference to a base one, so the fill
    // works on this local pointer and the result is cast back below.
    std::shared_ptr<LevelRewardDataCollection> base = collection;
    FillExtraLevelRewardDataCollection(prefix, base, [] { return std::make_shared<Collection>(); });
    // If the fill did nothing, this yields the caller's own object again. If it left an object of
    // another type, the cast gives null, so the caller's pointer ends up null.
    collection = std::dynamic_pointer_cast<Collection>(base);
  }
  template <typename Collection>
  void FillZoneLevelRewardDataCollectionOf(int64_t zoneId, std::shared_ptr<Collection>& collection) {
    std::shared_ptr<LevelRewardDataCollection> base = collection;
    FillZoneLevelRewardDataCollection(zoneId, base, [] { return std::make_shared<Collection>(); });
    collection = std::dynamic_pointer_cast<Collection>(base);
  }

 private:
  std::string resourcesDirectoryName_;
};
