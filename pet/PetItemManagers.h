#pragma once
// The item stores of the pet's goods: skins, room slot unlocks and room
// objects. Plain generic stores that save their counts; the pet scene adds
// its own behaviour on top.

#include <memory>
#include <vector>

#include "items/SavingItemManager.h"
#include "pet/PetTypes.h"

class PetSkinItemCtrl;
GAME_DECLARE_ITEM_CTRL(PetSkinItemCtrl, PetSkinType)
class RoomObjectSlotItemCtrl;
GAME_DECLARE_ITEM_CTRL(RoomObjectSlotItemCtrl, RoomObjectSlotType)
class RoomObjectCtrl;
GAME_DECLARE_ITEM_CTRL(RoomObjectCtrl, RoomObjectType)

// One pet-goods store over its subtype T, controller C and saved table.
template <typename T, typename C>
class PetGoodsItemManager : public SavingItemManager<T, C> {
 public:
  using SavingItemManager<T, C>::SavingItemManager;

 protected:
  std::unique_ptr<C> InstantiateCtrl(T type) override { return std::make_unique<C>(type, this->saveManager); }
};

class PetSkinItemManager final : public PetGoodsItemManager<PetSkinType, PetSkinItemCtrl> {
 public:
  explicit PetSkinItemManager(SaveManager& saveManager);
  // Skins not yet seen on the pet screen (the pet scene marks them).
  bool HasNewPetSkin() const;
  void ClearNewPetSkins();

 protected:
  framework::OrderedMap<PetSkinType, int32_t>& Record() override;
};

class RoomObjectSlotItemManager final : public PetGoodsItemManager<RoomObjectSlotType, RoomObjectSlotItemCtrl> {
 public:
  explicit RoomObjectSlotItemManager(SaveManager& saveManager);

 protected:
  framework::OrderedMap<RoomObjectSlotType, int32_t>& Record() override;
};

class RoomObjectItemManager final : public PetGoodsItemManager<RoomObjectType, RoomObjectCtrl> {
 public:
  explicit RoomObjectItemManager(SaveManager& saveManager);

 protected:
  framework::OrderedMap<RoomObjectType, int32_t>& Record() override;
};
