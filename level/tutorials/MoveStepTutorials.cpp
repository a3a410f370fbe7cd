/*
 * Runs tutorials made of fixed swaps, each a small state machine over one stored scenario value.
 * Showing a step dims the board, lights its cells and starts the finger; the processing callback
 * closes it when a turn arrives and moves the value on. The value decides which turn counts, so
 * later turns fall through without effect. The goal-then-swap flow takes its cells and texts from
 * a script, while the ice and crystal flow also uses the processed callback and a delayed hint.
 */
#include "level/tutorials/MoveStepTutorials.h"

#include "board/GridCtrl.h"
#include "board/GridView.h"
#include "level/RequiredResourceManager.h"

namespace tutorials {

namespace {

constexpr float SwapFingerSeconds = 1.0f;
constexpr engine::Vector2 CrystalHintSize{0.07f, 0};

}  // namespace

// ---- gulls

void GulTutorial::OnLevelSceneStarted() {
  TutorialScenario::OnLevelSceneStarted();
  // The processing callback acts only on 0, so a replay needs this reset to be able to close its
  // step.
  ScenarioValueSet(CompletedValue, 0);
}

void GulTutorial::HighlightGuls() {
  ShowHint(4, 6, DefaultHintDialogSize, HintCursor::RightBottom, 0.5f, HintCharacterType::RedHatBoy,
           TextPlace::T_GULS, false);
  SetItemsEnabled(false, false, false);
  ActivateShadowOverlay(true);
  // The swap takes the piece from (4, 6) to (4, 7), between (3, 7) and (5, 7), which gives rows 3
  // to 5 of column 7. Those two neighbours are lit without being unblocked.
  HighlightCell(4, 6);
  HighlightCell(4, 7);
  HighlightCellNotUnblock(5, 7);
  HighlightCellNotUnblock(3, 7);
  StartFingerHintSwap(4, 6, 4, 7, SwapFingerSeconds);
}

// Closes on the first turn, whichever swap caused it. The value then becomes 1, so later turns
// return at the check and the finish is logged once.
void GulTutorial::OnTurnMatchesProcessing(TurnStarter::TurnMode) {
  if (!ScenarioValueCheck(CompletedValue, 0, CheckType::Equal)) return;
  HideFinger();
  HideHint();
  DeactivateShadowOverlay();
  ScenarioValueSet(CompletedValue, 1);
  LogTutorialFinished(TutorialType::GulTutorial);
}

// ---- a goal, then a swap

const GoalThenSwapTutorial::Script& RainbowTutorial::Steps() {
  // Built on the first call and kept, while each tutorial holds its own copy. The finger moves (5,
  // 0) to (5, 1), between (4, 1) and (6, 1), so column 1 is filled over rows 4 to 6.
  static const Script script{TutorialType::RainbowTutorial,
                             ShapeType::Rainbow,
                             TextPlace::T_RAINBOW_1,
                             {{{4, 1}, {5, 0}, {6, 1}, {5, 1}}},
                             {5, 1},
                             TextPlace::T_RAINBOW_2,
                             {{5, 0}, {5, 1}}};
  return script;
}

const GoalThenSwapTutorial::Script& CarpetTutorial::Steps() {
  // The finger moves the piece from (4, 2) to (5, 2), next to (6, 2) and (7, 2), so the line
  // covers rows 5 to 7 of column 2.
  static const Script script{TutorialType::CarpetTutorial,
                             ShapeType::Plate,
                             TextPlace::T_CARPET_1,
                             {{{4, 2}, {5, 2}, {6, 2}, {7, 2}}},
                             {4, 2},
                             TextPlace::T_CARPET_2,
                             {{4, 2}, {5, 2}}};
  return script;
}

void GoalThenSwapTutorial::OnLevelSceneStarted() {
  TutorialScenario::OnLevelSceneStarted();
  ScenarioValueSet(StepValue, 0);
}

// Also falls back to the script's goal when there is no resource manager.
ShapeType GoalThenSwapTutorial::PointedGoal() const {
  const RequiredResourceManager* goals = linkCtrl_.RequredResourceManager;
  if (!goals || goals->RequiredResourcesData().contains(script_.Goal)) return script_.Goal;
  // No piece of the game is collected as a rainbow: the rainbow level's
  // bubble points at its first colour instead of at a goal it cannot have.
  const auto resources = goals->RequiredResources();
  // An empty list has no front element to read, hence the test before it.
  return resources.empty() ? script_.Goal : resources.front()->Type;
}

// The step value stays 0 while this hint is up, so a turn cannot finish the tutorial yet. The tap
// closes the goal hint and goes straight on to the swap. Items are switched off here for both
// steps and come back in HideMatchTutorial.
void GoalThenSwapTutorial::ShowPurposeTutorial() {
  LogTutorialStarted(script_.Type);
  ActivateShadowOverlay(true);
  HighlighRequiredResources();
  ShowHintRequiredResource(
      PointedGoal(), HintCursor::LeftBottom, HintCharacterType::RedHatBoy, script_.GoalText, true,
      [this] {
        HidePurposeTutorial();
        ShowMatchTutorial();
      },
      true);
  SetItemsEnabled(false, false, false);
  EnableMatchHints(false);
}

void GoalThenSwapTutorial::HidePurposeTutorial() {
  // From here on the processing callback accepts a turn as the answer to the swap step.
  ScenarioValueSet(StepValue, 1);
  DeactivateShadowOverlay();
  UnhiglightRequiredResources();
  HideHint();
}

void GoalThenSwapTutorial::ShowMatchTutorial() {
  // Needed again because closing the goal hint took the overlay down.
  ActivateShadowOverlay(true);
  for (const GridPosition& cell : script_.Tappable) HighlightCell(cell.Row, cell.Column);
  ShowHint(script_.HintCell.Row, script_.HintCell.Column, script_.SwapText, true);
  StartFingerHintSwap(script_.Finger.From.Row, script_.Finger.From.Column, script_.Finger.To.Row,
                      script_.Finger.To.Column, SwapFingerSeconds);
}

void GoalThenSwapTutorial::HideMatchTutorial() {
  DeactivateShadowOverlay();
  HideHint();
  HideFinger();
  SetItemsEnabled(true, true, true);
}

// Only 1 passes: at 0 the goal hint is still open, and at 2 the tutorial has already ended.
void GoalThenSwapTutorial::OnTurnMatchesProcessing(TurnStarter::TurnMode) {
  if (!ScenarioValueCheck(StepValue, 1, CheckType::Equal)) return;
  LogTutorialFinished(script_.Type);
  ScenarioValueSet(StepValue, 2);
  HideMatchTutorial();
}

// ---- ice, then crystals

void BreakIceCrystalTutorial::OnLevelSceneStarted() {
  TutorialScenario::OnLevelSceneStarted();
  ScenarioValueSet(CompletedValue, IceShown);
}

void BreakIceCrystalTutorial::OnLevelGameStarted() {
  // Requested at play start, ahead of the conversion to crystals that follows the first swap.
  if (linkCtrl_.GridView) linkCtrl_.GridView->LoadCrystal();
  LogTutorialStarted(TutorialType::IceHint);
  HighlightIceTutorialCells();
}

void BreakIceCrystalTutorial::HighlightIceTutorialCells() {
  ActivateShadowOverlay(true);
  // The piece from (1, 5) lands on (2, 5) between (2, 4) and (2, 6), completing columns 4 to 6 of
  // row 2.
  for (const GridPosition cell : {GridPosition{1, 5}, GridPosition{2, 4}, GridPosition{2, 5}, GridPosition{2, 6}})
    HighlightCell(cell.Row, cell.Column);
  StartFingerHintSwap(1, 5, 2, 5, SwapFingerSeconds);
  ShowHint(2, 5, DefaultHintDialogSize, HintCursor::RightBottom, 0.5f, HintCharacterType::RedHatBoy,
           TextPlace::T_ICE_HINT, false);
  SetItemsEnabled(false, false, false);
}

// Shared closing for each stage. The finger, hint and overlay go before the new stage is stored.
void BreakIceCrystalTutorial::CloseStep(Stage next) {
  HideFinger();
  HideHint();
  DeactivateShadowOverlay();
  ScenarioValueSet(CompletedValue, next);
}

// Handles the even stages, and the processed callback the odd ones. The first turn goes 0 to 1
// here and 1 to 2 there, the second 2 to 3 and 3 to 4, and the third goes 4 to 5, where the whole
// tutorial is logged as finished. At Done neither callback does anything.
void BreakIceCrystalTutorial::OnTurnMatchesProcessing(TurnStarter::TurnMode) {
  switch (ScenarioValueGet(CompletedValue)) {
    case IceShown: CloseStep(IceMoving); break;
    case CrystalShown: CloseStep(CrystalMoving); break;
    case CrystalMoved:
      CloseStep(Done);
      LogTutorialFinished(TutorialType::CrystalHint);
      LogTutorialFinished(TutorialType::BreakIceCrystalTutorial);
      break;
    default: break;
  }
}

void BreakIceCrystalTutorial::OnTurnMatchesProcessed(TurnStarter::TurnMode) {
  switch (ScenarioValueGet(CompletedValue)) {
    case IceMoving:
      // Stored before the crystals are made, because the delayed hint shows itself only at this
      // stage.
      ScenarioValueSet(CompletedValue, CrystalShown);
      ActivateShadowOverlay(false);
      LogTutorialFinished(TutorialType::IceHint);
      HighlightAndSpawnCrystalTutorialCells();
      break;
    case CrystalMoving: ScenarioValueSet(CompletedValue, CrystalMoved); break;
    default: break;
  }
}

// Lights the move and turns the three cells into crystals. The crystal at (5, 5) is to move up to
// (4, 5), beside those at (4, 6) and (4, 7), which makes columns 5 to 7 of row 4. Without the grid
// or its view there are no crystals and no hint.
void BreakIceCrystalTutorial::HighlightAndSpawnCrystalTutorialCells() {
  HighlightCellNotUnblock(4, 7);
  HighlightCellNotUnblock(4, 6);
  HighlightCell(4, 5);
  HighlightCell(5, 5);
  if (!linkCtrl_.GridCtrl || !linkCtrl_.GridView) return;
  float firstConversion = 0;
  bool first = true;
  for (const GridPosition& at : CrystalCells) {
    ICellCtrl* cell = linkCtrl_.GridCtrl->Model().TryGet(at.Row, at.Column);
    if (!cell) continue;
    // The view starts its conversion before the model's shape is replaced, and its return value is
    // the time the hint waits for.
    const float seconds = linkCtrl_.GridView->ConvertShapeTo(*cell, ShapeType::Crystal, {}, nullptr);
    linkCtrl_.GridCtrl->ReplaceShapeModel(*cell, ShapeType::Crystal);
    // Only the first cell found sets the wait: results of 0.4, 0.5 and 0.6 give 0.4. A missing
    // cell is skipped, and if none is found the delay is 0.
    if (first) firstConversion = seconds;
    first = false;
  }
  // A delay still pending is dropped, so the hint cannot be queued twice.
  if (crystalHintDelay_.IsActive()) crystalHintDelay_.Kill();
  crystalHintDelay_ = engine::Tweens::Delay(firstConversion).OnComplete([this] { ShowCrystalHint(); });
}

void BreakIceCrystalTutorial::ShowCrystalHint() {
  // The player may swap before the delay ends. The stage is then already past CrystalShown, and a
  // late hint would point at a move that has been made.
  if (!ScenarioValueCheck(CompletedValue, CrystalShown, CheckType::Equal)) return;
  LogTutorialStarted(TutorialType::CrystalHint);
  ShowHint(5, 5, CrystalHintSize, HintCursor::Bottom, 1.0f, HintCharacterType::RedHatBoy, TextPlace::T_CRYSTAL_2,
           false);
  StartFingerHintSwap(5, 5, 4, 5, SwapFingerSeconds);
}

// The pending delay calls back into this object, so it is killed here and on leaving the level,
// lest the hint appear after play is over.
void BreakIceCrystalTutorial::OnLevelEnded() {
  if (crystalHintDelay_.IsActive()) crystalHintDelay_.Kill();
  TutorialScenario::OnLevelEnded();
}

void BreakIceCrystalTutorial::OnLeaveLevel() {
  if (crystalHintDelay_.IsActive()) crystalHintDelay_.Kill();
  TutorialScenario::OnLeaveLevel();
}

}  // namespace tutorials
