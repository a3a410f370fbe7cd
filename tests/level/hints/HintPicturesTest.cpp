// The hint and tutorial pictures over a real level, in each language
// (GAME_TEST_SHOTS=DIR: hint_dialog_, start_hint_dialog_, scenario_hint_,
// scenario_hint_edge_ + en, fr, ru), and what must hold in them: the
// bubbles inside the screen, the lit cell, the lifted HUD part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_view/BoardOverlays.h"
#include "engine/ui/RectTransform.h"
#include "framework/views/SpriteViews.h"
#include "level/hints/HintDialog.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/StartHintDialog.h"
#include "level/hud/LevelUIManager.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/ScenarioManager.h"
#include "level/scenario/UIBlocker.h"
#include "tests/support/DrawnScene.h"

namespace {

using Place = LanguageManager::HintPlace;

// Draws the hint and tutorial dialogs over a loaded level, once per language, saves pictures of
// them and checks the geometry a picture alone would not prove. The first test fills the tour
// bubble and the start dialog directly; the second runs a tutorial step with overlay, finger,
// bubble and blocker together, then moves the bubble to the board's edge and taps it away. Both
// set the language before loading the level and step frames before they measure or take a shot.
// Rectangles are compared in world coordinates, built here from two opposite corners so that their
// order does not matter.
engine::Rect ScreenRect(engine::Transform& t) {
  engine::Vector3 c[4];
  static_cast<engine::RectTransform&>(t).GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}

// Allows half a unit on every side, so rounding does not fail a bubble that touches the edge: with
// the outer rectangle starting at 0, an inner x of -0.4 passes and -0.6 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.XMax() <= outer.XMax() + e &&
         inner.YMax() <= outer.YMax() + e;
}

// Fixed names, so a text that mentions the pet or the player reads the same in every run.
class Names : public LanguageManager::INamesProvider {
 public:
  std::optional<std::string> GetPetName() override { return "Rex"; }
  std::optional<std::string> GetPlayerName() override { return "Ann"; }
};

class HintPictures : public drawn_scene::DrawnSceneTest, public ::testing::WithParamInterface<LanguageISOCode> {
 protected:
  void SetUp() override {
    DrawnSceneTest::SetUp();
    LanguageManager::GetInstance().SetNamesProvider(&names_);
  }
  void TearDown() override {
    // The language manager is a singleton that outlives the fixture, so it must let go of names_
    // before that member is destroyed.
    LanguageManager::GetInstance().SetNamesProvider(nullptr);
    DrawnSceneTest::TearDown();
  }
  Names names_;
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  std::string Lang() const { return framework::EnumToString(GetParam()); }
  // Dereferences the drawn HUD, so call it only after Load.
  LevelUIManager& TheHud() { return *Parts().DrawnHud; }
  const engine::Rect kScreen{0, 0, kWidth, kHeight};
};

TEST_P(HintPictures, TheTourBubbleAndTheStartDialog) {
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  Load(0, 11);
  Step(40);
  HintDialog* bubble = TheHud().TourHintDialog();
  ASSERT_NE(bubble, nullptr);
  // Filled by hand and not through ShowNextHint, so neither the hint switch nor the saved progress
  // has a say in what is drawn.
  bubble->Change(Place::REQUIRED_RESOURCES, HintManager::GetDialogData(Place::REQUIRED_RESOURCES),
                 LanguageManager::GetInstance().GetHintText(Place::REQUIRED_RESOURCES));
  bubble->Show();
  Step(2);
  EXPECT_TRUE(bubble->CursorRect(HintCursor::Top)->GetGameObject().ActiveSelf());
  EXPECT_FALSE(bubble->CursorRect(HintCursor::Bottom)->GetGameObject().ActiveSelf());
  Shot("hint_dialog_" + Lang());
  bubble->Hide();

  auto* start = dynamic_cast<StartHintDialog*>(TheHud().StartDialog());
  ASSERT_NE(start, nullptr);
  start->Change(Place::START, LanguageManager::GetInstance().GetHintText(Place::START));
  EXPECT_GT(start->ShowAppearing(), 0);
  // The first call returns a positive value and starts the appearance; a repeated call while it
  // runs returns 0 and must not start it again.
  EXPECT_EQ(start->ShowAppearing(), 0) << "already appearing";
  Step(40);
  EXPECT_FALSE(start->ChangingActiveState());
  Shot("start_hint_dialog_" + Lang());
  start->Hide();
}

TEST_P(HintPictures, AStepOverTheDimmedBoardWithTheFingerTheBubbleAndTheBlocker) {
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  LevelGameCtrl& ctrl = Load(0, 11);
  Step(40);
  TutorialScenario step("picture_tutorial");
  // The step is built apart from the level's own scenario and borrows its link, which is how its
  // calls reach this level's board and HUD.
  step.SetLinkCtrl(ctrl.Scenario().LinkCtrl());
  step.OnLevelSceneStarted();
  // The middle cell by integer division, 4 on a board of 9. The swap also uses the column to its
  // right, so the board needs at least three columns.
  const int32_t row = ctrl.GridCtrl().Model().RowCount() / 2, column = ctrl.GridCtrl().Model().ColumnCount() / 2;
  step.ActivateShadowOverlay(true);
  step.HighlightCell(row, column);
  step.HighlightCell(row, column + 1);
  step.StartFingerHintSwap(row, column, row, column + 1, 0.6f);
  int taps = 0;
  step.ShowHint(row, column, AbstractScenario::TextPlace::T_MATCH_COLLECT_HINT, true, [&taps] { ++taps; });
  LevelScenarioHud& presenter = TheHud().TutorialPresenter();
  engine::Transform* lifted = TheHud().Part("PauseButton");
  ASSERT_NE(lifted, nullptr);
  // Place and parent are noted before BlockUI, because blocking moves the excepted part into the
  // blocker's own container.
  const engine::Vector3 liftedAt = lifted->Position();
  engine::Transform* liftedParent = lifted->Parent();
  const std::vector<engine::Transform*> except{lifted};
  presenter.Displayer().BlockUI(&except);
  Step(36);

  auto* overlay = dynamic_cast<GridShadowOverlayCtrl*>(presenter.ShadowOverlay());
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
  ASSERT_NE(overlay->CellMask(row, column), nullptr);
  EXPECT_TRUE(overlay->CellMask(row, column)->GetGameObject().ActiveSelf()) << "the taught cell is lit";
  EXPECT_TRUE(presenter.HintFinger()->IsSwapping());
  EXPECT_TRUE(presenter.Displayer().Blocker()->IsBlocking());
  EXPECT_EQ(lifted->Parent(), presenter.Displayer().Blocker()->exceptContainerTransform.Get());
  // The change of parent must not move the part on screen.
  EXPECT_NEAR(lifted->Position().x, liftedAt.x, 1e-3f);
  ScenarioHintDialog* bubble = presenter.Displayer().Dialog();
  ASSERT_TRUE(bubble && bubble->Layout());
  // The layout's computed rectangle is checked first, then the drawn frame's real corners, so the
  // two cannot drift apart unnoticed.
  EXPECT_TRUE(Inside(bubble->Layout()->DefineLossyPayloadRect(), kScreen));
  EXPECT_TRUE(Inside(ScreenRect(*bubble->frame), kScreen));
  EXPECT_TRUE(bubble->nextImageView->ActiveSelf()) << "a bubble that reacts to a tap shows its mark";
  Shot("scenario_hint_" + Lang());

  // A cell at the board's edge: the bubble turns its pointer to stay on screen.
  const int32_t lastColumn = ctrl.GridCtrl().Model().ColumnCount() - 1;
  // A left pointer puts the bubble to the right of its target, and beside the last column there is
  // no room for that.
  step.ShowHint(row, lastColumn, HintCursor::Left, AbstractScenario::TextPlace::T_PINNED_CELL_HINT, true);
  Step(2);
  EXPECT_NE(bubble->Layout()->CurrentCursor(), HintCursor::Left);
  EXPECT_TRUE(Inside(bubble->Layout()->DefineLossyPayloadRect(), kScreen));
  Shot("scenario_hint_edge_" + Lang());

  ASSERT_TRUE(presenter.AllScreenClickEnabled());
  presenter.AllScreenClickButton()->OnClick().Invoke();
  // The edge hint was given no callback, yet the count rises: the click still reaches the one
  // passed with the first hint.
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(presenter.AllScreenClickEnabled());
  presenter.Displayer().ResetUIBlocker();
  // Resetting the blocker has to put the part back under its old parent, at the same place.
  EXPECT_EQ(lifted->Parent(), liftedParent);
  EXPECT_NEAR(lifted->Position().x, liftedAt.x, 1e-3f);
}

// The language code becomes the test name's suffix, and Lang() puts the same code into the picture
// names.
INSTANTIATE_TEST_SUITE_P(Languages, HintPictures,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
