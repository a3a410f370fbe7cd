/*
 * Runs a three-step lesson as a chain of level callbacks: the game start shows the button step,
 * activating the shift swaps it for the move step, and the finished move opens the fill step. The
 * scenario values "completed" and "hint" hold the progress, and the callbacks check them to ignore
 * events that belong to another step. Each Show method darkens the board and restricts the items,
 * and its Hide partner undoes that through ReleaseStep.
 */
#include "level/tutorials/ShiftTutorial.h"

#include "level/tutorials/TutorialSteps.h"

void ShiftTutorial::OnLevelSceneStarted() {
  AbstractScenario::OnLevelSceneStarted();
  ScenarioValueSet(CompletedValue, 0);
}

void ShiftTutorial::OnLevelGameStarted() { ShowShiftButtonTutorial(); }

void ShiftTutorial::ShowShiftButtonTutorial() {
  LogTutorialStarted(TutorialType::ShiftTutorial);
  ActivateShadowOverlay(true);
  FillShift();
  HightlighShift();
  ShowShiftHint(HintCursor::RightBottom, TextPlace::T_SHIFT_SELECT, tutorials::FitBubble);
  StartFingerHintTap(DefineShiftPosition());
  SetItemsEnabled(true, false, false);
  // ReleaseStep does not turn match hints back on, so they stay off until the fill step closes.
  EnableMatchHints(false);
}

void ShiftTutorial::HideShiftButtonTutorial() {
  ScenarioValueSet(CompletedValue, 1);
  UnhightlighShift();
  HideFinger();
  tutorials::ReleaseStep(*this);
}

void ShiftTutorial::OnShiftActivated() {
  // A shift activated again later must not restart the lesson.
  if (ScenarioValueGet(CompletedValue) != 0) return;
  HideShiftButtonTutorial();
  ShowShiftTutorial();
}

void ShiftTutorial::ShowShiftTutorial() {
  ActivateShadowOverlay(true);
  for (GridPosition cell : {MoveFrom, MoveThrough, MoveTo}) HighlightCell(cell.Row, cell.Column);
  for (GridPosition cell : {MatchBelow, MatchBelowNext}) HighlightCellNotUnblock(cell.Row, cell.Column);
  // Narrow, so that the bubble and its character fit beside the top row's right end.
  ShowHint(MoveFrom.Row, MoveFrom.Column, MoveHintSize, HintCursor::RightTop, 0.5f, HintCharacterType::RedHatBoy,
           TextPlace::T_SHIFT_MOVE, tutorials::FitBubble);
  StartFingerHintSwap(MoveFrom.Row, MoveFrom.Column, MoveTo.Row, MoveTo.Column, MoveFingerSeconds);
  SetItemsEnabled(false, false, false);
}

void ShiftTutorial::HideShiftTutorial() {
  ScenarioValueSet(HintValue, 1);
  HideFinger();
  tutorials::ReleaseStep(*this);
}

void ShiftTutorial::OnShiftMoveFinished() {
  if (ScenarioValueGet(CompletedValue) != 1) return;
  // If the turn's processing has already closed the move step, "hint" is 1 and the step is not
  // closed twice.
  if (ScenarioValueGet(HintValue) == 0) HideShiftTutorial();
  ShowShiftFillTutorial();
}

void ShiftTutorial::ShowShiftFillTutorial() {
  ActivateShadowOverlay(true);
  HightlighShift();
  ShowShiftHint(HintCursor::RightBottom, TextPlace::T_SHIFT_FILL, tutorials::FitBubble,
                [this] {
                  HideShiftFillTutorial();
                  EnableMatchHints(true);
                },
                true);
  SetItemsEnabled(true, false, false);
  EnableMatchHints(false);
}

void ShiftTutorial::HideShiftFillTutorial() {
  LogTutorialFinished(TutorialType::ShiftTutorial);
  ScenarioValueSet(CompletedValue, 3);
  // Closed by a turn, the step's tap anywhere must not stay over the screen.
  DisableAllScreenClick();
  UnhightlighShift();
  tutorials::ReleaseStep(*this);
  EnableMatchHints(true);
}

void ShiftTutorial::OnTurnMatchesProcessing(TurnStarter::TurnMode) {
  if (ScenarioValueGet(CompletedValue) == 1) HideShiftTutorial();
}

void ShiftTutorial::OnTurnMatchesProcessed(TurnStarter::TurnMode) {
  const int32_t completed = ScenarioValueGet(CompletedValue);
  // One turn advances one stage: the first takes 1 to 2 and leaves the fill step open, the next
  // closes it and ends at 3.
  if (completed == 1)
    ScenarioValueSet(CompletedValue, 2);
  else if (completed == 2)
    HideShiftFillTutorial();
}
