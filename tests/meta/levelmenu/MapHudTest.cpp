// The map's HUD while a life is on its way: the life bar shows one
// countdown, its own; the bar's pair for the hat window (which the map has
// not got) used to hang under the HUD as a second copy. And the quest
// description dialog over the map, with the level widget the map makes.

#include "RoadSupport.h"
#include "framework/timers/TimerViews.h"
#include "content/Level.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/HintFingerOverHud.h"
#include "meta/levelmenu/MapTutorialPresenter.h"
#include "meta/map/LevelWidgets.h"
#include "shop/views/HudItemBars.h"

namespace road_test {
namespace {

class MapHud : public RoadTest {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(MapHud, TheLifeBarShowsOneCountdownWhileALifeIsOnItsWay) {
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  Player::GetInstance().LifeCtrl().ChangeLives(-1, false);
  Step(70);
  auto* timer = ui.lifeRegenTimer.Get();
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(timer->IsCounting());
  EXPECT_EQ(timer->timerLabelTextHatWindow, nullptr);
  EXPECT_EQ(timer->timerTextViewHatWindow, nullptr);
  int shown = 0;
  for (auto* view : ui.lifeBarView->GetGameObject().GetComponentsInChildren<framework::TimerTextView>(true))
    if (view->GetGameObject().ActiveInHierarchy()) ++shown;
  EXPECT_EQ(shown, 1);
  ASSERT_NE(timer->timerTextViewWidget, nullptr);
  EXPECT_TRUE(timer->timerTextViewWidget->GetGameObject().ActiveInHierarchy());
  Shot("map_hud_life_countdown");
}

TEST_F(MapHud, TheQuestDescriptionShowsTheMapsWidgetOfTheQuestsLevelUntilItIsDone) {
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  auto& quests = QuestManager::GetInstance();
  auto& description = *ui.questDescriptionDialog;
  const QuestData& quest = quests.GetQuestData(1);
  ui.ShowQuestDescriptionDialog(quest, false);
  Step(10);
  ASSERT_TRUE(description.GetGameObject().ActiveInHierarchy());
  map::BaseLevelWidget* widget = description.LevelWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->GetTransform().Parent(), description.levelWidgetContainer);
  EXPECT_EQ(widget->GetLevel()->Number(), quest.DoneLevelNumber);
  EXPECT_TRUE(description.levelContainer->GetGameObject().ActiveSelf());
  Shot("map_quest_description");
  // The same level again keeps its widget; a done quest drops it for the win story.
  // (An open dialog fades for a second between quests.)
  description.Show(quest, false);
  Step(70);
  EXPECT_EQ(description.LevelWidget(), widget);
  description.Show(quests.GetQuestData(0), true);
  Step(70);
  EXPECT_EQ(description.LevelWidget(), nullptr);
  EXPECT_TRUE(description.winStoriesPanel->GetGameObject().ActiveSelf());
  Shot("map_quest_description_done");
}

// The first quest's level on a fresh map: the quest resources' accent and
// the first-level finger; once the first level has been started by a quest
// line, or for a later quest's level, the scene's accent; a done level or one
// of another zone gets none.
TEST_F(MapHud, TheQuestLevelTapAccentMarksTheFirstLevelWithItsFinger) {
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  auto& quests = QuestManager::GetInstance();
  ui.TryShowQuestLevelTapAccent(quests.GetQuestData(0));
  EXPECT_EQ(ui.LastTapAccent(), (std::pair<int64_t, bool>{0, true}));
  map::BaseLevelWidget* first = Widget(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->EffectContainerView(), nullptr);
  EXPECT_GT(first->EffectContainerView()->ChildCount(), 0u) << "the accent's glow";
  auto* finger = ui.TutorialPresenter() ? ui.TutorialPresenter()->FingerPicture() : nullptr;
  ASSERT_NE(finger, nullptr);
  Step(1);
  Step(10);
  EXPECT_TRUE(finger->GetGameObject().ActiveInHierarchy()) << "the finger a frame later";
  Shot("map_first_level_accent");

  // The description dialog stops the finger's tapping.
  HintFingerCtrl* tapping = ui.TutorialPresenter()->Displayer().Finger();
  ASSERT_NE(tapping, nullptr);
  EXPECT_TRUE(tapping->IsTapping());
  ui.ShowQuestDescriptionDialog(quests.GetQuestData(0), false);
  Step(2);
  EXPECT_FALSE(tapping->IsTapping());
  ui.questDescriptionDialog->OnClickClose();

  ui.TryShowQuestLevelTapAccent(quests.GetQuestData(1));
  EXPECT_EQ(ui.LastTapAccent().second, false);
  EXPECT_EQ(ui.LastTapAccent().first, ::Level::DefineLevelIdByGlobalNumber(quests.GetQuestData(1).DoneLevelNumber));
  // A zone 2 quest's level is not on this map: nothing.
  const auto before = ui.LastTapAccent();
  ui.TryShowQuestLevelTapAccent(quests.GetQuestData(4));
  EXPECT_EQ(ui.LastTapAccent(), before);
}

struct ViewerCase {
  const char* name;
  LevelMenuUIManager::QuestViewerState from;
  bool next;
  int32_t id;
  bool intro;
};

class QuestViewer : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(QuestViewer, StepsBetweenIntrosAndDones) {
  const ViewerCase& c = GetParam();
  auto state = c.from;
  if (c.next) state.Next();
  else state.Prev();
  EXPECT_EQ(state.currentId, c.id);
  EXPECT_EQ(state.intro, c.intro);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, QuestViewer,
    ::testing::Values(ViewerCase{"NextFromIntroIsItsDone", {3, true}, true, 3, false},
                      ViewerCase{"NextFromDoneIsTheNextIntro", {3, false}, true, 4, true},
                      ViewerCase{"PrevFromIntroIsThePreviousDone", {3, true}, false, 2, false},
                      ViewerCase{"PrevFromDoneIsItsIntro", {3, false}, false, 3, true},
                      ViewerCase{"TheFirstIntroIsTheStart", {}, true, 0, false}),
    [](const ::testing::TestParamInfo<ViewerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace road_test
