#pragma once
// The direction in which pieces fall.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class GravityDirect : int32_t { Top = 0, Left = 1, Right = 2, Bottom = 3, Undefined = 4 };
GAME_ENUM_NAMES(GravityDirect, Top, Left, Right, Bottom, Undefined)
