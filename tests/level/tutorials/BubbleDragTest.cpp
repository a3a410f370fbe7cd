// The first level's tutorial played with the pointer only, in the real
// scene with its drawn board and HUD: a drag that starts on the board while
// a bubble waits for a tap closes the bubble and plays the player's swap.

#include <gtest/gtest.h>

#include "devtools/BotMove.h"
#include "level/hud/LevelUIManager.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/tutorials/MatchTutorial.h"
#include "tests/support/DrawnScene.h"

namespace {

class BubbleDrag : public drawn_scene::DrawnSceneTest {
 protected:
  bool KeepsTutorials() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  LevelScenarioHud& Presenter() { return Parts().DrawnHud->TutorialPresenter(); }
  bool BubbleShown() {
    ScenarioHintDialog* bubble = Presenter().Displayer().Dialog();
    return bubble && bubble->GetGameObject().ActiveInHierarchy();
  }

  void DragCells(const ICellCtrl& from, const ICellCtrl& to) { Drag(ScreenPoint(from), ScreenPoint(to)); }
  // Steps until the board takes a move and a bubble waiting for a tap is up.
  bool StepToTapBubble(LevelGameCtrl& ctrl) {
    for (int i = 0; i < 3000; ++i) {
      if (Presenter().AllScreenClickEnabled() && ctrl.Starter().UpToAcceptInput() && BubbleShown()) return true;
      Step();
    }
    return false;
  }
  // Steps until the turn begun is over; false when none began.
  bool StepPastTurn(LevelGameCtrl& ctrl, int before) {
    for (int i = 0; i < 3000 && (ctrl.TurnsProcessed() == before || ctrl.Starter().IsProcess()); ++i) Step();
    return ctrl.TurnsProcessed() != before;
  }
};

TEST_F(BubbleDrag, TheFirstDragAfterABubbleClosesItAndPlaysItsSwap) {
  auto& ctrl = LoadStarted(0, 7, drawn_scene::Speed::Fast);
  auto& grid = ctrl.GridCtrl().Model();
  // The swap step: the taught swap, dragged.
  for (int i = 0; i < 3000 && !(ctrl.IsGameStatePlay() && ctrl.Starter().UpToAcceptInput() &&
                                !Presenter().AllScreenClickEnabled());
       ++i) {
    if (Presenter().AllScreenClickEnabled()) Presenter().AllScreenClickButton()->OnClick().Invoke();
    Step();
  }
  int turns = ctrl.TurnsProcessed();
  DragCells(*grid.Get(MatchTutorial::SwapFrom.Row, MatchTutorial::SwapFrom.Column),
            *grid.Get(MatchTutorial::SwapTo.Row, MatchTutorial::SwapTo.Column));
  ASSERT_TRUE(StepPastTurn(ctrl, turns)) << "the taught swap played no turn";

  // The goal panel's bubble waits for a tap; the player drags a move instead.
  ASSERT_TRUE(StepToTapBubble(ctrl)) << "no bubble waits for a tap after the first swap";
  const auto swap = devtools::SwapOfPossibleMove(ctrl.GridCtrl(), ctrl.MatchCtrl().FindPossibleMatch());
  ASSERT_EQ(swap.size(), 2u);
  turns = ctrl.TurnsProcessed();
  DragCells(*swap[0], *swap[1]);
  EXPECT_FALSE(Presenter().AllScreenClickEnabled()) << "the bubble still waits for a tap";
  EXPECT_TRUE(StepPastTurn(ctrl, turns)) << "the drag only closed the bubble";
}

}  // namespace
