// The developer scenes on a screen: the bot scene's level list and controls,
// one run of the bot through the real level menu and level scenes, and the
// dummy main menu's language switch. With GAME_TEST_SHOTS=DIR the frames are
// written there.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "content/localisation/LanguageManager.h"
#include "devtools/BotCore.h"
#include "devtools/BotLevelList.h"
#include "devtools/BotScene.h"
#include "devtools/DummyMainMenu.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/quest/QuestManager.h"
#include "online/KWPlugins.h"
#include "shop/ShopManager.h"
#include "engine/ui/Canvas.h"
#include "framework/tasks/TaskManager.h"
#include "save/SaveManager.h"
#include "tests/support/DrawnScene.h"
#include "tests/support/ShotSupport.h"

namespace {

using devtools::BotCore;
using devtools::BotLevel;

// Opens the real bot scene and works it through its own handlers and widgets. Flags and instances
// that outlive a scene are reset on the way in and on the way out, so a test does not depend on
// what ran before it.
class BotSceneTest : public drawn_scene::DrawnSceneTest {
 protected:
  // Needed for the shots; BotRunScene turns it off again for the long runs.
  bool Draws() const override { return true; }
  engine::Vector2 ScreenSize() const override { return {720, 1280}; }
  void SetUp() override {
    DrawnSceneTest::SetUp();
    BotCore::ResetProcessFlags();
    level_menu::LevelMenuCtrl::ResetProcessFlags();
    KWPlugins::ResetInstance();
    // LoadScene finds the bot scene by its name, so it is registered before a test can open it.
    devtools::RegisterBotScene();
  }
  void TearDown() override {
    // The bot gave the shop the scheduler, the save and the player: it goes
    // first (the quests go after the map that shows them).
    ShopManager::ResetInstance();
    DrawnSceneTest::TearDown();
    BotCore::ResetProcessFlags();
    level_menu::LevelMenuCtrl::ResetProcessFlags();
    KWPlugins::ResetInstance();
  }
  BotCore& OpenBot() {
    EXPECT_TRUE(engine::SceneManager::LoadScene(BotCore::kSceneName));
    // Gives the loaded scene a few frames to come up before its bot is asked for.
    Step(3);
    // Throws because gtest's ASSERT macros need a function that returns nothing, and without a bot
    // there is no reference to return.
    if (!BotCore::Current()) throw std::runtime_error("the bot scene has no bot");
    return *BotCore::Current();
  }
  // The first zone's playable levels, in its order: its king levels too.
  static std::vector<int64_t> Playable() {
    std::vector<int64_t> ids;
    const auto zones = devtools::BotLevelListPanel::CollectZones();
    if (zones.empty()) return ids;
    // Dummy entries are skipped, as the list makes no toggle for them.
    for (const auto& level : *zones.front()->LevelsData)
        if (!level->IsDummy) ids.push_back(level->Id);
    return ids;
  }
};

TEST_F(BotSceneTest, TheLevelListShowsTheSavedSelectionAndTicksWholeZones) {
  engine::Preferences::SetString(devtools::BotRun::kSelectedLevelsKey, "1;2;99999");
  BotCore& bot = OpenBot();
  EXPECT_EQ(bot.Run().SelectedLevelIds(), (std::vector<int64_t>{1, 2})) << "a level no zone holds is dropped";
  // The test does not call SaveConfiguration: opening the scene already stores the selection
  // without the dropped level.
  EXPECT_EQ(engine::Preferences::GetString(devtools::BotRun::kSelectedLevelsKey), "1;2");
  auto* panel = bot.levelListPanel.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->ZonePanels().empty());
  auto& zone = *panel->ZonePanels().front();
  EXPECT_EQ(zone.ZoneIdText->GetText(), "Zone 0");
  const auto playable = Playable();
  // One toggle for each playable level, so the same index below means the same level in both
  // lists. The assert keeps that index in range.
  ASSERT_EQ(zone.AllToggles().size(), playable.size());
  for (std::size_t i = 0; i < playable.size(); ++i) {
    auto* toggle = zone.AllToggles()[i]->GetGameObject().GetComponent<devtools::BotLevelSelectToggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->LevelId, playable[i]);
    EXPECT_EQ(toggle->Label->GetText(), devtools::BotLevelSelectToggle::LabelText(playable[i]));
    EXPECT_EQ(zone.AllToggles()[i]->IsOn(), playable[i] == 1 || playable[i] == 2);
  }
  EXPECT_EQ(devtools::BotLevelSelectToggle::LabelText(0), "Level 1(00000)");
  Step(2);
  Shot("bot_scene_level_list");
  zone.ToggleAll(true);
  auto selected = bot.Run().SelectedLevelIds();
  // Sorted because the order of ticking is not what is checked. `playable` is in the zone's own
  // order, so the comparison relies on that order rising.
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ(selected, playable);
  zone.ToggleAll(false);
  EXPECT_TRUE(bot.Run().SelectedLevelIds().empty());
}

// Every zone's levels are taller than the screen: dragging the list up
// brings the last zone's buttons into it, and the list never draws past its
// own area.
TEST_F(BotSceneTest, TheLevelListScrollsToItsLastZone) {
  BotCore& bot = OpenBot();
  auto* panel = bot.levelListPanel.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_GT(panel->ZonePanels().size(), 2u);
  auto& list = static_cast<engine::RectTransform&>(panel->GetTransform());
  auto& last = static_cast<engine::RectTransform&>(panel->ZonePanels().back()->GetTransform());
  // Asks whether the last zone's box lies within the list from bottom to top, with half a unit of
  // slack for rounding. Both boxes are worked out at each call, because a drag moves the content.
  auto inside = [&] {
    const engine::Rect view = test_support::WorldBox(list), box = test_support::WorldBox(last);
    return box.y >= view.y - 0.5f && box.y + box.height <= view.y + view.height + 0.5f;
  };
  EXPECT_FALSE(inside()) << "the last zone starts below the list";
  // Stops at the first drag that brings the zone in. Forty drags of 600 units are the limit, so a
  // list that does not move fails the check below instead of looping on.
  for (int i = 0; i < 40 && !inside(); ++i) {
    Drag({360, 300}, {360, 900});
    Step(5);
  }
  EXPECT_TRUE(inside()) << "the list scrolls to its end";
  EXPECT_NE(list.GetGameObject().GetComponent<engine::RectMask2D>(), nullptr);
  Shot("bot_scene_level_list_end");
}

TEST_F(BotSceneTest, TheControlsReadInEveryLanguage) {
  for (const auto language : {LanguageISOCode::fr, LanguageISOCode::ru}) {
    LanguageManager::GetInstance().SetLanguage(language, false);
    // The scene is opened again after each change, so its texts are made in the language just set.
    OpenBot();
    Step(2);
    Shot("bot_scene_" + framework::EnumToString(language));
  }
  // The language manager is shared, so English is put back for whatever comes next.
  LanguageManager::GetInstance().SetLanguage(LanguageISOCode::en, false);
}

TEST_F(BotSceneTest, TheBotLevelTogglesChooseTheLevelAndShowIt) {
  BotCore& bot = OpenBot();
  EXPECT_EQ(bot.Run().Settings.Level, BotLevel::Smart);
  // Toggles are indexed by bot level here: 2 is Smart and 1 is Normal.
  ASSERT_TRUE(bot.botLevelToggles[2]->IsOn());
  EXPECT_EQ(bot.botLevelText->GetText(), "Умн");
  // Only the toggle is touched; the run's setting, the text and the other toggle have to follow
  // from it.
  bot.botLevelToggles[1]->SetIsOn(true);
  EXPECT_EQ(bot.Run().Settings.Level, BotLevel::Normal);
  EXPECT_EQ(bot.botLevelText->GetText(), "Норм");
  EXPECT_FALSE(bot.botLevelToggles[2]->IsOn()) << "one bot level at a time";
  EXPECT_THROW(bot.OnRepeatCountChanged("five"), std::invalid_argument);
  EXPECT_EQ(bot.Run().Settings.PlaysPerLevel, 5) << "a bad text keeps the setting";
  bot.OnRepeatCountChanged("2");
  EXPECT_EQ(bot.Run().Settings.PlaysPerLevel, 2);
}

// The board and the map play headless: nothing is looked at.
class BotRunScene : public BotSceneTest {
 protected:
  bool Draws() const override { return false; }
  // The bot on level 0 for two plays through the real map and level scenes.
  BotCore& OpenTwoPlaysOfLevelZero(test_support::TempFolder& out) {
    // Scenes and board choice are in place before the bot opens, because its run goes on to load
    // the level menu and the level scene.
    level_menu::Register();
    level_scene::Register();
    level_scene::SetBoardChoice(level_scene::BoardChoice::Headless);
    BotCore& bot = OpenBot();
    // Ticks through the scene's handler, as a press on the toggle would, while the counts go
    // straight into the run's settings.
    bot.OnLevelSelectToggle(0, true);
    bot.Run().Settings.PlaysPerLevel = 2;
    bot.Run().Settings.ExtraPasses = 0;
    bot.Run().SetResultsRoot(out.Path());
    return bot;
  }
};

TEST_F(BotRunScene, OneRunThroughTheLevelMenuAndTheLevelScene) {
  test_support::TempFolder out("bot_scene_out");
  BotCore& bot = OpenTwoPlaysOfLevelZero(out);
  bool finished = false;
  int progress = 0;
  // The loop below watches this flag, so the run ends the test's stepping itself.
  bot.OnFinished = [&finished](const devtools::BotRun&) { finished = true; };
  float playScale = 0;
  bot.OnProgress = [&progress, &playScale](const devtools::BotRun&) {
    ++progress;
    // Keeps the greatest scale seen at a progress call, so a lower one at another call does not
    // hide that the bot's scale was reached.
    playScale = std::max(playScale, engine::Time::TimeScale());
  };
  // The answer is the problem found, so an empty one means the run has started.
  ASSERT_FALSE(bot.OnClickStart());
  // The frame limit turns a run that gets stuck into a failure.
  for (int i = 0; i < 60000 && !finished; ++i) Step();
  ASSERT_TRUE(finished);
  EXPECT_EQ(progress, 2);
  EXPECT_EQ(playScale, BotCore::BotTimeScale) << "the level plays at the bot's time scale";
  const auto& stats = bot.Run().Statistics().at(0);
  // Whether the bot wins is left open; what has to hold is that both plays were counted once.
  EXPECT_EQ(stats.Wins + stats.Fails + stats.AlmostWins, 2);
  std::ifstream in(bot.Run().FileOf(0));
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("GameStateCtrl{", 0), 0u) << first;
  EXPECT_NE(first.find(" State=End "), std::string::npos) << first;
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "level_menu");
  // The time scale is global and the run has raised it, so it is put back to normal for the next
  // test.
  engine::Time::SetTimeScale(1.0f);
}

// A turn and a level's end ask for many saves in one frame: the bot's
// frames write once each, and what the last frame asked for is written.
TEST_F(BotRunScene, EachFrameOfARunWritesTheSaveOnceAndTheLastWriteIsNotHeldBack) {
  test_support::TempFolder out("bot_scene_saves");
  BotCore& bot = OpenTwoPlaysOfLevelZero(out);
  bool finished = false;
  bot.OnFinished = [&finished](const devtools::BotRun&) { finished = true; };
  // Writes inside a frame's stages; a scene load between frames writes on its own.
  std::map<std::int64_t, int> writesByFrame;
  int writes = 0;
  // Passes the time on to the task manager first, so counting the writes does not cut it off from
  // them.
  SaveManager::GetInstance().SetLastSaveTimeListener([&writesByFrame, &writes](int32_t time) {
    framework::TaskManager::GetInstance().UpdateLastSaveTime(time);
    ++writes;
    // Outside the stages of a frame the world is idle. Such writes count in `writes` but not
    // against a frame.
    if (engine::Engine::GetInstance().GetWorld().Stage() != engine::FrameStage::Idle)
      ++writesByFrame[engine::Time::FrameCount()];
  });
  ASSERT_FALSE(bot.OnClickStart());
  for (int i = 0; i < 60000 && !finished; ++i) Step();
  ASSERT_TRUE(finished);
  // Without this check an empty map would let the loop below pass with nothing tested.
  ASSERT_FALSE(writesByFrame.empty());
  for (const auto& [frame, count] : writesByFrame) EXPECT_EQ(count, 1) << "frame " << frame;
  EXPECT_FALSE(SaveManager::GetInstance().IsSaveHeld()) << "the run's end lets the save go";
  // The level with id 0 is asked for as 1 here, one more than its id.
  EXPECT_EQ(SaveManager::GetInstance().GetLevelAttempts(1), 2) << "both plays' attempts are in the save";
  // Taken just before the save, so the difference of one belongs to that call and not to the run.
  const int before = writes;
  SaveManager::GetInstance().Save();
  EXPECT_EQ(writes, before + 1) << "after the run a save is written at once";
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(BotSceneTest, StartRefusesSettingsThatWouldNeverStartALevel) {
  BotCore& bot = OpenBot();
  bot.OnLevelSelectToggle(0, true);
  bot.Run().Settings.PlaysPerLevel = 0;
  auto problem = bot.OnClickStart();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("at least 1"), std::string::npos) << *problem;
  // The plays are made valid again, so the second refusal can come only from the passes.
  bot.Run().Settings.PlaysPerLevel = 1;
  bot.Run().Settings.ExtraPasses = -1;
  EXPECT_TRUE(bot.OnClickStart());
  // A few frames give a scene change, had one been asked for, time to show.
  Step(2);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), BotCore::kSceneName) << "nothing was started";
  EXPECT_FALSE(bot.Run().Running());
}

TEST_F(BotSceneTest, ALaterBotSceneShowsTheListAndTheStoredSettingsAgain) {
  BotCore& first = OpenBot();
  first.OnLevelSelectToggle(4, true);
  first.OnRepeatCountChanged("3");
  // Selection and play count reach the second scene through the preferences, since it has a bot of
  // its own.
  first.Run().SaveConfiguration();
  first.OnClickBotMenu();
  Step(3);
  BotCore* second = BotCore::Current();
  ASSERT_NE(second, nullptr);
  // The first bot may be gone with its scene by now, so only its address is used.
  ASSERT_NE(second, &first);
  EXPECT_EQ(second->Run().SelectedLevelIds(), (std::vector<int64_t>{4}));
  EXPECT_EQ(second->Run().Settings.PlaysPerLevel, 3);
  ASSERT_FALSE(second->levelListPanel->ZonePanels().empty());
}

TEST_F(BotSceneTest, DummyMenuSwitchesBetweenRussianAndEnglish) {
  devtools::RegisterDummyMainMenuScene();
  auto& language = LanguageManager::GetInstance();
  // French is neither of the two languages the button switches between, so the first press shows
  // where any third language leads.
  language.SetLanguage(LanguageISOCode::fr, true);
  ASSERT_TRUE(engine::SceneManager::LoadScene(devtools::DummyMainMenuLogic::kSceneName));
  Step(3);
  auto* menu = devtools::DummyMainMenuLogic::Current();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->switchLanguageButtonText->GetText(), "fr");
  EXPECT_EQ(menu->CommonData().LanguageManager, &language);
  EXPECT_NE(menu->AnimationManager(), nullptr);
  Shot("dummy_main_menu_fr");
  menu->SwitchLanguage();
  EXPECT_EQ(language.Language(), LanguageISOCode::ru) << "French goes to Russian";
  // The stored number is 0 for Russian and 1 for English. The default of -1 is neither, so a
  // missing entry fails the check.
  EXPECT_EQ(engine::Preferences::GetInt(LanguageManager::LanguagePreferenceKey, -1), 0);
  menu->SwitchLanguage();
  EXPECT_EQ(language.Language(), LanguageISOCode::en);
  EXPECT_EQ(engine::Preferences::GetInt(LanguageManager::LanguagePreferenceKey, -1), 1);
  EXPECT_EQ(menu->switchLanguageButtonText->GetText(), "en");
  menu->SwitchLanguage();
  EXPECT_EQ(language.Language(), LanguageISOCode::ru);
  EXPECT_EQ(engine::Preferences::GetInt(LanguageManager::LanguagePreferenceKey, -1), 0);
  Step(2);
  Shot("dummy_main_menu_ru");
}

}  // namespace
