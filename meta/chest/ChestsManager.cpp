/*
 * Loads the chest definitions, answers which chest belongs to a level, starts the timed chest
 * event and decides what an opened chest gives. LoadData has to run first: it fills the content
 * groups and the two chest maps, one keyed by chest id and one by start level, then offers the
 * look-ups to the level records. Whether a chest is collected is read from the save's finished
 * events, which IngameEventsHolder writes. Rewards come from a fixed table for certain chests and
 * from weighted rolls for the others.
 */
#include "meta/ChestsManager.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "content/ContentError.h"
#include "content/LevelServices.h"
#include "content/XmlRead.h"
#include "content/XmlUtilities.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/tasks/TaskManager.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "meta/chest/ChestEventFailTask.h"
#include "meta/chest/IngameEventsHolder.h"
#include "save/SaveManager.h"

namespace {

namespace xml = content::xml;

// The event's length is counted in 32-bit seconds.
constexpr int32_t kLongestMinutes = INT32_MAX / 60;

// Both GetInstance and ResetInstance work on this one slot. After a reset the next GetInstance
// builds an empty manager, and references into the old one are no longer valid.
std::unique_ptr<ChestsManager>& InstanceSlot() {
  static std::unique_ptr<ChestsManager> instance;
  return instance;
}

// The level records ask the registry of the moment for their chests.
class RegistryChestSource final : public content::IChestSource {
 public:
  // The manager is fetched on every call and not stored, so this source stays usable after
  // ResetInstance. An Id of -1 means no chest; the loader accepts ids from 0 up, so no real chest
  // can be mistaken for it.
  std::optional<int32_t> GetChestIdByLevelId(int64_t levelId) const override {
    const auto& chest = ChestsManager::GetInstance().GetChestByLevelId(levelId);
    return chest.Id == -1 ? std::nullopt : std::optional<int32_t>(chest.Id);
  }
  std::optional<int32_t> TryGetNotCollectedChestIdByLevelId(int64_t levelId) const override {
    const auto& chest = ChestsManager::GetInstance().TryGetNotCollectedChestByLevelId(levelId);
    return chest.Id == -1 ? std::nullopt : std::optional<int32_t>(chest.Id);
  }
};

Item Junk() { return Item(ItemType::JunkItemMonster, std::nullopt, 1); }

bool Contains(const std::vector<ItemSubtype>& seen, const ItemSubtype& kind) {
  return std::find(seen.begin(), seen.end(), kind) != seen.end();
}

}  // namespace

const ChestsManager::ChestInfo ChestsManager::NullChestInfo{};

const std::array<std::pair<int32_t, std::array<std::pair<ItemSubtype, int32_t>, ChestsManager::FixedContentSize>>,
                 2>&
ChestsManager::FixedContents() {
  using item_subtypes::BoostType;
  static const std::array<std::pair<int32_t, std::array<std::pair<ItemSubtype, int32_t>, FixedContentSize>>, 2>
      table{{
          {0,
           {{{ItemType::Life, 1},
             {BoostType::AddMoves, 1},
             {ItemType::Crystal, 3},
             {SuperBundleType::ScotchXFirework, 1},
             {SuperBundleType::ScotchXFirework, 1},
             {ItemType::Crystal, 2}}}},
          {10,
           {{{SuperBundleType::ScotchXFirework, 1},
             {ItemType::Crystal, 2},
             {ItemType::Crystal, 1},
             {SuperBundleType::ScotchXFirework, 1},
             {ItemType::Life, 1},
             {ItemType::Crystal, 1}}}},
      }};
  return table;
}

ChestsManager& ChestsManager::GetInstance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<ChestsManager>();
  return *slot;
}

void ChestsManager::ResetInstance() { InstanceSlot().reset(); }

// ---- content ------------------------------------------------------------------------------------------

void ChestsManager::LoadData() {
  chestContentGroups_.clear();
  framework::ProjectUtilities::FillChestContent(chestContentGroups_);
  auto text = XmlUtilities::ReadXMLResourceContent(ChestsInfoResource);
  // Without this resource there are no chests to look up, so loading stops here with an error
  // naming it.
  if (!text) throw content::ContentError(std::string(ChestsInfoResource), "the resource is missing");
  LoadChestsInfoFromText(*text);
  // Installed last, so a load that throws above does not register the source.
  content::SetChestSource(std::make_shared<RegistryChestSource>());
}

// Reads and checks the chests one by one. The first bad entry ends the reading, and its
// XmlReadError leaves as a ContentError naming the resource; chests accepted before it remain in
// the maps.
void ChestsManager::LoadChestsInfoFromText(const std::string& text) {
  xml::FileScope scope{std::string(ChestsInfoResource)};
  try {
    pugi::xml_document doc;
    xml::Parse(doc, text);
    for (pugi::xml_node node : xml::SelectAll(doc, "/chests_info/chest_info")) {
      ChestInfo chest;
      chest.Id = xml::ReadIntAtLeast(node, "id", 0);
      chest.StartLevelId = xml::ReadInt64(xml::Child(node, "start_level_id"), "value");
      const pugi::xml_node minutes = xml::Child(node, "time_minutes");
      chest.TimeMinutes = xml::ReadIntAtLeast(minutes, "value", 1);
      // Keeps the later conversion to seconds within 32 bits: 35791394 minutes are 2147483640
      // seconds, and one minute more would overflow.
      if (chest.TimeMinutes > kLongestMinutes)
        xml::Fail(minutes, "value", fmt::format("{} makes no sense (at most {})", chest.TimeMinutes, kLongestMinutes));
      chest.FinishLevelId = xml::ReadInt64(xml::Child(node, "finish_level_id"), "value");
      // The same level may both start and finish a chest; only an earlier finish is refused.
      if (chest.FinishLevelId < chest.StartLevelId)
        xml::Fail(node.child("finish_level_id"), "value",
                  "level " + std::to_string(chest.FinishLevelId) + " comes before the start level " +
                      std::to_string(chest.StartLevelId));
      // The mere presence of the element counts. Its value is not read, so even one that says
      // false switches the multiplier off.
      chest.CanBeMultiplied = !node.child("cannot_be_multiplied");
      // The bundle is optional; without the element the field keeps its default.
      if (pugi::xml_node bundle = node.child("reward_multiplier_bundle_name")) {
        const std::string name = xml::ReadText(bundle, "value");
        auto type = framework::EnumFromName<ShopItemBundleType>(name);
        if (!type) xml::Fail(bundle, "value", "'" + name + "' is no ShopItemBundleType member");
        chest.MultiplierBundleType = *type;
      }
      // Both keys are checked before either map is changed, so the two maps hold the same chests.
      if (idToChestInfo_.contains(chest.Id)) xml::Fail(node, "id", "chest " + std::to_string(chest.Id) + " repeats");
      if (levelIdToChestInfo_.contains(chest.StartLevelId))
        xml::Fail(node.child("start_level_id"), "value",
                  "level " + std::to_string(chest.StartLevelId) + " has a chest already");
      idToChestInfo_.emplace(chest.Id, chest);
      levelIdToChestInfo_.emplace(chest.StartLevelId, chest);
    }
  } catch (const content::XmlReadError& e) {
    throw content::ContentError(std::string(ChestsInfoResource), e.what());
  }
}

// ---- look-ups --------------------------------------------------------------------------------------------

const ChestsManager::ChestInfo& ChestsManager::GetChestByChestId(int32_t id) const {
  const ChestInfo* chest = idToChestInfo_.TryGet(id);
  return chest ? *chest : NullChestInfo;
}

const ChestsManager::ChestInfo& ChestsManager::GetChestByLevelId(int64_t levelId) const {
  // The key is the chest's start level; asking with its finish level finds nothing unless the two
  // are equal.
  const ChestInfo* chest = levelIdToChestInfo_.TryGet(levelId);
  return chest ? *chest : NullChestInfo;
}

bool ChestsManager::IsChestCollected(int64_t levelId) const {
  const ChestInfo* chest = levelIdToChestInfo_.TryGet(levelId);
  // A level without a chest counts as collected, so callers looking for an open chest get nothing
  // for it.
  if (!chest) return true;
  // With no save, or no finished chest event in it, the chest counts as not collected.
  if (!saveManager_ || !saveManager_->SaveData()) return false;
  const auto& complete = item_save::PlayerRecord(*saveManager_).EventsComplete;
  if (!complete) return false;
  const auto* chests = complete->TryGet(IngameEventType::Chest);
  if (!chests || !chests->CompletedEventParts) return false;
  const auto& parts = *chests->CompletedEventParts;
  // The finished parts are chest ids. FinishEvent adds a failed chest as well as a won one, so
  // both read as collected here.
  return std::find(parts.begin(), parts.end(), chest->Id) != parts.end();
}

const ChestsManager::ChestInfo& ChestsManager::TryGetNotCollectedChestByLevelId(int64_t levelId) const {
  return IsChestCollected(levelId) ? NullChestInfo : GetChestByLevelId(levelId);
}

// ---- the event -------------------------------------------------------------------------------------------

void ChestsManager::StartChestEvent(Player& player, int32_t chestId) {
  const ChestInfo& chest = GetChestByChestId(chestId);
  const int32_t seconds = chest.TimeMinutes * 60;
  // The event has to be running before its fail task runs, because the task does nothing for an
  // inactive event. Both get the same number of seconds.
  player.IngameEvents().StartEvent(IngameEventType::Chest, chestId, seconds);
  auto& tasks = taskManager_ ? *taskManager_ : framework::TaskManager::GetInstance();
  tasks.ScheduleTask(std::make_shared<ChestEventFailTask>(player, seconds, chest.FinishLevelId),
                     framework::DuplicateTaskReaction::IGNORE);
}

// Draws one entry by weight among those the player can take now. Entries that are refused add
// nothing to the total, so their share passes to the rest in proportion.
Item ChestsManager::ChestContentGroup::Roll(Player& player) const {
  std::vector<const ChestContentEntry*> candidates;
  int32_t total = 0;
  for (const auto& entry : Entries) {
    std::optional<ItemSubtype> kind;
    try {
      kind = entry.Item.DefineSubtype();
    } catch (const std::exception& e) {
      // One entry whose subtype cannot be determined is logged and skipped, and the other entries
      // still take part.
      engine::Log::Get("chests")->error("chest content: {} is left out: {}", entry.Item.ToString(), e.what());
      continue;
    }
    if (player.CanAdmitItem(*kind, entry.Item.Count)) {
      candidates.push_back(&entry);
      total += entry.Weight;
    }
  }
  // Also covers a group whose admitted entries all weigh 0; drawing from an empty range would have
  // no meaning.
  if (candidates.empty() || total <= 0) return Item(NullItem::Instance);
  const int32_t r = engine::Random::Range(0, total);
  int32_t sum = 0;
  for (const auto* entry : candidates) {
    sum += entry->Weight;
    // The first running sum above r wins. With weights 5, 3 and 2 and r = 6, the sums go 5, 8 and
    // the second entry is taken. The strict comparison gives an entry as many values of r as its
    // weight, and none for weight 0.
    if (sum > r) return Item(entry->Item.Type, entry->Item.Subtype, entry->Item.Count);
  }
  return Item(NullItem::Instance);
}

// Builds the list slot by slot, applies a multiplier, then shuffles. The last parameter is not
// used. Calling this changes the player when a multiplier is consumed, so it must run once per
// opened chest and not as a preview.
std::vector<Item> ChestsManager::DefineRewardItems(Player& player, int32_t chestId, int32_t) {
  std::vector<ItemSubtype> seen;
  std::vector<Item> list;
  const auto& fixed = FixedContents();
  auto fixedIt = std::find_if(fixed.begin(), fixed.end(), [&](const auto& entry) { return entry.first == chestId; });
  if (fixedIt != fixed.end()) {
    // The fixed table has six entries: more content groups than that read no further.
    const std::size_t count = std::min(chestContentGroups_.size(), FixedContentSize);
    for (std::size_t i = 0; i < count; ++i) {
      const auto& [kind, amount] = fixedIt->second[i];
      Item item = ItemUtils::GenerateItem(kind, amount);
      // An item the player cannot take, or a second copy of a unique one, becomes junk, so the
      // number of slots stays the same. Junk is not remembered in seen here.
      if (!player.CanAdmitItem(kind, 1) || (ItemUtils::IsUnique(kind) && Contains(seen, kind))) {
        list.push_back(Junk());
      } else {
        list.push_back(item);
        seen.push_back(kind);
      }
    }
  } else {
    for (const auto& group : chestContentGroups_) {
      Item item = group.Roll(player);
      const ItemSubtype kind = item.DefineSubtype();
      // A roll with no candidate is junk already (count 0) and stays so.
      if (!ItemUtils::IsJunk(item.Type) &&
          (!player.CanAdmitItem(kind, 1) || (ItemUtils::IsUnique(item.Type) && Contains(seen, kind))))
        item = Junk();
      seen.push_back(item.DefineSubtype());
      list.push_back(item);
    }
  }
  const ChestInfo& chest = GetChestByChestId(chestId);
  // One multiplier is used up however many are held, and only if the chest allows it. It doubles
  // counts, so 3 crystals become 6, while unique items keep theirs.
  if (chest.CanBeMultiplied && player.GetItemCount(ItemType::ChestRewardMultiplier) > 0) {
    std::vector<Item> multiplier{ItemUtils::GenerateItem(ItemType::ChestRewardMultiplier, 1)};
    player.ConsumeItem(multiplier);
    for (auto& item : list)
      if (!ItemUtils::IsUnique(item.Type)) item.Count *= 2;
  }
  // Shuffles from the end: each step swaps the last open position with one drawn from those up to
  // it. Six items take five swaps, and the order no longer tells which slot an item came from.
  for (std::size_t i = list.size(); i > 1; --i)
    std::swap(list[i - 1], list[engine::Random::Range(0, static_cast<int>(i))]);
  return list;
}
