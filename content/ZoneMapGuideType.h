#pragma once
// Guide characters of the zone map.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class ZoneMapGuideType : int32_t { Dicky = 0, Balloon = 1 };
GAME_ENUM_NAMES(ZoneMapGuideType, Dicky, Balloon)
