#pragma once
// STAND-IN, to be merged into meta/ and items/ by their owners: the few
// records of the meta map, stories and reward tables that zone content fills.
// Only the fields content reads or writes are here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/utilities/Enum.h"
#include "items/Item.h"

// Guide characters of the zone map.
enum class ZoneMapGuideType : int32_t { Dicky = 0, Balloon = 1 };
GAME_ENUM_NAMES(ZoneMapGuideType, Dicky, Balloon)

class StoryManager {
 public:
  struct StorySpritesheetInfo {
    std::optional<std::string> CardSpriteSheetName;
    std::optional<std::string> WinSpriteSheetName;
    bool operator==(const StorySpritesheetInfo&) const = default;
  };
};

// One weighted entry of a reward table.
class KWReward {
 public:
  static constexpr int32_t DefaultWeight = 1;

  ::Item Item;
  int32_t MinCount = 0;
  int32_t MaxCount = 0;
  int32_t Weight = DefaultWeight;
};

// A weighted reward table (king-level boxes, buried chests).
class KWRewardCollection {
 public:
  static constexpr int32_t BoxRewardDefaultKey = 0;

  int32_t PointsRequired = 0;
  std::vector<KWReward> Rewards;

  void Add(const KWReward& reward) {
    Rewards.push_back(reward);
    totalWeight_ += reward.Weight;
  }
  int32_t TotalWeight() const { return totalWeight_; }

 private:
  int32_t totalWeight_ = 0;
};
