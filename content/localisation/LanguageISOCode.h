#pragma once
// The game's languages. The member name is also the folder and file name of
// the language's texts under "Lang/".

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class LanguageISOCode : int32_t { ru = 0, en = 1, fr = 2 };

GAME_ENUM_NAMES(LanguageISOCode, ru, en, fr)
