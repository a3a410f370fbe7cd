#pragma once
// The developer scene "main_menu_dummy": a bare main menu that sets up the
// shared managers, replays the intro and switches the language between
// Russian and English.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonSound.h"
#include "framework/services/CommonData.h"

namespace engine {
class Text;
}
namespace intro {
class IntroLoadingView;
}

namespace devtools {

class DummyMainMenuLogic : public engine::Behaviour,
                           public framework::SoundManager::IDisplayer,
                           public framework::IButtonSoundPlayer {
 public:
  static constexpr const char* kSceneName = "main_menu_dummy";

  // ---- set in the scene
  engine::Ref<intro::IntroLoadingView> introLoadingView;
  engine::Ref<engine::Text> switchLanguageButtonText;
  // Labels shown in the current language.
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> introButtonText;

  const ::CommonData& CommonData() const { return commonData_; }
  framework::AnimationManager* AnimationManager() const { return animationManager_; }

  // The menu of the scene on screen; none without one.
  static DummyMainMenuLogic* Current();

  void Start() override;
  void OnDestroy() override;
  void ShowIntro();
  void SwitchLanguage();

  // The buttons' click through the sound service (when there is one).
  void PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) override;

 private:
  void UpdateLanguageButtonText();

  ::CommonData commonData_;
  framework::AnimationManager* animationManager_ = nullptr;
};

void BuildDummyMainMenuScene();
void RegisterDummyMainMenuScene();

}  // namespace devtools
