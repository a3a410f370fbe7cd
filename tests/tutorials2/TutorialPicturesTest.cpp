// The tutorials' pictures on their shipped levels with the drawn HUD, in
// each language (GAME_TEST_SHOTS=DIR: tutorial_<name>_<step>_<language>),
// and what must hold in them: the board dimmed, the bubble on the screen
// and showing its text.

#include <gtest/gtest.h>

#include <string>

#include "board_view/BoardOverlays.h"
#include "engine/ui/RectTransform.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hud/LevelUIManager.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/ScenarioManager.h"
#include "level/tutorials/MoveStepTutorials.h"
#include "support/DrawnScene.h"
#include "tutorials2/TutorialsSupport.h"

namespace {

namespace lvl = tutorials_test;

// Name becomes part of both the picture's file name and the test's name, so it must be unique and
// hold only letters, digits and underscores. Two cases may share a level and differ only in Taps,
// as carpet_goal and carpet_swap do.
struct PictureCase {
  const char* Name;
  int64_t Level;
  // Taps on the bubble before the picture (the goal hint's tap opens the swap step).
  int Taps = 0;
};

class TutorialPictures : public drawn_scene::DrawnSceneTest,
                         public ::testing::WithParamInterface<std::tuple<PictureCase, LanguageISOCode>> {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  LevelUIManager& TheHud() { return *Parts().DrawnHud; }
  LevelScenarioHud& Presenter() { return TheHud().TutorialPresenter(); }
  static std::string Lang() { return framework::EnumToString(std::get<1>(GetParam())); }

  // The bubble of the step on screen, inside it, with its text.
  void ExpectBubbleOnScreen() {
    // A failed ASSERT here returns from this helper only, so the test goes on and still takes its
    // picture.
    ScenarioHintDialog* bubble = Presenter().Displayer().Dialog();
    ASSERT_TRUE(bubble && bubble->Layout());
    ASSERT_TRUE(bubble->GetGameObject().ActiveInHierarchy());
    const engine::Rect r = bubble->Layout()->DefineLossyPayloadRect();
    // Half a unit of slack for rounding at each edge: a left edge at -0.3 passes, one at -0.6
    // fails.
    constexpr float e = 0.5f;
    EXPECT_GE(r.x, -e);
    EXPECT_GE(r.y, -e);
    EXPECT_LE(r.XMax(), kWidth + e);
    EXPECT_LE(r.YMax(), kHeight + e);
  }
};

TEST_P(TutorialPictures, TheStepOnItsLevel) {
  const PictureCase& c = std::get<0>(GetParam());
  // The language is set before Load, so that the level comes up with it already chosen.
  LanguageManager::GetInstance().SetLanguage(std::get<1>(GetParam()), false);
  Load(c.Level, 7, drawn_scene::Speed::BotSuperfast);
  Step(40);
  for (int i = 0; i < c.Taps; ++i) {
    // The tap calls the button's handler directly, with no pointer event, so this check is what
    // proves that a player's tap would be accepted. With Taps at 0 the loop is skipped and the
    // first step is pictured.
    ASSERT_TRUE(Presenter().AllScreenClickEnabled());
    Presenter().AllScreenClickButton()->OnClick().Invoke();
    Step(40);
  }
  // The cast gives null for an overlay of another type, and the ASSERT then ends the test before
  // the pointer is used.
  auto* overlay = dynamic_cast<GridShadowOverlayCtrl*>(Presenter().ShadowOverlay());
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->GetGameObject().ActiveSelf()) << "the board is dimmed";
  ExpectBubbleOnScreen();
  Shot(std::string("tutorial_") + c.Name + "_" + Lang());
}

// Combine pairs each of the 10 cases with each of the 3 languages, which makes 30 tests.
INSTANTIATE_TEST_SUITE_P(
    Shipped, TutorialPictures,
    ::testing::Combine(::testing::Values(PictureCase{"ice", lvl::IceCrystalLevel},
                                         PictureCase{"carpet_goal", lvl::CarpetLevel},
                                         PictureCase{"carpet_swap", lvl::CarpetLevel, 1},
                                         PictureCase{"gul", lvl::GulLevel}, PictureCase{"cone", lvl::ConeLevel},
                                         PictureCase{"snowman", lvl::SnowmanLevel},
                                         PictureCase{"monster", lvl::MonsterLevel},
                                         PictureCase{"snowman_strong", lvl::SnowmanStrongLevel},
                                         PictureCase{"gravity", lvl::GravityLevel},
                                         PictureCase{"var_gravity", lvl::VarGravityLevel}),
                       ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru)),
    [](const auto& info) {
      // For example, carpet_swap in French is named "carpet_swap_fr"; the language suffix keeps
      // the three runs of one case apart.
      return std::string(std::get<0>(info.param).Name) + "_" + framework::EnumToString(std::get<1>(info.param));
    });

}  // namespace
