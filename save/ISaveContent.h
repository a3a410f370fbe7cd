#pragma once
// What the save store reads of the zone content and the chest registry: the
// zones in map order with their levels, each zone's last non-king level, the
// level-id arithmetic and the chest placed on a level. The game uses
// ZoneSaveContent (over ZoneManager); tests give a fixed table.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ISaveContent {
 public:
  struct LevelRef {
    int64_t Id = 0;
    bool IsDummy = false;
  };
  struct ZoneRef {
    int64_t Id = 0;
    int64_t LastNonKingLevelId = 0;
    std::vector<LevelRef> Levels;  // in zone file order
  };

  virtual ~ISaveContent() = default;
  virtual std::vector<ZoneRef> GetAllZonesOrdered() const = 0;
  // None when the zone cannot be loaded.
  virtual std::optional<int64_t> GetLastNonKingLevelId(int64_t zoneId) const = 0;
  virtual int64_t DefineZoneIdById(int64_t levelId) const { return levelId / 10000; }
  virtual int64_t DefineGlobalLevelNumberById(int64_t levelId) const = 0;
  // Id of the chest placed on the level; -1 when none.
  virtual int32_t GetChestIdByLevelId(int64_t levelId) const = 0;
};

// The game's content: ZoneManager, Level's arithmetic and the chest source.
class ZoneSaveContent final : public ISaveContent {
 public:
  std::vector<ZoneRef> GetAllZonesOrdered() const override;
  std::optional<int64_t> GetLastNonKingLevelId(int64_t zoneId) const override;
  int64_t DefineZoneIdById(int64_t levelId) const override;
  int64_t DefineGlobalLevelNumberById(int64_t levelId) const override;
  int32_t GetChestIdByLevelId(int64_t levelId) const override;
};
