#pragma once
// The zone registry: zones by id (kept when asked), zones in chain order, and
// a level's header by id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ShapeType.h"
#include "content/LevelData.h"
#include "content/ZoneMapGuideType.h"
#include "framework/collections/OrderedMap.h"
#include "items/KWReward.h"
#include "meta/StoryManager.h"

class ZoneManager {
 public:
  class Zone {
   public:
    struct ZoneData {
      int64_t Id = -1;
      std::optional<std::string> MapPrefabName;
      ZoneMapGuideType MapGuideType = ZoneMapGuideType::Dicky;
      ZoneMapGuideType MapTransitGuideType = ZoneMapGuideType::Dicky;
      int64_t NextId = 0;
      int64_t PreviosId = 0;
      int64_t FirstLevelId = 0;
      int64_t LastNonKingLevelId = 0;
      int64_t LastLevelId = 0;
      // Level headers in the order the zone file lists them.
      std::optional<std::vector<std::shared_ptr<LevelData>>> LevelsData;
      // King-level box rewards keyed by the number of boxes collected.
      framework::OrderedMap<int32_t, std::shared_ptr<KWRewardCollection>> BoxRewards;
      std::optional<std::vector<ShapeType>> AvailableResources;
      std::optional<framework::OrderedMap<int64_t, StoryManager::StorySpritesheetInfo>>
          LevelNumberToStorySpritesheetInfo;

      int64_t LevelsCount() const { return LevelsData ? static_cast<int64_t>(LevelsData->size()) : 0; }
      // LastNonKingLevelId mod 10000 + 1.
      int64_t NonKingCount() const { return LastNonKingLevelId % 10000 + 1; }
      // The levels after the last non-king one; never negative.
      int64_t KingCount() const {
        int64_t n = LevelsCount() - NonKingCount();
        return n > 0 ? n : 0;
      }
      std::shared_ptr<LevelData> FindLevel(int64_t levelId) const;
    };

    explicit Zone(std::shared_ptr<ZoneData> data) : data_(std::move(data)), number_(data_ ? data_->Id + 1 : 0) {}

    const std::shared_ptr<ZoneData>& Data() const { return data_; }
    void SetData(std::shared_ptr<ZoneData> data) { data_ = std::move(data); }
    int64_t Number() const { return number_; }
    void SetNumber(int64_t number) { number_ = number; }
    int64_t Id() const { return data_->Id; }
    int64_t LevelsCount() const { return data_->LevelsCount(); }

    static int64_t DefineGlobalZoneNumberById(int64_t id) { return id + 1; }
    static int64_t DefineZoneIdByGlobalNumber(int64_t number) { return number - 1; }

   private:
    std::shared_ptr<ZoneData> data_;
    int64_t number_;
  };

  static ZoneManager& GetInstance();
  // Drops the registry (tests, scene reset).
  static void ResetInstance();

  // The zone, loaded through the zone facade and checked. A zone whose checks
  // fail raises and is not kept, so the next call checks it again.
  std::shared_ptr<Zone> GetZone(int64_t id, bool keep);
  // Zone 0 and every zone after it along NextId.
  std::vector<std::shared_ptr<Zone>> GetAllZonesOrdered();
  // The header with that id; raises when its zone lists no such level.
  std::shared_ptr<LevelData> GetLevelData(int64_t levelId);

  bool IsKept(int64_t id) const { return zoneIdToZone_.contains(id); }

 private:
  framework::OrderedMap<int64_t, std::shared_ptr<Zone>> zoneIdToZone_;
  // Zones whose checks are running; the checks themselves look zones up.
  framework::OrderedMap<int64_t, std::shared_ptr<Zone>> checking_;
};

using ZoneData = ZoneManager::Zone::ZoneData;
