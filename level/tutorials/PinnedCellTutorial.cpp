/*
 * Runs a one-step tutorial that dims the board, opens a few cells and shakes two pieces until a
 * turn is processed. The shaking tweens are kept in a list so that ending the step, leaving the
 * level or showing it again can stop them. A stored value ensures that only the first turn ends
 * the step.
 */
#include "level/tutorials/PinnedCellTutorial.h"

#include "level/tutorials/TutorialSteps.h"

void PinnedCellTutorial::OnLevelSceneStarted() {
  AbstractScenario::OnLevelSceneStarted();
  ScenarioValueSet(CompletedValue, 0);
}

// Hiding sets the value to 1, so later turns neither log a second finish nor release the step
// again.
void PinnedCellTutorial::OnTurnMatchesProcessing(TurnStarter::TurnMode) {
  if (ScenarioValueGet(CompletedValue) == 0) HidePinnedTutorial();
}

void PinnedCellTutorial::OnLeaveLevel() {
  AbstractScenario::OnLeaveLevel();
  // The shakes may still be running if the player leaves before making a move.
  DestroyTweens();
}

void PinnedCellTutorial::ShowPinnedTutorial() {
  LogTutorialStarted(TutorialType::PinnedCellTutorial);
  ActivateShadowOverlay(true);
  for (GridPosition cell : OpenCells) HighlightCell(cell.Row, cell.Column);
  ShowHint(HintCell.Row, HintCell.Column, HintSize, HintCursor::RightBottom, 0.5f, HintCharacterType::None,
           TextPlace::T_PINNED_CELL_HINT, tutorials::FitBubble);
  // Clears shakes from an earlier showing, so the same piece is not moved by two tweens at once.
  DestroyTweens();
  for (GridPosition cell : ShakenCells)
    if (engine::Tween shake = ShakeItBaby(cell.Row, cell.Column, Shakes)) goTweens_.push_back(shake);
  SetItemsEnabled(false, false, false);
  // Switched off separately from the items, so the hide method turns it back on itself.
  SetInventoryButtonActive(false);
  EnableMatchHints(false);
}

void PinnedCellTutorial::HidePinnedTutorial() {
  LogTutorialFinished(TutorialType::PinnedCellTutorial);
  ScenarioValueSet(CompletedValue, 1);
  DestroyTweens();
  tutorials::ReleaseStep(*this);
  SetInventoryButtonActive(true);
}

// Can be called repeatedly, since the list is empty afterwards. Tweens no longer active are
// skipped, and the rest are rewound before being killed, because a killed tween could not bring
// its piece back from mid-shake.
void PinnedCellTutorial::DestroyTweens() {
  for (const engine::Tween& tween : goTweens_) {
    if (!tween.IsActive()) continue;
    // The piece goes back to its place.
    tween.Rewind();
    tween.Kill();
  }
  goTweens_.clear();
}
