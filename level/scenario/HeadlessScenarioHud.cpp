/*
 * Records hints and click actions as plain state and runs the stored actions when a click method
 * is called, so a tutorial can advance with nothing drawn.
 */
#include "level/scenario/HeadlessScenarioHud.h"

#include "level/hints/HintFingerCtrl.h"
#include "level/hints/HintTemplates.h"

void HeadlessScenarioHud::InitScenarioHud(engine::Transform& parent) {
  // A second call keeps the finger already built.
  if (!finger_) finger_ = hints::BuildHintFinger(&parent, 1.0f, 0);
}

HintFingerCtrl* HeadlessScenarioHud::HintFinger() { return finger_.Get(); }

void HeadlessScenarioHud::ResetHintFinger() {
  if (finger_) finger_->Kill();
  ResetScenarioHintDialog();
  DisableAllScreenClick();
}

void HeadlessScenarioHud::ResetScenarioHintDialog() {
  // The hint's data stays readable after a reset; just its click action is dropped.
  HintVisible = false;
  if (Hint) Hint->OnClick = {};
}

void HeadlessScenarioHud::ShowScenarioHintDialog(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                                                 std::function<void()> onClickAction) {
  Hint = ShownHint{hintData, textPlace, std::move(onClickAction)};
  HintVisible = true;
}

void HeadlessScenarioHud::EnableAllScreenClick(std::function<void()> action, bool overTheShadowOverlay) {
  allScreenClick_ = std::move(action);
  AllScreenClickOverOverlay = overTheShadowOverlay;
}

void HeadlessScenarioHud::DisableAllScreenClick() {
  allScreenClick_ = {};
  AllScreenClickOverOverlay = false;
}

void HeadlessScenarioHud::ClickHint() {
  if (!Hint || !Hint->OnClick) return;
  // Runs a copy, because the action may reset or replace the hint and so destroy the stored
  // function while it is executing.
  auto action = Hint->OnClick;
  action();
}

void HeadlessScenarioHud::ClickAllScreen() {
  if (!allScreenClick_) return;
  auto action = allScreenClick_;
  action();
}
