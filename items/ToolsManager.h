#pragma once
// The tool store, with the tools offered in the level being played.

#include <cstdint>
#include <vector>

#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "items/SavingItemManager.h"
#include "items/StoreSubtypes.h"

class ToolCtrl;
GAME_DECLARE_ITEM_CTRL(ToolCtrl, item_subtypes::ToolType)

// RGBA, each in [0, 1].
struct ItemColor {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const ItemColor&, const ItemColor&) = default;
};

// One tool as the level and the inventory screen describe it.
struct ToolItem {
  item_subtypes::ToolType Type = item_subtypes::ToolType::Undefined;
  ShapeType CollectShapeType = ShapeType::Undefined;
  int32_t UseCount = 1;
  ItemColor HighlightColor;
  static const ToolItem Null;
};
inline const ToolItem ToolItem::Null{};

class ToolsManager final : public ChosenItemManager<item_subtypes::ToolType, ToolCtrl> {
 public:
  using ToolType = item_subtypes::ToolType;

  static constexpr std::size_t MaxChooseToolToLevelCount = 2;

  explicit ToolsManager(SaveManager& saveManager);

  const framework::OrderedSet<ToolType>& ChosenToolTypes() const { return ChosenTypes(); }
  void SetChosenToolTypes(framework::OrderedSet<ToolType> types) { SetChosenTypes(std::move(types)); }
  void TryAddChoosenTool(ToolType type) { TryAddChosen(type); }
  // Throws framework::ArgumentException for a tool without count or too many tools.
  void ChooseToolsForLevel(const std::vector<ToolType>& types);

  static ToolItem GetToolItem(ToolType type);
  static ItemColor GetToolHighlightColor(ShapeType shapeType);
  static ToolType GetEnchancedToolType(ToolType) { return ToolType::Undefined; }

  std::vector<ToolType> GetAllItemTypes() override;

 protected:
  std::unique_ptr<ToolCtrl> InstantiateCtrl(ToolType type) override;
  std::shared_ptr<BaseItemEffect> InstantiateItemEffect(ToolType type) override;
  void LoadItemSpriteStates() override;
  framework::OrderedMap<ToolType, int32_t>& Record() override;
};
