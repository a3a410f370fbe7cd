#pragma once
// The tool store. Only its subtype enumeration lives here so far; the store's
// operations join this class when the inventory is built.

#include <cstdint>

#include "framework/utilities/Enum.h"

class ToolsManager {
 public:
  enum class ToolType : int32_t {
    Undefined = 0,
    Collect = 1,
    Feather = 2,
    MagicWand = 3,
    Net = 4,
    DynamiteStick = 5,
  };
};

GAME_ENUM_NAMES(ToolsManager::ToolType, Undefined, Collect, Feather, MagicWand, Net, DynamiteStick)
