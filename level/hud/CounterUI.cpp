/*
 * Writes the moves or the time left into the HUD and runs the bounce of the moves number. Each
 * widget reference is checked before use, so a layout lacking one skips that part.
 */
#include "level/hud/CounterUI.h"

#include <string>

#include "content/localisation/LanguageManager.h"
#include "framework/timers/Timers.h"
#include "shop/views/ItemView.h"
#include "framework/services/CommonData.h"

void CounterUI::Init(CommonData& commonData) {
  if (!StepsText || !commonData.LanguageManager) return;
  StepsText->SetText(shop_views::ItemViewUtils::ToUpper(commonData.LanguageManager->GetText(LanguageManager::TextPlace::L_MOVES, true)));
}

void CounterUI::SelectStepAndTimer(bool isSetStep) {
  if (StepPanel) StepPanel->SetActive(isSetStep);
  if (TimerPanel) TimerPanel->SetActive(!isSetStep);
}

void CounterUI::SetStepCounter(int32_t count) {
  if (StepCounterText) StepCounterText->SetText(std::to_string(count));
}

void CounterUI::SetTimer(int32_t seconds) {
  // Negative time is shown as zero, so -3 reads like 0.
  if (TimerText) TimerText->SetText(framework::CountdownTimer::FormatTime(seconds < 0 ? 0 : seconds));
}

void CounterUI::BounceStepCounter() {
  if (StepCounterAnimationPlayer) StepCounterAnimationPlayer->StartPlay();
}

void CounterUI::StopBounce() {
  if (!StepCounterAnimationPlayer) return;
  StepCounterAnimationPlayer->StopPlay(true);
  // A forced stop leaves the number as it was mid-bounce.
  if (auto* animator = StepCounterAnimationPlayer->GetComponent<engine::Animator>()) animator->ReleasePlayback();
  // Comes last, after the animator has let go, so that playback can't write over the restored
  // scale.
  if (StepCounterText) StepCounterText->GetTransform().SetLocalScale({1, 1, 1});
}

bool CounterUI::IsBouncing() const {
  // A scheduled play counts too, so the pause between two bounces still reads as bouncing.
  return StepCounterAnimationPlayer && (StepCounterAnimationPlayer->IsScheduled() || StepCounterAnimationPlayer->IsPlaying());
}
