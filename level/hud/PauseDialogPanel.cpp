/*
 * Wires the pause dialog to its parts and passes button clicks on to the observer. Init looks up
 * the parts by path from the dialog's own object and throws as soon as one is missing; it also
 * keeps references to them and attaches the click listeners. Show then sets the replay and exit
 * buttons from the caller's two flags each time the dialog opens.
 */
#include "level/hud/PauseDialogPanel.h"

#include <stdexcept>
#include <string>

#include "content/localisation/LanguageManager.h"
#include "framework/sound/SoundManager.h"
#include "level/CurrentLevel.h"
#include "framework/services/CommonData.h"
#include "content/Level.h"

namespace {

engine::GameObject& Part(engine::GameObject& from, const std::string& path) {
  engine::GameObject* go = from.FindChild(path);
  if (!go) throw std::runtime_error("the pause dialog has no part '" + path + "'");
  return *go;
}

template <typename T>
T& PartOf(engine::GameObject& from, const std::string& path) {
  T* c = Part(from, path).GetComponent<T>();
  if (!c) throw std::runtime_error("the pause dialog's part '" + path + "' is not of the kind expected");
  return *c;
}

// Takes whichever child comes first, whatever its name, so the order of children inside the two
// containers searched this way matters.
engine::GameObject& FirstChild(engine::GameObject& parent) {
  engine::GameObject* child = parent.GetChild(0);
  if (!child) throw std::runtime_error("the pause dialog's '" + parent.Name() + "' is empty");
  return *child;
}

// The manager in the common data wins if it is a framework::SoundManager, otherwise the shared
// instance is asked. With neither, the toggle starts as on.
bool SoundOn(const CommonData& commonData) {
  auto* sound = dynamic_cast<framework::SoundManager*>(commonData.SoundManager);
  if (!sound) sound = framework::SoundManager::GetInstance();
  return !sound || !sound->IsMuted();
}

}  // namespace

void PauseDialogPanel::Init(CommonData& commonData) {
  engine::GameObject& back = Part(GetGameObject(), "FramePanel/BackPanel");
  headerText_ = &PartOf<engine::Text>(back, "HeaderPanel/Text");
  if (commonData.LanguageManager)
    headerText_->SetText(commonData.LanguageManager->GetText(LanguageManager::TextPlace::L_PAUSE, true));
  engine::GameObject& buttons = FirstChild(Part(back, "ButtonsContainer"));
  replayButton_ = &PartOf<framework::ButtonView>(buttons, "ReplayButton");
  exitButton_ = &PartOf<framework::ButtonView>(buttons, "ExitButton");
  engine::GameObject& toggleObject = FirstChild(Part(buttons, "SoundToggleButtonContainer"));
  soundToggle_ = toggleObject.GetComponent<framework::ToggleButton>();
  if (!soundToggle_) throw std::runtime_error("the pause dialog's sound toggle is missing");
  soundToggle_->Init(&commonData, SoundOn(commonData));
  continueButton_ = &PartOf<framework::ButtonView>(back, "ContinueButton");

  // The observer is read at the click, not here, so SetObserver may come before or after Init and
  // a click with no observer does nothing. Each run of Init adds listeners again, so it should run
  // once per dialog.
  auto bind = [this](engine::Button* button, void (IObserver::*handler)()) {
    if (!button) return;
    button->OnClick().AddListener([this, handler] {
      if (observer_) (observer_->*handler)();
    });
  };
  bind(replayButton_->Button.Get(), &IObserver::OnClickReplayPauseDialog);
  bind(exitButton_->Button.Get(), &IObserver::OnClickQuitPauseDialog);
  bind(continueButton_->Button.Get(), &IObserver::OnClickContinuePauseDialog);
  bind(&PartOf<engine::Button>(toggleObject, "OnButton"), &IObserver::OnClickSoundOnPauseDialog);
  bind(&PartOf<engine::Button>(toggleObject, "OffButton"), &IObserver::OnClickSoundOffPauseDialog);

  const auto& level = CurrentLevel::GetInstance().Level;
  if (level && level->Type() == LevelType::King && RepeatButton) RepeatButton->SetInteractable(false);
}

void PauseDialogPanel::Show(bool enableReplay, bool enableExit) {
  RectTransformView::Show();
  if (replayButton_) replayButton_->SetInteractable(enableReplay);
  if (exitButton_) exitButton_->SetInteractable(enableExit);
}

// The base view's plain Show carries no button states, so it is refused here; otherwise the dialog
// could open with the states left from its previous showing.
void PauseDialogPanel::Show() {
  throw std::logic_error("not supported: the pause dialog is shown with its buttons' states");
}
