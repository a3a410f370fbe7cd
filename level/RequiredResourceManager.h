#pragma once
// Goal kinds of a level part, read by name from level content.

#include <cstdint>

#include "framework/utilities/Enum.h"

class RequiredResourceManager {
 public:
  // How a goal reacts when new blockers of its kind appear: Constant and
  // Filling count them as collected, Variable grows the required count.
  enum class RequiredType : int32_t { Constant = 0, Filling = 1, Variable = 2 };
};
GAME_ENUM_NAMES(RequiredResourceManager::RequiredType, Constant, Filling, Variable)
