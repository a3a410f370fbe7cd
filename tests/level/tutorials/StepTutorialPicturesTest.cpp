// The tutorials' pictures on their shipped levels with the drawn HUD, in
// each language (GAME_TEST_SHOTS=DIR: tutorial_<name>_<step>_<language>),
// and what must hold in them: the board dimmed, the bubble on the screen
// and showing its text.

#include <gtest/gtest.h>

#include <string>

#include "board_view/BoardOverlays.h"
#include "devtools/LevelBot.h"
#include "engine/ui/RectTransform.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hud/LevelUIManager.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/ScenarioManager.h"
#include "level/tutorials/MoveStepTutorials.h"
#include "tests/support/DrawnScene.h"
#include "TutorialsSupport.h"

namespace {

namespace lvl = tutorials_test;

// Brings a shipped level to one tutorial step on the drawn scene, checks the bubble and writes a
// picture named after the step and the language. The two parameterised fixtures share the scene
// choices and the bubble check of their base, and differ in whether the parameter carries a case
// with a language or a language alone. Each test sets the language before it loads the level, then
// steps frames so the tutorial can put up its bubble. The crystal step is reached by playing a
// swap, the others by waiting or by tapping the bubble.
struct PictureCase {
  const char* Name;
  int64_t Level;
  // Taps on the bubble before the picture (the goal hint's tap opens the swap step).
  int Taps = 0;
};

class PicturesBase : public drawn_scene::DrawnSceneTest {
 protected:
  bool KeepsTutorials() const override { return true; }
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  // Dereferences DrawnHud unchecked, so it must exist by then; the tests come here only after
  // Load.
  LevelUIManager& TheHud() { return *Parts().DrawnHud; }
  LevelScenarioHud& Presenter() { return TheHud().TutorialPresenter(); }
  // GetParam() has a different type in each derived fixture, so each one unpacks its own and
  // Lang() serves both.
  virtual LanguageISOCode Language() const = 0;
  std::string Lang() const { return framework::EnumToString(Language()); }

  // The bubble of the step on screen, its text inside the screen.
  void ExpectBubbleOnScreen() {
    // A failed ASSERT leaves only this helper: the calling test goes on and still takes its
    // picture.
    ScenarioHintDialog* bubble = Presenter().Displayer().Dialog();
    ASSERT_TRUE(bubble && bubble->Layout());
    ASSERT_TRUE(bubble->GetGameObject().ActiveInHierarchy());
    // The frame with the text (the character may lean past an edge where the step asks for no fitting).
    engine::Vector3 c[4];
    static_cast<engine::RectTransform&>(*bubble->frame).GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so min and abs give a positive size whichever comes first: x
    // values 300 and 100 make x 100 and width 200.
    const engine::Rect r{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                         std::abs(c[2].y - c[0].y)};
    constexpr float e = 0.5f;
    EXPECT_GE(r.x, -e);
    EXPECT_GE(r.y, -e);
    EXPECT_LE(r.XMax(), kWidth + e);
    EXPECT_LE(r.YMax(), kHeight + e);
  }
};

class StepTutorialPictures : public PicturesBase,
                         public ::testing::WithParamInterface<std::tuple<PictureCase, LanguageISOCode>> {
 protected:
  LanguageISOCode Language() const override { return std::get<1>(GetParam()); }
};

class CrystalStepPictures : public PicturesBase, public ::testing::WithParamInterface<LanguageISOCode> {
 protected:
  LanguageISOCode Language() const override { return GetParam(); }
};

TEST_P(StepTutorialPictures, TheStepOnItsLevel) {
  const PictureCase& c = std::get<0>(GetParam());
  LanguageManager::GetInstance().SetLanguage(Language(), false);
  Load(c.Level, 7, drawn_scene::Speed::BotSuperfast);
  Step(40);
  // With Taps at 0, as for carpet_goal, the loop is skipped and the opening step is pictured;
  // carpet_swap taps once and pictures the step after it.
  for (int i = 0; i < c.Taps; ++i) {
    ASSERT_TRUE(Presenter().AllScreenClickEnabled());
    Presenter().AllScreenClickButton()->OnClick().Invoke();
    Step(40);
  }
  auto* overlay = dynamic_cast<GridShadowOverlayCtrl*>(Presenter().ShadowOverlay());
  ASSERT_NE(overlay, nullptr);
  // Both checks are needed, since an active overlay that is still transparent would not dim
  // anything.
  EXPECT_TRUE(overlay->GetGameObject().ActiveSelf()) << "the board is dimmed";
  EXPECT_GT(overlay->ColorAlpha(), 0.3f) << "the board is dimmed";
  ExpectBubbleOnScreen();
  Shot(std::string("tutorial_") + c.Name + "_" + Lang());
}

// The crystal step, once the ice move has been played and the crystals made.
TEST_P(CrystalStepPictures, TheCrystalStepAfterTheIceMove) {
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  LevelGameCtrl& ctrl = Load(lvl::IceCrystalLevel, 7, drawn_scene::Speed::BotSuperfast);
  Step(40);
  auto& grid = ctrl.GridCtrl().Model();
  // The piece from (1, 5) lands on (2, 5), between its own kind at (2, 4) and (2, 6), which makes
  // a line of three.
  ASSERT_EQ(devtools::PlayBotSwap(*grid.Get(1, 5), *grid.Get(2, 5)), devtools::BotStep::Played);
  // Ends at the first frame with an active bubble or after 300 frames; running out of frames shows
  // up as a failure in ExpectBubbleOnScreen below.
  for (int i = 0; i < 300 && !Presenter().Displayer().Dialog()->GetGameObject().ActiveInHierarchy(); ++i) Step();
  Step(40);
  EXPECT_EQ(grid.Get(5, 5)->ShapeType(), ShapeType::Crystal);
  ExpectBubbleOnScreen();
  Shot("tutorial_crystal_" + Lang());
}

INSTANTIATE_TEST_SUITE_P(Languages, CrystalStepPictures,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

// Twelve cases in three languages give 36 tests.
INSTANTIATE_TEST_SUITE_P(
    Shipped, StepTutorialPictures,
    ::testing::Combine(::testing::Values(PictureCase{"ice", lvl::IceCrystalLevel},
                                         PictureCase{"carpet_goal", lvl::CarpetLevel},
                                         PictureCase{"carpet_swap", lvl::CarpetLevel, 1},
                                         PictureCase{"gul", lvl::GulLevel}, PictureCase{"cone", lvl::ConeLevel},
                                         PictureCase{"snowman", lvl::SnowmanLevel},
                                         PictureCase{"monster", lvl::MonsterLevel},
                                         PictureCase{"snowman_strong", lvl::SnowmanStrongLevel},
                                         PictureCase{"gravity", lvl::GravityLevel},
                                         PictureCase{"var_gravity", lvl::VarGravityLevel},
                                         PictureCase{"rainbow_goal", lvl::RainbowLevel},
                                         PictureCase{"rainbow_swap", lvl::RainbowLevel, 1}),
                       ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru)),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here and wants unique names, so a
      // new case's Name has to keep to that. Shot uses the same Name, and a repeated one would
      // give two pictures the same name.
      return std::string(std::get<0>(info.param).Name) + "_" + framework::EnumToString(std::get<1>(info.param));
    });

}  // namespace
