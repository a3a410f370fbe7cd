#pragma once
// The goals dialog shown as a level starts: it pops up with the level's
// goals, holds them, and as it leaves the goal views fly along arcs into
// the HUD's goal panel; then the level starts.

#include <functional>
#include <memory>

#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "framework/fonts/SpriteFonts.h"
#include "framework/views/SortingViews.h"
#include "level/HeadlessLevelHud.h"
#include "level/LevelHud.h"
#include "level/hud/RequiredResourceView.h"

class CommonData;

class LevelTasksDialog : public framework::CanvasView,
                         public ILevelTasksDialog,
                         public framework::AppearDisappearStateMachine::IObserver {
 public:
  // The same times as the headless dialog: the level starts as late.
  static constexpr float AppearSeconds = HeadlessTasksDialog::AppearSeconds;
  static constexpr float ShowSeconds = HeadlessTasksDialog::ShowSeconds;
  static constexpr float DisappearSeconds = HeadlessTasksDialog::DisappearSeconds;

  using ResourceViews = framework::OrderedMap<ShapeType, RequiredResourceView*>;

  // ---- designer-set
  engine::Ref<engine::RectTransform> requiredResourcesPanelTransform;
  framework::ClipPtr appearClip, idleClip, disappearClip;

  void Init(engine::Transform* leftUIRequiredResourcesPanelTransform, framework::ITweenContainer* tweenContainer,
            RequiredResourceView::TrailPool* trailViewPool, CommonData* commonData);
  // The goal views, in the order they fly (the HUD manager fills it).
  ResourceViews& RequiredResourceToView() { return requiredResourceToView_; }
  engine::RectTransform* RequiredResourcesPanelTransform() const { return requiredResourcesPanelTransform.Get(); }

  // ---- ILevelTasksDialog
  void SetOnDisappearedAction(std::function<void()> action) override { onDisappearedAction_ = std::move(action); }
  void Show() override;
  void Dispose() override {}

  // Replaces the automatic leave: the callback runs when the dialog is idle.
  void SetOnIdleAction(std::function<void()> action) override { onIdleAction_ = std::move(action); }
  void ShowDisappear() override;

  // ---- AppearDisappearStateMachine::IObserver
  void OnAppearAnimationStateEnter() override {}
  void OnAppearAnimationStateExit() override;
  void OnDisappearAnimationStateEnter() override;
  void OnDisappearAnimationStateExit() override;

  void Awake() override;
  engine::Animator* DialogAnimator() const { return animator.Get(); }
  // The flight's whole duration, once it started.
  float FlightSeconds() const { return flightSeconds_; }

 private:
  framework::AppearDisappearStateMachine stateMachine_;
  ResourceViews requiredResourceToView_;
  engine::Ref<engine::Transform> leftUIRequiredResourcesPanelTransform_;
  framework::ITweenContainer* tweenContainer_ = nullptr;
  RequiredResourceView::TrailPool* trailViewPool_ = nullptr;
  CommonData* commonData_ = nullptr;
  std::function<void()> onIdleAction_;
  std::function<void()> onDisappearedAction_;
  float flightSeconds_ = 0;
};
