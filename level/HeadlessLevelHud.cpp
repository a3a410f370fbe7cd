/*
 * Plays the level's dialogs and scene changes without drawing. The goals dialog runs on an
 * animator whose idle states trigger the next step, while the HUD records what it is shown and
 * turns dialog choices into calls on the level. Init must have set the level before a choice is
 * made, and the dialog's Awake must have run before Show.
 */
#include "level/HeadlessLevelHud.h"

#include "engine/Scene.h"
#include "framework/services/SceneToReload.h"
#include "framework/animation/AnimationManager.h"
#include "framework/fonts/SpriteFonts.h"
#include "items/Player.h"
#include "level/LevelGameCtrl.h"

namespace {

using Machine = framework::AppearDisappearStateMachine;

// Appear -> AppearIdle -> (DisappearAllowed) Disappear -> DisappearIdle.
std::shared_ptr<const engine::AnimatorController> TasksDialogController() {
  // Built on the first call and shared by every goals dialog after that.
  static const std::shared_ptr<const engine::AnimatorController> controller = Machine::BuildController(
      "level_tasks_dialog", HeadlessTasksDialog::AppearSeconds, HeadlessTasksDialog::DisappearSeconds);
  return controller;
}

}  // namespace

// ---- the goals dialog

void HeadlessTasksDialog::Awake() {
  animator_ = GetGameObject().AddComponent<engine::Animator>();
  animator_->SetController(TasksDialogController());
  animator_->OnStateEnter(Machine::AppearIdleStateName, [this] {
    if (onIdle_) {
      // Set before the callback, so that a callback calling ShowDisappear directly leaves the flag
      // false. With no idle action the timed hold runs instead.
      waiting_ = true;
      onIdle_();
    } else {
      StartRoutine(AllowDisappear());
    }
  });
  animator_->OnStateEnter(Machine::DisappearIdleStateName, [this] {
    // Runs a copy, so the action may set a new disappeared action without destroying itself
    // midway.
    if (auto action = onDisappeared_) action();
  });
}

void HeadlessTasksDialog::Show() {
  ++shown_;
  // An earlier showing leaves this flag true; unless cleared, the dialog would skip its hold on
  // the next one.
  animator_->SetBool(Machine::ParameterDisappearAllowed, false);
  animator_->Play(Machine::AppearStateName);
}

void HeadlessTasksDialog::ShowDisappear() {
  waiting_ = false;
  animator_->SetBool(Machine::ParameterDisappearAllowed, true);
}

engine::Routine HeadlessTasksDialog::AllowDisappear() {
  // The hold shrinks as animations speed up: at a speed of 2 the 1 second becomes 0.5.
  co_await engine::WaitForSeconds(ShowSeconds / framework::AnimationManager::Instance().AnimationSpeedMod());
  animator_->SetBool(Machine::ParameterDisappearAllowed, true);
}

// ---- the road out

void HeadlessSceneRoad::LoadLevelMenu() {
  // The request is counted even when the scene is not registered and nothing loads.
  ++LevelMenuLoads;
  if (engine::SceneManager::HasScene("level_menu")) engine::SceneManager::LoadScene("level_menu");
}

void HeadlessSceneRoad::LoadResetFadeIn() {
  ++ResetLoads;
  // The replay plays this scene again, not the reset scene's fallback.
  framework::SetSceneToReload(engine::SceneManager::ActiveSceneName());
  if (engine::SceneManager::HasScene("reset")) engine::SceneManager::LoadScene("reset");
}

// ---- the HUD

void HeadlessLevelUIManager::SetRequiredResources(const RequiredResourceManager::ResourceList& goals) {
  Goals.clear();
  for (const auto* goal : goals) Goals.push_back(goal->Type);
}

void HeadlessLevelUIManager::ShowRequiredResourceRemain(const RequiredResourceManager::RequiredResource& goal,
                                                        int32_t delta) {
  // Appends rather than replaces, so a goal can appear many times and its last entry is the
  // current one.
  GoalRemains.emplace_back(goal.Type, goal.CurrentRemain());
  (void)delta;
}

void HeadlessLevelUIManager::ShowRequiredResourceAvailableState(ShapeType, bool) {}

void HeadlessLevelUIManager::OnChangeShiftActivation(bool activated) {
  if (level_) level_->OnChangeShiftActivation(activated);
}

void HeadlessLevelUIManager::AcceptMovesOffer(int32_t cost, bool forAds, std::vector<Item> items) {
  // Cleared before the level is called: if the level shows another dialog during the call,
  // clearing afterwards would wipe it out.
  FailDialog.reset();
  level_->StartUseFailDialogMovesItems(cost, forAds, std::move(items));
}

void HeadlessLevelUIManager::DeclineMovesOffer() {
  FailDialog.reset();
  level_->OnQuitFailDialog(FailReason::EndedMoves);
}

void HeadlessLevelUIManager::ConfirmQuit() {
  // With no dialog recorded, the choice counts as a plain quit.
  const auto reason = FailDialog.value_or(FailReason::Quit);
  FailDialog.reset();
  level_->OnQuitFailDialog(reason);
}

void HeadlessLevelUIManager::ContinueFailDialog() {
  // Copied first, because the reset empties the field that the test below depends on. Only the
  // no-matches dialog restarts the count of failed attempts; the game resumes in either case.
  const auto reason = FailDialog;
  FailDialog.reset();
  if (reason == FailReason::EndedMatches) level_->GameStateCtrl().FailedAttemptsToMakeAMatch = 0;
  level_->ResumeGame();
}

void HeadlessLevelUIManager::PlayLevelCard() {
  LevelCardShown = false;
  level_->GoToRestartLevel(std::nullopt);
}

void HeadlessLevelUIManager::CloseLevelCard() {
  LevelCardShown = false;
  level_->GoToLevelMenu();
}

void HeadlessLevelUIManager::ShowFailDialog(FailReason reason) {
  FailDialog = reason;
  // Only the moves offer is logged, and showing a dialog before Init merely records it.
  if (reason == FailReason::EndedMoves && level_) level_->EnqueueMovesDialogEvent("add_moves_dialog_shown", 0, false);
}
