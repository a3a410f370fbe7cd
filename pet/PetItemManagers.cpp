#include "pet/PetItemManagers.h"

#include "items/ItemSave.h"

PetSkinItemManager::PetSkinItemManager(SaveManager& saveManager) : PetGoodsItemManager(saveManager) {
  Init(item_save::PlayerRecord(saveManager).PetSkinsData);
}

bool PetSkinItemManager::HasNewPetSkin() const {
  auto& player = item_save::PlayerRecord(saveManager);
  return player.PlayerPetData && player.PlayerPetData->NewSkins && !player.PlayerPetData->NewSkins->empty();
}

void PetSkinItemManager::ClearNewPetSkins() {
  auto& player = item_save::PlayerRecord(saveManager);
  if (player.PlayerPetData && player.PlayerPetData->NewSkins) player.PlayerPetData->NewSkins->clear();
}

framework::OrderedMap<PetSkinType, int32_t>& PetSkinItemManager::Record() {
  return item_save::Table(item_save::PlayerRecord(saveManager).PetSkinsData);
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
