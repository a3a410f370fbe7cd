#pragma once
// The subtype enumerations of the boost and tool stores. They live apart from
// the stores so that the item record can name them; the stores expose them
// as BoostsManager::BoostType and ToolsManager::ToolType.

#include <cstdint>

#include "framework/utilities/Enum.h"

namespace item_subtypes {

// The value for "no boost" is last on purpose: saves store the numbers.
enum class BoostType : int32_t {
  GetResources = 0,
  AddMoves = 1,
  Dynamite = 2,
  Undefined = 3,
};

enum class ToolType : int32_t {
  Undefined = 0,
  Collect = 1,
  Feather = 2,
  MagicWand = 3,
  Net = 4,
  DynamiteStick = 5,
};

}  // namespace item_subtypes

GAME_ENUM_NAMES(item_subtypes::BoostType, GetResources, AddMoves, Dynamite, Undefined)
GAME_ENUM_NAMES(item_subtypes::ToolType, Undefined, Collect, Feather, MagicWand, Net, DynamiteStick)
