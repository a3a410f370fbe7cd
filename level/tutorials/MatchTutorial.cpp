/*
 * Leads the player through the first level as a chain of steps keyed on one stored number. The
 * goals dialog's idle action opens the goal-tape step, and the tap that closes it sends the dialog
 * away. Play start then shows the swap, the turn callbacks close it and open the goal panel, and
 * that panel's tap passes on to the base class's special-piece step. Each show or hide method
 * writes the number the callbacks test next, so the writes must keep their order.
 */
#include "level/tutorials/MatchTutorial.h"

#include "level/LevelGameCtrl.h"
#include "level/LevelHud.h"
#include "level/tutorials/TutorialSteps.h"

// Null while the link has no game controller, so callers test the result before each use.
ILevelTasksDialog* MatchTutorial::TasksDialog() const {
  return linkCtrl_.LevelGameCtrl ? &linkCtrl_.LevelGameCtrl->UIManager().TasksDialog() : nullptr;
}

// Both values are reset so a replayed level begins at the first step. Without a dialog the
// goal-tape step is not hooked up, and the number goes straight from 0 to 2 when play starts. The
// idle action captures this object, which must therefore outlive it.
void MatchTutorial::OnLevelSceneStarted() {
  AbstractSuperElementTutorial::OnLevelSceneStarted();
  ScenarioValueSet(CompletedValue, 0);
  ScenarioValueSet(SuperValue, 0);
  // The goals dialog waits for the goal-tape step instead of leaving.
  if (ILevelTasksDialog* dialog = TasksDialog()) dialog->SetOnIdleAction([this] { ShowPurposeTapeTutorial(); });
}

void MatchTutorial::OnLevelGameStarted() { ShowMatchTutorial(); }

// Closes whichever step the move answers. The swap step is tested first, so the special-piece
// value counts only when the number is not 2.
void MatchTutorial::OnTurnMatchesProcessing(TurnStarter::TurnMode) {
  if (ScenarioValueGet(CompletedValue) == 2)
    HideMatchTutorial();
  else if (ScenarioValueGet(SuperValue) == 1)
    HideSuperElementTutorial();
}

// Runs after the processing callback of the same turn: a move made at 2 is set to 3 there and
// opens the goal panel here. At 4 the panel waits for its tap and a turn changes nothing. At 5
// each further turn tries the special-piece step again.
void MatchTutorial::OnTurnMatchesProcessed(TurnStarter::TurnMode) {
  const int32_t completed = ScenarioValueGet(CompletedValue);
  if (completed == 3)
    ShowPurposePanelTutorial();
  else if (completed == 5)
    TryShowSuperElementTutorial();
}

void MatchTutorial::ShowPurposeTapeTutorial() {
  LogTutorialStarted(TutorialType::PurposeTapeTutorial);
  ActivateShadowOverlay(true);
  HighlighRequiredResourcesTape();
  // The bubble hangs below the goal, its pointer under the count and near
  // its left end (the goals start at the panel's left): the player reads how
  // many to collect while the bubble tells what it is.
  const engine::Vector3 goal = DefineRRPosition(GoalShape);
  // Distance from the goal's position down to its lower edge, used as the bubble's offset: a goal
  // at y 5.0 with a lower edge at 4.6 gives 0.4. Bounds without height give 0, so the bubble stays
  // at the position itself.
  const engine::Rect bounds = DefineRRWorldBounds(GoalShape);
  const float below = bounds.height > 0 ? goal.y - bounds.YMin() : 0;
  ShowHint(goal, {0, below, 0}, DefaultHintDialogSize, HintCursor::Top, 0.1f, HintCharacterType::RedHatBoy,
           TextPlace::T_REQUIRED_RESOURCES_TAPE, tutorials::FitBubble, [this] { HidePurposeTapeTutorial(); }, true);
  tutorials::HoldItems(*this);
}

void MatchTutorial::HidePurposeTapeTutorial() {
  LogTutorialFinished(TutorialType::PurposeTapeTutorial);
  ScenarioValueSet(CompletedValue, 1);
  UnhiglightRequiredResourcesTape();
  tutorials::ReleaseStep(*this);
  EnableMatchHints(true);
  // Its leaving starts play.
  if (ILevelTasksDialog* dialog = TasksDialog()) dialog->ShowDisappear();
}

void MatchTutorial::ShowMatchTutorial() {
  LogTutorialStarted(TutorialType::MatchTutorial);
  ScenarioValueSet(CompletedValue, 2);
  ActivateShadowOverlay(true);
  // Moving the piece from (3, 2) to (3, 3) puts it between these two cells, filling rows 2 to 4 of
  // column 3. They only show the line being made, so they are lit by the call that does not
  // unblock them.
  HighlightCellNotUnblock(ContextBelow.Row, ContextBelow.Column);
  HighlightCellNotUnblock(ContextAbove.Row, ContextAbove.Column);
  HighlightCell(SwapFrom.Row, SwapFrom.Column);
  HighlightCell(SwapTo.Row, SwapTo.Column);
  ShowHint(SwapFrom.Row, SwapFrom.Column, SwapHintSize, HintCursor::Bottom, 1.0f, HintCharacterType::RedHatBoy,
           TextPlace::T_MATCH_COLLECT_HINT, tutorials::FitBubble);
  StartFingerHintSwap(SwapFrom.Row, SwapFrom.Column, SwapTo.Row, SwapTo.Column, SwapFingerSeconds);
  tutorials::HoldItems(*this);
}

void MatchTutorial::HideMatchTutorial() {
  LogTutorialFinished(TutorialType::MatchTutorial);
  // Must be set while the turn is still being processed, since the processed callback of that turn
  // looks for 3.
  ScenarioValueSet(CompletedValue, 3);
  HideFinger();
  tutorials::ReleaseStep(*this);
}

void MatchTutorial::ShowPurposePanelTutorial() {
  LogTutorialStarted(TutorialType::PurposePanelTutorial);
  ScenarioValueSet(CompletedValue, 4);
  ActivateShadowOverlay(true);
  HighlighRequiredResources();
  ShowHintRequiredResource(GoalShape, HintCursor::LeftBottom, HintCharacterType::RedHatBoy,
                           TextPlace::T_REQUIRED_RESOURCES, tutorials::FitBubble,
                           [this] {
                             // The panel step is closed first, so its overlay and hint are gone
                             // before the next step may open its own.
                             HidePurposePanelTutorial();
                             TryShowSuperElementTutorial();
                           },
                           true);
  tutorials::HoldItems(*this);
}

void MatchTutorial::HidePurposePanelTutorial() {
  LogTutorialFinished(TutorialType::PurposePanelTutorial);
  ScenarioValueSet(CompletedValue, 5);
  UnhiglightRequiredResources();
  tutorials::ReleaseStep(*this);
  EnableMatchHints(true);
}
