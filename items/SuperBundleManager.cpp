/*
 * Keeps the player's super bundles in the SuperBundlesData table and hands the choice for a level
 * to ChosenItemManager. The type list also drives the sprite loading, so a type added to it needs
 * a picture in the atlas, named "bundle_" plus its enum name.
 */
#include "items/SuperBundleManager.h"

#include "items/ItemSave.h"

SuperBundleManager::SuperBundleManager(SaveManager& saveManager) : ChosenItemManager(saveManager) {
  Init(item_save::PlayerRecord(saveManager).SuperBundlesData);
}

void SuperBundleManager::ChooseSuperBundlesForLevel(const std::optional<std::vector<SuperBundleType>>& types) {
  // An absent list leaves the earlier choice as it is, while an empty one still goes to
  // ChooseForLevel.
  if (!types) return;
  ChooseForLevel(*types, "Not have count for super element bundle type ", MaxChooseSuperBundleToLevelCount);
}

std::vector<SuperBundleType> SuperBundleManager::GetAllItemTypes() {
  return {SuperBundleType::ScotchXFirework, SuperBundleType::PropellerXPropeller, SuperBundleType::RailsXPropeller};
}

std::unique_ptr<SuperBundleCtrl> SuperBundleManager::InstantiateCtrl(SuperBundleType type) {
  return std::make_unique<SuperBundleCtrl>(type, saveManager);
}

std::shared_ptr<BaseItemEffect> SuperBundleManager::InstantiateItemEffect(SuperBundleType type) {
  return std::make_shared<SuperBundleEffect>(type);
}

void SuperBundleManager::LoadItemSpriteStates() {
  auto atlas = ItemSprites::LoadAtlas("superbundles");
  for (SuperBundleType type : GetAllItemTypes()) {
    auto sprite = ItemSprites::Find(atlas, "bundle_" + framework::EnumToString(type));
    typeToSpriteState.insert_or_assign(type, SpriteState{sprite, {}, {}, sprite});
  }
  auto blank = ItemSprites::LoadSprite("blank");
  // Undefined is not in GetAllItemTypes(), so the loop above gives it no state.
  typeToSpriteState.insert_or_assign(SuperBundleType::Undefined, SpriteState{blank, {}, {}, blank});
}

framework::OrderedMap<SuperBundleType, int32_t>& SuperBundleManager::Record() {
  return item_save::Table(item_save::PlayerRecord(saveManager).SuperBundlesData);
}
