/*
 * Stocks the countable goods of one table in the player record, keyed by ItemType. The constructor
 * hands the record's StuffData to the base's Init, and Record() returns the table over that same
 * field, so both work on one place in the save. Exclusion is by list: an ItemType value that
 * kExcluded does not name is offered by GetAllItemTypes. Moves packs alone have effect data, which
 * is parsed per kind and looked up again when their effect is built.
 */
#include "items/StuffManager.h"

#include <algorithm>

#include "content/XmlRead.h"
#include "items/ItemSave.h"

namespace {

// The larger moves packs are kept like the 5-pack: a bought pack must survive
// a restart.
constexpr ItemType kExcluded[] = {
    ItemType::Tool,
    ItemType::SuperBundle,
    ItemType::Crystal,
    ItemType::Boost,
    ItemType::Life,
    ItemType::LifeSlot,
    ItemType::Resource,
    ItemType::EffectOneDynamit,
    ItemType::EffectBreakAllIceOneStep,
    ItemType::EffectShapeOneRefill,
    ItemType::EffectChangeOneShapeToCrystal,
    ItemType::EffectRandomKillMonster,
    ItemType::EffectRandomBreakIce,
    ItemType::EffectRandomBreakPin,
    ItemType::EffectRandomAntibonusNet,
    ItemType::EffectFillShift,
    ItemType::EffectGiveGul,
    ItemType::JunkItemMonster,
};

}  // namespace

StuffManager::StuffManager(SaveManager& saveManager) : SavingItemManager(saveManager) {
  Init(item_save::PlayerRecord(saveManager).StuffData);
}

bool StuffManager::IsExcluded(ItemType type) {
  return std::find(std::begin(kExcluded), std::end(kExcluded), type) != std::end(kExcluded);
}

std::vector<ItemType> StuffManager::GetAllItemTypes() {
  std::vector<ItemType> out;
  for (ItemType type : framework::EnumValues<ItemType>())
    if (!IsExcluded(type)) out.push_back(type);
  return out;
}

// The asked pack comes first and the others follow in the order of GetMovesPackTypes(), without a
// repeat. A kind that is no moves pack yields a list of just itself.
std::vector<ItemSubtype> StuffManager::GetGenericItemTypes(const ItemSubtype& value) {
  const ItemType type = Sub(value);
  if (!ItemUtils::IsMovesPack(type)) return {ItemSubtype(type)};
  std::vector<ItemSubtype> out{ItemSubtype(type)};
  for (ItemType pack : ItemUtils::GetMovesPackTypes())
    if (pack != type) out.emplace_back(pack);
  return out;
}

std::unique_ptr<ItemCtrl> StuffManager::InstantiateCtrl(ItemType type) {
  return std::make_unique<ItemCtrl>(type, saveManager);
}

// A moves pack without an entry in the effect data is a content fault.
std::shared_ptr<BaseItemEffect> StuffManager::InstantiateItemEffect(ItemType type) {
  // Null is the normal answer for a kind without an effect.
  if (!ItemUtils::IsMovesPack(type)) return nullptr;
  const auto* data = typeToItemEffectData.TryGet(type);
  // A missing entry and an entry with unset Data are reported alike, before data is dereferenced
  // below.
  if (!data || !data->Data)
    item_effect_data::FailEntry(ItemEffectDataXmlPath,
                                fmt::format("no moves count for '{}'", framework::EnumToString(type)));
  return std::make_shared<MovesPackEffect>(*data);
}

std::optional<int32_t> StuffManager::ParseItemEffectData(ItemType type, pugi::xml_node data) {
  if (!ItemUtils::IsMovesPack(type)) return std::nullopt;
  auto moves = content::xml::ParseInt32(data.text().get());
  if (!moves)
    item_effect_data::FailEntry(ItemEffectDataXmlPath, fmt::format("the moves of '{}' are not an integer: '{}'",
                                                                   framework::EnumToString(type), data.text().get()));
  // Tested apart from the parse, because "0" and "-5" are valid integers and get this far; "5"
  // passes and is returned as 5.
  if (*moves <= 0)
    item_effect_data::FailEntry(ItemEffectDataXmlPath, fmt::format("a pack '{}' of {} moves makes no sense",
                                                                   framework::EnumToString(type), *moves));
  return moves;
}

void StuffManager::LoadItemSpriteStates() {
  auto sprite = ItemSprites::LoadSprite("moves_icon");
  // The packs share one picture, so the icon alone does not tell their sizes apart.
  for (ItemType pack : ItemUtils::GetMovesPackTypes())
    typeToSpriteState.insert_or_assign(pack, SpriteState::NormalOnly(sprite));
  typeToSpriteState.insert_or_assign(ItemType::PetHeal, SpriteState::NormalOnly(ItemSprites::LoadSprite("pet_heal")));
}

framework::OrderedMap<ItemType, int32_t>& StuffManager::Record() {
  return item_save::Table(item_save::PlayerRecord(saveManager).StuffData);
}
