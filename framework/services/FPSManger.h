#pragma once
// The target frame rate by scene preset.

#include <cstdint>

#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"

namespace framework {

class FPSManger {
 public:
  enum class FPSPreset : int32_t { MainMenu = 0, LevelMenu = 1, Game = 2, UltraLow = 3, UltraHigh = 4 };

  static FPSManger& GetInstance();
  static void ResetInstance();

  // The preset's frames per second, or 60 for a preset the table lacks.
  void SetTargetFrameRate(FPSPreset preset);
  int FrameRateOf(FPSPreset preset) const;

 private:
  FPSManger();
  OrderedMap<FPSPreset, int> frameRatePresets_;
};

}  // namespace framework

GAME_ENUM_NAMES(framework::FPSManger::FPSPreset, MainMenu, LevelMenu, Game, UltraLow, UltraHigh)
