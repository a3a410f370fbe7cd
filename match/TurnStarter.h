#pragma once
// The turn starter's vocabulary. Content reads `TurnMode` by member name
// (shift rules of a level); the turn starter itself joins this class later.

#include <cstdint>

#include "framework/utilities/Enum.h"

class TurnStarter {
 public:
  enum class TurnMode : int32_t {
    Swap = 0,
    ShiftMove = 1,
    ShiftSwap = 2,
    BoostGetResources = 3,
    BoostDynamite = 4,
    Tool = 5,
    Bot = 6
  };
};
GAME_ENUM_NAMES(TurnStarter::TurnMode, Swap, ShiftMove, ShiftSwap, BoostGetResources, BoostDynamite, Tool, Bot)
