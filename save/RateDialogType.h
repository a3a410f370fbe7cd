#pragma once
// The rate dialog's layout variant (A/B), kept in the save by name; the
// dialog itself names it RateAppDialog::RateDialogType.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class RateDialogType : int32_t { Default = 0, Clouds = 1, Molly = 2 };

GAME_ENUM_NAMES(RateDialogType, Default, Clouds, Molly)
