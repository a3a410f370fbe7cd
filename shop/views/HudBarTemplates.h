#pragma once
// Object templates of the HUD bars (crystals, lives with the regeneration
// countdown, stars with the progress slider), the life and star widgets the
// inventory loads by kind, and the life widget's reduce effect.

#include <string_view>

namespace shop_views::HudBarTemplates {

inline constexpr std::string_view CrystalBar = "Prefabs/HUD/CrystalBar";
inline constexpr std::string_view LifeBar = "Prefabs/HUD/LifeBar";
inline constexpr std::string_view StarBar = "Prefabs/HUD/StarBar";
inline constexpr std::string_view LifeWidget = "Prefabs/ItemWidgets/item_widget_Life";
inline constexpr std::string_view StarWidget = "Prefabs/ItemWidgets/item_widget_Star";
inline constexpr std::string_view BounceClip = "Animations/ItemWidgets/life_bounce";

// Registers every template above and the reduce effect (again after the
// registry was cleared). The item widget templates must be registered too.
void RegisterAll();

}  // namespace shop_views::HudBarTemplates
