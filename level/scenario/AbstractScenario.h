#pragma once
// A level's scenario: the hooks the level scene calls at fixed moments of a
// play (doing nothing in the base), and the toolkit a tutorial scripts the
// play with: the board's dimming and its openings, the items and the idle
// match hint switched off and on, the hint bubble, the finger, the
// full-screen click and the tutorial steps' analytics. One object serves
// every play of its name; what a play has to remember lives in the level's
// scenario values.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "board/GridNeighbor.h"
#include "board/GridPosition.h"
#include "board/ICellCtrl.h"
#include "board/IGrid.h"
#include "board/ShapeType.h"
#include "content/localisation/LanguageManager.h"
#include "engine/Math.h"
#include "engine/motion/Tween.h"
#include "framework/utilities/Enum.h"
#include "items/Item.h"
#include "items/StoreSubtypes.h"
#include "level/hints/HintTypes.h"
#include "level/scenario/ScenarioLinkCtrl.h"
#include "match/TurnStarter.h"

enum class SuperBundleType : int32_t;
class IScenarioHud;

class AbstractScenario {
 public:
  using TextPlace = LanguageManager::TextPlace;
  using BoostType = item_subtypes::BoostType;
  using ToolType = item_subtypes::ToolType;
  using ClickAction = std::function<void()>;

  enum class TutorialType : int32_t {
    PurposeTapeTutorial, MatchTutorial, PurposePanelTutorial, ScotchTutorial, BreakIceCrystalTutorial,
    PropellerTutorial, GulTutorial, TrolleyTutorial, SuperBundleTutorial, MonsterTutorial,
    BoostGetResourcesTutorial, PinnedCellTutorial, ShiftTutorial, BoostAddMovesTutorial, CarpetTutorial,
    ConeTutorial, BoostDynamiteTutorial, SnowmanTutorial, GravityHintTutorial, VariableGravityHintTutorial,
    SnowmanStrongTutorial, RainbowTutorial, SuperBundleSelection, MonsterHint, MonsterNetHint, IceHint,
    CrystalHint,
  };
  enum class CheckType : int32_t { Equal = 0, NotEqual = 1, Greater = 2, Lesser = 3, LEqual = 4, GEqual = 5 };

  static constexpr engine::Vector2 DefaultHintDialogSize{0.3f, 0};
  static constexpr float HintCursorCellOffsetMod = 0.25f;
  static constexpr float HintCursorToolOffsetMod = 0.3f;
  static constexpr float HintCursorBoostOffsetMod = 0.25f;
  static constexpr float HintCursorMovesOffsetMod = 0.35f;
  static constexpr float HintCursorShiftOffsetMod = 0.3f;
  static constexpr float HintCursorBuildersOffsetMod = 0.45f;
  static constexpr float HintFingerLocalScaleMod = 1.75f;
  static constexpr float ShadowFadeSeconds = 0.3f;

  virtual ~AbstractScenario() = default;

  void SetLinkCtrl(const ScenarioLinkCtrl& linkCtrl) { linkCtrl_ = linkCtrl; }
  const ScenarioLinkCtrl& LinkCtrl() const { return linkCtrl_; }

  // ---- hooks, in the order the level may call them
  virtual void OnLevelSceneStarted();
  virtual bool BoosterCanBeCancelled(ItemType, const ItemSubtype&) { return true; }
  virtual bool ShiftCanBeCancelled() { return true; }
  virtual void OnRewardFromBuildersStarted() {}
  virtual void OnRewardFromBuildersRecieved() {}
  virtual void OnLevelGameStarted() {}
  virtual bool IsTutorial() const { return false; }
  virtual void OnShiftActivated() {}
  virtual bool IsBuildersEventActive() const;
  virtual void OnToolHit(ToolType, ICellCtrl&) {}
  virtual void OnSuperBundleStartUsing(SuperBundleType) {}
  virtual void OnSuperBundleUsed(SuperBundleType) {}
  virtual void OnBoostStartUsing(BoostType) {}
  virtual void OnShiftMoveFinished() {}
  virtual void OnBoostUsed(BoostType) {}
  virtual void OnTurnMatchesProcessing(TurnStarter::TurnMode) {}
  virtual void OnTurnMatchesProcessed(TurnStarter::TurnMode) {}
  virtual void OnStartUsingTool(ToolType) {}
  virtual void OnLevelEnded();
  virtual void OnLeaveLevel();

  // ---- the level's scenario values
  void ScenarioValueSet(const std::string& name, int32_t value);
  void ScenarioValueChange(const std::string& name, int32_t value);
  int32_t ScenarioValueGet(const std::string& name) const;
  // `valueToCheck` against the stored value; raises for a check outside the enum.
  bool ScenarioValueCheck(const std::string& name, int32_t valueToCheck, CheckType check) const;

  // ---- analytics: "tutorial_shown" and "tutorial_done" (with the seconds since scene start)
  void LogTutorialStarted(TutorialType type);
  void LogTutorialFinished(TutorialType type);

  // ---- the board's dimming and its openings
  void ActivateShadowOverlay(bool fromAlpha);
  void DeactivateShadowOverlay();
  void HighlightCell(int32_t row, int32_t column);
  void HighlightCellNotUnblock(int32_t row, int32_t column);
  void HighlightAllAvailCells();
  void HighlightAllResources(ShapeType shapeType);
  void HighlightBoostPanel() { Lift(ScenarioHudPart::Boosts, 1); }
  void UnhiglightBoostPanel() { Lower(ScenarioHudPart::Boosts); }
  void HighlighRequiredResourcesTape() { Lift(ScenarioHudPart::Tape, 1); }
  void UnhiglightRequiredResourcesTape() { Lower(ScenarioHudPart::Tape); }
  void HighlighRequiredResources();
  void UnhiglightRequiredResources();
  void HighlighMovesCounter() { Lift(ScenarioHudPart::MovesCounter, 1); }
  void UnhiglightMovesCounter() { Lower(ScenarioHudPart::MovesCounter); }
  void HightlighShift() { Lift(ScenarioHudPart::Shift, 1); }
  void UnhightlighShift() { Lower(ScenarioHudPart::Shift); }
  void HighlightToolsPanel() {}
  void UnhiglightToolsPanel() {}
  // The dimming itself into the board's topmost layer, just under what that
  // layer draws; and back to its own layer and order.
  void HighlightUI();
  void UnhiglightUI();

  // ---- items, hints of the board, goals
  void SetItemsEnabled(bool shiftEnabled, bool boostEnabled, bool toolsEnabled);
  void SetBoostAllowability(BoostType boostType, bool allow);
  void EnableMatchHints(bool enable);
  void SetInventoryButtonActive(bool) {}
  void GiveTemporaryBoost(BoostType boostType, int32_t count);
  void GiveTemporaryTool(ToolType toolType, int32_t count);
  // The tool shown on the HUD and among the player's chosen tools.
  void PrepareToolWidget(ToolType toolType);
  void ResetTemporaryItem(ItemType type, const ItemSubtype& subtype);
  void FillShift();
  void GiveRequiredRes(ShapeType type, int32_t count);
  void ShowMessageDialog(const std::string& message);
  void PutShape(int32_t row, int32_t column, ShapeType shape);
  // Makes the cell available and refills the board / takes the cell (its piece and tile) away.
  void EnableGridCell(int32_t row, int32_t column);
  void DisableGridCell(int32_t row, int32_t column);

  // ---- finding cells (the null cell when none)
  ICellCtrl& FindFirst(const std::vector<ShapeType>& types) const;
  ICellCtrl& FindFirstFree(const std::vector<ShapeType>& types) const;
  ICellCtrl& FindFirstSuper() const;
  ICellCtrl& FindCapturedByMonster() const;
  // The first monster piece held in its hat (its effect stack has Disabled).
  ICellCtrl& FindMonsterInHat() const;
  // The board's neighbours of a cell: per direction the adjacent cell only when `single`, else up to the edge.
  void PutGridNeighbors(const GridPosition& position, std::span<const GridNeighbor::NeighborType> directions,
                        bool single, CellCtrlSet& collection, const CellCtrlSet* except = nullptr) const;

  // ---- the finger
  void StartFingerHintSwap(int32_t rowFrom, int32_t columnFrom, int32_t rowTo, int32_t columnTo, float duration);
  void StartFingerHintTap(int32_t row, int32_t column);
  void StartFingerHintTap(engine::Vector3 target);
  // After one frame, taps the finger on the tool's widget.
  void HintToolTap(ToolType type, int32_t iterations);
  void HideFinger();
  // Shakes the cell's piece `shakes` rounds; the caller keeps the tween to destroy it.
  engine::Tween ShakeItBaby(int32_t row, int32_t column, int32_t shakes);

  // ---- the hint bubble
  void ShowHint(int32_t row, int32_t column, TextPlace textPlace, bool adjust, ClickAction onClickAction = {},
                bool clickActionOverTheShadowOverlay = false);
  void ShowHint(int32_t row, int32_t column, HintCursor cursor, TextPlace textPlace, bool adjust,
                ClickAction onClickAction = {}, bool clickActionOverTheShadowOverlay = false);
  void ShowHint(int32_t row, int32_t column, engine::Vector2 size, HintCursor cursor, float cursorPosition,
                HintCharacterType characterType, TextPlace textPlace, bool adjust, ClickAction onClickAction = {},
                bool clickActionOverTheShadowOverlay = false);
  void ShowHint(BoostType boostType, HintCursor cursor, TextPlace textPlace, bool adjust,
                ClickAction onClickAction = {}, bool clickActionOverTheShadowOverlay = false);
  void ShowHint(BoostType boostType, engine::Vector2 size, HintCursor cursor, float cursorPosition,
                HintCharacterType characterType, TextPlace textPlace, bool adjust, ClickAction onClickAction = {},
                bool clickActionOverTheShadowOverlay = false);
  void ShowHintRequiredResource(ShapeType type, HintCursor cursor, HintCharacterType characterType,
                                TextPlace textPlace, bool adjust, ClickAction onClickAction = {},
                                bool clickActionOverTheShadowOverlay = false);
  void ShowHintCrystalWidget(HintCharacterType characterType, TextPlace textPlace, bool adjust,
                             ClickAction onClickAction = {}, bool clickActionOverTheShadowOverlay = false);
  void ShowMovesHint(engine::Vector2 size, HintCursor cursor, HintCharacterType characterType, TextPlace textPlace,
                     bool adjust, ClickAction onClickAction = {}, bool clickActionOverTheShadowOverlay = false);
  void ShowShiftHint(HintCursor cursor, TextPlace textPlace, bool adjust, ClickAction onClickAction = {},
                     bool clickActionOverTheShadowOverlay = false);
  void ShowHint(ToolType toolType, HintCursor cursor, TextPlace textPlace, bool adjust, ClickAction onClickAction = {},
                bool clickActionOverTheShadowOverlay = false);
  void ShowHint(ToolType toolType, engine::Vector2 size, HintCursor cursor, float cursorPosition,
                HintCharacterType characterType, TextPlace textPlace, bool adjust, ClickAction onClickAction = {},
                bool clickActionOverTheShadowOverlay = false);
  void ShowBuildersHint(HintCursor cursor, float cursorPosition, TextPlace textPlace, bool adjust,
                        ClickAction onClickAction = {}, bool clickActionOverTheShadowOverlay = false);
  void ShowHint(engine::Vector3 position, engine::Vector3 cursorOffset, engine::Vector2 size, HintCursor cursor,
                float cursorPosition, HintCharacterType characterType, TextPlace textPlace, bool adjust,
                ClickAction onClickAction = {}, bool clickActionOverTheShadowOverlay = false);
  void ShowHint(const HintDialogData& hintData, TextPlace textPlace, ClickAction onClickAction,
                bool clickActionOverTheShadowOverlay);
  void HideHint();
  void EnableAllScreenClick(ClickAction action, bool overTheShadowOverlay);
  void DisableAllScreenClick();

  // ---- where the hints point, in the board's world
  engine::Vector3 DefineCellPosition(int32_t row, int32_t column) const;
  engine::Vector3 DefineBoostPosition(BoostType type) const;
  engine::Vector3 DefineRRPosition(ShapeType type) const;
  engine::Rect DefineRRWorldBounds(ShapeType type) const;
  engine::Vector3 DefineCrystalWidgetPosition() const;
  engine::Vector3 DefineMovesPosition() const;
  engine::Vector3 DefineShiftPosition() const;
  engine::Vector3 DefineToolPosition(ToolType type) const;
  engine::Vector3 DefineBuildersPosition() const;

  engine::Vector3 CellCursorOffset() const { return cellCursorOffset_; }
  engine::Vector3 BoostCursorOffset() const { return boostCursorOffset_; }

 protected:
  ScenarioLinkCtrl linkCtrl_;

 private:
  IScenarioHud* Hud() const { return linkCtrl_.LevelUIManager; }
  void Lift(ScenarioHudPart part, int orderAbove);
  void Lower(ScenarioHudPart part);
  void EnqueueTutorialEvent(const char* eventName, TutorialType type, bool withTime);

  engine::Vector3 cellCursorOffset_, toolCursorOffset_, boostCursorOffset_, movesCursorOffset_, shiftCursorOffset_,
      buildersCursorOffset_;
  engine::Tween shadowFade_;
};

GAME_ENUM_NAMES(AbstractScenario::TutorialType, PurposeTapeTutorial, MatchTutorial, PurposePanelTutorial,
                ScotchTutorial, BreakIceCrystalTutorial, PropellerTutorial, GulTutorial, TrolleyTutorial,
                SuperBundleTutorial, MonsterTutorial, BoostGetResourcesTutorial, PinnedCellTutorial, ShiftTutorial,
                BoostAddMovesTutorial, CarpetTutorial, ConeTutorial, BoostDynamiteTutorial, SnowmanTutorial,
                GravityHintTutorial, VariableGravityHintTutorial, SnowmanStrongTutorial, RainbowTutorial,
                SuperBundleSelection, MonsterHint, MonsterNetHint, IceHint, CrystalHint)
GAME_ENUM_NAMES(AbstractScenario::CheckType, Equal, NotEqual, Greater, Lesser, LEqual, GEqual)
