#pragma once
// The scene's sounds as the map's views play them: through the sound player
// of the scene's common data, silent without one.

#include <cstdint>

#include "framework/sound/SoundManager.h"
#include "framework/services/CommonData.h"

namespace level_menu {

inline void PlayViewSound(const ::CommonData* commonData, framework::TypeAudio sound) {
  if (commonData && commonData->SoundManager) commonData->SoundManager->PlaySound(static_cast<int32_t>(sound), false, false);
}

}  // namespace level_menu
