#pragma once
// The facade that owns the player's item stores and is itself the store of
// the board resources collected by shape type. It also serves resource and
// junk sprites and the item widget templates.

#include <cstdint>
#include <memory>
#include <optional>

#include "board/ShapeType.h"
#include "content/LevelServices.h"
#include "framework/collections/OrderedMap.h"
#include "framework/utilities/UtilitiesResources.h"
#include "items/BoostsManager.h"
#include "items/IItemManager.h"
#include "items/StuffManager.h"
#include "items/SuperBundleManager.h"
#include "items/ToolsManager.h"
#include "pet/PetItemManagers.h"

class SaveManager;

class Inventory final : public PlainItemManager, public content::IInventoryCheck {
 public:
  using ItemWidgetPrefab = framework::Utilities::PrefabTemplate;

  explicit Inventory(SaveManager& saveManager);
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  BoostsManager& BoostsMng() { return *boostsMng_; }
  ToolsManager& ToolsMng() { return *toolsMng_; }
  StuffManager& StuffMng() { return *stuffMng_; }
  SuperBundleManager& SuperBundleMngr() { return *superBundleMngr_; }
  PetSkinItemManager& PetSkinItemMngr() { return *petSkinItemMngr_; }
  ::RoomObjectSlotItemManager& RoomObjectSlotItemManager() { return *roomObjectSlotItemManager_; }
  ::RoomObjectItemManager& RoomObjectItemManager() { return *roomObjectItemManager_; }
  const framework::OrderedMap<ItemType, ItemWidgetPrefab>& TypeToItemWidgetPrefab() const { return typeToItemWidgetPrefab_; }

  // The resource sprite of a shape type, the junk sprite of JunkItemMonster;
  // anything else the empty state.
  SpriteState GetItemWidgetSpriteState(const ItemSubtype& type) override;
  // The composite sprite of a shape type when it has one, else the plain one.
  SpriteState TryGetCompositeItemWidgetSpriteState(const ItemSubtype& type);
  bool CanUseItem(const LevelData::RequiredResourceData& requiredResourceData) const override;
  bool IsZonalResource(ShapeType type) const { return zonalResources_.contains(type); }
  // Reads "zonal_resources"; a type that is no shape type throws.
  void LoadZonalResources();
  // Rewrites the saved resources (counts above 0), the file with `updateFile`.
  void Save(bool updateFile);

  // ---- IItemManager: the subtype is a resource shape type. Junk and effect
  // kinds are routed here too but hold no count: they are refused (logged).
  void TakeItemSubtypeToCountTo(ItemSubtypeToCount& table) override;
  int32_t GetItemCount(const ItemSubtype& type) override;
  int32_t SetItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  int32_t AddItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  int32_t RemoveItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  bool CanAdmitItem(const ItemSubtype& type, int32_t count) override;
  bool CanUseItem(const ItemSubtype& type, int32_t count) override;
  // Resources have no effect of their own.
  bool CanExecuteItemEffect(IItemHandler&, const ItemSubtype&, int32_t) override { return false; }

 private:
  // The shape type of a resource value; none (logged when `operation` is
  // named) for anything else.
  std::optional<ShapeType> Resource(const ItemSubtype& type, const char* operation) const;
  void LoadResourceSprites();
  void InitResources();
  void LoadItemWidgetPrefabs();

  SaveManager& saveManager_;
  std::unique_ptr<BoostsManager> boostsMng_;
  std::unique_ptr<ToolsManager> toolsMng_;
  std::unique_ptr<StuffManager> stuffMng_;
  std::unique_ptr<SuperBundleManager> superBundleMngr_;
  std::unique_ptr<PetSkinItemManager> petSkinItemMngr_;
  std::unique_ptr<::RoomObjectSlotItemManager> roomObjectSlotItemManager_;
  std::unique_ptr<::RoomObjectItemManager> roomObjectItemManager_;
  framework::OrderedMap<ItemType, ItemWidgetPrefab> typeToItemWidgetPrefab_;
  framework::OrderedMap<ShapeType, int32_t> resourceToCount_;
  framework::OrderedSet<ShapeType> zonalResources_;
  framework::OrderedMap<ShapeType, SpriteState> resourceSpriteStates_;
  framework::OrderedMap<ItemType, SpriteState> itemEffectsSpriteStates_;
  framework::OrderedMap<ShapeType, SpriteState> compositeResourceSpriteState_;
};
