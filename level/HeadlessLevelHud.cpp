#include "level/HeadlessLevelHud.h"

#include "engine/Scene.h"
#include "framework/animation/AnimationManager.h"
#include "framework/fonts/SpriteFonts.h"
#include "items/Player.h"
#include "level/LevelGameCtrl.h"

namespace {

using Machine = framework::AppearDisappearStateMachine;

std::shared_ptr<const engine::AnimationClip> TimedClip(const char* name, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  return clip;
}

// Appear -> AppearIdle -> (DisappearAllowed) Disappear -> DisappearIdle.
std::shared_ptr<const engine::AnimatorController> TasksDialogController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "level_tasks_dialog";
    c->parameters.push_back({Machine::ParameterDisappearAllowed, engine::AnimatorParameterType::Bool, 0});
    c->states.push_back({"Hidden", nullptr, 1});
    c->states.push_back({Machine::AppearStateName, TimedClip("appear", HeadlessTasksDialog::AppearSeconds), 1});
    c->states.push_back({Machine::AppearIdleStateName, nullptr, 1});
    c->states.push_back({Machine::DisappearStateName, TimedClip("disappear", HeadlessTasksDialog::DisappearSeconds), 1});
    c->states.push_back({Machine::DisappearIdleStateName, nullptr, 1});
    c->transitions.push_back({Machine::AppearStateName, Machine::AppearIdleStateName, {}, true, 1});
    c->transitions.push_back({Machine::AppearIdleStateName,
                              Machine::DisappearStateName,
                              {{Machine::ParameterDisappearAllowed, engine::AnimatorCondition::Mode::If, 0}},
                              false,
                              1});
    c->transitions.push_back({Machine::DisappearStateName, Machine::DisappearIdleStateName, {}, true, 1});
    c->defaultState = "Hidden";
    return c;
  }();
  return controller;
}

}  // namespace

// ---- the goals dialog

void HeadlessTasksDialog::Awake() {
  animator_ = GetGameObject().AddComponent<engine::Animator>();
  animator_->SetController(TasksDialogController());
  animator_->OnStateEnter(Machine::AppearIdleStateName, [this] { StartRoutine(AllowDisappear()); });
  animator_->OnStateEnter(Machine::DisappearIdleStateName, [this] {
    if (auto action = onDisappeared_) action();
  });
}

void HeadlessTasksDialog::Show() {
  ++shown_;
  animator_->SetBool(Machine::ParameterDisappearAllowed, false);
  animator_->Play(Machine::AppearStateName);
}

engine::Routine HeadlessTasksDialog::AllowDisappear() {
  co_await engine::WaitForSeconds(ShowSeconds / framework::AnimationManager::Instance().AnimationSpeedMod());
  animator_->SetBool(Machine::ParameterDisappearAllowed, true);
}

// ---- the road out

void HeadlessSceneRoad::LoadLevelMenu() {
  ++LevelMenuLoads;
  if (engine::SceneManager::HasScene("level_menu")) engine::SceneManager::LoadScene("level_menu");
}

void HeadlessSceneRoad::LoadResetFadeIn() {
  ++ResetLoads;
  if (engine::SceneManager::HasScene("reset")) engine::SceneManager::LoadScene("reset");
}

// ---- the HUD

void HeadlessLevelUIManager::SetRequiredResources(const RequiredResourceManager::ResourceList& goals) {
  Goals.clear();
  for (const auto* goal : goals) Goals.push_back(goal->Type);
}

void HeadlessLevelUIManager::ShowRequiredResourceRemain(const RequiredResourceManager::RequiredResource& goal,
                                                        int32_t delta) {
  GoalRemains.emplace_back(goal.Type, goal.CurrentRemain());
  (void)delta;
}

void HeadlessLevelUIManager::ShowRequiredResourceAvailableState(ShapeType, bool) {}

void HeadlessLevelUIManager::OnChangeShiftActivation(bool activated) {
  if (level_) level_->OnChangeShiftActivation(activated);
}

void HeadlessLevelUIManager::AcceptMovesOffer(int32_t cost, bool forAds, std::vector<Item> items) {
  FailDialog.reset();
  level_->StartUseFailDialogMovesItems(cost, forAds, std::move(items));
}

void HeadlessLevelUIManager::DeclineMovesOffer() {
  FailDialog.reset();
  level_->OnQuitFailDialog(FailReason::EndedMoves);
}

void HeadlessLevelUIManager::ConfirmQuit() {
  const auto reason = FailDialog.value_or(FailReason::Quit);
  FailDialog.reset();
  level_->OnQuitFailDialog(reason);
}

void HeadlessLevelUIManager::ContinueFailDialog() {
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
