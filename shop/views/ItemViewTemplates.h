#pragma once
// Object templates of the item views: the plain view (icon and counter), the
// moves-pack view (icon, moves count and the "moves" label), the booster view
// (a framed icon and counter) and the zonal resource display.

#include <string_view>

namespace shop_views::ItemViewTemplates {

inline constexpr std::string_view ItemView = "Prefabs/ItemViews/ItemView";
inline constexpr std::string_view CrystalItemView = "Prefabs/ItemViews/CrystalItemView";
inline constexpr std::string_view PlusItemView = "Prefabs/ItemViews/PlusItemView";
inline constexpr std::string_view MovesPackItemView = "Prefabs/ItemViews/MovesPackItemView";
inline constexpr std::string_view BoosterItemView = "Prefabs/ItemViews/BoosterItemView";
inline constexpr std::string_view ZonalShapeView = "Prefabs/ItemViews/ZonalShapeView";

// Registers every template above (again after the registry was cleared).
void RegisterAll();

}  // namespace shop_views::ItemViewTemplates
