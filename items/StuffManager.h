#pragma once
// The stuff store: moves packs and the countable one-off goods.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/SavingItemManager.h"

class ItemCtrl;
GAME_DECLARE_ITEM_CTRL(ItemCtrl, ItemType)

class StuffManager final : public SavingItemManager<ItemType, ItemCtrl> {
 public:
  static constexpr std::string_view ItemEffectDataXmlPath = "ItemEffects/stuff";

  explicit StuffManager(SaveManager& saveManager);

  // Kinds this store never lists or saves.
  static bool IsExcluded(ItemType type);

  std::vector<ItemType> GetAllItemTypes() override;
  // A moves pack stands for all four.
  std::vector<ItemSubtype> GetGenericItemTypes(const ItemSubtype& value) override;

 protected:
  std::unique_ptr<ItemCtrl> InstantiateCtrl(ItemType type) override;
  std::shared_ptr<BaseItemEffect> InstantiateItemEffect(ItemType type) override;
  std::optional<std::string> GetItemEffectDataXmlPath() override { return std::string(ItemEffectDataXmlPath); }
  std::optional<int32_t> ParseItemEffectData(ItemType type, pugi::xml_node data) override;
  void LoadItemSpriteStates() override;
  framework::OrderedMap<ItemType, int32_t>& Record() override;
};
