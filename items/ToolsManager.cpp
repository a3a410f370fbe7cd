/*
 * Keeps the player's tools in the ToolsData table of the player record and passes the choice for a
 * level, with its limit of two, to ChosenItemManager. Static helpers beside the store describe a
 * tool and pick highlight colours; they read no counts and need no instance.
 */
#include "items/ToolsManager.h"

#include "items/ItemSave.h"

namespace {

ItemColor Rgb(float r, float g, float b) { return ItemColor{r, g, b, 1.0f}; }

}  // namespace

ToolsManager::ToolsManager(SaveManager& saveManager) : ChosenItemManager(saveManager) {
  Init(item_save::PlayerRecord(saveManager).ToolsData);
}

void ToolsManager::ChooseToolsForLevel(const std::vector<ToolType>& types) {
  ChooseForLevel(types, "Not have count for tool type ", MaxChooseToolToLevelCount);
}

ToolItem ToolsManager::GetToolItem(ToolType type) {
  ToolItem item;
  item.Type = type;
  // Undefined has no case in the colour switch, so the highlight is white. CollectShapeType and
  // UseCount keep the defaults of ToolItem, Undefined and 1.
  item.HighlightColor = GetToolHighlightColor(ShapeType::Undefined);
  return item;
}

ItemColor ToolsManager::GetToolHighlightColor(ShapeType shapeType) {
  switch (shapeType) {
    case ShapeType::Bamboo: return Rgb(0.4667f, 0.6313f, 0.0f);
    // Dividing by a float matters, as integer division would give 0: here 246 becomes about 0.965,
    // 193 about 0.757 and 35 about 0.137.
    case ShapeType::Sand: return Rgb(246 / 255.0f, 193 / 255.0f, 35 / 255.0f);
    case ShapeType::Dirt: return Rgb(0.0f, 0.6902f, 0.149f);
    case ShapeType::Stone: return Rgb(0.5059f, 0.4f, 0.3059f);
    case ShapeType::Water: return Rgb(0.0f, 1.0f, 1.0f);
    case ShapeType::Timber: return Rgb(1.0f, 0.7255f, 0.0f);
    default: return Rgb(1.0f, 1.0f, 1.0f);
  }
}

std::vector<ToolsManager::ToolType> ToolsManager::GetAllItemTypes() {
  return {ToolType::Collect, ToolType::Feather, ToolType::MagicWand, ToolType::Net, ToolType::DynamiteStick};
}

std::unique_ptr<ToolCtrl> ToolsManager::InstantiateCtrl(ToolType type) {
  return std::make_unique<ToolCtrl>(type, saveManager);
}

std::shared_ptr<BaseItemEffect> ToolsManager::InstantiateItemEffect(ToolType type) {
  return std::make_shared<ToolEffect>(type);
}

void ToolsManager::LoadItemSpriteStates() {
  // Separate from GetAllItemTypes(), so a new tool needs an entry in both.
  const std::pair<ToolType, const char*> sprites[] = {{ToolType::Collect, "tool_collect00"},
                                                      {ToolType::MagicWand, "tool_magicwand00"},
                                                      {ToolType::Feather, "tool_feather00"},
                                                      {ToolType::Net, "tool_net00"},
                                                      {ToolType::DynamiteStick, "tool_dynamitestick00"}};
  for (const auto& [type, name] : sprites) {
    SpriteState state;
    state.Normal = ItemSprites::LoadSprite(name);
    // Each row needs two pictures: "tool_net00" is paired with "tool_net00_non".
    state.Disabled = ItemSprites::LoadSprite(std::string(name) + "_non");
    typeToSpriteState.insert_or_assign(type, state);
  }
  typeToSpriteState.insert_or_assign(ToolType::Undefined, SpriteState{});
}

framework::OrderedMap<ToolsManager::ToolType, int32_t>& ToolsManager::Record() {
  return item_save::Table(item_save::PlayerRecord(saveManager).ToolsData);
}
