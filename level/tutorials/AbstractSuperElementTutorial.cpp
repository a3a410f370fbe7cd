/*
 * Shows a one-time step for the first special piece on the board, moving the scenario value
 * forward as it opens and closes so that the step cannot open twice.
 */
#include "level/tutorials/AbstractSuperElementTutorial.h"

#include "board/GridCtrl.h"
#include "level/LevelGameCtrl.h"
#include "level/tutorials/TutorialSteps.h"

void AbstractSuperElementTutorial::TryShowSuperElementTutorial() {
  if (ScenarioValueGet(SuperValue) != 0) return;
  if (!linkCtrl_.LevelGameCtrl || !linkCtrl_.LevelGameCtrl->IsGameStatePlay()) return;
  ICellCtrl& super = FindFirstSuper();
  if (&super == &CellCtrl::Null) return;
  // Set only once a piece is found, so earlier calls without one can be retried.
  ScenarioValueSet(SuperValue, 1);
  ActivateShadowOverlay(true);
  const GridPosition at = super.Position();
  HighlightCell(at.Row, at.Column);
  using Direction = GridNeighbor::NeighborType;
  constexpr Direction kAround[]{Direction::Top, Direction::Right, Direction::Bottom, Direction::Left};
  CellCtrlSet neighbours;
  PutGridNeighbors(at, kAround, true, neighbours);
  // Empty and blocked neighbours stay under the shade.
  for (ICellCtrl* cell : neighbours)
    if (cell && !cell->IsEmpty() && !cell->IsBlocked()) HighlightCell(cell->Position().Row, cell->Position().Column);
  ShowHint(at.Row, at.Column, TextPlace::T_SUPER_HINT_SIMPLE, true, [this] {
    HideSuperElementTutorial();
    EnableMatchHints(true);
  });
  tutorials::HoldItems(*this);
}

void AbstractSuperElementTutorial::HideSuperElementTutorial() {
  // Reached from the hint's own callback or by a direct call.
  ScenarioValueSet(SuperValue, 2);
  // Closed by a turn, the step's tap anywhere must not stay over the screen.
  DisableAllScreenClick();
  tutorials::ReleaseStep(*this);
}
