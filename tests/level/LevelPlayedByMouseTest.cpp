// A zone 0 level played as a player plays it, with the mouse only, in the
// real level scene with its drawn board and HUD: the goals dialog comes and
// goes, every move is a press on a piece dragged onto its neighbour, and
// the win dialog's continue button is pressed until the level hands over to
// the map.

#include <gtest/gtest.h>

#include "devtools/BotMove.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "level/dialogs/BuiltDialog.h"
#include "level/hud/LevelUIManager.h"
#include "tests/support/DrawnScene.h"

namespace {

class LevelPlayedByMouse : public drawn_scene::DrawnSceneTest {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }

  // Where a UI element's middle is on the screen (overlay canvases draw in
  // screen pixels).
  static engine::Vector2 MiddleOf(engine::Component& ui) {
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform&>(ui.GetTransform()).GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }

  void Press(engine::Vector2 at) {
    engine::Input::EnqueuePointerDown(at);
    Step();
    engine::Input::EnqueuePointerUp(at);
    Step();
  }
};

TEST_F(LevelPlayedByMouse, FromTheGoalsDialogToTheWinDialogsContinue) {
  auto& ctrl = Load(0, 5, drawn_scene::Speed::Fast);
  LevelUIManager* hud = Parts().DrawnHud;
  ASSERT_NE(hud, nullptr);
  // Play begins once the goals dialog has gone and its goals have flown
  // into the HUD's goal panel.
  for (int i = 0; i < 600 && !(ctrl.IsGameStatePlay() && ctrl.Starter().UpToAcceptInput()); ++i) Step();
  ASSERT_TRUE(ctrl.IsGameStatePlay());
  Step(60);
  EXPECT_EQ(hud->GoalsDialog(), nullptr) << "the goals dialog stayed";
  const auto& goals = CurrentLevel::GetInstance().RequiredResourceManager().RequiredResources();
  ASSERT_FALSE(goals.empty());
  RequiredResourceView* goal = hud->GoalView(goals.front()->Type);
  ASSERT_NE(goal, nullptr);
  EXPECT_TRUE(hud->ScreenRectOf("GoalsPanel").Contains(MiddleOf(*goal))) << "the goal did not land in the HUD";

  int moves = 0;
  auto& state = ctrl.GameStateCtrl();
  for (int guard = 0; guard < 200 && !state.IsGameStateEnd() && !state.IsGameStateFail(); ++guard) {
    for (int i = 0; i < 3000 && !ctrl.Starter().UpToAcceptInput() && ctrl.IsGameStatePlay(); ++i) Step();
    if (!ctrl.IsGameStatePlay()) break;
    const auto swap = devtools::SwapOfPossibleMove(ctrl.GridCtrl(), ctrl.MatchCtrl().FindPossibleMatch());
    ASSERT_EQ(swap.size(), 2u) << "no move on the board";
    const int before = ctrl.TurnsProcessed();
    Drag(ScreenPoint(*swap[0]), ScreenPoint(*swap[1]));
    for (int i = 0; i < 3000 && (ctrl.TurnsProcessed() == before || ctrl.Starter().IsProcess()); ++i) Step();
    ASSERT_NE(ctrl.TurnsProcessed(), before) << "the dragged swap played no turn";
    ++moves;
  }
  ASSERT_GT(moves, 0);
  ASSERT_EQ(state.Result, GameResult::Win) << "this seed's game is a won one";

  // The win dialog, page by page, through its continue button.
  BuiltDialog* win = hud->WinDialog();
  ASSERT_NE(win, nullptr);
  for (int i = 0; i < 3000 && !win->GetGameObject().ActiveInHierarchy(); ++i) Step();
  ASSERT_TRUE(win->GetGameObject().ActiveInHierarchy()) << "no win dialog";
  Shot("level_won_by_mouse");
  for (int press = 0; press < 12 && Parts().Road.LevelMenuLoads == 0; ++press) {
    engine::Button* button = win->continueButton.Get();
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 2000 && !(button->GetGameObject().ActiveInHierarchy() && button->Interactable()) &&
                    Parts().Road.LevelMenuLoads == 0;
         ++i)
      Step();
    if (Parts().Road.LevelMenuLoads != 0) break;
    Press(MiddleOf(*button));
    Step(5);
  }
  for (int i = 0; i < 600 && Parts().Road.LevelMenuLoads == 0; ++i) Step();
  EXPECT_EQ(Parts().Road.LevelMenuLoads, 1) << "the win dialog never handed over to the map";
}

}  // namespace
