#pragma once
// Timed in-game events; keys of the save's event tables.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class IngameEventType : int32_t { Chest = 0, Dog = 1 };

GAME_ENUM_NAMES(IngameEventType, Chest, Dog)
