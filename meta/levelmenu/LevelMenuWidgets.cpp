/*
 * Turns taps and state changes on the map into calls on other objects, with null checks around the
 * designer-set parts. The chest mark asks its level widget for the level at click time, the video
 * offer follows the availability it is told, and the panel swaps between steps and timer. Init or
 * InitAdv must come first: until then the pointers they fill are null and a click opens nothing.
 */
#include "meta/levelmenu/LevelMenuWidgets.h"

#include <string>

#include "content/Level.h"
#include "engine/GameObject.h"
#include "engine/motion/Animator.h"
#include "framework/services/CommonData.h"
#include "meta/levelmenu/ViewSound.h"
#include "shop/views/ItemView.h"

namespace level_menu {

// ---- the chest mark

void LevelMenuChestEventWidget::Init(IChestEventLevelWidget* levelWidget, std::function<void()> onClickAction,
                                     bool showMultiplierView) {
  levelWidget_ = levelWidget;
  onClickAction_ = std::move(onClickAction);
  if (multiplierView) multiplierView->SetActive(showMultiplierView);
}

void LevelMenuChestEventWidget::OnClick() {
  if (!levelWidget_) return;
  const auto level = levelWidget_->WidgetLevel();
  // The null tests come first because the later ones call into the level. A missing level counts
  // as closed, so the tap still reaches onClickAction_.
  const bool closed = !level || !level->Data() || level->IsDummy() || level->IsLockedByDone() ||
                      level->IsLockedByCondition();
  if (closed) {
    if (onClickAction_) onClickAction_();
    return;
  }
  levelWidget_->OnClick();
}

// ---- the rewarded-video offer

LevelMenuTVWidget::~LevelMenuTVWidget() {
  if (adsManager_) adsManager_->AdsChecker().UnregisterAdsRequestDialog(this);
}

void LevelMenuTVWidget::InitAdv(::AdsManager* adsManager, bool registerToAdsChecker) {
  placement_ = AdPlacement::LevelMenuTV;
  adsManager_ = adsManager;
  if (adsManager_ && registerToAdsChecker) adsManager_->AdsChecker().RegisterAdsRequestDialog(this);
}

void LevelMenuTVWidget::SetAdvAviability(bool isAvailableShowAdv, int64_t) {
  // The flag starts false, so a first call with false changes nothing: no "Hide" trigger is sent
  // and the button keeps its designed state.
  if (isAvailableShowAdv == isAdsRequestShowing_) return;
  isAdsRequestShowing_ = isAvailableShowAdv;
  if (animator) animator->SetTrigger(isAvailableShowAdv ? "Show" : "Hide");
  if (button) button->SetInteractable(isAvailableShowAdv);
}

void LevelMenuTVWidget::OnClickShowAdv() {
  PlayViewSound(commonData_, framework::TypeAudio::CLICK_BUTTON_SOUND);
  if (adsManager_ && adsManager_->Displayer()) adsManager_->Displayer()->ShowAdRequest(placement_, nullptr);
}

// ---- steps or timer

void LevelMenuStepTimerPanel::Init(::CommonData* commonData) {
  if (StepsText && commonData && commonData->LanguageManager)
    StepsText->SetText(
        shop_views::ItemViewUtils::ToUpper(commonData->LanguageManager->GetText(LanguageManager::TextPlace::L_MOVES, true)));
}

void LevelMenuStepTimerPanel::SetSteps(int count) {
  // The other panel is hidden before this one is shown; SetTimer does the reverse, so the last
  // call decides which is seen.
  if (TimerPanel) TimerPanel->Hide();
  if (StepCounterText) StepCounterText->SetText(std::to_string(count));
  if (StepPanel) StepPanel->Show();
}

void LevelMenuStepTimerPanel::SetTimer(framework::TimeSpan timeSpan) {
  if (StepPanel) StepPanel->Hide();
  if (TimerText) TimerText->SetTimer(timeSpan);
  if (TimerPanel) TimerPanel->Show();
}

}  // namespace level_menu
