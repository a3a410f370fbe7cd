#pragma once
// The shift tutorial: the charged shift's button, the drag of row 7 that
// makes a match, then what fills the shift. "completed": 0 until the shift
// is activated, 1 during the move, 2 once the move's turn is over, 3 done;
// "hint": 1 once the move step's bubble was closed.

#include "level/scenario/AbstractScenario.h"

class ShiftTutorial final : public AbstractScenario {
 public:
  static constexpr const char* CompletedValue = "completed";
  static constexpr const char* HintValue = "hint";
  // The drag the move step teaches, and the cells it matches with.
  static constexpr GridPosition MoveFrom{7, 5}, MoveThrough{7, 6}, MoveTo{7, 7};
  static constexpr GridPosition MatchBelow{6, 7}, MatchBelowNext{5, 7};
  static constexpr float MoveFingerSeconds = 1.0f;
  static constexpr engine::Vector2 MoveHintSize{0.07f, 0};

  void OnLevelSceneStarted() override;
  // The activated shift cannot be dropped by a tap elsewhere until the tutorial is done.
  bool ShiftCanBeCancelled() override { return ScenarioValueGet(CompletedValue) == 3; }
  void OnLevelGameStarted() override;
  bool IsTutorial() const override { return true; }
  void OnShiftActivated() override;
  void OnShiftMoveFinished() override;
  void OnTurnMatchesProcessing(TurnStarter::TurnMode mode) override;
  void OnTurnMatchesProcessed(TurnStarter::TurnMode mode) override;

  void ShowShiftButtonTutorial();
  void HideShiftButtonTutorial();
  void ShowShiftTutorial();
  void HideShiftTutorial();
  void ShowShiftFillTutorial();
  void HideShiftFillTutorial();
};
