/*
 * Draws treasure chests by weight, keeps the adapted weights in the save and turns a chest into
 * items. The chest data comes from one shared holder that is filled on first use, so draws, reward
 * rolls and sprite lookups see the same set. TryRollTreasureChestIdAndUpdateSave draws only when
 * the save holds no found chest, and RollAndGiveTreasures rolls the groups of the chest it is
 * given and grants the result. Chests and rewards go through the same weighted draw.
 */
#include "pet/SearchingTreasureHelper.h"

#include <array>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <memory>
#include <stdexcept>

#include "content/ContentError.h"
#include "engine/Random.h"
#include "items/Player.h"
#include "pet/GameMetaCtrl.h"
#include "pet/PetSave.h"
#include "save/SaveManager.h"

namespace {

// The pointer lets the set be dropped or replaced, so references from GetInstance end with the
// next ResetInstance or LoadFromText.
std::unique_ptr<SearchingTreasureHelper::ChestsInfoHolder>& Holder() {
  static std::unique_ptr<SearchingTreasureHelper::ChestsInfoHolder> holder;
  return holder;
}

// The first running total above a uniform draw below the sum; none when
// the weights add up to nothing.
template <typename W>
std::optional<std::size_t> DrawByWeight(const std::vector<W>& weights) {
  int64_t sum = 0;
  for (auto w : weights) sum += w;
  if (sum <= 0) return std::nullopt;
  // The sum is capped because Range takes an int. With weights 10, 0 and 30 the draw lies in 0 to
  // 39: 9 picks the first entry and 10 the third. The strict comparison below keeps a zero weight
  // from being picked.
  const int64_t r = engine::Random::Range(0, static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
  int64_t running = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running > r) return i;
  }
  return std::nullopt;
}

}  // namespace

SearchingTreasureHelper::ChestsInfoHolder::ChestsInfoHolder(const TreasureCollection& collection) {
  for (const auto& record : collection.Collection) {
    TreasureChest chest;
    static_cast<pet_content::TreasureChestRecord&>(chest) = record;
    if (!chests_.emplace(record.Id, std::move(chest)).second)
      throw content::ContentError(std::string(TreasurePath), "chest id " + std::to_string(record.Id) + " is repeated");
  }
}

SearchingTreasureHelper::ChestsInfoHolder& SearchingTreasureHelper::ChestsInfoHolder::GetInstance() {
  auto& holder = Holder();
  if (!holder)
    holder.reset(new ChestsInfoHolder(
        pet_content::ParseTreasures(pet_content::LoadResourceText(TreasurePath), TreasurePath)));
  return *holder;
}

void SearchingTreasureHelper::ChestsInfoHolder::ResetInstance() { Holder().reset(); }

void SearchingTreasureHelper::ChestsInfoHolder::LoadFromText(const std::string& json) {
  // The new set is built before the old one is released, so a text that raises leaves the former
  // chests in place.
  Holder().reset(new ChestsInfoHolder(pet_content::ParseTreasures(json)));
}

const SearchingTreasureHelper::TreasureChest& SearchingTreasureHelper::ChestsInfoHolder::operator[](int32_t id) const {
  if (const auto* chest = chests_.TryGet(id)) return *chest;
  throw std::out_of_range("no treasure chest with id " + std::to_string(id) + " in " + std::string(TreasurePath));
}

std::vector<Item> SearchingTreasureHelper::TreasureChest::RollRewards(Player& player) const {
  std::vector<Item> result;
  for (const auto& group : List) {
    // A Chance of 0 skips the group for certain, and a Chance of MaxGroupChance never does, since
    // the draw stays below that limit.
    if (engine::Random::Range(0, TreasureChestGroup::MaxGroupChance) >= group.Chance) continue;
    std::vector<Item> candidates;
    std::vector<int32_t> weights;
    for (const auto& entry : group.List) {
      ItemType root{};
      std::optional<ItemSubtype> subtype;
      if (!ItemUtils::TryDefineItemRootAndSubtype(entry.Type, root, subtype)) continue;
      const ItemSubtype key = subtype ? *subtype : ItemSubtype(root);
      // An entry the player cannot take leaves before the draw, and its share goes to the rest:
      // with weights 50, 30 and 20 and the first refused, the others are drawn at 30 and 20 in 50,
      // or 60% and 40%.
      if (!player.CanAdmitItem(key, entry.Count)) continue;
      candidates.push_back(ItemUtils::GenerateItem(key, entry.Count));
      weights.push_back(entry.Weight);
    }
    // The picked candidate stays in the list, so a limit above 1 could give the same item twice
    // from one group.
    for (int taken = 0; !candidates.empty() && taken < MaxItemsCanBeRolled; ++taken) {
      const auto pick = DrawByWeight(weights);
      if (!pick) break;
      result.push_back(candidates[*pick]);
    }
  }
  return result;
}

std::optional<int32_t> SearchingTreasureHelper::TryRollTreasureChestIdAndUpdateSave(SaveManager& saveManager,
                                                                                    GameMetaCtrl& meta) {
  // A chest already found is returned without a draw, so the weights and the meta controller's
  // record stay as they are.
  if (auto found = saveManager.GetFoundTreasureChestId()) return found;
  const int32_t id = RollTreasureChestIdAndUpdateSave(saveManager);
  meta.OnTreasureFound();
  return id;
}

int32_t SearchingTreasureHelper::RollTreasureChestIdAndUpdateSave(SaveManager& saveManager) {
  const auto& chests = ChestsInfoHolder::GetInstance();
  auto& record = pet_save::Record(saveManager);
  if (!record.TreasureChestIdToWeight) record.TreasureChestIdToWeight.emplace();
  auto& saved = *record.TreasureChestIdToWeight;

  // A chest the save does not know yet takes part with its BaseWeight.
  framework::OrderedMap<int32_t, int32_t> merged = saved;
  for (const auto& [id, chest] : chests.ChestIdToTreasureChest())
    if (!merged.contains(id)) merged.emplace(id, chest.BaseWeight);
  std::vector<int32_t> ids;
  std::vector<int64_t> weights;
  for (const auto& [id, weight] : merged) {
    ids.push_back(id);
    weights.push_back(weight);
  }
  const auto pick = DrawByWeight(weights);
  const int32_t drawn = pick ? ids[*pick] : 0;

  // Look every id up before changing the save: an id the file lacks raises.
  framework::OrderedMap<int32_t, int32_t> updated;
  for (const auto& [id, weight] : merged) {
    // Take saved weights of 40 and 60 and a draw of the second chest: the first, with a restore of
    // 10, goes to 50, and the second goes back to its BaseWeight. A chest passed over thus gains
    // weight until it is drawn, if its restore is positive.
    const auto& chest = chests[id];
    if (id == drawn)
      updated.insert_or_assign(id, chest.BaseWeight);
    else
      updated.insert_or_assign(id, (saved.contains(id) ? saved.at(id) : chest.BaseWeight) +
                                       chest.WeightRestoreWhenNotRolled);
  }
  saved = std::move(updated);
  saveManager.SetFoundTreasureChestId(drawn, true);
  return drawn;
}

std::vector<Item> SearchingTreasureHelper::RollAndGiveTreasures(Player& player, std::optional<int32_t> chestId) {
  if (!chestId) return {};
  auto items = ChestsInfoHolder::GetInstance()[*chestId].RollRewards(player);
  player.GrantTreasuresFromPet(items);
  return items;
}

SearchingTreasureHelper::ChestSprite SearchingTreasureHelper::GetChestSpriteById(int32_t chestId) {
  static constexpr std::array<std::string_view, 5> sprites = {"chest_day1", "chest_day2", "chest_day3", "chest_day4",
                                                              "chest_day5"};
  const auto rarity = framework::ParseEnum<TreasureChest::Rarity>(ChestsInfoHolder::GetInstance()[chestId].ChestRarity);
  // The rarity's number is the index, so the sprites must stay in Rarity order with one for each
  // value: Epic is 4 and gives "chest_day5".
  return {std::string(ChestSprite::ChestsAtlas), std::string(sprites[static_cast<std::size_t>(rarity)])};
}

void SearchingTreasureHelper::GenerateJSONFile(const std::string& folder) {
  const nlohmann::json entry = {{"Type", "ScotchXFirework"}, {"Count", 1}, {"Weight", 100}};
  const nlohmann::json group = {{"Chance", 100}, {"List", nlohmann::json::array({entry})}};
  const nlohmann::json chest = {{"Id", 0},
                                {"ChestRarity", "Epic"},
                                {"BaseWeight", 100},
                                {"WeightDecreaseWhenRolled", 0},
                                {"WeightRestoreWhenNotRolled", 0},
                                {"List", nlohmann::json::array({group})}};
  const nlohmann::json collection = {{"Collection", nlohmann::json::array({chest})}};
  // Opening the stream replaces an existing file, and the folder must already exist, because a
  // stream creates no directories.
  std::ofstream out(std::filesystem::path(folder) / std::string(ChestsInfoHolder::TreasurePath));
  out << collection.dump(2) << '\n';
}
