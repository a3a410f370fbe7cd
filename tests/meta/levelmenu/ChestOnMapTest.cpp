// The chest event on the map, over the shipped chests and the real map
// scene: the mark on the finish level with the time left (a manual wall
// clock for the event's deadline, frames for the countdown), its tap, the
// mark after the offer's OK, and the daily reward week held back while the
// chest's dialog is up.

#include "RoadSupport.h"
#include "framework/tasks/TaskManager.h"
#include "meta/chest/IngameEventsHolder.h"
#include "tests/support/PointerTap.h"
#include "tests/support/TestSupport.h"

namespace road_test {
namespace {

using Task = QuestManager::CompletedTask;
using level_menu::LevelMenuChestEventWidget;

// Chest 0 of chests_info: offered after level id 2, won at level id 4, 30 minutes.
constexpr int32_t kChest = 0;
constexpr int64_t kFinishLevel = 4;
constexpr int64_t kStart = 1'800'000'000;

class ChestOnMap : public RoadTest {
 protected:
  static void StartChestEvent() {
    auto& chests = ChestsManager::GetInstance();
    chests.SetTaskManager(&framework::TaskManager::GetInstance());
    chests.SetSaveManager(&SaveManager::GetInstance());
    chests.LoadData();
    chests.StartChestEvent(Player::GetInstance(), kChest);
  }
  static LevelMenuChestEventWidget* Mark() { return UI().ChestWidget(); }
  static bool MarkShown() { return Mark() && Mark()->GetGameObject().ActiveInHierarchy(); }
  static std::string MarkTime() {
    auto* timer = Mark() ? Mark()->Timer() : nullptr;
    return timer && timer->TimerText() ? timer->TimerText()->GetText() : "";
  }
  // Whole seconds of game time (the headless frame is a sixtieth).
  static void Seconds(int s) { Step(60 * s + 1); }

  test_support::ScopedWallClock clock_{kStart};
};

TEST_F(ChestOnMap, TheRunningEventsMarkSitsOnItsFinishLevelAndCountsDown) {
  StartChestEvent();
  auto& ui = OpenMap();
  ASSERT_NE(Mark(), nullptr);
  EXPECT_TRUE(MarkShown());
  map::BaseLevelWidget* finish = Widget(kFinishLevel);
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(Mark()->GetTransform().Parent(), finish->ChestContainerView());
  EXPECT_EQ(MarkTime(), "30:00");
  Seconds(1);
  EXPECT_EQ(MarkTime(), "29:59");
  Seconds(2);
  EXPECT_EQ(MarkTime(), "29:57");
  // No multiplier held: no doubled mark.
  EXPECT_FALSE(Mark()->multiplierView->GetGameObject().ActiveSelf());
  (void)ui;
}

struct ClockCase {
  const char* name;
  int64_t secondsGone;  // between the event's start and the map's
  const char* shown;    // "" when the mark is not to be seen
};

class ChestCountdown : public ChestOnMap, public ::testing::WithParamInterface<ClockCase> {};

// The countdown starts from the deadline less the wall clock when the map opens.
TEST_P(ChestCountdown, StartsFromTheTimeLeftWhenTheMapOpens) {
  StartChestEvent();
  clock_->AdvanceSeconds(static_cast<double>(GetParam().secondsGone));
  OpenMap();
  const std::string shown = GetParam().shown;
  if (shown.empty()) {
    EXPECT_FALSE(MarkShown());
  } else {
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(MarkTime(), shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Clock, ChestCountdown,
                         ::testing::Values(ClockCase{"JustStarted", 0, "30:00"},
                                           ClockCase{"TenMinutesGone", 600, "20:00"},
                                           ClockCase{"OneSecondLeft", 1799, "00:01"},
                                           ClockCase{"DeadlineReached", 1800, ""},
                                           ClockCase{"DeadlinePassed", 4000, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestOnMap, TheMarkGoesWhenItsTimeRunsOut) {
  StartChestEvent();
  clock_->AdvanceSeconds(1798);
  OpenMap();
  EXPECT_EQ(MarkTime(), "00:02");
  Seconds(1);
  EXPECT_TRUE(MarkShown());
  EXPECT_EQ(MarkTime(), "00:01");
  Seconds(1);
  EXPECT_FALSE(MarkShown());
}

// Game time stands still while the app is away; back, the mark counts from
// the deadline again, and one whose deadline passed meanwhile goes.
TEST_F(ChestOnMap, BackFromAPauseTheMarkCountsFromTheDeadline) {
  StartChestEvent();
  OpenMap();
  EXPECT_EQ(MarkTime(), "30:00");
  auto& engine = engine::Engine::GetInstance();
  engine.SetPaused(true);
  clock_->AdvanceSeconds(600);
  engine.SetPaused(false);
  Step();
  EXPECT_EQ(MarkTime(), "20:00");
  engine.SetPaused(true);
  clock_->AdvanceSeconds(1300);
  engine.SetPaused(false);
  Step();
  EXPECT_FALSE(MarkShown());
}

// A drawn map, so that the press lands on what is on screen.
class ChestMarkTap : public ChestOnMap {
 protected:
  bool Draws() const override { return true; }
};

// Level id 4 waits for level 3 on a fresh save: a tap on its mark tells the
// chest's progress; OK only closes it (no event restarts, no quest moves).
TEST_F(ChestMarkTap, OnALockedLevelTheMarkShowsTheChestsProgress) {
  StartChestEvent();
  const int32_t end = Player::GetInstance().IngameEvents().GetEventState(IngameEventType::Chest).EndTimeStamp;
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  Step(30);
  ASSERT_TRUE(MapLevel(kFinishLevel)->IsLockedByDone());
  ASSERT_TRUE(MarkShown());
  test_support::TapMiddle(Mark()->GetTransform());
  EXPECT_EQ(ui.ChestsDialog().ShownChests(), (std::vector<int32_t>{kChest}));
  EXPECT_TRUE(ui.chestProgressDialogView->GetGameObject().ActiveSelf());
  EXPECT_FALSE(ui.levelCardPanel->GetGameObject().ActiveSelf());
  ui.chestProgressDialogView->OnClickOkButton();
  EXPECT_FALSE(ui.ChestsDialog().IsShown());
  EXPECT_FALSE(ui.chestProgressDialogView->GetGameObject().ActiveSelf());
  // The running event is left as it was.
  EXPECT_EQ(Player::GetInstance().IngameEvents().GetEventState(IngameEventType::Chest).EndTimeStamp, end);
}

// A quest's done mark that ends while the progress is up holds the next
// quest back (the dialog prevents dialogs); closing the progress lets it go.
TEST_F(ChestMarkTap, AQuestHeldBackByTheProgressGoesOnWhenItCloses) {
  StartChestEvent();
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  Step(30);
  test_support::TapMiddle(Mark()->GetTransform());
  ASSERT_TRUE(ui.ChestsDialog().IsShown());
  QuestManager::GetInstance().OnDoneEventShowed();
  ASSERT_TRUE(QuestManager::GetInstance().IsTryTriggerNextQuestRequested());
  ui.chestProgressDialogView->OnClickOkButton();
  EXPECT_FALSE(QuestManager::GetInstance().IsTryTriggerNextQuestRequested());
}

TEST_F(ChestMarkTap, OnAnOpenLevelTheMarkOpensTheLevelsCard) {
  auto& save = SaveManager::GetInstance();
  for (int64_t id = 0; id < kFinishLevel; ++id) save.UpdateAfterFinishLevel({0, id}, {}, 1000, 1, true);
  PassFirstQuest();
  StartChestEvent();
  auto& ui = OpenMap();
  // The next quest's intro, put away.
  ui.questDialog->HideByAnimation(false);
  Step(30);
  ASSERT_FALSE(MapLevel(kFinishLevel)->IsLockedByDone());
  ASSERT_TRUE(MarkShown());

  test_support::TapMiddle(Mark()->GetTransform());
  Step(30);
  EXPECT_TRUE(ui.ChestsDialog().ShownChests().empty());
  ASSERT_TRUE(ui.levelCardPanel->GetGameObject().ActiveSelf());
  ASSERT_NE(ui.levelCardPanel->Level(), nullptr);
  EXPECT_EQ(ui.levelCardPanel->Level()->Id(), kFinishLevel);
}

// Pictures (with GAME_TEST_SHOTS=DIR): the mark with its time left and the
// doubled mark of a held multiplier, and the chest's progress its tap opens.
TEST_F(ChestMarkTap, ChestMarkShots) {
  StartChestEvent();
  Player::GetInstance().GrantInitializeItem(ItemType::ChestRewardMultiplier, 1);
  clock_->AdvanceSeconds(754);
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  Seconds(2);
  ASSERT_TRUE(MarkShown());
  EXPECT_EQ(MarkTime(), "17:24");
  EXPECT_TRUE(Mark()->multiplierView->GetGameObject().ActiveSelf());
  Shot("road_chest_mark");
  test_support::TapMiddle(Mark()->GetTransform());
  Step(30);
  EXPECT_TRUE(ui.chestProgressDialogView->GetGameObject().ActiveSelf());
  Shot("road_chest_progress_from_mark");
}

TEST_F(ChestMarkTap, ChestOfferShot) {
  auto& shop = ShopManager::GetInstance();
  shop.EnsureInstantiated(SaveManager::GetInstance(), Player::GetInstance(), framework::TaskManager::GetInstance());
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  Step(30);
  ui.ChestsDialog().CurrentChest = kChest;
  ui.TryShowChestsDialog();
  Step(30);
  EXPECT_TRUE(ui.chestRewardMultiplierBuyView->GetGameObject().ActiveSelf());
  Shot("road_chest_offer");
  ui.chestRewardMultiplierBuyView->OnClickClose();
  Step(30);
  EXPECT_TRUE(ui.chestProgressDialogView->GetGameObject().ActiveSelf());
  Shot("road_chest_offer_closed_multiplier");
}

// The offer after the start level's win: its OK starts the event and the
// mark comes onto the finish level at once, with the full time.
TEST_F(ChestOnMap, TheOffersOkStartsTheEventAndMarksItsFinishLevel) {
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  EXPECT_EQ(Mark(), nullptr);
  ui.ChestsDialog().CurrentChest = kChest;
  ui.TryShowChestsDialog();
  ASSERT_TRUE(ui.ChestsDialog().IsShown());
  ui.ChestsDialog().OnClickOk();
  EXPECT_TRUE(Player::GetInstance().IngameEvents().IsEventActive(IngameEventType::Chest));
  EXPECT_EQ(ui.ChestsDialog().CurrentChest, -1);
  ASSERT_TRUE(MarkShown());
  EXPECT_EQ(Mark()->GetTransform().Parent(), Widget(kFinishLevel)->ChestContainerView());
  EXPECT_EQ(MarkTime(), "30:00");
}

// The offer brings the multiplier's purchase over it; bought, OK starts a
// doubled event ("Doubled" true, the doubled mark on the map) and the
// purchase goes with the dialog.
TEST_F(ChestOnMap, TheOfferSellsTheMultiplierThatDoublesTheChest) {
  // The shop's goods, as the main menu's start-up reads them.
  auto& shop = ShopManager::GetInstance();
  shop.EnsureInstantiated(SaveManager::GetInstance(), Player::GetInstance(), framework::TaskManager::GetInstance());
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  auto& multiplier = *ui.chestRewardMultiplierBuyView;
  EXPECT_FALSE(multiplier.GetGameObject().ActiveSelf());
  ui.ChestsDialog().CurrentChest = kChest;
  ui.TryShowChestsDialog();
  ASSERT_TRUE(multiplier.GetGameObject().ActiveSelf());
  EXPECT_EQ(multiplier.ItemBundleType, ChestsManager::GetInstance().GetChestByChestId(kChest).MultiplierBundleType);
  const auto price = static_cast<int32_t>(shop.GetItemBundle(multiplier.ItemBundleType).PriceData.Price);
  Player& player = Player::GetInstance();
  player.CrystalCtrl().SetItem(ItemSubtype(ItemType::Crystal), price, false);
  multiplier.OnClickBuy();
  EXPECT_TRUE(multiplier.ItemBought());
  EXPECT_EQ(player.GetItemCount(ItemType::ChestRewardMultiplier), 1);
  EXPECT_EQ(player.CrystalCtrl().Count(), 0);
  ui.ChestsDialog().OnClickOk();
  Step(30);
  EXPECT_FALSE(multiplier.GetGameObject().ActiveSelf());
  const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
  auto started = std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.Name == "event_chest_started"; });
  ASSERT_NE(started, events.rend());
  const AnalyticsValue* doubled = started->Body.TryGet("Doubled");
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(*doubled, AnalyticsValue(true));
  ASSERT_TRUE(MarkShown());
  EXPECT_TRUE(Mark()->multiplierView->GetGameObject().ActiveSelf());
}

// A chest and the daily reward both due at the end of one step: the chest's
// dialog comes first and the week waits for its OK, today's chest ready.
TEST_F(ChestOnMap, TheDailyWeekWaitsForTheChestsDialogToClose) {
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  auto& save = SaveManager::GetInstance();
  for (int64_t id = 0; id <= 5; ++id) save.UpdateAfterFinishLevel({0, id}, {}, 1000, 1, true);
  StarterPackReceived();
  Player::GetInstance().LoginData().SetLastLoginTime(static_cast<int32_t>(kStart - 24 * 3600));
  ui.ChestsDialog().CurrentChest = kChest;
  ui.OnQuestManagerTaskCompleted(2, Task::LevelDone);
  auto& daily = *ui.dailyRewardDialogView;
  EXPECT_TRUE(ui.ChestsDialog().IsShown());
  EXPECT_FALSE(daily.GetGameObject().ActiveSelf());
  EXPECT_TRUE(daily.Delayed());
  ui.ChestsDialog().OnClickOk();
  EXPECT_FALSE(ui.ChestsDialog().IsShown());
  EXPECT_TRUE(daily.GetGameObject().ActiveSelf());
  EXPECT_FALSE(daily.Delayed());
  auto* today = daily.dailyRewardChestViews[static_cast<std::size_t>(daily.CurrentDayOfWeek() - 1)];
  EXPECT_TRUE(today->IsReady());
  // The week is taken as before.
  daily.OnClickTodayChest();
  EXPECT_TRUE(daily.TodayRewardOpened());
}

TEST_F(ChestOnMap, WithNoChestDialogUpTheWeekShowsAtOnceAndNothingIsHeldBack) {
  auto& ui = OpenMap();
  ui.questDialog->HideByAnimation(false);
  auto& save = SaveManager::GetInstance();
  for (int64_t id = 0; id <= 5; ++id) save.UpdateAfterFinishLevel({0, id}, {}, 1000, 1, true);
  StarterPackReceived();
  Player::GetInstance().LoginData().SetLastLoginTime(static_cast<int32_t>(kStart - 24 * 3600));
  ui.OnQuestManagerTaskCompleted(2, Task::LevelDone);
  auto& daily = *ui.dailyRewardDialogView;
  EXPECT_TRUE(daily.GetGameObject().ActiveSelf());
  EXPECT_FALSE(daily.Delayed());
  // A later call has nothing to bring up.
  daily.OnClickTodayChest();
  daily.OnOkCliked();
  daily.TryShowDelayed();
  EXPECT_FALSE(daily.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace road_test
