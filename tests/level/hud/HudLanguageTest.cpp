// The level's HUD speaks the player's language from its first frame: the
// moves label and the level's name, in a level reached after the language
// was chosen.

#include <gtest/gtest.h>

#include <string>

#include "content/localisation/LanguageManager.h"
#include "engine/ui/Text.h"
#include "level/hud/CounterUI.h"
#include "level/hud/LevelUIManager.h"
#include "tests/support/DrawnScene.h"

namespace {

// Loads a whole level for each language and reads two texts from the HUD it builds. The language
// goes to the shared LanguageManager first, then Load and two steps bring the HUD up, and the
// texts are found through its object tree. Each row holds a language and the words expected for
// it.
struct HudWords {
  LanguageISOCode language;
  std::string moves;
  std::string levelName;
};

class HudLanguage : public drawn_scene::DrawnSceneTest, public ::testing::WithParamInterface<HudWords> {
 protected:
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  // LanguageManager is a single shared instance that outlives the test, so English is put back for
  // the tests that run after this one.
  void TearDown() override {
    LanguageManager::GetInstance().SetLanguage(LanguageISOCode::en, false);
    drawn_scene::DrawnSceneTest::TearDown();
  }
};

TEST_P(HudLanguage, TheMovesLabelAndTheLevelNameAreInThePlayersLanguage) {
  // This has to come before Load: the texts must be right as first built, not corrected by a later
  // change of language.
  LanguageManager::GetInstance().SetLanguage(GetParam().language, false);
  Load(0, 11);
  Step(2);
  LevelUIManager* hud = Parts().DrawnHud;
  ASSERT_NE(hud, nullptr);
  auto* counter = hud->GetComponentInChildren<CounterUI>();
  // The pointers are asserted before use, so a HUD without its counter fails the test instead of
  // crashing it.
  ASSERT_TRUE(counter && counter->StepsText);
  EXPECT_EQ(counter->StepsText->GetText(), GetParam().moves);
  auto* name = hud->GetGameObject().FindChild("HudSafeRect/Top/LevelName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<engine::Text>()->GetText(), GetParam().levelName);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudLanguage,
                         ::testing::Values(HudWords{LanguageISOCode::en, "MOVES", "Level 1"},
                                           HudWords{LanguageISOCode::fr, "COUPS", "Niveau 1"},
                                           HudWords{LanguageISOCode::ru, "ХОДЫ", "Уровень 1"}),
                         [](const auto& info) { return framework::EnumToString(info.param.language); });

}  // namespace
