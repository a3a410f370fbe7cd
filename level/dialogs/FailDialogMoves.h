#pragma once
// The fail panel of the moves offer: the goals still to collect (flown in
// from the HUD while the panel appears and back when the player continues),
// and a continue button that either buys a moves pack or watches an ad.
// Hiding waits for the panel's disappear animation; what must happen after
// it is queued here.

#include <functional>
#include <vector>

#include "board/ShapeType.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Text.h"
#include "framework/collections/OrderedMap.h"
#include "framework/fonts/SpriteFonts.h"
#include "framework/pools/ObjectPools.h"
#include "framework/views/PooledViews.h"
#include "framework/tweens/TweenContainer.h"
#include "items/Item.h"
#include "level/dialogs/FailDialog.h"
#include "level/hud/RequiredResourceView.h"
#include "online/ads/AdsManager.h"


class FailDialogMoves : public FailDialog, public framework::AppearDisappearStateMachine::IObserver {
 public:
  using RequiredResourceViews = framework::OrderedMap<ShapeType, RequiredResourceView*>;
  using TrailViewPool = RequiredResourceView::TrailPool;

  // Set on the template.
  engine::Ref<engine::GameObject> buyView;
  engine::Ref<engine::GameObject> advView;
  engine::Vector2 buyMovesTextPosition{}, buyCountTextPosition{}, advMovesTextPosition{}, advCountTextPosition{};
  engine::Vector3 buyMovesTextScale{1, 1, 1}, advMovesTextScale{1, 1, 1};
  engine::Ref<engine::Text> remainDescriptionText;
  engine::Ref<engine::RectTransform> requiredResourcesTransform;
  engine::Ref<engine::RectTransform> requiredResourcesTapeTransform;

  bool IsAdsRequestShowing = false;
  AdPlacement AdsRequestPlacement = AdPlacement::RewardedVideo;
  framework::ITweenContainer* TweenContainer = nullptr;

  void Init(::CommonData* commonData, FailDialog::IObserver* observer) override;
  void OnShowed() override;
  void OnClickContinue() override;
  void OnClickQuit() override;
  void UpdateLanguage() override;
  void UpdateLanguageContinueButton() override;

  // The goal views of the level, the HUD panel they come from and the trails
  // of their flights; one empty slot per view is made in the panel.
  void InitRequiredResources(engine::Canvas* canvas, engine::Transform* leftUIRequiredResourcesPanelTransform,
                             TrailViewPool* trailViewPool, const RequiredResourceViews& requiredResourceToView);
  void InitAdv(AdsManager* adsManager, bool registerToAdsChecker);
  void UpdateAdvAviabilityView(int64_t cooldownLeftTicks);
  void UpdateContinueEffectText(const ItemEffectData& effectData);
  // Runs once the disappear animation has ended, in the order added.
  void AddOnDisappearedAction(std::function<void()> callback);
  // Lets the animator leave the appeared state; a panel that has not
  // appeared runs the queue at once.
  void ShowDisappear();

  void OnAppearAnimationStateEnter() override;
  void OnAppearAnimationStateExit() override {}
  void OnDisappearAnimationStateEnter() override;
  void OnDisappearAnimationStateExit() override;

  void Dispose() {}
  void SetAdvAviability(bool, int64_t) {}
  void OnClickShowAdv() {}
  void UpdateAdvAviabilityCooldown(int64_t) {}

  bool ContinueClicked() const { return continueClicked_; }
  size_t QueuedDisappearedActions() const { return onDisappearedActionEvent_.size(); }
  // The slots the goal views fly into.
  size_t RequiredResourceSlots() const { return slots_.size(); }

 private:
  engine::Routine FlyIntoSlotsAtEndOfFrame();
  // The goal views fly to the children of that panel; the flight's seconds.
  float FlyGoalViews(engine::Transform* destination);

  framework::ITextView* continueMovesTextView_ = nullptr;
  framework::ITextView* continueMovesCountTextView_ = nullptr;
  framework::ITextView* continueWatchAdsTextView_ = nullptr;
  engine::Canvas* requiredResourcesCanvas_ = nullptr;
  engine::Transform* leftUIRequiredResourcesPanelTransform_ = nullptr;
  TrailViewPool* trailViewPool_ = nullptr;
  RequiredResourceViews requiredResourceToView_;
  std::vector<engine::GameObject*> slots_;
  AdsManager* adsManager_ = nullptr;
  framework::AppearDisappearStateMachine stateMachine_;
  bool stateMachineTaken_ = false;
  bool continueClicked_ = false;
  std::vector<std::function<void()>> onDisappearedActionEvent_;
};
