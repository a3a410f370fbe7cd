#pragma once
// What the level controller asks of the screen around the board: the HUD,
// its moves or time counter, the goals dialog, the win, pause and chest
// reward dialogs, and the road out of the scene. The drawn HUD implements
// these; HeadlessLevelHud.h holds the forms that keep their numbers only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "items/Item.h"
#include "items/StoreSubtypes.h"
#include "level/CurrentLevel.h"
#include "level/CurrentLevelLink.h"
#include "level/EventsOfBuildersCtrl.h"
#include "level/RequiredResourceManager.h"
#include "match/GameStateCtrl.h"
#include "match/ShiftCtrl.h"

class GridCtrl;
class Level;
class LevelGameCtrl;
class KWRewardBuildersItemEffectManager;
class IScenarioHud;
enum class SuperBundleType : int32_t;

// The moves or time counter; it bounces when little is left.
class ICounterUI {
 public:
  virtual ~ICounterUI() = default;
  // true: the step counter; false: the timer.
  virtual void SelectStepAndTimer(bool steps) = 0;
  virtual void SetStepCounter(int32_t moves) = 0;
  virtual void SetTimer(int32_t seconds) = 0;
  virtual void StartBounce() = 0;
  virtual void StopBounce() = 0;
};

// The goals dialog shown before play; play starts when it has disappeared.
class ILevelTasksDialog {
 public:
  virtual ~ILevelTasksDialog() = default;
  virtual void SetOnDisappearedAction(std::function<void()> action) = 0;
  // Replaces the dialog's own leave: the action runs once it holds the goals,
  // and the dialog stays until ShowDisappear.
  virtual void SetOnIdleAction(std::function<void()> action) = 0;
  virtual void ShowDisappear() = 0;
  virtual void Show() = 0;
  // King levels never show it.
  virtual void Dispose() = 0;
};

// The win dialog.
class IBuiltDialog {
 public:
  // The rewards of the win by kind, in the order they were granted.
  using RewardTypeToItems = framework::OrderedMap<CurrentLevel::LevelRewardType, std::vector<Item>>;
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickContinueBuiltDialog() = 0;
  };
  virtual ~IBuiltDialog() = default;
  virtual void Init(IObserver& observer) = 0;
  virtual void Show(int32_t savedScore, int32_t savedStages, int32_t resultScore,
                    const RewardTypeToItems& rewardTypeToItems) = 0;
  virtual void Hide() = 0;
  virtual void Dispose() = 0;
};

class IPauseDialogPanel {
 public:
  virtual ~IPauseDialogPanel() = default;
  virtual void Show(bool enableReplay, bool enableExit) = 0;
  virtual void Hide() = 0;
};

// The chest reward dialog of a finished chest event.
class IRewardDialogChests {
 public:
  virtual ~IRewardDialogChests() = default;
  virtual void Show(const std::vector<Item>& items, std::function<void()> onClickOk, bool doubled) = 0;
  virtual void Hide() = 0;
};

// Leaving the scene: the map, the reset scene that reloads the level.
class ILevelSceneRoad {
 public:
  virtual ~ILevelSceneRoad() = default;
  // The next load shows the level's story card.
  virtual void UseStoryLoadingView(const Level& level) = 0;
  virtual void LoadLevelMenu() = 0;
  // The reset fade in real time, then the scene "reset".
  virtual void LoadResetFadeIn() = 0;
  // The fade-out of a restart, at the next start.
  virtual void ShowResetFadeOut() = 0;
};

// The level HUD.
class ILevelUIManager {
 public:
  virtual ~ILevelUIManager() = default;

  virtual void Init(LevelGameCtrl& level) = 0;
  // Where a reward flying over the HUD ends, in the HUD's screen space; none
  // when the HUD draws nothing there.
  enum class RewardTarget { CrystalBar, BoardCentre, ShiftWidget, MovesWidget };
  virtual std::optional<engine::Vector3> RewardTargetPosition(RewardTarget) const { return std::nullopt; }
  // The item widgets observe their stores; undone when the scene is left.
  virtual void RegisterItems() = 0;
  virtual void UnregisterItems() = 0;
  virtual void OnDestroyScene() = 0;
  virtual void SetupBuildersItemEffectManager(KWRewardBuildersItemEffectManager& manager) = 0;
  // The builders event's panel; none on a HUD that shows none (the level
  // then hands rewards out at once).
  virtual EventsOfBuildersCtrl::IViewObserver* BuildersView() { return nullptr; }
  // The grid shadow overlay over the board, hidden.
  virtual void InitGridShadowOverlay(GridCtrl& gridCtrl) = 0;

  virtual ICounterUI& CounterUI() = 0;
  virtual ILevelTasksDialog& TasksDialog() = 0;
  virtual ShiftCtrl::IObserver& ShiftObserver() = 0;
  // None on a HUD without one.
  virtual IGravityIndicator* GravityIndicator() = 0;
  virtual void PlayGravityJump(bool glow) = 0;

  virtual void SetRequiredResources(const RequiredResourceManager::ResourceList& goals) = 0;
  virtual void MeasureHudAndGridView() = 0;
  virtual void SetActiveMixButton(bool active) = 0;
  virtual void SetMixButtonInteractable(bool interactable) = 0;
  virtual void ShowSuperCombo(int32_t matches) = 0;
  virtual void ShowCombo(int32_t matches) = 0;
  virtual void ShowRequiredResourceRemain(const RequiredResourceManager::RequiredResource& goal, int32_t delta) = 0;
  virtual void ShowRequiredResourceAvailableState(ShapeType type, bool available) = 0;
  virtual void ShowBuildProgress(const RequiredResourceManager::ResourceList& goals) = 0;
  virtual void InitProgressBuilding(float progress) = 0;
  virtual void ShowKingBuildProgress(float progress) = 0;
  virtual void ShowKingBuildComplete() = 0;

  virtual engine::Vector3 GetBuildPosition() const = 0;
  virtual engine::Vector3 GetRequiredResourcePosition(ShapeType type) const = 0;
  virtual engine::Vector3 GetOrderForBuilderPosition() const = 0;

  // Activations go to the item's store one frame later; it reports back
  // through the level's activation observers.
  virtual void ActivateBoost(item_subtypes::BoostType type) = 0;
  virtual void ActivateSuperBundle(SuperBundleType type) = 0;
  virtual void ActivateTool(item_subtypes::ToolType type) = 0;
  virtual void ShowCantActivateBoost(item_subtypes::BoostType type) = 0;
  virtual void ShowCantActivateSuperBundle(SuperBundleType type) = 0;
  virtual void ShowCantActivateTool(item_subtypes::ToolType type) = 0;
  virtual void SetBoostActivation(item_subtypes::BoostType type, bool activated) = 0;
  // The remaining time of the boost widget's animation and of its add-moves parts.
  virtual float BoostAnimationRemain(item_subtypes::BoostType type) const = 0;
  virtual float AddMovesDelayDuration() const = 0;
  virtual float UseClipDuration() const = 0;

  // EndedMoves: the moves offer; EndedMatches and Quit: the plain fail dialog.
  virtual void ShowFailDialog(FailReason reason) = 0;
  virtual void ShowLevelCard(const Level& level, bool replay) = 0;
  // Both answer the time to wait, in real seconds.
  virtual float BlurScreen() = 0;
  virtual float ShowHatCrack() = 0;
  virtual void PlayRewardSound() = 0;
  // The tutorials' presenter (bubble, finger, overlay, blocker); none on a HUD without one.
  virtual IScenarioHud* ScenarioHud() { return nullptr; }
};
