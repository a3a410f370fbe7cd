#pragma once
// The records of the ad cooldown texts ("Ads/ad_placement_cooldowns",
// "Ads/ad_placement_item_cooldowns" and their title-data and A/B forms).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/AdPlacement.h"

struct AdPlacementCooldownData {
  AdPlacement Placement = AdPlacement::RewardedVideo;
  int64_t CooldownMinutes = 0;
};

struct AdItemCooldownData {
  std::string Type;  // an item key name
  int32_t CooldownCount = 0;
};

struct AdPlacementItemCooldownData {
  AdPlacement Placement = AdPlacement::RewardedVideo;
  std::vector<AdItemCooldownData> ItemCooldownDatas;
};

// The well-formed records of a cooldown array, in order: an element with an
// unknown placement or a field of the wrong kind is skipped, and so is an
// item entry of the wrong kind or a placement without item entries.
std::vector<AdPlacementCooldownData> ReadPlacementCooldowns(const nlohmann::json& array);
std::vector<AdPlacementItemCooldownData> ReadPlacementItemCooldowns(const nlohmann::json& array);
