/*
 * Runs the goals dialog through an animator graph built anew on each Show, and sends the goal
 * views to the HUD as it leaves. Init hands over the panel, the tween container and the trail pool
 * and empties the view map, so the views are placed after Init and before the dialog leaves. The
 * state machine reports back to the dialog: the end of the appear phase allows the leave or calls
 * the idle action, the start of the disappear phase launches the flight, and its end runs the
 * final action and destroys the dialog.
 */
#include "level/hud/LevelTasksDialog.h"

#include <vector>

#include "engine/Object.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/services/CommonData.h"

namespace {

using Machine = framework::AppearDisappearStateMachine;

// Hidden -> Appear -> AppearIdle (the goals held; leaves once allowed) ->
// Disappear -> DisappearIdle. The hold is shortened by the animation speed
// through its clip's length, not the state's speed: the time a state runs
// past its end is carried into the next state as it stands.
std::shared_ptr<const engine::AnimatorController> DialogController(const LevelTasksDialog& dialog) {
  std::shared_ptr<engine::AnimationClip> hold;
  if (dialog.idleClip) {
    // Works on a copy, as a new length on idleClip itself would be shortened again at the next
    // Show. A clip of 1.5 seconds at animation speed 2 holds for 0.75.
    hold = std::make_shared<engine::AnimationClip>(*dialog.idleClip);
    hold->length = dialog.idleClip->length / framework::AnimationManager::Instance().AnimationSpeedMod();
  }
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "level_tasks_dialog";
  c->parameters.push_back({Machine::ParameterDisappearAllowed, engine::AnimatorParameterType::Bool, 0});
  c->states.push_back({"Hidden", nullptr, 1});
  c->states.push_back({Machine::AppearStateName, dialog.appearClip, 1});
  c->states.push_back({Machine::AppearIdleStateName, hold, 1});
  c->states.push_back({Machine::DisappearStateName, dialog.disappearClip, 1});
  c->states.push_back({Machine::DisappearIdleStateName, nullptr, 1});
  c->transitions.push_back({Machine::AppearStateName, Machine::AppearIdleStateName, {}, true, 1});
  c->transitions.push_back({Machine::AppearIdleStateName,
                            Machine::DisappearStateName,
                            {{Machine::ParameterDisappearAllowed, engine::AnimatorCondition::Mode::If, 0}},
                            true,
                            1});
  c->transitions.push_back({Machine::DisappearStateName, Machine::DisappearIdleStateName, {}, true, 1});
  c->defaultState = "Hidden";
  return c;
}

}  // namespace

void LevelTasksDialog::Awake() {
  CanvasView::Awake();
  if (!animator) animator = GetGameObject().AddComponent<engine::Animator>();
  stateMachine_.Attach(*animator);
  // Hidden until the level shows it.
  GetGameObject().SetActive(false);
}

void LevelTasksDialog::Init(engine::Transform* leftUIRequiredResourcesPanelTransform,
                            framework::ITweenContainer* tweenContainer, RequiredResourceView::TrailPool* trailViewPool,
                            CommonData* commonData) {
  leftUIRequiredResourcesPanelTransform_ = leftUIRequiredResourcesPanelTransform;
  tweenContainer_ = tweenContainer;
  trailViewPool_ = trailViewPool;
  commonData_ = commonData;
  requiredResourceToView_ = ResourceViews();
}

void LevelTasksDialog::Show() {
  CanvasView::Show();
  stateMachine_.Init(this);
  animator->SetController(DialogController(*this));
  // Cleared before the appear state plays, so a permission left from before cannot end the hold
  // early.
  animator->SetBool(Machine::ParameterDisappearAllowed, false);
  animator->Play(Machine::AppearStateName);
}

void LevelTasksDialog::ShowDisappear() { animator->SetBool(Machine::ParameterDisappearAllowed, true); }

void LevelTasksDialog::OnAppearAnimationStateExit() {
  // Without an idle action the leave is allowed as the hold begins, and the dialog still stays for
  // the hold's length. With one, it stays until ShowDisappear is called.
  if (onIdleAction_) onIdleAction_();
  else ShowDisappear();
}

void LevelTasksDialog::OnDisappearAnimationStateEnter() {
  std::vector<RequiredResourceView*> views;
  for (auto& [type, view] : requiredResourceToView_)
    if (view) views.push_back(view);
  // The dialog is gone before the last goals land: the arrival sound needs
  // only the scene's managers.
  CommonData* common = commonData_;
  flightSeconds_ = RequiredResourceView::MoveViewsAlongArc(
      Canvas(), leftUIRequiredResourcesPanelTransform_.Get(), tweenContainer_, views, trailViewPool_,
      [common](RequiredResourceView*) {
        if (common && common->SoundManager)
          common->SoundManager->PlaySound(static_cast<int32_t>(framework::TypeAudio::BONUS_SOUND), false, false);
      },
      {});
}

void LevelTasksDialog::OnDisappearAnimationStateExit() {
  if (!onDisappearedAction_) return;
  // The local copy keeps the callable alive while it runs, even if the action replaces the member.
  // The dialog is destroyed only after the action returns; with no action set it is not destroyed
  // here.
  auto action = onDisappearedAction_;
  action();
  engine::Destroy(&GetGameObject());
}
