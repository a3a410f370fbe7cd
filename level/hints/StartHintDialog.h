#pragma once
// The full dialog of a tour's first place: a text and a Next button over a
// panel that takes the touches under it while it appears.

#include <string>

#include "engine/Routine.h"
#include "framework/views/View.h"
#include "level/hints/HintManager.h"

class HintController;
namespace engine {
class Text;
}
namespace framework {
class IButtonSoundPlayer;
}

class StartHintDialog : public framework::View, public IStartHintDialog {
 public:
  // designer-set: the appearing (a scale-in of the dialog) and what blocks input meanwhile.
  float ShowSeconds = 0.35f;
  engine::Ref<engine::GameObject> blockView;
  engine::Ref<engine::Text> textView;

  void Init(HintController* hintController, framework::IButtonSoundPlayer* soundPlayer);
  void Change(LanguageManager::HintPlace place, const std::string& text) override;
  void Show() override { framework::View::Show(); }
  void Hide() override;
  float ShowAppearing() override;
  bool ChangingActiveState() const { return changingActiveState_; }
  void OnClickNext();

 private:
  engine::Routine Appear();

  HintController* hintController_ = nullptr;
  framework::IButtonSoundPlayer* soundPlayer_ = nullptr;
  LanguageManager::HintPlace hintPlace_ = LanguageManager::HintPlace::UNDEFINED;
  bool changingActiveState_ = false;
};
