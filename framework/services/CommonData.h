#pragma once
// The per-scene record of the managers a scene's views need. Construction
// makes only its own sleep-timeout manager; `ForScene` fills the rest from
// what the process's composer made. Every other field points to a
// process-wide manager that outlives the record.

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

  // A scene's record: the process's managers, the scene's own sound player
  // and a sleep-timeout manager of its own.
  static CommonData ForScene(framework::IButtonSoundPlayer* sound);
  // The process's managers, given by the composer when it has made them.
  static void SetProcessManagers(const CommonData& managers);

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
