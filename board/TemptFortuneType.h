#pragma once
// How the type of a spawned piece was chosen.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class TemptFortuneType : int32_t { Undefined = 0, Stack = 1, PopStack = 2, Random = 3, Hit = 4, Miss = 5 };
GAME_ENUM_NAMES(TemptFortuneType, Undefined, Stack, PopStack, Random, Hit, Miss)
