// Pictures of the drawn level for a person to look at (GAME_TEST_SHOTS):
// a goal piece in flight mid-game, the pause dialog, the moves offer, the
// no-matches dialog and the lost level's hard hat, each in the real scene.
// Each also checks that what it shows is up.

#include <gtest/gtest.h>

#include "content/localisation/LanguageManager.h"
#include "devtools/BotMove.h"
#include "engine/Input.h"
#include "level/dialogs/FailDialog.h"
#include "level/dialogs/ShopConfirmFailDialogMoves.h"
#include "level/hud/LevelUIManager.h"
#include "level/hud/PauseDialogPanel.h"
#include "tests/support/DrawnScene.h"

namespace {

class LevelScreenShots : public drawn_scene::DrawnSceneTest, public ::testing::WithParamInterface<LanguageISOCode> {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  engine::Vector2 ScreenSize() const override { return {540, 960}; }
  std::string Lang() const { return framework::EnumToString(GetParam()); }

  LevelGameCtrl& Start() {
    // The scene's texts are written as it starts.
    LanguageManager::GetInstance().SetLanguage(GetParam(), false);
    auto& ctrl = Load(0, 5, drawn_scene::Speed::Normal);
    Step(30);
    return ctrl;
  }
};

TEST_P(LevelScreenShots, AGoalPieceInFlight) {
  auto& ctrl = Start();
  const auto swap = devtools::SwapOfPossibleMove(ctrl.GridCtrl(), ctrl.MatchCtrl().FindPossibleMatch());
  ASSERT_EQ(swap.size(), 2u);
  engine::Input::EnqueuePointerDown(ScreenPoint(*swap[0]));
  Step();
  engine::Input::EnqueuePointerMove(ScreenPoint(*swap[1]));
  Step();
  engine::Input::EnqueuePointerUp(ScreenPoint(*swap[1]));
  Step(24);
  EXPECT_TRUE(ctrl.Starter().IsProcess());
  Shot("level_goal_in_flight_" + Lang());
}

TEST_P(LevelScreenShots, ThePauseDialog) {
  auto& ctrl = Start();
  ctrl.OnClickPause();
  Step(20);
  ASSERT_TRUE(Parts().DrawnHud->PauseDialog()->GetGameObject().ActiveInHierarchy());
  Shot("level_pause_" + Lang());
  ctrl.OnClickContinuePauseDialog();
  Step(5);
}

TEST_P(LevelScreenShots, TheMovesOfferAndTheNoMatchesDialog) {
  Start();
  LevelUIManager& hud = *Parts().DrawnHud;
  hud.ShowFailDialog(FailReason::EndedMoves);
  Step(40);
  ASSERT_TRUE(hud.MovesOffer()->GetGameObject().ActiveInHierarchy());
  Shot("level_moves_offer_" + Lang());
  hud.HideShopConfirmDialog(*hud.MovesOffer());
  Step(20);
  hud.ShowFailDialog(FailReason::EndedMatches);
  Step(20);
  ASSERT_NE(hud.LoadedFailDialog(), nullptr);
  ASSERT_TRUE(hud.LoadedFailDialog()->GetGameObject().ActiveInHierarchy());
  Shot("level_no_matches_" + Lang());
}

TEST_P(LevelScreenShots, ALostLevelsHardHat) {
  Start();
  const float seconds = Parts().DrawnHud->ShowHatCrack();
  EXPECT_GT(seconds, 0.0f);
  Step(static_cast<int>(seconds * 60) + 2);
  Shot("level_hat_crack_" + Lang());
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelScreenShots,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
