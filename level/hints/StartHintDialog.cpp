/*
 * Plays the start dialog's scale-in and passes Next taps to the hint controller with the place
 * last set by Change. ShowAppearing, Appear and Hide share changingActiveState_, which is true
 * while the scale-in runs.
 */
#include "level/hints/StartHintDialog.h"

#include "engine/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Text.h"
#include "framework/views/ButtonSound.h"
#include "level/hints/HintController.h"

void StartHintDialog::Init(HintController* hintController, framework::IButtonSoundPlayer* soundPlayer) {
  hintController_ = hintController;
  soundPlayer_ = soundPlayer;
}

void StartHintDialog::Change(LanguageManager::HintPlace place, const std::string& text) {
  hintPlace_ = place;
  if (textView) textView->SetText(text);
}

float StartHintDialog::ShowAppearing() {
  // The result is the time to wait: 0 means nothing was started.
  if (GetGameObject().ActiveSelf() || changingActiveState_) return 0;
  Show();
  StartRoutine(Appear());
  return ShowSeconds;
}

engine::Routine StartHintDialog::Appear() {
  changingActiveState_ = true;
  if (blockView) blockView->SetActive(true);
  engine::Transform& t = GetTransform();
  // Read before shrinking, as it is the tween's target: a scale of 1 starts at 0.6 and grows back
  // to 1.
  const engine::Vector3 scale = t.LocalScale();
  t.SetLocalScale(scale * 0.6f);
  engine::Tweens::Scale(t, scale, ShowSeconds).SetEase(engine::Ease::OutBack);
  co_await engine::WaitForSeconds(ShowSeconds);
  if (blockView) blockView->SetActive(false);
  changingActiveState_ = false;
}

void StartHintDialog::OnClickNext() {
  if (soundPlayer_) soundPlayer_->PlaySound(framework::IButtonSoundPlayer::ClickButtonSound, false, false);
  if (hintController_) hintController_->OnClickNext(hintPlace_);
}

void StartHintDialog::Hide() {
  // A hide during the appearing ends it: the next show appears afresh.
  if (changingActiveState_) {
    changingActiveState_ = false;
    if (blockView) blockView->SetActive(false);
    engine::Tweens::KillAll(&GetTransform(), false);
    // Must follow the kill, since a tween cut short leaves the scale part way.
    ResetLocalScale();
  }
  framework::View::Hide();
}
