// The map's UI set-up: its steps in order, every dialog hidden after it, the
// counters following the player, and nothing left observing once the scene
// has gone.

#include "RoadSupport.h"
#include "engine/input/EventSystem.h"
#include "shop/screen/ShopDonationView.h"

namespace road_test {
namespace {

using UISetup = RoadTest;

TEST_F(UISetup, RunsItsStepsInOrder) {
  const std::vector<std::string> expected{
      "plot data", "sound displayer", "sprite provider", "hints", "controller and tweens", "old meta", "hud lift",
      "hud counters", "zone map", "level card", "tv widget", "lives dialog", "shop screen", "life purchase dialogs",
      "ads", "settings and about", "message dialogs", "shop", "chest dialog", "scenario hints", "level card helper",
      "quest dialog", "progress and developer buttons", "rate dialog", "name input and choose save",
      "gift and account", "daily reward", "stars panel and hints", "pet widget"};
  EXPECT_EQ(OpenMap().InitSteps(), expected);
}

TEST_F(UISetup, LeavesEveryDialogHidden) {
  auto& ui = OpenMap();
  Step(5);
  auto hidden = [](const auto& ref, const char* name) {
    ASSERT_NE(ref.Get(), nullptr) << name << " is not in the scene";
    EXPECT_FALSE(ref->GetGameObject().ActiveInHierarchy()) << name << " is up";
  };
  hidden(ui.levelCardPanel, "level card");
  hidden(ui.livesCircleDialog, "lives dialog");
  hidden(ui.achieveStarsPanel, "achieved stars");
  hidden(ui.starsHintDialog, "stars hint");
  hidden(ui.shopDonationView, "shop screen");
  hidden(ui.shopConfirmDialogLife, "life offer");
  hidden(ui.shopConfirmDialogLifeSlot, "life slot offer");
  hidden(ui.messageDialog, "message dialog");
  hidden(ui.shopMessageDialog, "shop message dialog");
  hidden(ui.questDescriptionDialog, "quest description");
  hidden(ui.chestProgressDialogView, "chest dialog");
  hidden(ui.dailyRewardDialogView, "daily reward");
  hidden(ui.giftDialog, "gift");
  hidden(ui.rateAppDialog, "rate dialog");
  hidden(ui.menuDialogs->settingsDialog, "settings");
  hidden(ui.menuDialogs->nameInputDialog, "name input");
  EXPECT_FALSE(ui.ChestsDialog().IsShown());
  // Only the first quest's intro, which a fresh save opens on the map.
  ASSERT_NE(ui.questDialog.Get(), nullptr);
  EXPECT_TRUE(ui.questDialog->GetGameObject().ActiveInHierarchy());
  // What the HUD shows.
  for (ItemType type : {ItemType::Crystal, ItemType::Life, ItemType::Star}) {
    ASSERT_NE(ui.CounterWidget(type), nullptr) << framework::EnumToString(type);
    EXPECT_TRUE(ui.CounterWidget(type)->GetGameObject().ActiveInHierarchy());
  }
  EXPECT_EQ(ShopManager::GetInstance().Displayer(), &ui);
  EXPECT_EQ(AdsManager::GetInstance().Displayer(), &ui);
  hidden(ui.adDialog, "ad dialog");
  hidden(ui.desktopAdView, "desktop video");
}

// The three counters sit side by side across the top, none past the screen's
// edge nor over its neighbour.
TEST_F(UISetup, TheCountersFitAcrossTheTop) {
  auto& ui = OpenMap();
  Step(2);
  engine::EventSystem::GetInstance().RaycastUI({0, 0});  // lays the canvases over the screen
  float lastRight = 0;
  const std::pair<const char*, framework::View*> bars[] = {
      {"crystals", ui.crystalBarView.Get()}, {"lives", ui.lifeBarView.Get()}, {"stars", ui.starBarView.Get()}};
  for (const auto& [name, bar] : bars) {
    ASSERT_NE(bar, nullptr) << name;
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform&>(bar->GetGameObject().GetTransform()).GetWorldCorners(corners);
    EXPECT_GE(corners[0].x, lastRight) << name;
    EXPECT_LE(corners[2].x, kWidth) << name;
    lastRight = corners[2].x;
  }
}

TEST_F(UISetup, TheCountersFollowThePlayerAndTapsOpenTheirDialogs) {
  auto& ui = OpenMap();
  Player::GetInstance().GrantInitializeItem(ItemType::Star, 7);
  Step();
  EXPECT_EQ(StarCounterText(), std::to_string(Stars()));
  ui.OnClickItemWidgetCounter(*ui.CounterWidget(ItemType::Star));
  Step(2);
  EXPECT_TRUE(ui.starsHintDialog->GetGameObject().ActiveInHierarchy());
  ui.OnClickItemWidgetCounter(*ui.CounterWidget(ItemType::Life));
  Step(30);
  EXPECT_TRUE(ui.livesCircleDialog->GetGameObject().ActiveInHierarchy());
}

// A scene gone must leave nobody to call: the wallets and the lives, the
// language, the shop's displayer and the quests' all forget the map (ASan would catch a
// call into the destroyed UI).
TEST_F(UISetup, TearDownLeavesNoObserverBehind) {
  OpenMap();
  const IItemHandler* mapHandler = &Player::GetInstance().ItemHandler();
  EXPECT_EQ(mapHandler, static_cast<IItemHandler*>(level_menu::CurrentCtrl()));
  engine::SceneManager::RegisterScene("empty", [] { engine::GameObject::Create("Nothing"); });
  ASSERT_TRUE(engine::SceneManager::LoadScene("empty"));
  Step(3);
  EXPECT_EQ(level_menu::CurrentCtrl(), nullptr);
  EXPECT_EQ(ShopManager::GetInstance().Displayer(), nullptr);
  EXPECT_EQ(QuestManager::GetInstance().Displayer(), nullptr);
  EXPECT_EQ(AdsManager::GetInstance().Displayer(), nullptr);
  Player& player = Player::GetInstance();
  player.GrantInitializeItem(ItemType::Star, 3);
  player.GrantInitializeItem(ItemType::Crystal, 10);
  player.LifeCtrl().ChangeLives(-1, false);
  player.LifeCtrl().ChangeMaxLives(1, false);
  LanguageManager::GetInstance().SetLanguage(LanguageISOCode::fr, false);
  Step(10);
  EXPECT_NE(&player.ItemHandler(), mapHandler);
}

}  // namespace
}  // namespace road_test
