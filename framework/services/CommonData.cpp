/*
 * Keeps one process-wide record of managers and copies it for a scene, replacing the two fields
 * that belong to the scene.
 */
#include "framework/services/CommonData.h"

namespace {
CommonData& ProcessManagers() {
  static CommonData managers;
  return managers;
}
}  // namespace

CommonData CommonData::ForScene(framework::IButtonSoundPlayer* sound) {
  CommonData data = ProcessManagers();
  data.SoundManager = sound;
  // The copied pointer is shared; without a new manager, scenes would push onto one stack.
  data.SleepTimeoutManager = std::make_shared<framework::SleepTimeoutManager>();
  return data;
}

void CommonData::SetProcessManagers(const CommonData& managers) {
  ProcessManagers() = managers;
  ProcessManagers().SoundManager = nullptr;
}
