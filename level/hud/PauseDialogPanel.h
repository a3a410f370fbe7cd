#pragma once
// The pause dialog: continue, sound on or off, replay and quit. Its parts
// are found by name when it is set up; its buttons report to the observer
// (the level's pause handlers).

#include "engine/ui/Text.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "level/LevelHud.h"

class CommonData;

class PauseDialogPanel : public framework::RectTransformView, public IPauseDialogPanel {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickContinuePauseDialog() = 0;
    // The sound toggle was on and is turned off, or the other way round.
    virtual void OnClickSoundOnPauseDialog() = 0;
    virtual void OnClickSoundOffPauseDialog() = 0;
    virtual void OnClickQuitPauseDialog() = 0;
    virtual void OnClickReplayPauseDialog() = 0;
  };

  // ---- designer-set
  engine::Ref<framework::ButtonView> RepeatButton;

  // Finds the parts, puts the localised header on and sets the sound toggle;
  // the replay button stays off on king levels.
  void Init(CommonData& commonData);
  void SetObserver(IObserver* observer) { observer_ = observer; }

  // ---- IPauseDialogPanel
  void Show(bool enableReplay, bool enableExit) override;
  void Hide() override { RectTransformView::Hide(); }
  // Not supported: the dialog is shown with its buttons' states.
  void Show() override;

  framework::ButtonView* ReplayButton() const { return replayButton_.Get(); }
  framework::ButtonView* ExitButton() const { return exitButton_.Get(); }
  framework::ButtonView* ContinueButton() const { return continueButton_.Get(); }
  framework::ToggleButton* SoundToggle() const { return soundToggle_.Get(); }
  engine::Text* HeaderText() const { return headerText_.Get(); }

 private:
  IObserver* observer_ = nullptr;
  engine::Ref<framework::ButtonView> replayButton_, exitButton_, continueButton_;
  engine::Ref<framework::ToggleButton> soundToggle_;
  engine::Ref<engine::Text> headerText_;
};
