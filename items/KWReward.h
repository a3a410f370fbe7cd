#pragma once
// Weighted reward tables (king-level boxes, buried chests).

#include <cstdint>
#include <vector>

#include "items/Item.h"

// One weighted entry of a reward table.
class KWReward {
 public:
  static constexpr int32_t DefaultWeight = 1;

  ::Item Item;
  int32_t MinCount = 0;
  int32_t MaxCount = 0;
  int32_t Weight = DefaultWeight;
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

 private:
  int32_t totalWeight_ = 0;
};
