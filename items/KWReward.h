#pragma once
// Weighted reward tables (king-level boxes, buried chests) and the flight of
// a shown reward.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "items/Item.h"
#include "items/ItemSprites.h"

class Player;

// One weighted entry of a reward table.
class KWReward {
 public:
  static constexpr int32_t DefaultWeight = 1;

  ::Item Item;
  int32_t MinCount = 0;
  int32_t MaxCount = 0;  // exclusive, except that MaxCount == MinCount gives MinCount
  int32_t Weight = DefaultWeight;

  // A copy of the entry's item with a drawn count in [MinCount, MaxCount),
  // lowered until the player can admit it (0 when not even 1 fits). The
  // entry itself is left as it was.
  ::Item RollItemCount(Player& player) const;
};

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

  // One reward the player can take: a draw over the whole weight, passed on
  // to later entries while the drawn one cannot be admitted; up to one try
  // per entry. NullItem when nothing could be drawn.
  ::Item RollItem(Player& player) const;

 private:
  int32_t totalWeight_ = 0;
};

// Where a reward shown in the builders panels flies, with which picture.
class KWRewardAnimationData {
 public:
  class IKWRewardAnimationDataProvider {
   public:
    virtual ~IKWRewardAnimationDataProvider() = default;
    virtual KWRewardAnimationData GetRewardAnimationData(ItemType itemType, const ItemSubtype& subType,
                                                         engine::Vector3 defaultPosition) = 0;
  };

  engine::Vector3 EndPosition{};
  SpriteRef RewardSprite;
};
