#include "items/KWReward.h"

#include "engine/Random.h"
#include "items/Player.h"

Item KWReward::RollItemCount(Player& player) const {
  ::Item rolled = Item;
  int32_t n = engine::Random::Range(MinCount, MaxCount);
  const auto subtype = rolled.DefineSubtype();
  while (n >= 1 && !player.CanAdmitItem(subtype, n)) --n;
  rolled.Count = n;
  return rolled;
}

// Every unit of the total weight can be drawn: an entry's chance is its
// weight over the total.
Item KWRewardCollection::RollItem(Player& player) const {
  if (totalWeight_ <= 0) return NullItem::Instance;
  for (std::size_t attempt = 0; attempt < Rewards.size(); ++attempt) {
    const int32_t draw = engine::Random::Range(0, totalWeight_);
    int64_t sum = 0;
    for (const auto& reward : Rewards) {
      sum += reward.Weight;
      if (draw < sum && player.CanAdmitItem(reward.Item.DefineSubtype(), 1)) return reward.RollItemCount(player);
    }
  }
  return NullItem::Instance;
}
