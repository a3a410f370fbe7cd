/*
 * Reads the reward tables and answers which items a level gives for each star. The from_json
 * functions check the raw records, then Instantiate turns each record into a LevelRewardData,
 * whose constructor generates the items and reports each one back to the collection through a
 * callback. The pet collection uses that callback to note the level at which each skin unlocks,
 * and the zone collection also remembers its zone.
 */
#include "content/LevelRewardData.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "content/ContentLog.h"
#include "content/JsonUtilities.h"

#include "framework/services/DebugUtilities.h"

namespace {

template <typename T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  JsonUtilities::ReadMember(j, name, out, "reward");
}

// A value the table's format rules out makes the table malformed: it is
// named, never skipped.
[[noreturn]] void Refuse(const nlohmann::json& j, const std::string& what) {
  // The record goes along with the error so that the JSON library can add its own context to the
  // message.
  throw nlohmann::json::out_of_range::create(406, what, &j);
}

}  // namespace

void from_json(const nlohmann::json& j, ItemRawData& v) {
  Read(j, "Type", v.Type);
  Read(j, "Count", v.Count);
  // Runs after the read, so it sees the value actually stored; 0 is allowed.
  if (v.Count < 0) Refuse(j, "member 'Count': a reward of " + std::to_string(v.Count) + " makes no sense");
}
void from_json(const nlohmann::json& j, StageRewardRawData& v) {
  Read(j, "Stage", v.Stage);
  if (v.Stage < 1 || v.Stage > 3)
    Refuse(j, "member 'Stage' must be the star reached, 1, 2 or 3, not " + std::to_string(v.Stage));
  Read(j, "Rewards", v.Rewards);
}
void from_json(const nlohmann::json& j, LevelRewardRawData& v) {
  Read(j, "LevelNumber", v.LevelNumber);
  // Only 0 is refused. Negative numbers pass, in line with the numbering of king levels in Level.
  if (v.LevelNumber == 0) Refuse(j, "member 'LevelNumber' 0 names no level");
  Read(j, "StageRewards", v.StageRewards);
}

std::string ItemRawData::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " Type=" + Type + " Count=" + std::to_string(Count) + "}";
  return sb;
}

// Without a stage list the rewards stay unset, while an empty list sets them with no stage filled.
LevelRewardData::LevelRewardData(const std::optional<std::vector<StageRewardRawData>>& stageRewardRawDatas,
                                 const ProcessGeneratedRewardAction& processGeneratedRewardAction) {
  if (!stageRewardRawDatas) return;
  stageIdxToRewards_.emplace();
  for (const auto& stage : *stageRewardRawDatas) {
    // The range check protects the slot index below, whatever way the raw record was filled.
    if (!stage.Rewards || stage.Stage < 1 || stage.Stage > 3) continue;
    std::vector<Item> items;
    for (const auto& raw : *stage.Rewards) {
      std::optional<Item> item;
      if (ItemUtils::TryGenerateItem(raw, item)) {
        items.push_back(*item);
        // Called for each generated item as it is read, before its stage is stored, and with the
        // star number (1 to 3) rather than the slot index.
        if (processGeneratedRewardAction) processGeneratedRewardAction(stage.Stage, *item);
      } else {
        // One item that cannot be generated is logged and left out; the other items of the stage
        // still count.
        content::Log()->error("LevelRewardData : CAN`T generate item reward {}", raw.ToString());
      }
    }
    // Star 1 goes to slot 0 and star 3 to slot 2. If a stage appears twice, the later record with
    // items replaces the earlier one instead of adding to it.
    if (!items.empty()) (*stageIdxToRewards_)[stage.Stage - 1] = std::move(items);
  }
}

// Appends to the caller's list without clearing it, so rewards of several stages can be gathered
// by repeated calls. An unknown stage or an empty slot adds nothing.
void LevelRewardData::TakeStageRewardsTo(int32_t stage, std::vector<Item>& rewardsTo) const {
  if (!stageIdxToRewards_ || stage < 1 || stage > 3) return;
  const auto& slot = (*stageIdxToRewards_)[stage - 1];
  if (slot) rewardsTo.insert(rewardsTo.end(), slot->begin(), slot->end());
}

void LevelRewardDataCollection::Instantiate(const std::optional<std::vector<LevelRewardRawData>>& levelRewardRawDatas,
                                            std::optional<int64_t>) {
  // No table leaves the current map untouched, whereas a table with no valid record clears it
  // below.
  if (!levelRewardRawDatas) return;
  framework::OrderedMap<int64_t, LevelRewardData> map;
  for (const auto& record : *levelRewardRawDatas) {
    const int64_t number = record.LevelNumber;
    // The lambda captures `this` and is used only while the record is being built, so it cannot
    // outlive the collection.
    LevelRewardData data(record.StageRewards, [this, number](int32_t stage, const Item& item) {
      ProcessGeneratedRewardAction(number, stage, item);
    });
    // When a level number is repeated, the last valid record wins.
    if (data.IsValid()) map.insert_or_assign(number, std::move(data));
  }
  if (map.empty()) levelNumberToRewardData_.reset();
  else levelNumberToRewardData_ = std::move(map);
}

void LevelRewardDataCollection::ProcessGeneratedRewardAction(int64_t, int32_t, const Item&) {}

void LevelRewardDataCollection::TakeStageRewardsTo(int64_t levelNumber, int32_t stage,
                                                   std::vector<Item>& rewardsTo) const {
  if (!levelNumberToRewardData_) return;
  if (const auto* data = levelNumberToRewardData_->TryGet(levelNumber)) data->TakeStageRewardsTo(stage, rewardsTo);
}

void PetLevelRewardDataCollection::ProcessGeneratedRewardAction(int64_t levelNumber, int32_t, const Item& item) {
  if (!ItemUtils::IsPetSkin(item.Type)) return;
  ItemSubtype subtype;
  try {
    // Caught here so that one bad skin costs only its own unlock entry and the rest of the table
    // is still read.
    subtype = item.DefineSubtype();
  } catch (const std::exception& e) {
    content::Log()->error("LevelRewardData : pet skin reward of level {} names no skin: {}", levelNumber, e.what());
    return;
  }
  const auto* skin = std::get_if<PetSkinType>(&subtype);
  if (!skin) return;
  if (!petSkinTypeToUnlockLevelNumber_) petSkinTypeToUnlockLevelNumber_.emplace();
  auto number = static_cast<int32_t>(levelNumber);
  auto [it, inserted] = petSkinTypeToUnlockLevelNumber_->try_emplace(*skin, number);
  // Keeps the lowest level number: a skin given at levels 12 and 5 unlocks at 5, whichever record
  // comes first.
  if (!inserted && number < it->second) it->second = number;
}

// 0 means that no level in the table gives the skin; it cannot clash with a real entry, because
// from_json refuses level number 0.
int64_t PetLevelRewardDataCollection::GetSkinUnlockLevelNumber(PetSkinType skinType) const {
  if (!petSkinTypeToUnlockLevelNumber_) return 0;
  const auto* n = petSkinTypeToUnlockLevelNumber_->TryGet(skinType);
  return n ? *n : 0;
}

void ZoneLevelRewardDataCollection::Instantiate(
    const std::optional<std::vector<LevelRewardRawData>>& levelRewardRawDatas, std::optional<int64_t> data) {
  LevelRewardDataCollection::Instantiate(levelRewardRawDatas, data);
  // Set even when there is no table, so the collection knows its zone without having rewards; -1
  // means that no zone was given.
  zoneId_ = data.value_or(-1);
}
