#pragma once
// The kinds of level: plain (houseless), plot, house and king levels.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class LevelType : int32_t { Houseless = 0, Plot = 1, House = 2, King = 3 };
GAME_ENUM_NAMES(LevelType, Houseless, Plot, House, King)
