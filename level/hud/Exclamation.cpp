/*
 * Shows a pooled picture for certain combo counts and takes it back when its animation ends.
 * ExclamationCtrl pops a view, the view plays its show state, and the state machine reports the
 * finishing state back to the view, which then frees itself. Init must have made the pool first,
 * or no exclamation appears.
 */
#include "level/hud/Exclamation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Templates.h"

void ExclamationMessageStateMachine::Attach(engine::Animator& animator) {
  animator.OnStateEnter(AnimationFinishedStateName, [this] { OnStateEnter(AnimationFinishedStateName); });
}

void ExclamationMessageStateMachine::OnStateEnter(std::string_view stateName) {
  if (observer_ && stateName == AnimationFinishedStateName) observer_->OnShowAnimationDone();
}

void ExclamationMessageView::Awake() {
  PooledViewOf::Awake();
  // Hooks the animator once per view; a second hook would report the same ending twice and free
  // the view twice.
  if (animator && !attached_) {
    stateMachine_.Attach(*animator);
    attached_ = true;
  }
}

void ExclamationMessageView::Show() {
  PooledViewOf::Show();
  stateMachine_.Init(this);
  if (animator && animator->Controller()) animator->Play(ShowStateName);
}

void ExclamationMessageView::OnShowAnimationDone() { Free(); }

void ExclamationCtrl::Init() {
  exclamationViewsPool_ = std::make_unique<framework::DynamicObjectPool<ExclamationMessageView>>(
      PoolInitialCapacity, PoolInitialObjectsCount, [this] { return MakeView(); });
}

ExclamationMessageView* ExclamationCtrl::MakeView() {
  engine::Transform* parent = exclamationContainer ? exclamationContainer.Get() : &GetTransform();
  auto* view = engine::Templates::Instantiate<ExclamationMessageView>(exclamationTemplate, parent);
  if (!view) throw std::runtime_error("the exclamation template '" + exclamationTemplate + "' is missing");
  view->Init();
  return view;
}

void ExclamationCtrl::ShowComboExclamation(int32_t comboCount) {
  // The first test also turns away 0, which the remainder test alone would let through.
  if (comboCount < ExclamationComboStep || comboCount % ExclamationComboStep != 0) return;
  if (exclamationSprites.empty() || !exclamationViewsPool_) return;
  // With three sprites, combos 2, 4 and 6 give indexes 0, 1 and 2, and 10 stays at 2, the last
  // picture.
  const auto index = static_cast<std::size_t>(
      std::min<int32_t>(comboCount / ExclamationComboStep, static_cast<int32_t>(exclamationSprites.size())) - 1);
  ExclamationMessageView* view = exclamationViewsPool_->Pop();
  view->SetSprite(exclamationSprites[index]);
}

std::vector<ExclamationMessageView*> ExclamationCtrl::Shown() {
  std::vector<ExclamationMessageView*> out;
  if (exclamationViewsPool_) exclamationViewsPool_->ForEachTookObject([&out](ExclamationMessageView* v) { out.push_back(v); });
  return out;
}
