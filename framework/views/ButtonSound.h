#pragma once
// What the buttons and toggles need of the sound service: one play call by
// sound kind. The scene's sound manager implements it.

#include <cstdint>

namespace framework {

class IButtonSoundPlayer {
 public:
  // TypeAudio::CLICK_BUTTON_SOUND.
  static constexpr int32_t ClickButtonSound = 8;
  virtual ~IButtonSoundPlayer() = default;
  virtual void PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) = 0;
};

}  // namespace framework
