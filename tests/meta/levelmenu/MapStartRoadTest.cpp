// What the map's start sets up and its way out tears down, in the real map
// scene: the videos it offers, a life for a video from the lives dialog, the
// player's inventory events as analytics, the reset road's scheduler, the
// rate places and the rate dialog of the save's variant.

#include "engine/Time.h"
#include "framework/tasks/TaskManager.h"
#include "meta/ChestsManager.h"
#include "meta/chest/IngameEventsHolder.h"
#include "meta/menu/MenuScenes.h"
#include "online/journal/InventoryEventManager.h"
#include "online/ads/AdsManager.h"
#include "RoadSupport.h"
#include "shop/ShopManager.h"
#include "shop/dialogs/ShopConfirmDialogs.h"

namespace road_test {
namespace {

using TT = framework::Task::TaskType;

class MapStartRoad : public RoadTest {
 protected:
  void TearDown() override {
    AdsManager::GetInstance().SetSaveManager(nullptr);
    RoadTest::TearDown();
  }
  // A player past the first visits: the save has a history of plays.
  static void NotAFreshSave() {
    auto& history = SaveManager::GetInstance().SaveData()->SGameStats->LevelsPassHistory;
    if (!history) history.emplace();
    history->History = std::vector<bool>{true, false, true, true};
    ASSERT_FALSE(SaveManager::GetInstance().IsFreshSave());
  }
  static bool IsLoadPlacement(AdPlacement placement) {
    const auto& active = AdsManager::GetInstance().ActiveLoadPlacements();
    return std::find(active.begin(), active.end(), placement) != active.end();
  }
  static int AdvGrants(AdPlacement placement) {
    int n = 0;
    for (const auto& e : online::InventoryEventManager::GetInstance().Events())
      if (e.Type == InventoryEventType::GrantAdv && e.Data && e.Data->Data == InventoryEventPayload{placement}) ++n;
    return n;
  }
};

TEST_F(MapStartRoad, AFreshSaveIsOfferedNoVideo) {
  OpenMap();
  EXPECT_FALSE(IsLoadPlacement(AdPlacement::LifeVideo));
  EXPECT_FALSE(IsLoadPlacement(AdPlacement::LevelMenuTV));
  EXPECT_EQ(AdsManager::GetInstance().Displayer(), &UI());
}

struct PlacementCase {
  const char* name;
  bool fullLives;
  bool lifeVideo;
};

class MapPlacements : public MapStartRoad, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MapPlacements, TheLifeVideoOnlyWhenALifeCanBeTaken) {
  NotAFreshSave();
  auto& lives = Player::GetInstance().LifeCtrl();
  if (!GetParam().fullLives) lives.ChangeLives(-1, true);
  ASSERT_EQ(lives.CanAdmitItem(ItemSubtype{ItemType::Life}, 1), !GetParam().fullLives);
  OpenMap();
  EXPECT_EQ(IsLoadPlacement(AdPlacement::LifeVideo), GetParam().lifeVideo);
  EXPECT_TRUE(IsLoadPlacement(AdPlacement::LevelMenuTV));
}

INSTANTIATE_TEST_SUITE_P(Map, MapPlacements,
                         ::testing::Values(PlacementCase{"FullLives", true, false},
                                           PlacementCase{"ALifeShort", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lives dialog's life purchase offers the video; watched to its end it
// gives the life, journalled once, and the map's music comes back.
TEST_F(MapStartRoad, TheLivesDialogsVideoGivesALife) {
  NotAFreshSave();
  NotFirstRun();
  auto& lives = Player::GetInstance().LifeCtrl();
  lives.ChangeLives(-1, true);
  const int32_t before = lives.GetLives();
  auto& ui = OpenMap();
  ASSERT_NE(AdsManager::GetInstance().DesktopSdk(), nullptr) << "the shipped settings name the desktop SDK";
  Step(30);
  ui.OnClickLivesCircleDialogLifeWidget(level_menu::LivesCircleDialog::BuyAction::BuyLife);
  Step(30);
  auto& offer = *ui.shopConfirmDialogLife;
  ASSERT_TRUE(offer.GetGameObject().ActiveInHierarchy());
  for (int i = 0; i < 120 && !offer.IsAdsRequestShowing(); ++i) Step();
  ASSERT_TRUE(offer.IsAdsRequestShowing()) << "the video is available on the map";
  offer.OnClickShowAdv();
  Step(5);
  ASSERT_TRUE(ui.adDialog->GetGameObject().ActiveInHierarchy());
  ui.adDialog->OnClickPlay();
  Step(2);
  ASSERT_TRUE(ui.desktopAdView->IsPlaying());
  Step(60 * 6);
  ASSERT_TRUE(ui.desktopAdView->IsFinished());
  EXPECT_EQ(AdvGrants(AdPlacement::LifeVideo), 0);
  ui.desktopAdView->OnClickClose();
  Step(60 * 2);
  EXPECT_EQ(AdvGrants(AdPlacement::LifeVideo), 1);
  EXPECT_EQ(lives.GetLives(), before + 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The TV grows in once its video is available; watched, it gives crystals.
TEST_F(MapStartRoad, TheTVsVideoGivesCrystals) {
  NotAFreshSave();
  NotFirstRun();
  auto& ui = OpenMap();
  auto& tv = *ui.levelMenuTVWidget;
  // The ads' checker asks every 3 s, on a clock an earlier map may have started.
  for (int i = 0; i < 60 * 4 && !tv.IsAdsRequestShowing(); ++i) Step();
  ASSERT_TRUE(tv.IsAdsRequestShowing());
  EXPECT_TRUE(tv.button->Interactable());
  Step(40);
  EXPECT_GT(tv.GetGameObject().GetTransform().LocalScale().x, 0.5f) << "the TV is on screen";
  const int32_t before = Player::GetInstance().GetItemCount(ItemType::Crystal);
  tv.OnClickShowAdv();
  Step(5);
  ASSERT_TRUE(ui.adDialog->GetGameObject().ActiveInHierarchy());
  ui.adDialog->OnClickPlay();
  Step(60 * 6);
  ASSERT_TRUE(ui.desktopAdView->IsFinished());
  ui.desktopAdView->OnClickClose();
  Step(60 * 2);
  EXPECT_EQ(AdvGrants(AdPlacement::LevelMenuTV), 1);
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Crystal), before + 1);
}

// The player's inventory events reach the analytics as "item_event" while
// the map is up, and no more once it is left.
TEST_F(MapStartRoad, InventoryEventsAreAnalyticsWhileTheMapIsUp) {
  auto count = [] {
    const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
    return std::count_if(events.begin(), events.end(), [](const auto& e) { return e.Name == "item_event"; });
  };
  OpenMap();
  const auto before = count();
  Player::GetInstance().GrantInitializeItem(ItemType::Crystal, 5);
  EXPECT_GT(count(), before);
}

// Leaving for a reset empties the scheduler; the reset run starts the save's
// tasks again: a running chest event gets its end task back.
TEST_F(MapStartRoad, AResetRunStartsTheChestEventsEndTaskAgain) {
  menus::Register();
  NotFirstRun();
  auto& tasks = framework::TaskManager::GetInstance();
  OpenMap();
  ChestsManager::GetInstance().StartChestEvent(Player::GetInstance(), 0);
  ASSERT_TRUE(Player::GetInstance().IngameEvents().IsEventActive(IngameEventType::Chest));
  ASSERT_TRUE(tasks.HasTask(TT::EVENT_CHEST_FAIL));
  level_menu::CurrentCtrl()->GoToReset();
  EXPECT_FALSE(tasks.HasTask(TT::EVENT_CHEST_FAIL));
  EXPECT_TRUE(LevelMenuCtrl::IsResetRun);
  // Through the reset scene back to the map.
  for (int i = 0; i < 900 && !(!LevelMenuCtrl::IsResetRun && level_menu::CurrentCtrl() &&
                               level_menu::CurrentCtrl()->IsReadyForBot);
       ++i)
    Step();
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), menus::LevelMenuSceneName);
  EXPECT_FALSE(LevelMenuCtrl::IsResetRun);
  EXPECT_TRUE(Player::GetInstance().IngameEvents().IsEventActive(IngameEventType::Chest));
  EXPECT_TRUE(tasks.HasTask(TT::EVENT_CHEST_FAIL));
}

struct RateCase {
  const char* name;
  int64_t levelId;
  bool firstTime;
  bool asks;
};

class RatePlaces : public MapStartRoad, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePlaces, AFirstWinOfARatePlaceAsksForARating) {
  const auto& c = GetParam();
  PassFirstQuest();
  NotFirstRun();
  for (int64_t id = 0; id < c.levelId; ++id)
    SaveManager::GetInstance().UpdateAfterFinishLevel({0, id}, {}, 1000, 3, true);
  LeaveLevelDone(c.levelId, 3, c.firstTime);
  auto& ui = OpenMap();
  Step(2);
  ASSERT_NE(ui.rateAppDialog.Get(), nullptr);
  EXPECT_EQ(ui.rateAppDialog->GetGameObject().ActiveSelf(), c.asks);
}

INSTANTIATE_TEST_SUITE_P(Map, RatePlaces,
                         ::testing::Values(RateCase{"FourthLevel", 4, true, true},
                                           RateCase{"EighthLevel", 8, true, true},
                                           RateCase{"FourthLevelReplayed", 4, false, false},
                                           RateCase{"ThirdLevel", 3, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VariantCase {
  const char* name;
  std::optional<std::string> saved;
  RateAppDialog::RateDialogType type;
};

class RateVariant : public MapStartRoad, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(RateVariant, TheRateDialogIsTheSavesVariant) {
  SaveManager::GetInstance().SaveData()->SPlayerABData->RateAppDialogType = GetParam().saved;
  auto& ui = OpenMap();
  ASSERT_NE(ui.rateAppDialog.Get(), nullptr);
  EXPECT_EQ(ui.rateAppDialog->Type(), GetParam().type);
  // Only the default variant has the two answer buttons; the others have stars.
  EXPECT_EQ(static_cast<bool>(ui.rateAppDialog->badRatingButtonText), GetParam().type == RateAppDialog::RateDialogType::Default);
}

INSTANTIATE_TEST_SUITE_P(Map, RateVariant,
                         ::testing::Values(VariantCase{"None", std::nullopt, RateAppDialog::RateDialogType::Default},
                                           VariantCase{"Clouds", "Clouds", RateAppDialog::RateDialogType::Clouds},
                                           VariantCase{"Molly", "Molly", RateAppDialog::RateDialogType::Molly},
                                           VariantCase{"Unknown", "Nope", RateAppDialog::RateDialogType::Default}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace road_test
