/*
 * Runs the charge gauge and the three flags around it: available, activated and enabled. Score
 * changes and steps both end in AddCollect, which fills the gauge and makes the ability available
 * at the target. The setters report to the observer, and the flag setters do so only on a real
 * change. Init must come first, since the target starts at 0.
 */
#include "match/ShiftCtrl.h"

#include <algorithm>
#include <cstdint>

ShiftCtrl& ShiftCtrl::Null() {
  static ShiftCtrlNull null;
  return null;
}

void ShiftCtrl::Init(TurnStarter::TurnMode turnMode, ShiftCollectType collectType, int32_t collectForActivate) {
  if (isNull_) return;
  TurnMode = turnMode;
  CollectType = collectType;
  // A negative target becomes 0. It is set before Reset because SetCollect caps the count by it
  // and reports progress from it.
  collectForActivate_ = std::max(collectForActivate, 0);
  Reset(true);
  // Reset reports only flags that changed, so the full state is sent once more for an observer
  // that has heard nothing yet.
  InitObserver();
}

void ShiftCtrl::InitObserver() {
  if (observer_ == nullptr || isNull_) return;
  observer_->OnChangeShiftAvailability(availabled_);
  observer_->OnChangeShiftProgress(Progress());
  observer_->OnChangeShiftActivation(activated_);
  observer_->OnChangeShiftEnable(enabled_);
}

// Nothing to collect counts as a full gauge, never a division by zero.
float ShiftCtrl::Progress() const {
  if (collectForActivate_ <= 0) return 1.0f;
  return static_cast<float>(collectCount_) / static_cast<float>(collectForActivate_);
}

void ShiftCtrl::SetAvailabled(bool value) {
  if (availabled_ == value) return;
  availabled_ = value;
  if (observer_) observer_->OnChangeShiftAvailability(value);
}

void ShiftCtrl::SetActivated(bool value) {
  if (activated_ == value) return;
  activated_ = value;
  if (observer_) observer_->OnChangeShiftActivation(value);
  // Runs after the observer has been told, and only on the change to active; repeating Activate
  // does not call it again.
  if (value && OnShiftActivated) OnShiftActivated();
}

void ShiftCtrl::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (observer_) observer_->OnChangeShiftEnable(value);
}

void ShiftCtrl::SetCollect(int32_t value) {
  if (isNull_) return;
  // With a target of 100, a value of 115 is stored as 100 and progress reads 1.0.
  collectCount_ = std::min(value, collectForActivate_);
  if (observer_) observer_->OnChangeShiftProgress(Progress());
}

void ShiftCtrl::OnChangeScore(ScoreCtrl&, int32_t change) {
  if (CollectType == ShiftCollectType::Score && !Activated()) AddCollect(change);
}

void ShiftCtrl::OnStep() {
  if (CollectType == ShiftCollectType::Step && !Activated()) AddCollect(1);
}

void ShiftCtrl::AddCollect(int32_t value) {
  // Once available, further gains are ignored until Reset(true) empties the gauge.
  if (isNull_ || Availabled()) return;
  // A large gain near the top must not wrap around.
  const int64_t sum = static_cast<int64_t>(collectCount_) + value;
  SetCollect(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
  if (collectCount_ >= collectForActivate_) {
    SetAvailabled(true);
    SetEnabled(false);
  }
}

void ShiftCtrl::Activate() {
  SetActivated(true);
  SetEnabled(false);
}

// Takes back an activation but leaves the count and the availability, so the charge is kept.
void ShiftCtrl::Cancel() {
  SetEnabled(true);
  SetActivated(false);
}

// With false only the activation is undone and a full gauge stays full; with true the charge is
// lost as well.
void ShiftCtrl::Reset(bool resetCollect) {
  if (resetCollect) {
    SetAvailabled(false);
    SetCollect(0);
  }
  SetActivated(false);
  SetEnabled(true);
}

// At 30 of 100 this adds 70, and going through AddCollect also sets the availability, which
// SetCollect alone would not.
void ShiftCtrl::SetFull() { AddCollect(collectForActivate_ - collectCount_); }
