/*
 * Extends the fail dialog with goal views that fly in and out, a continue button with a buy form
 * and an ad form, and an animated disappearance. Init, InitRequiredResources and the public fields
 * set it up before it is shown. The animator's state callbacks then drive it: entering the appear
 * state sends the goals to the panel's slots, entering the disappear state sends them back or lets
 * them leave with the tape, and its end runs the queued actions.
 */
#include "level/dialogs/FailDialogMoves.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/CompositeFormat.h"
#include "framework/views/NullViews.h"
#include "framework/services/CommonData.h"

using TextPlace = LanguageManager::TextPlace;
using Machine = framework::AppearDisappearStateMachine;

// The text views are looked up before the base Init, because that calls UpdateLanguage and so the
// override below, which dereferences them. They are kept as plain pointers, so Init must run again
// if the list of text views changes.
void FailDialogMoves::Init(::CommonData* commonData, FailDialog::IObserver* observer) {
  continueMovesTextView_ = &ContinueButtonTextView(0);
  continueMovesCountTextView_ = &ContinueButtonTextView(1);
  continueWatchAdsTextView_ = &ContinueButtonTextView(2);
  FailDialog::Init(commonData, observer);
}

void FailDialogMoves::UpdateLanguage() {
  FailDialog::UpdateLanguage();
  if (remainDescriptionText) remainDescriptionText->SetText(Text(TextPlace::L_FAIL_MOVES_REMAIN));
}

void FailDialogMoves::UpdateLanguageContinueButton() {
  continueMovesTextView_->SetText(Text(TextPlace::L_MOVES));
  continueWatchAdsTextView_->SetText(Text(TextPlace::ADV_DESC));
}

void FailDialogMoves::UpdateContinueEffectText(const ItemEffectData& effectData) {
  if (!CommonData() || !CommonData()->LanguageManager) return;
  const LanguageManager& language = *CommonData()->LanguageManager;
  try {
    // An effect without data is shown as 0 moves.
    continueMovesCountTextView_->SetText(
        language.GetFormattedTextArgs(TextPlace::L_FAIL_MOVES_BUY_MOVES, true, effectData.Data.value_or(0)));
  } catch (const framework::FormatException& e) {
    // A broken translation is shown as it stands.
    engine::Log::Get("level")->error("FailDialogMoves: the moves text does not format: {}", e.what());
    continueMovesCountTextView_->SetText(Text(TextPlace::L_FAIL_MOVES_BUY_MOVES));
  }
}

// IsAdsRequestShowing alone picks the form, so set it before the call; the cooldown is not used.
// Init must have run, as the text views are dereferenced unchecked.
void FailDialogMoves::UpdateAdvAviabilityView(int64_t) {
  if (buyView) buyView->SetActive(!IsAdsRequestShowing);
  if (advView) advView->SetActive(IsAdsRequestShowing);
  const bool ad = IsAdsRequestShowing;
  continueMovesTextView_->SetAnchoredPosition(engine::Vector3(ad ? advMovesTextPosition : buyMovesTextPosition));
  continueMovesTextView_->SetLocalScale(ad ? advMovesTextScale : buyMovesTextScale);
  continueMovesCountTextView_->SetAnchoredPosition(engine::Vector3(ad ? advCountTextPosition : buyCountTextPosition));
}

void FailDialogMoves::OnShowed() {
  FailDialog::OnShowed();
  auto* animator = GetGameObject().GetComponent<engine::Animator>();
  if (!animator) return;
  // The state machine is attached on the first show only, and later shows reuse it.
  if (!stateMachineTaken_) {
    stateMachine_.Init(this);
    stateMachine_.Attach(*animator);
    stateMachineTaken_ = true;
  }
  // Each show appears anew.
  animator->SetBool(Machine::ParameterDisappearAllowed, false);
  // The disappear flag raised by the last ShowDisappear is lowered before this, or the animator
  // could leave the appeared state again at once.
  animator->Play(Machine::AppearStateName);
}

void FailDialogMoves::InitRequiredResources(engine::Canvas* canvas,
                                            engine::Transform* leftUIRequiredResourcesPanelTransform,
                                            TrailViewPool* trailViewPool,
                                            const RequiredResourceViews& requiredResourceToView) {
  requiredResourcesCanvas_ = canvas;
  leftUIRequiredResourcesPanelTransform_ = leftUIRequiredResourcesPanelTransform;
  trailViewPool_ = trailViewPool;
  requiredResourceToView_ = requiredResourceToView;
  // A repeated call replaces the old slots instead of adding to them. Slots are counted by map
  // entries, null views included, while FlyGoalViews skips the null ones.
  for (engine::GameObject* slot : slots_) engine::Destroy(slot);
  slots_.clear();
  if (!requiredResourcesTransform) return;
  for (size_t i = 0; i < requiredResourceToView_.size(); ++i)
    slots_.push_back(engine::RectTransform::CreateObject("RequiredResourceSlot", requiredResourcesTransform.Get()));
}

void FailDialogMoves::InitAdv(AdsManager* adsManager, bool) {
  adsManager_ = adsManager;
  AdsRequestPlacement = AdPlacement::MovesPackVideo;
}

void FailDialogMoves::OnClickContinue() {
  // The choice is recorded before the observer hears of it, since the observer may start the
  // disappearance, which reads this flag to decide where the goals go.
  continueClicked_ = true;
  if (Observer()) Observer()->OnClickContinueFailDialog(FailReason());
}

void FailDialogMoves::OnClickQuit() {
  continueClicked_ = false;
  if (Observer()) Observer()->OnClickQuitFailDialog(FailReason());
}

void FailDialogMoves::AddOnDisappearedAction(std::function<void()> callback) {
  // Empty callbacks are dropped here, so the queue can be run without checking its entries.
  if (callback) onDisappearedActionEvent_.push_back(std::move(callback));
}

void FailDialogMoves::ShowDisappear() {
  auto* animator = GetGameObject().GetComponent<engine::Animator>();
  // The animator must be running in one of the appeared states for the flag below to lead to a
  // disappearance.
  const bool appeared = animator && GetGameObject().ActiveInHierarchy() &&
                        (animator->IsInState(Machine::AppearStateName) || animator->IsInState(Machine::AppearIdleStateName));
  if (!appeared) {
    // No disappearance will come to run the queue: a panel never shown (or
    // already gone) is hidden at once.
    OnDisappearAnimationStateExit();
    return;
  }
  animator->SetBool(Machine::ParameterDisappearAllowed, true);
}

void FailDialogMoves::OnAppearAnimationStateEnter() { StartRoutine(FlyIntoSlotsAtEndOfFrame()); }

engine::Routine FailDialogMoves::FlyIntoSlotsAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  FlyGoalViews(requiredResourcesTransform.Get());
}

void FailDialogMoves::OnDisappearAnimationStateEnter() {
  if (continueClicked_) {
    FlyGoalViews(leftUIRequiredResourcesPanelTransform_);
  } else if (requiredResourcesTransform && requiredResourcesTapeTransform) {
    // The goals leave with the tape.
    requiredResourcesTransform->SetParent(requiredResourcesTapeTransform.Get(), true);
  }
}

void FailDialogMoves::OnDisappearAnimationStateExit() {
  // A callback may queue the next show's actions.
  auto actions = std::move(onDisappearedActionEvent_);
  onDisappearedActionEvent_.clear();
  // The member queue is already empty here, so an action added by a callback waits for the next
  // disappearance and does not grow the list being walked.
  for (auto& action : actions) action();
  // Reset after the actions, so they can still ask ContinueClicked, and the next show starts with
  // no choice made.
  continueClicked_ = false;
}

// Serves both directions: the panel's slots on appearing, the HUD panel on continuing. Without a
// destination or any view it starts nothing and answers 0.
float FailDialogMoves::FlyGoalViews(engine::Transform* destination) {
  std::vector<RequiredResourceView*> views;
  for (auto& [type, view] : requiredResourceToView_)
    if (view) views.push_back(view);
  if (!destination || views.empty()) return 0;
  return RequiredResourceView::MoveViewsAlongArc(requiredResourcesCanvas_, destination, TweenContainer, views,
                                                 trailViewPool_, {}, {});
}
