/*
 * Loads three item stores from their tables in the player's save, gives access to those tables for
 * writing, and supplies icons. The skin store also keeps a set of new skins: the constructor fills
 * it from the pet record, a saving grant adds to it, and WriteRecord copies it back beside the
 * counts.
 */
#include "pet/PetItemManagers.h"

#include "items/ItemSave.h"
#include "items/ItemSprites.h"

PetSkinItemManager::PetSkinItemManager(SaveManager& saveManager) : PetGoodsItemManager(saveManager) {
  Init(item_save::PlayerRecord(saveManager).PetSkinsData);
  auto& player = item_save::PlayerRecord(saveManager);
  if (player.PlayerPetData && player.PlayerPetData->NewSkins)
    for (PetSkinType skin : *player.PlayerPetData->NewSkins) newSkins_.insert(skin);
}

void PetSkinItemManager::TryRemoveFromNewSkinList(PetSkinType type) {
  // Saves only when the skin was in the set, so repeated calls write nothing.
  if (newSkins_.erase(type)) Save();
}

int32_t PetSkinItemManager::AddItem(const ItemSubtype& value, int32_t count, bool updateSave) {
  const int32_t result = Generic::AddItem(value, count, updateSave);
  // The base call runs before the mark is set, so a save made there could lack it; the Save below
  // writes it.
  if (result > 0 && updateSave) {
    TryAddNewSkin(Sub(value));
    Save();
  }
  return result;
}

framework::OrderedMap<PetSkinType, int32_t>& PetSkinItemManager::Record() {
  return item_save::Table(item_save::PlayerRecord(saveManager).PetSkinsData);
}

void PetSkinItemManager::WriteRecord(framework::OrderedMap<PetSkinType, int32_t>& record) {
  PetGoodsItemManager::WriteRecord(record);
  auto& player = item_save::PlayerRecord(saveManager);
  // Without a pet record the counts are still written, and the new skins stay in memory.
  if (!player.PlayerPetData) return;
  std::vector<PetSkinType> list;
  for (PetSkinType skin : newSkins_) list.push_back(skin);
  // Replaces the whole list, so skins dropped from the set vanish from the record too.
  player.PlayerPetData->NewSkins = std::move(list);
}

RoomObjectSlotItemManager::RoomObjectSlotItemManager(SaveManager& saveManager) : PetGoodsItemManager(saveManager) {
  Init(item_save::PlayerRecord(saveManager).RoomSlotsData);
}

framework::OrderedMap<RoomObjectSlotType, int32_t>& RoomObjectSlotItemManager::Record() {
  return item_save::Table(item_save::PlayerRecord(saveManager).RoomSlotsData);
}

RoomObjectItemManager::RoomObjectItemManager(SaveManager& saveManager) : PetGoodsItemManager(saveManager) {
  Init(item_save::PlayerRecord(saveManager).RoomObjectsData);
}

framework::OrderedMap<RoomObjectType, int32_t>& RoomObjectItemManager::Record() {
  return item_save::Table(item_save::PlayerRecord(saveManager).RoomObjectsData);
}

void PetSkinItemManager::LoadItemSpriteStates() { icon_ = SpriteState::NormalOnly(ItemSprites::LoadSprite("pet_skin")); }

void RoomObjectSlotItemManager::LoadItemSpriteStates() {
  icon_ = SpriteState::NormalOnly(ItemSprites::LoadSprite("room_slot"));
}

void RoomObjectItemManager::LoadItemSpriteStates() {
  // Named without a leading slash, so the path below "Sprites/" has no empty part.
  const auto icon = SpriteState::NormalOnly(ItemSprites::LoadSprite("PetScene/Pet/Icon"));
  // A type added to the enum gets its icon here without further change.
  for (RoomObjectType type : framework::EnumValues<RoomObjectType>()) typeToSpriteState.insert_or_assign(type, icon);
}
