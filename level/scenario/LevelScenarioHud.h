#pragma once
// The level scene's drawn tutorial presenter: the finger over the board, the
// board's shadow overlay, the scenario bubble, the UI blocker and the click
// catcher on the HUD's canvas, and the HUD targets the scenarios point at.
// The scenarios speak in the board's world; the HUD's canvas is in screen
// pixels, so positions and rectangles go through the board's camera.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/Object.h"
#include "level/scenario/IScenarioHud.h"
#include "level/scenario/ForwardingFingerDisplayer.h"

class LevelUIManager;
class HintFingerOverHud;
class GridShadowOverlayCtrl;
class GridCtrl;
namespace board_view {
class DrawnGridView;
}
namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

class LevelScenarioHud final : public ForwardingFingerDisplayer<IScenarioHud> {
 public:
  // Builds the parts: the bubble and the blocker in `hudArea` (the HUD's
  // safe area, scaled as the HUD), the click catcher over the whole canvas.
  LevelScenarioHud(LevelUIManager& hud, engine::Transform& canvasRoot, engine::RectTransform& hudArea,
                   board_view::DrawnGridView* board, engine::Camera* camera);
  ~LevelScenarioHud() override;

  // The board's shadow overlay, made once the board controller exists.
  void InitGridShadowOverlay(GridCtrl& gridCtrl);
  // The finger's picture above the HUD.
  HintFingerOverHud* FingerOverHud() const { return fingerOverHud_.Get(); }

  // ---- IScenarioHintFingerDisplayer: the bubble's places go to the screen first
  void ShowScenarioHintDialog(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                              std::function<void()> onClickAction) override;

  // ---- IScenarioHud
  HintFingerCtrl* HintFinger() override { return displayer_->Finger(); }
  ShadowOverlayCtrl* ShadowOverlay() override;
  framework::IPooledView* TakeFingerTrail() override;
  void HideScenarioHintDialog() override { displayer_->HideScenarioHintDialog(); }
  std::optional<engine::Vector3> CellWorldPosition(GridPosition position) const override;
  engine::Rect HudSafeWorldRect() const override;
  engine::Vector2 GetBoostSize() const override;
  engine::Vector3 DefineBoostPosition(item_subtypes::BoostType type) const override;
  engine::Vector3 DefineRRPosition(ShapeType type) const override;
  engine::Rect RRWorldBounds(ShapeType type) const override;
  engine::Vector3 DefineShiftPosition() const override;
  engine::Vector2 ShiftBoundsSize() const override;
  engine::Vector3 DefineMovesPosition() const override;
  engine::Vector2 MovesBoundsSize() const override;
  engine::Vector3 DefineCrystalWidgetPosition() const override;
  void SetBoostAllowability(item_subtypes::BoostType type, bool allow) override;
  void EnableAllScreenClick(std::function<void()> action, bool overTheShadowOverlay) override;
  void DisableAllScreenClick() override;
  bool AllScreenClickEnabled() const override;
  // The HUD draws over the board's overlay: nothing of it is dimmed, nothing to lift.
  void LiftHudPart(ScenarioHudPart, int) override {}
  void LowerHudPart(ScenarioHudPart) override {}
  void ShowScenarioMessage(const std::string& message) override;

  bool BoostAllowed(item_subtypes::BoostType type) const;
  // Whether the board may take the press at `screen` though the interface
  // took it: a press that starts on the board's cells while the click
  // catcher is up closes the bubble as a tap would, and stays the board's
  // until it is released, so that the player's drag makes its swap. The
  // cells the step leaves blocked still refuse it.
  bool PassesPressToBoard(engine::Vector2 screen);
  // The click catcher's button (a tap on it is a tap anywhere).
  engine::Button* AllScreenClickButton() const { return catcherButton_; }

 private:
  // Screen pixels (the canvas) from the board's world and back.
  engine::Vector2 ToScreen(engine::Vector2 world) const;
  engine::Vector3 ToWorld(engine::Vector2 screen) const;
  engine::Rect ToScreen(const engine::Rect& world) const;
  engine::Rect ToWorld(const engine::Rect& screen) const;
  engine::Vector3 WorldCentreOf(engine::Transform* part) const;
  engine::Vector2 WorldSizeOf(engine::Transform* part) const;
  bool OverBoardCell(engine::Vector2 screen) const;

  LevelUIManager& hud_;
  engine::Ref<board_view::DrawnGridView> board_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<GridShadowOverlayCtrl> overlay_;
  engine::Ref<engine::GameObject> catcher_;
  engine::Button* catcherButton_ = nullptr;
  GridCtrl* grid_ = nullptr;
  // The press the catcher gave to the board, and the frame it began.
  bool boardPress_ = false;
  int64_t boardPressFrame_ = -1;
  engine::Ref<HintFingerOverHud> fingerOverHud_;
  std::map<item_subtypes::BoostType, bool> boostAllowed_;
};
