#pragma once
// What the scenarios reach of a scene's screen: the finger displayer (the
// bubble, the finger, the shadow overlay and the UI blocker), and of the
// level HUD the targets of its hints, the full-screen click catcher and the
// lift of HUD parts above the overlay. Positions and rectangles are in the
// board's world; the HUD turns them into its own canvas.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "content/localisation/LanguageManager.h"
#include "engine/Math.h"
#include "items/StoreSubtypes.h"
#include "level/hints/HintTypes.h"
#include "level/scenario/ScenarioLinkCtrl.h"

class HintFingerCtrl;
class ShadowOverlayCtrl;
enum class SuperBundleType : int32_t;
namespace engine {
class Transform;
}
namespace framework {
class IPooledView;
}

// The level card as the finger sequences see it (the card implements it).
class ILevelCardHintTargets {
 public:
  virtual ~ILevelCardHintTargets() = default;
  virtual int CardSortingLayerID() const = 0;
  virtual int64_t CardLevelNumber() const = 0;
  virtual engine::Transform* SuperBundleWidget(SuperBundleType type) const = 0;
  virtual engine::Transform* PlayButton() const = 0;
  virtual engine::Transform* CloseButton() const = 0;
};

// Through this the level card and the scenes reach a scene's finger displayer.
class IScenarioHintFingerDisplayer {
 public:
  virtual ~IScenarioHintFingerDisplayer() = default;
  virtual void ResetHintFinger() = 0;
  virtual void ResetScenarioHintDialog() = 0;
  virtual void ShowScenarioHintDialog(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                                      std::function<void()> onClickAction) = 0;
  virtual void ShowHintFingerShadowOverlay() = 0;
  virtual void ShowHintFingerShadowOverlay(int sortingOrder) = 0;
  virtual void ShowHintFingerShadowOverlay(int sortingLayerId, int sortingOrder) = 0;
  virtual void ShowLevelCardSuperBundleHintFinger(const ILevelCardHintTargets& levelCardPanel, SuperBundleType type) = 0;
  virtual void ShowLevelCardPlayButtonHintFinger(const ILevelCardHintTargets& levelCardPanel) = 0;
};

class IScenarioHud : public virtual IScenarioHintFingerDisplayer {
 public:
  ~IScenarioHud() override = default;

  // The scene's finger and the board's shadow overlay; none where the
  // screen has none (a headless HUD has no overlay).
  virtual HintFingerCtrl* HintFinger() = 0;
  virtual ShadowOverlayCtrl* ShadowOverlay() = 0;
  // A trail from the board's pool of flying-piece trails, or none.
  virtual framework::IPooledView* TakeFingerTrail() = 0;
  virtual void HideScenarioHintDialog() = 0;
  // Where a drawn board shows a cell, in its world; none: the board view's own answer.
  virtual std::optional<engine::Vector3> CellWorldPosition(GridPosition) const { return std::nullopt; }
  // The safe area, in the board's world.
  virtual engine::Rect HudSafeWorldRect() const = 0;

  virtual engine::Vector2 GetBoostSize() const = 0;
  virtual engine::Vector3 DefineBoostPosition(item_subtypes::BoostType type) const = 0;
  virtual engine::Vector2 GetToolSize() const { return {}; }
  virtual engine::Vector3 DefineToolPosition(item_subtypes::ToolType) const { return {}; }
  // Shows the tool's widget; a HUD without tool widgets shows nothing.
  virtual void TryShowTool(item_subtypes::ToolType) {}
  virtual engine::Vector2 GetBuildersSize() const { return {}; }
  virtual engine::Vector3 GetBuildersPosition() const { return {}; }
  virtual engine::Vector3 DefineRRPosition(ShapeType type) const = 0;
  // The goal's picture with its count, in the board's world; empty without one.
  virtual engine::Rect RRWorldBounds(ShapeType) const { return {}; }
  virtual engine::Vector3 DefineShiftPosition() const = 0;
  virtual engine::Vector2 ShiftBoundsSize() const = 0;
  virtual engine::Vector3 DefineMovesPosition() const = 0;
  virtual engine::Vector2 MovesBoundsSize() const = 0;
  virtual engine::Vector3 DefineCrystalWidgetPosition() const = 0;
  virtual void SetBoostAllowability(item_subtypes::BoostType type, bool allow) = 0;

  // The full-screen click catcher: one action, over the overlay when asked.
  virtual void EnableAllScreenClick(std::function<void()> action, bool overTheShadowOverlay) = 0;
  virtual void DisableAllScreenClick() = 0;
  virtual bool AllScreenClickEnabled() const = 0;
  // Puts a HUD part just above the overlay (`orderAbove` over its order) / back.
  virtual void LiftHudPart(ScenarioHudPart part, int orderAbove) = 0;
  virtual void LowerHudPart(ScenarioHudPart part) = 0;
  virtual void ShowScenarioMessage(const std::string& message) = 0;
};
