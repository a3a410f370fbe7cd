#pragma once
// The level scene's HUD and dialogs with no drawing: they keep what they
// were told to show, run their animator contracts on the engine's animator
// (the goals dialog appears, idles and disappears in game time) and report
// the player's choices to the level through the calls a drawn dialog's
// buttons make. The bot, the tests and a headless run play through them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/motion/Animator.h"
#include "items/BoostsManager.h"
#include "items/SuperBundleManager.h"
#include "items/ToolsManager.h"
#include "level/EventsOfBuildersCtrl.h"
#include "level/LevelHud.h"
#include "level/LevelItemRelay.h"
#include "level/scenario/HeadlessScenarioHud.h"

// The builders event without a panel: it keeps what it was told and hands
// each reward out at once, as a panel does when its showing ends.
class HeadlessBuildersView final : public EventsOfBuildersCtrl::IViewObserver {
 public:
  using RewardPtr = EventsOfBuildersCtrl::RewardPtr;
  void OnNewOrder(ShapeType orderType, int32_t count) override { Orders.emplace_back(orderType, count); }
  void OnChangeShapesCount(int32_t newCount, int32_t) override { Remain = newCount; }
  void OnCancelEvent() override { ++Cancels; }
  void OnShowUnavailableReward() override { ++Unavailable; }
  void OnShowAndActivateRewardImmediately(const RewardPtr& rewardInfo, EventsOfBuildersCtrl::ActivationAction activation,
                                          EventsOfBuildersCtrl::SoundAction) override {
    Rewards.push_back(rewardInfo);
    if (activation) activation();
  }
  void OnShowPendingReward(const RewardPtr& rewardInfo) override { Rewards.push_back(rewardInfo); }
  void OnActivatePendingReward(const RewardPtr&, EventsOfBuildersCtrl::ActivationAction activation,
                               EventsOfBuildersCtrl::SoundAction) override {
    if (activation) activation();
  }

  std::vector<std::pair<ShapeType, int32_t>> Orders;
  int32_t Remain = 0;
  int Cancels = 0;
  int Unavailable = 0;
  std::vector<RewardPtr> Rewards;
};

class HeadlessCounterUI final : public ICounterUI {
 public:
  void SelectStepAndTimer(bool steps) override { ShowsSteps = steps; }
  void SetStepCounter(int32_t moves) override { Moves = moves; }
  void SetTimer(int32_t seconds) override { Seconds = seconds; }
  void StartBounce() override { Bouncing = true; }
  void StopBounce() override { Bouncing = false; }

  std::optional<bool> ShowsSteps;
  int32_t Moves = -1;
  int32_t Seconds = -1;
  bool Bouncing = false;
};

// The goals dialog: "Appear" and "Disappear" play for their clip lengths (in
// game time), "AppearIdle" holds the goals on screen for ShowSeconds, then
// "DisappearAllowed" lets it go; entering "DisappearIdle" starts play.
class HeadlessTasksDialog final : public engine::Behaviour, public ILevelTasksDialog {
 public:
  static constexpr float AppearSeconds = 0.5f;
  static constexpr float ShowSeconds = 1.0f;
  static constexpr float DisappearSeconds = 0.5f;

  void Awake() override;
  void SetOnDisappearedAction(std::function<void()> action) override { onDisappeared_ = std::move(action); }
  void SetOnIdleAction(std::function<void()> action) override { onIdle_ = std::move(action); }
  void ShowDisappear() override;
  void Show() override;
  void Dispose() override { disposed_ = true; }
  // Holding the goals, waiting for ShowDisappear.
  bool WaitsForDisappear() const { return waiting_; }

  engine::Animator& Animator() { return *animator_; }
  bool Disposed() const { return disposed_; }
  int Shown() const { return shown_; }

 private:
  engine::Routine AllowDisappear();

  engine::Animator* animator_ = nullptr;
  std::function<void()> onDisappeared_;
  std::function<void()> onIdle_;
  bool waiting_ = false;
  bool disposed_ = false;
  int shown_ = 0;
};

class HeadlessBuiltDialog final : public IBuiltDialog {
 public:
  void Init(IObserver& observer) override { observer_ = &observer; }
  void Show(int32_t savedScore, int32_t savedStages, int32_t resultScore,
            const RewardTypeToItems& rewardTypeToItems) override {
    Visible = true;
    SavedScore = savedScore;
    SavedStages = savedStages;
    ResultScore = resultScore;
    Rewards = rewardTypeToItems;
    ++Shown;
  }
  void Hide() override { Visible = false; }
  void Dispose() override { Visible = false; }
  // The continue button.
  void Continue() {
    Visible = false;
    if (observer_) observer_->OnClickContinueBuiltDialog();
  }

  bool Visible = false;
  int Shown = 0;
  int32_t SavedScore = 0;
  int32_t SavedStages = 0;
  int32_t ResultScore = 0;
  RewardTypeToItems Rewards;

 private:
  IObserver* observer_ = nullptr;
};

class HeadlessPauseDialog final : public IPauseDialogPanel {
 public:
  void Show(bool enableReplay, bool enableExit) override {
    Visible = true;
    ReplayEnabled = enableReplay;
    ExitEnabled = enableExit;
  }
  void Hide() override { Visible = false; }

  bool Visible = false;
  bool ReplayEnabled = false;
  bool ExitEnabled = false;
};

class HeadlessRewardDialogChests final : public IRewardDialogChests {
 public:
  void Show(const std::vector<Item>& items, std::function<void()> onClickOk, bool doubled) override {
    Visible = true;
    Items = items;
    Doubled = doubled;
    onClickOk_ = std::move(onClickOk);
  }
  void Hide() override { Visible = false; }
  void ClickOk() {
    Visible = false;
    if (onClickOk_) onClickOk_();
  }

  bool Visible = false;
  bool Doubled = false;
  std::vector<Item> Items;

 private:
  std::function<void()> onClickOk_;
};

// Loads the map and the reset scene when they are registered; either way it
// keeps what was asked.
class HeadlessSceneRoad final : public ILevelSceneRoad {
 public:
  void UseStoryLoadingView(const Level&) override { StoryLoading = true; }
  void LoadLevelMenu() override;
  void LoadResetFadeIn() override;
  void ShowResetFadeOut() override { ++ResetFadeOuts; }

  bool StoryLoading = false;
  int LevelMenuLoads = 0;
  int ResetLoads = 0;
  int ResetFadeOuts = 0;
};

class HeadlessLevelUIManager final : public engine::Behaviour,
                                     public ILevelUIManager,
                                     public ShiftCtrl::IObserver,
                                     public LevelItemRelay,
                                     public IGravityIndicator,
                                     public HeadlessScenarioHud {
 public:
  // The scene's goals dialog (a component of its own object).
  void SetTasksDialog(HeadlessTasksDialog* dialog) { tasksDialog_ = dialog; }

  void Init(LevelGameCtrl& level) override {
    level_ = &level;
    InitScenarioHud(GetTransform());
  }
  IScenarioHud* ScenarioHud() override { return this; }
  void RegisterItems() override { RegisterItemObservers(*level_); }
  void UnregisterItems() override { UnregisterItemObservers(); }
  void OnDestroyScene() override { UnregisterItems(); }
  void SetupBuildersItemEffectManager(KWRewardBuildersItemEffectManager&) override {}
  EventsOfBuildersCtrl::IViewObserver* BuildersView() override { return &buildersView_; }
  HeadlessBuildersView& Builders() { return buildersView_; }
  void InitGridShadowOverlay(GridCtrl&) override {}

  ICounterUI& CounterUI() override { return counter_; }
  HeadlessCounterUI& Counter() { return counter_; }
  ILevelTasksDialog& TasksDialog() override { return *tasksDialog_; }
  ShiftCtrl::IObserver& ShiftObserver() override { return *this; }
  IGravityIndicator* GravityIndicator() override { return this; }
  void PlayGravityJump(bool glow) override { GravityJumps.push_back(glow); }

  void SetRequiredResources(const RequiredResourceManager::ResourceList& goals) override;
  void MeasureHudAndGridView() override {}
  void SetActiveMixButton(bool active) override { MixButtonActive = active; }
  void SetMixButtonInteractable(bool interactable) override { MixButtonInteractable = interactable; }
  void ShowSuperCombo(int32_t matches) override { SuperCombos.push_back(matches); }
  void ShowCombo(int32_t matches) override { Combos.push_back(matches); }
  void ShowRequiredResourceRemain(const RequiredResourceManager::RequiredResource& goal, int32_t delta) override;
  void ShowRequiredResourceAvailableState(ShapeType type, bool available) override;
  void ShowBuildProgress(const RequiredResourceManager::ResourceList&) override { ++BuildProgressShown; }
  void InitProgressBuilding(float progress) override { KingProgress = progress; }
  void ShowKingBuildProgress(float progress) override { KingProgress = progress; }
  void ShowKingBuildComplete() override { KingComplete = true; }

  engine::Vector3 GetBuildPosition() const override { return {}; }
  engine::Vector3 GetRequiredResourcePosition(ShapeType) const override { return {}; }
  engine::Vector3 GetOrderForBuilderPosition() const override { return {}; }

  void ActivateBoost(item_subtypes::BoostType type) override { ActivateBoostLater(*this, type); }
  void ActivateSuperBundle(SuperBundleType type) override { ActivateSuperBundleLater(*this, type); }
  void ActivateTool(item_subtypes::ToolType type) override { ActivateToolLater(*this, type); }
  void ShowCantActivateBoost(item_subtypes::BoostType type) override { CantActivate.push_back(ItemSubtype{type}); }
  void ShowCantActivateSuperBundle(SuperBundleType type) override { CantActivate.push_back(ItemSubtype{type}); }
  void ShowCantActivateTool(item_subtypes::ToolType type) override { CantActivate.push_back(ItemSubtype{type}); }
  void SetBoostActivation(item_subtypes::BoostType, bool) override {}
  float BoostAnimationRemain(item_subtypes::BoostType) const override { return 0.0f; }
  float AddMovesDelayDuration() const override { return 0.0f; }
  float UseClipDuration() const override { return 0.0f; }

  // The moves offer is logged by the HUD that opens it, as the drawn one does.
  void ShowFailDialog(FailReason reason) override;
  void ShowLevelCard(const Level&, bool replay) override {
    LevelCardShown = true;
    LevelCardReplay = replay;
  }
  float BlurScreen() override { return BlurSeconds; }
  float ShowHatCrack() override { return HatCrackSeconds; }
  void PlayRewardSound() override { ++RewardSounds; }

  // ---- the choices a player makes on the dialogs
  // The moves offer: a pack bought or watched (its items are used on the level).
  void AcceptMovesOffer(int32_t cost, bool forAds, std::vector<Item> items);
  void DeclineMovesOffer();
  // The quit of the dialog shown (the quit confirmation, the no-matches dialog).
  void ConfirmQuit();
  void ContinueFailDialog();
  // The replay level card.
  void PlayLevelCard();
  void CloseLevelCard();

  // ---- ShiftCtrl::IObserver
  void OnChangeShiftProgress(float progress) override { ShiftProgress = progress; }
  void OnChangeShiftAvailability(bool available) override { ShiftAvailable = available; }
  void OnChangeShiftActivation(bool activated) override;
  void OnChangeShiftEnable(bool enabled) override { ShiftEnabled = enabled; }

  // ---- IGravityIndicator
  void OnInited(GravityDirect gravity, bool) override { Gravity = gravity; }
  void OnGravityProgressChanged(float) override {}
  void OnGravityChanged(GravityDirect gravity) override { Gravity = gravity; }

  // What the HUD shows.
  float BlurSeconds = 0.5f;
  float HatCrackSeconds = 1.0f;
  bool MixButtonActive = false;
  bool MixButtonInteractable = true;
  std::vector<int32_t> SuperCombos;
  std::vector<int32_t> Combos;
  std::vector<std::pair<ShapeType, int32_t>> GoalRemains;
  std::vector<ShapeType> Goals;
  int BuildProgressShown = 0;
  float KingProgress = 0.0f;
  bool KingComplete = false;
  std::vector<ItemSubtype> CantActivate;
  std::optional<FailReason> FailDialog;
  bool LevelCardShown = false;
  bool LevelCardReplay = false;
  int RewardSounds = 0;
  std::vector<bool> GravityJumps;
  GravityDirect Gravity = GravityDirect::Bottom;
  float ShiftProgress = 0.0f;
  bool ShiftAvailable = false;
  bool ShiftEnabled = false;

 private:
  LevelGameCtrl* level_ = nullptr;
  HeadlessTasksDialog* tasksDialog_ = nullptr;
  HeadlessBuildersView buildersView_;
  HeadlessCounterUI counter_;
};
