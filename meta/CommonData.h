#pragma once
// The per-scene record of the managers a scene's views need. Construction
// makes only its own sleep-timeout manager; the scene controller that builds
// the record fills the rest. Every other field points to a process-wide
// manager that outlives the record.

#include <memory>

#include "framework/services/SleepTimeoutManager.h"
#include "framework/views/ButtonSound.h"

class HintManager;
class KWPlugins;
class LanguageManager;
class QuestManager;
class SaveManager;
class ShopManager;
class StoryManager;

class CommonData {
 public:
  CommonData() : SleepTimeoutManager(std::make_shared<framework::SleepTimeoutManager>()) {}

  // The scene's sound player: the scene's UI root, which plays through the
  // sound manager.
  framework::IButtonSoundPlayer* SoundManager = nullptr;
  ::LanguageManager* LanguageManager = nullptr;
  ::HintManager* HintManager = nullptr;
  ::ShopManager* ShopManager = nullptr;
  ::QuestManager* QuestManager = nullptr;
  ::StoryManager* StoryManager = nullptr;
  ::SaveManager* SaveManager = nullptr;
  std::shared_ptr<framework::SleepTimeoutManager> SleepTimeoutManager;
  ::KWPlugins* KWPlugins = nullptr;
};
