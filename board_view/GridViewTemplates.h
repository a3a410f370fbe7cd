#pragma once
// The board's object templates ("Prefabs/Grid/..."), effect presets
// ("Prefabs/Grid/Effects/...") and the board itself ("Prefabs/Grid/level_grid"),
// drawn from the generated art.

#include <string_view>

namespace board_view::GridViewTemplates {

inline constexpr std::string_view Board = "Prefabs/Grid/level_grid";

// Registers every board template (again after the registry was cleared).
void RegisterAll();

}  // namespace board_view::GridViewTemplates
