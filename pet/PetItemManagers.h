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
  using Generic = BaseItemManager<PetSkinType, PetSkinItemCtrl>;

 public:
  // The set of new skins starts from the save's list, so a skin granted
  // before a restart is still announced after it.
  explicit PetSkinItemManager(SaveManager& saveManager);

  bool IsNew(PetSkinType skin) const { return newSkins_.contains(skin); }
  // Skins granted and not yet looked at.
  bool HasNewPetSkin() const { return !newSkins_.empty(); }
  // Forgets them in memory only; the next save of the store writes it.
  void ClearNewPetSkins() { newSkins_ = {}; }
  void TryRemoveFromNewSkinList(PetSkinType type);
  void TryAddNewSkin(PetSkinType type) { newSkins_.insert(type); }
  const framework::OrderedSet<PetSkinType>& NewSkins() const { return newSkins_; }

  // A saving grant of a skin marks it new (again, when already owned).
  int32_t AddItem(const ItemSubtype& value, int32_t count, bool updateSave) override;
  // One icon for every skin.
  SpriteState GetItemWidgetSpriteState(const ItemSubtype&) override { return icon_; }

 protected:
  framework::OrderedMap<PetSkinType, int32_t>& Record() override;
  void WriteRecord(framework::OrderedMap<PetSkinType, int32_t>& record) override;
  void LoadItemSpriteStates() override;

 private:
  framework::OrderedSet<PetSkinType> newSkins_;
  SpriteState icon_;
};

class RoomObjectSlotItemManager final : public PetGoodsItemManager<RoomObjectSlotType, RoomObjectSlotItemCtrl> {
 public:
  explicit RoomObjectSlotItemManager(SaveManager& saveManager);
  // One icon for every slot.
  SpriteState GetItemWidgetSpriteState(const ItemSubtype&) override { return icon_; }

 protected:
  framework::OrderedMap<RoomObjectSlotType, int32_t>& Record() override;
  void LoadItemSpriteStates() override;

 private:
  SpriteState icon_;
};

class RoomObjectItemManager final : public PetGoodsItemManager<RoomObjectType, RoomObjectCtrl> {
 public:
  explicit RoomObjectItemManager(SaveManager& saveManager);

 protected:
  framework::OrderedMap<RoomObjectType, int32_t>& Record() override;
  // The same icon for every object type.
  void LoadItemSpriteStates() override;
};
