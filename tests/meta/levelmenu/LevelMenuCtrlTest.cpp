// The map's controller: the daily reminder, its three ways of coming up, the
// chest id handed over before the UI is set up, and a refused start.

#include <cstdlib>
#include <ctime>

#include "RoadSupport.h"
#include "engine/App.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "online/account/AccountManager.h"
#include "meta/levelmenu/LevelCardPanel.h"

namespace road_test {
namespace {

using TP = LanguageManager::TextPlace;

std::tm At(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return t;
}

// Local time is UTC while these run, so that no clock change falls between.
class UtcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) previous_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (previous_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", previous_.c_str(), 1);
    tzset();
  }

 private:
  std::string previous_;
};

struct ReminderCase {
  const char* name;
  std::tm now;
  int64_t progress;
  int hour;
  int targetMonthDay;
  int64_t delay;
  bool messenger;  // the three messenger texts, else the two retention ones
};

class Reminder : public UtcTest, public ::testing::WithParamInterface<ReminderCase> {};

constexpr int64_t H = 3600, D = 24 * H;

TEST_P(Reminder, TargetsTheHourOfItsDayNeverInThePast) {
  const ReminderCase& c = GetParam();
  const auto plan = LevelMenuCtrl::DefineReminder(c.now, c.progress);
  EXPECT_EQ(plan.hour, c.hour);
  EXPECT_EQ(plan.target.tm_mday, c.targetMonthDay);
  EXPECT_EQ(plan.target.tm_hour, c.hour);
  EXPECT_EQ(plan.target.tm_min, 0);
  EXPECT_EQ(plan.delaySeconds, c.delay);
  EXPECT_GE(plan.delaySeconds, 0);
  if (c.messenger)
    EXPECT_EQ(plan.texts, (std::vector<TP>{TP::PN_MESSENGER_1, TP::PN_MESSENGER_2, TP::PN_MESSENGER_3}));
  else
    EXPECT_EQ(plan.texts, (std::vector<TP>{TP::PN_MESSENGER_RETENTION_1, TP::PN_MESSENGER_RETENTION_2}));
}

// 2026-12-28 is a Monday.
INSTANTIATE_TEST_SUITE_P(
    Days, Reminder,
    ::testing::Values(
        ReminderCase{"MondayMorningEarlyPlayer", At(2026, 12, 28, 10, 30), 5, 19, 30, 2 * D + 8 * H + 30 * 60, false},
        // Friday 14:00 has passed by 18:20: Saturday 14:00 instead of a delay of minus 3 h 20 min.
        ReminderCase{"FridayEveningPassedHour", At(2027, 1, 1, 17, 20), 14, 14, 2, 20 * H + 40 * 60, true},
        ReminderCase{"SundayLateIntoMonday", At(2026, 12, 27, 23, 30), 20, 12, 28, 12 * H + 30 * 60, true},
        ReminderCase{"ThursdayJustBeforeFour", At(2026, 12, 31, 15, 59), 14, 19, 31, 3 * H + 60, true},
        ReminderCase{"SaturdayEveningTwoDaysOn", At(2026, 12, 26, 20, 0), 13, 14, 28, D + 18 * H, false}),
    [](const ::testing::TestParamInfo<ReminderCase>& info) { return std::string(info.param.name); });

class MapStart : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    LevelMenuCtrl::SetClock([] { return At(2026, 12, 28, 10, 30); });
  }
  void TearDown() override {
    LevelMenuCtrl::SetClock(nullptr);
    RoadTest::TearDown();
  }
};

TEST_F(MapStart, SchedulesTheReminderThroughThePluginUnlessMessengerIsSet) {
  OpenMap();
  const auto& sent = KWPlugins::GetInstance().SentNotifications();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, PushNotificationType::FacebookMessenger);
  EXPECT_TRUE(sent[0].textPlace == TP::PN_MESSENGER_RETENTION_1 || sent[0].textPlace == TP::PN_MESSENGER_RETENTION_2);
  EXPECT_GT(sent[0].delaySeconds, 0);

  engine::Preferences::SetInt(LevelMenuCtrl::MessengerPreference, 1);
  OpenMap();
  EXPECT_EQ(KWPlugins::GetInstance().SentNotifications().size(), 1u);
}

// The map aims a window at its frame rate; the headless clock keeps its step.
TEST_F(MapStart, AppliesItsFrameRatePresetAndTheHeadlessStepStays) {
  engine::App::SetTargetFrameRate(10);
  OpenMap();
  EXPECT_EQ(engine::App::TargetFrameRate(), 50);
  Step(1);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60);
}

TEST_F(MapStart, TheFirstRunReplaysNoReturnAndClearsTheRecord) {
  LeaveLevelDone(0, 3);
  auto& ui = OpenMap();
  EXPECT_TRUE(ui.EndedQuestSteps().empty());
  EXPECT_EQ(CurrentLevel::GetInstance().Level, nullptr);
  EXPECT_FALSE(LevelMenuCtrl::IsFirstRun);
  EXPECT_EQ(ui.StarsInFlight(), 0);
}

TEST_F(MapStart, ALaterStartIsAReturnOfTheLevelRecord) {
  PassFirstQuest();
  NotFirstRun();
  LeaveLevelFailed(0);
  EXPECT_EQ(OpenMap().EndedQuestSteps(), (std::vector{level_menu::QuestStepKind::LevelFailed}));
  EXPECT_EQ(CurrentLevel::GetInstance().Level, nullptr);

  LeaveLevelDone(0, 1);
  EXPECT_EQ(OpenMap().EndedQuestSteps(), (std::vector{level_menu::QuestStepKind::LevelDone}));
  // Read once: the next start has nothing to return.
  EXPECT_TRUE(OpenMap().EndedQuestSteps().empty());
}

TEST_F(MapStart, AResetRunStartsOnceAndClearsBothFlags) {
  LevelMenuCtrl::RequestReset();
  LeaveLevelDone(0, 2);
  auto& ui = OpenMap();
  EXPECT_TRUE(ui.EndedQuestSteps().empty());
  EXPECT_FALSE(LevelMenuCtrl::IsResetRun);
  EXPECT_FALSE(LevelMenuCtrl::IsFirstRun);
  EXPECT_EQ(CurrentLevel::GetInstance().Level, nullptr);
}

// The reset that installs a cloud save: the save becomes this device's again,
// so that its next upload does not come back as another device's.
TEST_F(MapStart, AResetRunMakesTheSaveThisDevicesAgain) {
  auto& account = online::AccountManager::GetInstance();
  account.SetSaveManager(&SaveManager::GetInstance());  // as the main menu's set-up does
  SaveManager::GetInstance().UpdateDeviceId("another-device");
  LevelMenuCtrl::RequestReset();
  OpenMap();
  EXPECT_EQ(SaveManager::GetInstance().SaveData()->DeviceId, account.DeviceId());
  account.SetSaveManager(nullptr);
}

// The chest id reaches the dialog before the UI's set-up, which must keep it.
TEST_F(MapStart, TheChestAskedForByTheLevelIsOfferedAfterTheQuestStep) {
  PassFirstQuest();
  NotFirstRun();
  LeaveLevelDone(0, 2);
  CurrentLevel::GetInstance().RequestedChestEventId = 4;
  auto& ui = OpenMap();
  EXPECT_EQ(ui.ChestsDialog().ShownChests(), (std::vector<int32_t>{4}));
  EXPECT_TRUE(ui.ChestsDialog().IsShown());
  EXPECT_EQ(CurrentLevel::GetInstance().RequestedChestEventId, -1);
  ui.ChestsDialog().OnClickOk();
  EXPECT_FALSE(ui.ChestsDialog().IsShown());
  EXPECT_EQ(ui.ChestsDialog().CurrentChest, -1);
}

TEST_F(MapStart, AFailedLevelOffersNoChest) {
  NotFirstRun();
  LeaveLevelFailed(0);
  CurrentLevel::GetInstance().RequestedChestEventId = 4;
  auto& ui = OpenMap();
  EXPECT_TRUE(ui.ChestsDialog().ShownChests().empty());
  // Still due: the next won level offers it.
  EXPECT_EQ(ui.ChestsDialog().CurrentChest, 4);
}

TEST_F(MapStart, ARefusedStartLeavesTheRecordAndTheCardPlayable) {
  auto& ui = OpenMap();
  auto level = MapLevel(0);
  auto& card = *ui.levelCardPanel;
  ui.ShowLevelCard(level, false);
  Step(30);
  // A bundle the player does not hold: the record refuses it.
  level_menu::LevelMenuCtrl& ctrl = *level_menu::CurrentCtrl();
  EXPECT_FALSE(ctrl.StartLevel(level, {SuperBundleType::PropellerXPropeller}, nullptr, &card));
  EXPECT_EQ(CurrentLevel::GetInstance().Level, nullptr);
  EXPECT_TRUE(card.IsPlayButtonInteractable());
  Step(5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menus::LevelMenuSceneName);
  // The same card then starts the level.
  card.OnClickPlay();
  // Behind the level's story screen.
  for (int i = 0; i < 900 && engine::SceneManager::ActiveSceneName() != level_scene::kSceneName; ++i) Step();
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), level_scene::kSceneName);
  EXPECT_EQ(CurrentLevel::GetInstance().LevelId, 0);
}

// A level whose file is missing: refused before the record is touched.
TEST_F(MapStart, ALevelWhoseDataCannotLoadIsRefusedAndTheCardStaysPlayable) {
  auto& ui = OpenMap();
  auto missing = std::make_shared<LevelData>();
  missing->Id = 77;
  auto level = std::make_shared<Level>(0, missing, false, false, false, 0, 0);
  auto& card = *ui.levelCardPanel;
  ui.ShowLevelCard(MapLevel(0), false);
  Step(30);
  EXPECT_FALSE(level_menu::CurrentCtrl()->StartLevel(level, {}, nullptr, &card));
  EXPECT_EQ(CurrentLevel::GetInstance().Level, nullptr);
  EXPECT_TRUE(card.IsPlayButtonInteractable());
  Step(5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menus::LevelMenuSceneName);
}

}  // namespace
}  // namespace road_test

namespace road_test {
namespace {

// The what's-new check by the save's recorded version and the first level.
struct WhatsNewCase {
  const char* name;
  bool firstLevelDone;
  std::optional<int32_t> recorded;
  bool shown;
  std::optional<int32_t> recordedAfter;
};

class WhatsNew : public RoadTest, public ::testing::WithParamInterface<WhatsNewCase> {};

TEST_P(WhatsNew, ShowsAfterAnUpdateAndRecordsTheVersion) {
  const auto& c = GetParam();
  auto& ui = OpenMap();
  auto& save = SaveManager::GetInstance();
  if (c.firstLevelDone) {
    LeaveLevelDone(0, 3);
    CurrentLevel::GetInstance().Clear();
  }
  save.SaveData()->PreviousVersion = c.recorded;
  ASSERT_NE(ui.menuDialogs.Get(), nullptr);
  auto* dialog = ui.menuDialogs->whatsNewDialog.Get();
  ASSERT_NE(dialog, nullptr);
  dialog->GetGameObject().SetActive(false);
  level_menu::CurrentCtrl()->TryShowWhatsNewDialog();
  EXPECT_EQ(dialog->GetGameObject().ActiveSelf(), c.shown);
  EXPECT_EQ(save.SaveData()->PreviousVersion, c.recordedAfter);
}

constexpr int32_t kNow = LevelMenuCtrl::AppVersionCode;
INSTANTIATE_TEST_SUITE_P(
    Map, WhatsNew,
    ::testing::Values(WhatsNewCase{"BeforeTheFirstLevel", false, kNow - 1, false, kNow - 1},
                      WhatsNewCase{"FirstInstallation", true, std::nullopt, false, kNow},
                      WhatsNewCase{"RecordedZero", true, 0, false, kNow},
                      WhatsNewCase{"AfterAnUpdate", true, kNow - 1, true, kNow},
                      WhatsNewCase{"SameVersion", true, kNow, false, kNow},
                      WhatsNewCase{"NewerRecorded", true, kNow + 1, false, kNow + 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace road_test
