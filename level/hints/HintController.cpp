/*
 * Runs the hint tour by passing calls on to a HintManager and to the dialogs given in Init, none
 * of which it owns. StartShowHints waits on the subclass's host and then shows a hint; each Next
 * click records progress, shows the following hint and reports the stop once none can be shown.
 * Additional hints take a similar path with their own delay and hooks.
 */
#include "level/hints/HintController.h"

void HintController::Init(HintManager* hintManager, IHintDialog* dialog, HintArena arena, float showDelay,
                          IHintDialog* addDialog, float showAddDelay) {
  hintManager_ = hintManager;
  dialog_ = dialog;
  arena_ = arena;
  showDelay_ = showDelay;
  addDialog_ = addDialog;
  showAddDelay_ = showAddDelay;
}

bool HintController::IsNeedShowNextHint() const { return IsEnabled() && IsNextHintValid(); }

bool HintController::IsNeedShowStartHint() const { return IsEnabled() && IsNextHintStart(); }

bool HintController::CanShowNextHint() const {
  if (!IsNeedShowNextHint()) return false;
  return IsNextHintStart() ? startDialog_ != nullptr : dialog_ != nullptr;
}

// OnStartShowHints is called as soon as the wait is started, not when the hint appears. With
// nothing to show, the stop hook runs at once.
void HintController::StartShowHints() {
  if (CanShowNextHint()) {
    HintRoutineHost().StartRoutine(ShowRoutine());
    OnStartShowHints();
  } else {
    OnStopShowHints();
  }
}

engine::Routine HintController::ShowRoutine() {
  co_await engine::WaitForSeconds(showDelay_);
  ShowNextHint();
}

void HintController::ShowNextHint() {
  if (hintManager_) hintManager_->ShowNextHint(arena_, dialog_, startDialog_);
}

void HintController::ShowHints() {
  if (!hintManager_) return;
  hintManager_->ShowHints(arena_, dialog_, startDialog_);
  if (addDialog_) hintManager_->ShowAddHints(addDialog_);
}

// Both calls are static, so hiding works without a manager.
void HintController::HideHints() {
  HintManager::HideHints(dialog_, startDialog_);
  HintManager::HideAddHints(addDialog_);
}

void HintController::ChangeHintArena(HintArena arena) {
  arena_ = arena;
  ShowNextHint();
}

void HintController::PutNextHint(HintPlace place) {
  if (hintManager_) hintManager_->PutNextHint(arena_, place);
}

void HintController::PutAddHint(HintPlace place) {
  if (hintManager_) hintManager_->PutAddHint(place);
}

void HintController::SetEnabled(bool value, bool save) {
  if (hintManager_) hintManager_->SetEnabled(value, save);
}

void HintController::OnClickNext(HintPlace place) {
  if (!dialog_ || !dialog_->IsEnabled()) SetEnabled(false, true);
  OnHintClickNext(place);
  // Progress must be recorded before the next hint is asked for, or the same place would come up
  // again.
  PutNextHint(place);
  ShowNextHint();
  if (!IsNeedShowNextHint() || !CanShowNextHint()) OnStopShowHints();
}

void HintController::ShowAddHint(HintPlace place) {
  if (hintManager_) hintManager_->ShowAddHint(addDialog_, place);
}

void HintController::StartShowAddHint(HintPlace place) {
  if (hintManager_ && hintManager_->IsAddHintValid(place) && addDialog_)
    HintRoutineHost().StartRoutine(ShowAddRoutine(place));
  else
    OnStopShowAddHints();
}

engine::Routine HintController::ShowAddRoutine(HintPlace place) {
  co_await engine::WaitForSeconds(showAddDelay_);
  ShowAddHint(place);
}

void HintController::OnClickAddNext() {
  HideHints();
  // Read after hiding, so a dialog has to keep its place through Hide().
  const HintPlace place = addDialog_ ? addDialog_->HintPlace() : HintPlace::UNDEFINED;
  OnAddHintClickNext(place);
  if (addDialog_) PutAddHint(place);
  OnStopShowAddHints();
}
