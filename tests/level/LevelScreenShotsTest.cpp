// Pictures of the drawn level for a person to look at (GAME_TEST_SHOTS):
// a goal piece in flight mid-game, the pause dialog, the moves offer, the
// no-matches dialog and the lost level's hard hat, each in the real scene.
// Each also checks that what it shows is up; the board's own picture checks
// that every piece stands out on its cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/ShapeUtils.h"
#include "content/localisation/LanguageManager.h"
#include "devtools/BotMove.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "level/dialogs/FailDialog.h"
#include "level/dialogs/ShopConfirmFailDialogMoves.h"
#include "level/hud/Exclamation.h"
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

class LevelBoardLook : public drawn_scene::DrawnSceneTest {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  engine::Vector2 ScreenSize() const override { return {540, 960}; }

  // The mean colour of the square of screen pixels around `centre`.
  static engine::Color Patch(engine::Vector2 centre, float half) {
    auto& device = *engine::Engine::GetInstance().GetBackend()->Device();
    float r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(centre.y - half); y <= static_cast<int>(centre.y + half); ++y)
      for (int x = static_cast<int>(centre.x - half); x <= static_cast<int>(centre.x + half); ++x) {
        const engine::Color c = device.ReadPixel(x, y);
        r += c.r, g += c.g, b += c.b, ++n;
      }
    return {r / n, g / n, b / n, 1};
  }
  // The contrast ratio of two colours by their relative luminance.
  static float Contrast(engine::Color a, engine::Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    auto luminance = [&](engine::Color x) {
      return 0.2126f * linear(x.r) + 0.7152f * linear(x.g) + 0.0722f * linear(x.b);
    };
    const float la = luminance(a), lc = luminance(c);
    return (std::max(la, lc) + 0.05f) / (std::min(la, lc) + 0.05f);
  }
};

// A light piece on a dark cell: the body of every plain piece on level 1's
// board stands out from the corner of its tile by brightness alone, which
// every player sees, whatever their colour sight.
TEST_F(LevelBoardLook, EveryPieceStandsOutOnItsCell) {
  auto& ctrl = Load(0, 5, drawn_scene::Speed::Normal);
  Step(30);
  auto& grid = ctrl.GridCtrl().Model();
  const float step = std::fabs(ScreenPoint(*grid.Get(0, 1)).x - ScreenPoint(*grid.Get(0, 0)).x);
  ASSERT_GT(step, 20.0f);
  // A piece's picture and its tile are a world unit wide; the board shows between tiles.
  const float unit = step / Board().CellOffset().x;
  int pieces = 0;
  grid.ForEachCell([&](ICellCtrl& cell) {
    if (!cell.IsAvailable() || !ShapeUtils::IsResource(cell.ShapeType())) return;
    ++pieces;
    const engine::Vector2 at = ScreenPoint(cell);
    // The body below its shine, and the tile's corner that no outline reaches.
    const engine::Color body = Patch({at.x, at.y - 0.1f * unit}, 0.08f * unit);
    const engine::Color corner = Patch({at.x - 0.38f * unit, at.y + 0.38f * unit}, 0.02f * unit);
    EXPECT_GE(Contrast(body, corner), 3.0f)
        << framework::EnumToString(cell.ShapeType()) << " at " << cell.Position().ToString() << " melts into its cell";
  });
  EXPECT_GE(pieces, 40);
  Shot("level_board_look");
}

engine::Rect ScreenRect(engine::Transform& t) {
  engine::Vector3 c[4];
  static_cast<engine::RectTransform&>(t).GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}

// A combo's star badge bursts on the bottom panel, over the buttons that wait
// while a turn plays, never over the board's pieces, and stays on the screen
// through its whole burst.
TEST_F(LevelBoardLook, AComboBadgeBurstsOffTheBoard) {
  Load(0, 5, drawn_scene::Speed::Normal);
  Step(30);
  LevelUIManager& hud = *Parts().DrawnHud;
  ASSERT_NE(hud.Exclamations(), nullptr);
  const engine::Rect board = hud.Layout().Board;
  hud.ShowCombo(6);
  int seen = 0;
  float widest = 0;
  for (int frame = 0; frame < 70; ++frame) {
    Step();
    for (ExclamationMessageView* view : hud.Exclamations()->Shown()) {
      const engine::Rect badge = ScreenRect(view->GetTransform());
      ++seen;
      EXPECT_TRUE(badge.YMax() <= board.YMin() || badge.YMin() >= board.YMax() || badge.XMax() <= board.XMin() ||
                  badge.XMin() >= board.XMax())
          << "frame " << frame << ": the badge reaches the board";
      EXPECT_TRUE(badge.XMin() >= 0 && badge.YMin() >= 0 && badge.XMax() <= 540 && badge.YMax() <= 960)
          << "frame " << frame << ": the badge leaves the screen";
      widest = std::max(widest, badge.width);
    }
    if (frame == 12) Shot("level_combo_badge");
  }
  EXPECT_GT(seen, 30) << "no badge showed";
  EXPECT_GE(widest, 100.0f) << "a badge too small to read";
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelScreenShots,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
