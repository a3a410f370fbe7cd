#pragma once
// Object templates of the map's dialogs on the portrait reference canvas
// (360 x 640): the level card, the lives dialog, a stars panel with its star
// image and light-up effect, the stars hint, the next-level dialog and the
// chest event's mark on the map. Art
// in assets/Art/parts/level_menu.json.

#include <string_view>

namespace level_menu {

inline constexpr std::string_view LevelCardPrefab = "Prefabs/LevelMenu/LevelCardPanel";
inline constexpr std::string_view LivesCircleDialogPrefab = "Prefabs/LevelMenu/LivesCircleDialog";
inline constexpr std::string_view StarsPanelPrefab = "Prefabs/LevelMenu/StarsPanel";
inline constexpr std::string_view StarImagePrefab = "Prefabs/LevelMenu/StarImage";
inline constexpr std::string_view StarAppearEffectPrefab = "Prefabs/LevelMenu/StarAppearEffect";
inline constexpr std::string_view StarsHintDialogPrefab = "Prefabs/LevelMenu/StarsHintDialog";
inline constexpr std::string_view NextLevelDialogPrefab = "Prefabs/LevelMenu/NextLevelDialog";
// The running chest event's mark on its finish level, with the time left.
inline constexpr std::string_view ChestEventWidgetPrefab = "Prefabs/LevelMenu/ChestEventWidget";

inline constexpr const char* LifeSprite = "Sprites/life";
inline constexpr const char* EmptyLifeSprite = "Sprites/LevelMenu/life_empty";
inline constexpr const char* EmptyLifeSlotSprite = "Sprites/life_slot";
inline constexpr const char* StarFullSprite = "Sprites/UI/star_full";
inline constexpr const char* StarEmptySprite = "Sprites/UI/star_empty";

// Registers the templates above and the widget templates they are made of
// (again after the registry was cleared).
void RegisterTemplates();

}  // namespace level_menu
