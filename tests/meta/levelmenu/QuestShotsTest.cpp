// Pictures of the quest flow on the map (with GAME_TEST_SHOTS=DIR), in each
// language: the first quest's intro on the map, the name it asks for and
// the greeting by that name, the first level's story
// screen its last line leads to, the quest's done lines on the map after
// the win, and the map's settings window with its hints switch on.

#include "RoadSupport.h"

#include "engine/ui/RectTransform.h"

namespace road_test {
namespace {

class QuestShots : public RoadTest, public ::testing::WithParamInterface<LanguageISOCode> {
 protected:
  bool Draws() const override { return true; }
  std::string Name(const std::string& what) const { return what + "_" + framework::EnumToString(GetParam()); }
};

TEST_P(QuestShots, TheFirstQuestOnTheMap) {
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  auto& ui = OpenMap();
  Step(30);
  ASSERT_TRUE(ui.questDialog->GetGameObject().ActiveInHierarchy());
  Shot(Name("quest_map_intro"));
  // Switched on now, the settings show the hints switch on (switched on
  // before the map, the hint tour would come before the quest).
  HintManager::GetInstance().SetEnabled(true, true);
  ui.menuDialogs->OpenSettings();
  Step(20);
  ASSERT_TRUE(ui.menuDialogs->settingsDialog->GetGameObject().ActiveInHierarchy());
  Shot(Name("map_settings"));
  ui.menuDialogs->settingsDialog->Hide();
  // Off again: the map after the win shows the quest's lines, not the tour.
  HintManager::GetInstance().SetEnabled(false, true);

  // The first line asks the player's name.
  ui.questDialog->OnClickNext();
  Step(20);
  ASSERT_TRUE(ui.menuDialogs->nameInputDialog->GetGameObject().ActiveInHierarchy());
  Shot(Name("quest_map_name"));
  AnswerNameDialog("Mira");
  Step(20);
  ASSERT_TRUE(ui.questDialog->GetGameObject().ActiveInHierarchy());
  Shot(Name("quest_map_greeting"));
  // Through the intro: its last line starts the first level behind its story.
  TapThroughQuestRun();
  ASSERT_EQ(CurrentLevel::GetInstance().LevelId, 0);
  auto* ctrl = level_menu::CurrentCtrl();
  ASSERT_TRUE(ctrl && ctrl->storyLoadingView);
  Step(40);
  EXPECT_TRUE(ctrl->storyLoadingView->GetGameObject().ActiveInHierarchy());
  // The level's picture stands in the middle of the screen.
  auto* picture = ctrl->storyLoadingView->storiesPanel->storySpriteView.Get();
  ASSERT_TRUE(picture && picture->GetGameObject().ActiveInHierarchy()) << "the first level's story shows its picture";
  engine::Vector3 corners[4];
  static_cast<engine::RectTransform&>(picture->GetTransform()).GetWorldCorners(corners);
  EXPECT_NEAR((corners[0].x + corners[2].x) / 2, ScreenSize().x / 2, 1.0f) << "the story's picture is off centre";
  Shot(Name("story_before_level"));
  for (int i = 0; i < 900 && !level_scene::Current(); ++i) Step();
  ASSERT_NE(level_scene::Current(), nullptr);

  // Won: back on the map, the quest's done lines.
  LeaveLevelDone(0, 3);
  auto& back = OpenMap();
  for (int i = 0; i < 600 && back.StarsInFlight() > 0; ++i) Step();
  Step(30);
  ASSERT_TRUE(back.questDialog->GetGameObject().ActiveInHierarchy());
  Shot(Name("quest_map_done"));
}

INSTANTIATE_TEST_SUITE_P(Languages, QuestShots,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const ::testing::TestParamInfo<LanguageISOCode>& info) {
                           return framework::EnumToString(info.param);
                         });

}  // namespace
}  // namespace road_test
