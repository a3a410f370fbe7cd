#pragma once
// The per-scene record of the managers a scene's views need. Construction
// makes only its own sleep-timeout manager; the scene controller that builds
// the record fills the rest.

#include <memory>

#include "framework/services/SleepTimeoutManager.h"
#include "framework/views/ButtonSound.h"

class LanguageManager;
class ShopManager;

class CommonData {
 public:
  CommonData() : SleepTimeoutManager(std::make_shared<framework::SleepTimeoutManager>()) {}

  framework::IButtonSoundPlayer* SoundManager = nullptr;
  ::LanguageManager* LanguageManager = nullptr;
  ::ShopManager* ShopManager = nullptr;
  std::shared_ptr<framework::SleepTimeoutManager> SleepTimeoutManager;
};
