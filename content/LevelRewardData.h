#pragma once
// Item rewards granted per level and star: the raw JSON records and the
// reward collections built from them (one per zone, one for the pet).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/collections/OrderedMap.h"
#include "framework/services/ObjectNumber.h"
#include "items/Item.h"
#include "pet/PetTypes.h"

struct ItemRawData {
  std::string Type;  // a root item type or an item subtype name
  int32_t Count = 0;
  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  // "ItemRawData{<id> Type=<type> Count=<count>}"
  std::string ToString() const;
};

struct StageRewardRawData {
  int32_t Stage = 0;  // 1 to 3: the star reached
  std::optional<std::vector<ItemRawData>> Rewards;
};

struct LevelRewardRawData {
  int32_t LevelNumber = 0;  // global level number
  std::optional<std::vector<StageRewardRawData>> StageRewards;
};

void from_json(const nlohmann::json& j, ItemRawData& v);
void from_json(const nlohmann::json& j, StageRewardRawData& v);
void from_json(const nlohmann::json& j, LevelRewardRawData& v);

class LevelRewardData {
 public:
  using ProcessGeneratedRewardAction = std::function<void(int32_t stage, const Item& item)>;

  LevelRewardData(const std::optional<std::vector<StageRewardRawData>>& stageRewardRawDatas,
                  const ProcessGeneratedRewardAction& processGeneratedRewardAction);

  // Built from a stage list.
  bool IsValid() const { return stageIdxToRewards_.has_value(); }
  // Appends the items of star `stage` (1 to 3) when it has any.
  void TakeStageRewardsTo(int32_t stage, std::vector<Item>& rewardsTo) const;

 private:
  std::optional<std::array<std::optional<std::vector<Item>>, 3>> stageIdxToRewards_;
};

class LevelRewardDataCollection {
 public:
  virtual ~LevelRewardDataCollection() = default;

  // `data` is the zone id for a zone's collection, none otherwise.
  virtual void Instantiate(const std::optional<std::vector<LevelRewardRawData>>& levelRewardRawDatas,
                           std::optional<int64_t> data);
  virtual void ProcessGeneratedRewardAction(int64_t levelNumber, int32_t stage, const Item& item);

  void TakeStageRewardsTo(int64_t levelNumber, int32_t stage, std::vector<Item>& rewardsTo) const;

  // None when no valid level was read.
  const std::optional<framework::OrderedMap<int64_t, LevelRewardData>>& LevelNumberToRewardData() const {
    return levelNumberToRewardData_;
  }

 protected:
  std::optional<framework::OrderedMap<int64_t, LevelRewardData>> levelNumberToRewardData_;
};

class PetLevelRewardDataCollection : public LevelRewardDataCollection {
 public:
  void ProcessGeneratedRewardAction(int64_t levelNumber, int32_t stage, const Item& item) override;
  // The smallest level number whose star rewards give the skin; 0 when none does.
  int64_t GetSkinUnlockLevelNumber(PetSkinType skinType) const;

 private:
  std::optional<framework::OrderedMap<PetSkinType, int32_t>> petSkinTypeToUnlockLevelNumber_;
};

class ZoneLevelRewardDataCollection : public LevelRewardDataCollection {
 public:
  void Instantiate(const std::optional<std::vector<LevelRewardRawData>>& levelRewardRawDatas,
                   std::optional<int64_t> data) override;
  int64_t ZoneId() const { return zoneId_; }

 private:
  int64_t zoneId_ = -1;
};
