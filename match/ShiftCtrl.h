#pragma once
// What charges the shift ability: score or steps. Read by name from level content.

#include <cstdint>

#include "framework/utilities/Enum.h"

class ShiftCtrl {
 public:
  enum class ShiftCollectType : int32_t { Score = 0, Step = 1 };
};
GAME_ENUM_NAMES(ShiftCtrl::ShiftCollectType, Score, Step)
