#pragma once
// The rate-the-app dialog. Only the variant enumeration (chosen by the A/B
// data and kept in the save by name) lives here so far.

#include <cstdint>

#include "framework/utilities/Enum.h"

class RateAppDialog {
 public:
  enum class RateDialogType : int32_t { Default = 0, Clouds = 1, Molly = 2 };
};

GAME_ENUM_NAMES(RateAppDialog::RateDialogType, Default, Clouds, Molly)
