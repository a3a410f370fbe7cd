/*
 * Implements the scenario HUD with recorded state in place of widgets, so a run without a screen
 * can read back what a scenario asked for. Hint requests fill Hint and HintVisible, while click
 * requests store the action that ClickAllScreen later runs. Calls about the shadow overlay and the
 * level card do nothing, and positions and sizes of HUD parts come back empty.
 */
#pragma once
// The tutorial presenter of the headless HUD: it keeps the bubble it was
// asked to show and the click catcher's action, and runs the real finger
// (which a headless run never draws). A tap is a call: ClickHint,
// ClickAllScreen.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "level/scenario/IScenarioHud.h"

class HeadlessScenarioHud : public IScenarioHud {
 public:
  struct ShownHint {
    HintDialogData Data;
    LanguageManager::TextPlace TextPlace{};
    // Empty after a reset, in which case ClickHint does nothing.
    std::function<void()> OnClick;
  };

  // The finger, under `parent`.
  void InitScenarioHud(engine::Transform& parent);

  void ResetHintFinger() override;
  void ResetScenarioHintDialog() override;
  void ShowScenarioHintDialog(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                              std::function<void()> onClickAction) override;
  void ShowHintFingerShadowOverlay() override {}
  void ShowHintFingerShadowOverlay(int) override {}
  void ShowHintFingerShadowOverlay(int, int) override {}
  void ShowLevelCardSuperBundleHintFinger(const ILevelCardHintTargets&, SuperBundleType) override {}
  void ShowLevelCardPlayButtonHintFinger(const ILevelCardHintTargets&) override {}

  HintFingerCtrl* HintFinger() override;
  // Callers have to accept null here.
  ShadowOverlayCtrl* ShadowOverlay() override { return nullptr; }
  framework::IPooledView* TakeFingerTrail() override { return nullptr; }
  // Drops the flag alone: the click action stays, so ClickHint still runs it.
  // ResetScenarioHintDialog clears the action too.
  void HideScenarioHintDialog() override { HintVisible = false; }
  engine::Rect HudSafeWorldRect() const override { return SafeWorldRect; }
  engine::Vector2 GetBoostSize() const override { return {}; }
  engine::Vector3 DefineBoostPosition(item_subtypes::BoostType) const override { return {}; }
  engine::Vector3 DefineRRPosition(ShapeType) const override { return {}; }
  engine::Vector3 DefineShiftPosition() const override { return {}; }
  engine::Vector2 ShiftBoundsSize() const override { return {}; }
  engine::Vector3 DefineMovesPosition() const override { return {}; }
  engine::Vector2 MovesBoundsSize() const override { return {}; }
  engine::Vector3 DefineCrystalWidgetPosition() const override { return {}; }
  void SetBoostAllowability(item_subtypes::BoostType type, bool allow) override { BoostAllowed[type] = allow; }
  void EnableAllScreenClick(std::function<void()> action, bool overTheShadowOverlay) override;
  void DisableAllScreenClick() override;
  bool AllScreenClickEnabled() const override { return static_cast<bool>(allScreenClick_); }
  // Lifting a part again overwrites its order, and lowering one that was not lifted changes
  // nothing.
  void LiftHudPart(ScenarioHudPart part, int orderAbove) override { Lifted[part] = orderAbove; }
  void LowerHudPart(ScenarioHudPart part) override { Lifted.erase(part); }
  void ShowScenarioMessage(const std::string& message) override { Messages.push_back(message); }

  // The player's taps.
  void ClickHint();
  void ClickAllScreen();

  // The last hint shown; it has no value until the first one and outlives both hiding and reset,
  // so read HintVisible to learn whether it is up.
  std::optional<ShownHint> Hint;
  bool HintVisible = false;
  bool AllScreenClickOverOverlay = false;
  // Runs from -100 to 100 on both axes.
  engine::Rect SafeWorldRect{-100, -100, 200, 200};
  // A type that is absent was never set either way.
  std::map<item_subtypes::BoostType, bool> BoostAllowed;
  std::map<ScenarioHudPart, int> Lifted;
  std::vector<std::string> Messages;

 private:
  engine::Ref<HintFingerCtrl> finger_;
  // An empty function means that click catching is off.
  std::function<void()> allScreenClick_;
};
