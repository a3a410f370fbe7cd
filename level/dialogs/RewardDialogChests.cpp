/*
 * Runs the chest reward dialog from set-up to its closing action. Init sets the texts and binds
 * the buttons, Show stores the rewards and the action, and taps and OK both go through
 * OnClickOnChest, so each chest opens once. The clicked_ flags are the shared state: they mark
 * opened chests as well as places without a reward.
 */
#include "level/dialogs/RewardDialogChests.h"

#include "engine/GameObject.h"
#include "level/dialogs/DialogSupport.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonSound.h"

const engine::Color& RewardDialogChests::PromptColor() {
  static const engine::Color gold{1, 0.78f, 0, 1};
  return gold;
}

void RewardDialogChests::Init(const LanguageManager* languageManager, framework::IButtonSoundPlayer* soundManager,
                              IObserver* observer, LanguageManager::TextPlace textPlace) {
  soundManager_ = soundManager;
  observer_ = observer;
  if (engine::Text* prompt = text.Get(); prompt && languageManager) {
    const engine::Color colors[] = {PromptColor()};
    prompt->SetText(languageManager->GetColorFormattedText(textPlace, colors, true));
  }
  if (engine::Text* label = okText.Get(); label && languageManager)
    label->SetText(languageManager->GetText(framework::DialogTemplates::OkTextId, true));
  // A repeated Init refreshes the texts, sound and observer but stops here, as a second set of
  // listeners would run each handler twice per tap.
  if (bound_) return;
  bound_ = true;
  for (int i = 0; i < MaxRewards; ++i) {
    ClickableRewardBox* chest = chests[static_cast<std::size_t>(i)].Get();
    framework::ButtonView* box = chest ? chest->ClickableBox.Get() : nullptr;
    if (box && box->Button) box->Button->OnClick().AddListener([this, i] { OnClickOnChest(i); });
  }
  if (engine::Button* ok = okButton.Get()) ok->OnClick().AddListener([this] { OnClickOk(); });
}

void RewardDialogChests::Show(const std::vector<Item>& rewardItems, std::function<void()> onClickOkAction,
                              bool isMultiplied) {
  onClickOkAction_ = std::move(onClickOkAction);
  rewardItems_ = rewardItems;
  if (framework::View* v = normalBgView.Get()) v->SetActive(!isMultiplied);
  if (framework::View* v = multipliedBgView.Get()) v->SetActive(isMultiplied);
  if (framework::View* v = multipliedView.Get()) v->SetActive(isMultiplied);
  View::Show();
  // A chest without an item counts as open and is not shown.
  for (std::size_t i = 0; i < chests.size(); ++i) {
    if (i < rewardItems_.size()) continue;
    // With two rewards, chests 2 to 5 are marked here, so OK passes over them and does not count
    // them as newly opened.
    clicked_[i] = true;
    if (ClickableRewardBox* chest = chests[i].Get()) chest->Hide();
  }
  StartRoutine(PlayPickupAfter(PickupDelaySeconds));
}

engine::Routine RewardDialogChests::PlayPickupAfter(float realSeconds) {
  // Real time keeps the delay running even when the game's time scale is zero.
  co_await engine::WaitForSecondsRealtime(realSeconds);
  if (framework::View* pickup = pickupView.Get(); pickup && picupClip) {
    ++pickupsPlayed_;
    pickup->PlayAnimationBySpeedModInCoroutine(picupClip, 1);
  }
}

bool RewardDialogChests::IsClicked(int chestIndex) const {
  return chestIndex >= 0 && chestIndex < MaxRewards && clicked_[static_cast<std::size_t>(chestIndex)];
}

void RewardDialogChests::OnClickOnChest(int chestIndex) {
  // An index with no chest (a miswired button) is no chest to open.
  if (chestIndex < 0 || chestIndex >= MaxRewards || clicked_[static_cast<std::size_t>(chestIndex)]) return;
  PlayClick();
  // The flag is set before the observer is called, so a click on the same chest from inside that
  // call returns at the check above.
  clicked_[static_cast<std::size_t>(chestIndex)] = true;
  ClickableRewardBox* chest = chests[static_cast<std::size_t>(chestIndex)].Get();
  if (observer_ && chest) observer_->OnClickOnRewardChest(*chest, rewardItems_, chestIndex);
}

void RewardDialogChests::OnClickOk() {
  if (okClicked_) return;
  PlayClick();
  // If OK has to open a chest, the action waits two seconds so the items can be seen; if all were
  // open already, the delay is zero.
  bool opened = false;
  for (int i = 0; i < MaxRewards; ++i) {
    if (clicked_[static_cast<std::size_t>(i)]) continue;
    OnClickOnChest(i);
    opened = true;
  }
  if (!onClickOkAction_) return;
  // From here on further OK presses are ignored, so the action is scheduled once.
  okClicked_ = true;
  StartRoutine(level_dialogs::AfterRealSeconds(opened ? OpenRestDelaySeconds : 0.0f, onClickOkAction_));
}

void RewardDialogChests::PlayClick() {
  if (soundManager_)
    soundManager_->PlaySound(static_cast<int32_t>(framework::TypeAudio::CLICK_BUTTON_SOUND), false, false);
}
