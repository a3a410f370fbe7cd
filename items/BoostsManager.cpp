/*
 * Supplies the boost-specific parts of the generic saving store: the list of boosts, their
 * controllers, effects and sprites, and the player-record table that holds their counts.
 * GetAllItemTypes decides what WriteRecord saves, so a boost left out of that list is dropped from
 * the record at the next write.
 */
#include "items/BoostsManager.h"

#include "items/ItemSave.h"

std::optional<TurnStarter::TurnMode> BoostsManager::BoostTypeToTurnMode(BoostType type) {
  switch (type) {
    case BoostType::GetResources: return TurnStarter::TurnMode::BoostGetResources;
    case BoostType::Dynamite: return TurnStarter::TurnMode::BoostDynamite;
    default: return std::nullopt;
  }
}

BoostsManager::BoostsManager(SaveManager& saveManager) : SavingItemManager(saveManager) {
  // Init runs in this body, not in the base constructor, where virtual calls would not yet reach
  // the overrides of this class.
  Init(item_save::PlayerRecord(saveManager).BoostsData);
}

std::vector<BoostsManager::BoostType> BoostsManager::GetAllItemTypes() {
  return {BoostType::GetResources, BoostType::AddMoves, BoostType::Dynamite};
}

std::unique_ptr<BoostCtrl> BoostsManager::InstantiateCtrl(BoostType type) {
  return std::make_unique<BoostCtrl>(type, saveManager);
}

std::shared_ptr<BaseItemEffect> BoostsManager::InstantiateItemEffect(BoostType type) {
  return std::make_shared<BoostEffect>(type);
}

void BoostsManager::LoadItemSpriteStates() {
  auto atlas = ItemSprites::LoadAtlas("boosts");
  typeToSpriteState.insert_or_assign(BoostType::GetResources, SpriteState::NormalOnly(ItemSprites::Find(atlas, "boost01")));
  typeToSpriteState.insert_or_assign(BoostType::AddMoves, SpriteState::NormalOnly(ItemSprites::Find(atlas, "boost02")));
  typeToSpriteState.insert_or_assign(BoostType::Dynamite, SpriteState::NormalOnly(ItemSprites::Find(atlas, "boost03")));
  // Undefined is not in GetAllItemTypes, yet it gets an entry here, so a lookup finds an empty
  // state instead of no entry.
  typeToSpriteState.insert_or_assign(BoostType::Undefined, SpriteState{});
}

framework::OrderedMap<BoostsManager::BoostType, int32_t>& BoostsManager::Record() {
  return item_save::Table(item_save::PlayerRecord(saveManager).BoostsData);
}

// Every boost, zeros included, so that a later start knows all three.
void BoostsManager::WriteRecord(framework::OrderedMap<BoostType, int32_t>& record) {
  record = {};
  for (BoostType type : GetAllItemTypes()) record.insert_or_assign(type, GetItemCount(type));
}
