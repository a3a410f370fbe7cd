// The start-up road: the first scene, the main menu's one-time wiring, the
// privacy window, the first-launch analytics and Play.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Preferences.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "MenuSupport.h"
#include "save/SaveManager.h"
#include "level/LevelScene.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "pet/scene/PetScene.h"
#include "process/GameProcess.h"

namespace menus_test {
namespace {

using menus::CoreMainMenu;

const std::vector<std::string> kFirstRunSteps = {
    "screen sleep",      "analytics hub",     "push token holder", "push messaging",     "account",
    "hints",             "save",              "chests",            "player",             "shop",
    "quests",            "ads",               "account services",  "analytics save",     "tutorials",
    "account save data", "analytics queue",   "chest content",     "player initialize",  "in-game events",
    "quests initialize", "task tick",         "first launch"};

engine::Transform& PlayButton(CoreMainMenu& menu) {
  return menu.uiMainMenu->GetMainPanel()->playButton->GetTransform();
}
engine::Transform& AcceptButton(CoreMainMenu& menu) {
  return menu.privatePolicyView->acceptText->GetTransform();
}

TEST_F(MenuTest, TheFirstSceneLoadsTheMainMenuAndTheWiringRunsOnceInOrder) {
  CoreMainMenu& menu = Boot();
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menus::MainMenuSceneName);
  EXPECT_EQ(CoreMainMenu::FirstRunSteps(), kFirstRunSteps);
  EXPECT_FALSE(CoreMainMenu::IsFirstRun);
  // What the wiring leaves behind: a loaded save, a started player and the tick.
  EXPECT_NE(SaveManager::GetInstance().SaveData(), nullptr);
  EXPECT_TRUE(Player::GetInstance().IsInitialized());
  EXPECT_TRUE(framework::TaskManager::GetInstance().IsTicks());
  EXPECT_TRUE(ShopManager::GetInstance().IsInstantiated());
  const CommonData& data = *menu.GetCommonData();
  EXPECT_EQ(data.SaveManager, &SaveManager::GetInstance());
  EXPECT_EQ(data.LanguageManager, &LanguageManager::GetInstance());
  EXPECT_EQ(data.ShopManager, &ShopManager::GetInstance());
  EXPECT_EQ(data.KWPlugins, &KWPlugins::GetInstance());
  EXPECT_NE(data.SoundManager, nullptr);
  const auto firstSleep = data.SleepTimeoutManager;
  // The services know each other as the wiring told them.
  auto& account = online::AccountManager::GetInstance();
  EXPECT_EQ(menu.AccountManager(), &account);
  EXPECT_EQ(account.Ads(), &online::AdsManager::GetInstance());
  EXPECT_EQ(account.Analytics(), &online::AnalyticsManager::GetInstance());
  EXPECT_EQ(account.InventoryEventManager(), &online::InventoryEventManager::GetInstance());
  EXPECT_EQ(framework::SoundManager::GetInstance()->SoundStateListener(), &online::AdsManager::GetInstance());

  // A second visit in the same process builds a new record but wires nothing.
  ASSERT_TRUE(engine::SceneManager::LoadScene(menus::MainMenuSceneName));
  Step(3);
  ASSERT_NE(CoreMainMenu::Current(), nullptr);
  EXPECT_EQ(CoreMainMenu::FirstRunSteps(), kFirstRunSteps);
  EXPECT_NE(CoreMainMenu::Current()->GetCommonData()->SleepTimeoutManager, firstSleep);
  EXPECT_EQ(CoreMainMenu::Current()->GetCommonData()->SaveManager, &SaveManager::GetInstance());
}

// The first scene starts the attribution tracker, then the plugin bridge, once.
TEST_F(MenuTest, TheFirstSceneStartsTheDeviceServicesInOrder) {
  struct Calls {
    std::vector<std::string> names;
  };
  auto calls = std::make_shared<Calls>();
  struct Tracker : online::AttributionTrackManager {
    std::shared_ptr<Calls> calls;
    void Initialize() override { calls->names.push_back("attribution"); }
  };
  struct Plugins : KWPlugins {
    std::shared_ptr<Calls> calls;
    void Initialize() override { calls->names.push_back("plugins"); }
  };
  auto tracker = std::make_unique<Tracker>();
  tracker->calls = calls;
  online::AttributionTrackManager::SetInstance(std::move(tracker));
  auto plugins = std::make_unique<Plugins>();
  plugins->calls = calls;
  KWPlugins::SetInstance(std::move(plugins));
  Boot();
  EXPECT_EQ(calls->names, (std::vector<std::string>{"attribution", "plugins"}));
}

TEST_F(MenuTest, ThePrivacyWindowBlocksTheMenuUntilAcceptedAndStaysAccepted) {
  RegisterLevelMenu();
  CoreMainMenu& menu = Boot();
  menus::PrivacyPolicy* policy = menu.privatePolicyView.Get();
  ASSERT_NE(policy, nullptr);
  EXPECT_TRUE(policy->GetGameObject().ActiveSelf());
  EXPECT_EQ(Count("policy_show"), 1);
  EXPECT_EQ(Count("session_start"), 0);

  // A tap on Play lands on the window's cover, not on the button below.
  Tap(PlayButton(menu));
  EXPECT_EQ(Count("main_menu_play_clicked"), 0);
  EXPECT_TRUE(policy->GetGameObject().ActiveSelf());

  // The links open the maker's pages; the window stays.
  Tap(menu.privatePolicyView->termsOfUseText->GetTransform());
  Tap(menu.privatePolicyView->privacyPolicyText->GetTransform());
  ASSERT_EQ(openedPages.size(), 2u);
  EXPECT_TRUE(openedPages[0].ends_with("/terms-of-use"));
  EXPECT_TRUE(openedPages[1].ends_with("/privacy-policy"));
  EXPECT_TRUE(policy->GetGameObject().ActiveSelf());

  Tap(AcceptButton(menu));
  EXPECT_FALSE(policy->GetGameObject().ActiveSelf());
  const auto events = Events();
  const auto accepted = std::find(events.begin(), events.end(), "policy_accepted");
  ASSERT_NE(accepted, events.end());
  ASSERT_NE(accepted + 1, events.end());
  EXPECT_EQ(*(accepted + 1), "session_start");
  EXPECT_EQ(engine::Preferences::GetInt(menus::PrivacyAcceptedKey), 1);

  // Killed before Play: the next run shows no window and starts the session at once.
  Restart();
  RegisterLevelMenu();
  CoreMainMenu& again = Boot();
  EXPECT_FALSE(again.privatePolicyView->GetGameObject().ActiveSelf());
  EXPECT_EQ(Count("policy_show"), 0);
  EXPECT_EQ(Count("session_start"), 1);
  Tap(PlayButton(again));
  EXPECT_EQ(Count("main_menu_play_clicked"), 1);
}

TEST_F(MenuTest, FirstLaunchEventsAreSentOncePerSave) {
  test_support::ScopedWallClock clock(1798459200);  // 2026-12-28 12:00 UTC, a Monday
  Boot();
  EXPECT_EQ(Count("launch_first_time"), 1);
  EXPECT_EQ(UserProperty("InstallDay"), 362);
  EXPECT_EQ(UserProperty("InstallWeek"), 53);
  EXPECT_EQ(UserProperty("InstallMonth"), 12);
  EXPECT_EQ(UserProperty("InstallYear"), 2026);
  EXPECT_EQ(UserProperty("InstallDate"), 20261228);
  ASSERT_TRUE(SaveManager::GetInstance().SaveData()->SPlayerData->SPlayerCreatedFlag);
  EXPECT_TRUE(SaveManager::GetInstance().SaveData()->SPlayerData->SPlayerCreatedFlag->IsCreated);

  // The same save in the next run: nothing is sent again.
  Restart();
  Boot();
  EXPECT_EQ(Count("launch_first_time"), 0);
  EXPECT_FALSE(UserProperty("InstallDay").has_value());
  EXPECT_EQ(CoreMainMenu::FirstRunSteps().back(), "task tick");

  // The save deleted on a device that accepted the policy: sent again, no window.
  engine::Preferences::SetInt(menus::PrivacyAcceptedKey, 1);
  engine::Preferences::Save();
  Restart();
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
    if (entry.path().filename().string().starts_with(std::string(SaveManager::FileName)))
      std::filesystem::remove(entry.path());
  CoreMainMenu& menu = Boot();
  EXPECT_EQ(Count("launch_first_time"), 1);
  EXPECT_FALSE(menu.privatePolicyView->GetGameObject().ActiveSelf());
}

TEST_F(MenuTest, PlayGoesThroughTheCrossLoadingScreenToTheMap) {
  RegisterLevelMenu();
  engine::Preferences::SetInt(menus::PrivacyAcceptedKey, 1);
  engine::Preferences::SetInt(menus::IntroPlayedKey, 1);
  CoreMainMenu& menu = Boot();
  int handlerCalls = 0;
  Player::GetInstance().AddProcessInventoryEventHandler([&](auto, const auto&, const auto&) { ++handlerCalls; });
  Tap(PlayButton(menu));
  EXPECT_EQ(Count("main_menu_play_clicked"), 1);
  ASSERT_NE(CoreMainMenu::Current(), nullptr);
  EXPECT_TRUE(menu.crossLoadingView->GetGameObject().ActiveSelf());
  // Leaving clears every inventory handler before the next scene adds its own.
  Player::GetInstance().GrantStars(1);
  EXPECT_EQ(handlerCalls, 0);
  for (int i = 0; i < 600 && levelMenuBuilds == 0; ++i) Step();
  EXPECT_EQ(levelMenuBuilds, 1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menus::LevelMenuSceneName);
  EXPECT_EQ(CoreMainMenu::Current(), nullptr);
}

TEST_F(MenuTest, PlayWithoutTheMapSceneLeavesTheMenuAsItIs) {
  engine::Preferences::SetInt(menus::PrivacyAcceptedKey, 1);
  CoreMainMenu& menu = Boot();
  test_support::LogCapture log;
  Tap(PlayButton(menu));
  Step(120);
  EXPECT_EQ(Count("main_menu_play_clicked"), 1);
  EXPECT_TRUE(log.Contains("level_menu"));
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menus::MainMenuSceneName);
  EXPECT_EQ(CoreMainMenu::Current(), &menu);
  EXPECT_FALSE(menu.crossLoadingView->GetGameObject().ActiveSelf());
}

// The whole road headless: first scene, menu, privacy accepted, Play, the map.
TEST_F(MenuTest, RoadFromTheFirstSceneToTheMapScene) {
  RegisterLevelMenu();
  CoreMainMenu& menu = Boot();
  Tap(AcceptButton(menu));
  Tap(PlayButton(menu));
  for (int i = 0; i < 600 && levelMenuBuilds == 0; ++i) Step();
  EXPECT_EQ(levelMenuBuilds, 1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menus::LevelMenuSceneName);
  const auto events = Events();
  const std::vector<std::string> road = {"launch_first_time", "policy_show", "policy_accepted", "session_start",
                                         "main_menu_play_clicked"};
  std::vector<std::string> seen;
  for (const auto& e : events)
    if (std::find(road.begin(), road.end(), e) != road.end()) seen.push_back(e);
  EXPECT_EQ(seen, road);
}

// Started straight into a scene, the process is put together as the main
// menu's first run would have, once: the journal, the shop's store, the ads
// behind the sound, the tick; the main menu reached later wires nothing again.
struct AloneCase {
  const char* Name;
  const char* Scene;
};

class SceneAloneTest : public MenuTest, public ::testing::WithParamInterface<AloneCase> {};

TEST_P(SceneAloneTest, IsWiredAsTheRoadWouldHaveLeftIt) {
  level_scene::Register();
  level_menu::Register();
  pet_scene::Register();
  test_support::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadScene(GetParam().Scene));
  Step(5);
  EXPECT_EQ(CoreMainMenu::FirstRunSteps(), kFirstRunSteps);
  Player& player = Player::GetInstance();
  EXPECT_TRUE(player.IsInitialized());
  EXPECT_TRUE(player.HasInventoryEventManager());
  EXPECT_TRUE(ShopManager::GetInstance().IsInstantiated());
  EXPECT_TRUE(ShopManager::GetInstance().CanReachStore());
  EXPECT_TRUE(framework::TaskManager::GetInstance().IsTicks());
  ASSERT_NE(framework::SoundManager::GetInstance(), nullptr);
  EXPECT_EQ(framework::SoundManager::GetInstance()->SoundStateListener(), &online::AdsManager::GetInstance());
  EXPECT_EQ(online::AccountManager::GetInstance().InventoryEventManager(), &online::InventoryEventManager::GetInstance());
  EXPECT_FALSE(log.Contains("no inventory journal"));

  ASSERT_TRUE(engine::SceneManager::LoadScene(menus::MainMenuSceneName));
  Step(3);
  ASSERT_NE(CoreMainMenu::Current(), nullptr);
  EXPECT_EQ(CoreMainMenu::FirstRunSteps(), kFirstRunSteps);
  EXPECT_EQ(CoreMainMenu::Current()->GetCommonData()->ShopManager, &ShopManager::GetInstance());
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneAloneTest,
                         ::testing::Values(AloneCase{"Level", level_scene::kSceneName},
                                           AloneCase{"Map", menus::LevelMenuSceneName},
                                           AloneCase{"Pet", pet_scene::SceneName}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Let go and made again, as between two runs of the process: a new player on
// a fresh scheduler, wired again in the same order.
TEST_F(MenuTest, AReleasedProcessIsPutTogetherAgainInTheSameOrder) {
  Boot();
  // The scenes that point to the managers go first, as at the game's end.
  engine::SceneManager::RegisterScene("empty", [] { engine::GameObject::Create("Nothing"); });
  ASSERT_TRUE(engine::SceneManager::LoadScene("empty"));
  Step(2);
  process::GameProcess::GetInstance().Release();
  EXPECT_TRUE(CoreMainMenu::FirstRunSteps().empty());
  EXPECT_FALSE(process::GameProcess::GetInstance().IsComposed());
  ASSERT_TRUE(engine::SceneManager::LoadScene(menus::MainMenuSceneName));
  Step(3);
  EXPECT_TRUE(process::GameProcess::GetInstance().IsComposed());
  EXPECT_EQ(CoreMainMenu::FirstRunSteps().size(), kFirstRunSteps.size() - 1);  // the first launch was sent
  EXPECT_TRUE(Player::GetInstance().IsInitialized());
  EXPECT_TRUE(framework::TaskManager::GetInstance().IsTicks());
}

}  // namespace
}  // namespace menus_test
