#pragma once
// The boost store. Only its subtype enumeration lives here so far; the store's
// operations join this class when the inventory is built.

#include <cstdint>

#include "framework/utilities/Enum.h"

class BoostsManager {
 public:
  // The value for "no boost" is last on purpose: saves store the numbers.
  enum class BoostType : int32_t {
    GetResources = 0,
    AddMoves = 1,
    Dynamite = 2,
    Undefined = 3,
  };
};

GAME_ENUM_NAMES(BoostsManager::BoostType, GetResources, AddMoves, Dynamite, Undefined)
