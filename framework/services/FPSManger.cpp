/*
 * Maps a scene preset to a frame rate and hands it to AppSettings, through a single instance made
 * on first use.
 */
#include "framework/services/FPSManger.h"

#include <memory>

#include "framework/services/AppSettings.h"

namespace framework {
namespace {
std::unique_ptr<FPSManger>& Slot() {
  static std::unique_ptr<FPSManger> instance;
  return instance;
}
constexpr int kFallbackFrameRate = 60;
}  // namespace

FPSManger::FPSManger()
    : frameRatePresets_{{FPSPreset::MainMenu, 50},
                        {FPSPreset::LevelMenu, 50},
                        {FPSPreset::Game, 50},
                        {FPSPreset::UltraLow, 10},
                        {FPSPreset::UltraHigh, 1000}} {}

FPSManger& FPSManger::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new FPSManger());
  return *slot;
}

// References from GetInstance dangle after this; the next call builds a new instance.
void FPSManger::ResetInstance() { Slot().reset(); }

// UltraLow gives 10; a value outside the table, such as a cast 7, gives 60.
int FPSManger::FrameRateOf(FPSPreset preset) const {
  const int* fps = frameRatePresets_.TryGet(preset);
  return fps ? *fps : kFallbackFrameRate;
}

void FPSManger::SetTargetFrameRate(FPSPreset preset) { AppSettings::SetTargetFrameRate(FrameRateOf(preset)); }

}  // namespace framework
