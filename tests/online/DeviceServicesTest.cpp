// The device services the first scenes start: the plugin bridge's local
// notifications (the record the plugin reads, the desktop file that keeps
// them), the attribution tracker's start, and the push token's road from the
// SDK's own thread to the main thread.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>
#include <thread>

#include "content/localisation/LanguageManager.h"
#include "engine/AtomicFile.h"
#include "engine/Dispatcher.h"
#include "engine/Resources.h"
#include "online/AttributionTrackManager.h"
#include "online/KWPlugins.h"
#include "online/PetReminders.h"
#include "online/push/PushNotifications.h"
#include "platform/plugin/PluginBridge.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::plugin::FakePluginBridge;
using TextPlace = LanguageManager::TextPlace;

// Runs the plugin code against a fake bridge that records its calls, with the texts of the test
// assets in English. The asset root and the language manager are shared by the whole process, so
// both are put back afterwards.
class DeviceServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    LanguageManager::ResetInstance();
    language().SetLanguage(LanguageISOCode::en, false);
    plugins.SetPluginBridge(&bridge);
    plugins.SetLanguageManager(&language());
    // A fixed seed makes the choice of colours the same in each run.
    plugins.SeedColors(7);
  }
  void TearDown() override {
    // Runs what is still queued, so that no task of this test is left for the next one.
    engine::Dispatcher::GetInstance().RunPending();
    LanguageManager::ResetInstance();
    engine::Resources::SetRoot(previousRoot_);
  }
  static LanguageManager& language() { return LanguageManager::GetInstance(); }
  // The record of the bridge's `index`th call.
  nlohmann::json Record(std::size_t index) const {
    // Index 0 is usually the initialize call, whose first argument is the proxy and not text, so
    // reminders are read from index 1. A missing call or an argument of another type throws and
    // fails the test.
    return nlohmann::json::parse(std::get<std::string>(bridge.calls.at(index).Args.at(0)));
  }

  test_support::LogCapture log;
  // Declared before `plugins`, which holds a pointer to it, and so destroyed after it.
  FakePluginBridge bridge;
  KWPlugins plugins;

 private:
  std::filesystem::path previousRoot_;
};

// ---- plugin bridge ----------------------------------------------------------------------------

TEST_F(DeviceServicesTest, StartingThePluginHandsItTheProxyAndTheStartRecord) {
  plugins.Initialize();
  plugins.Initialize();  // once per process
  ASSERT_EQ(bridge.calls.size(), 1u);
  EXPECT_EQ(bridge.calls[0].Method, "initialize");
  ASSERT_EQ(bridge.calls[0].Args.size(), 2u);
  EXPECT_NE(std::get<std::shared_ptr<platform::plugin::IAndroidProxy>>(bridge.calls[0].Args[0]), nullptr);
  EXPECT_EQ(std::get<std::string>(bridge.calls[0].Args[1]), R"({"isDevelop":false})");
}

TEST_F(DeviceServicesTest, ATreasureSearchReminderReachesThePluginAsItsRecordAndDelay) {
  plugins.Initialize();
  // No tag is given here, so the record's tag is the name of the notification kind.
  plugins.SendNotificationDelayed(PushNotificationType::TreasureSearchEnd, TextPlace::PN_TREASURE_SEARCH_END, 900);
  ASSERT_EQ(bridge.calls.size(), 2u);
  const auto& call = bridge.calls[1];
  EXPECT_EQ(call.Method, "sendNotificationDelayed");
  ASSERT_EQ(call.Args.size(), 2u);
  EXPECT_EQ(std::get<int32_t>(call.Args[1]), 900);
  const std::string json = std::get<std::string>(call.Args[0]);
  const std::string alert = EncodeBase64(language().GetText(TextPlace::PN_TREASURE_SEARCH_END, true));
  // The colour is picked from several, so it is read back from the record and put into the
  // expected text, then checked against the allowed ones on its own.
  const std::string color = Record(1).at("m_color").get<std::string>();
  // Compact, members in the plugin's order.
  EXPECT_EQ(json, R"({"m_id":"6","m_alert":")" + alert +
                      R"(","m_alert_is_base64":"True","m_icon":"ic_stat_tray03","m_largeIcon":"app_icon","m_color":")" +
                      color + R"(","m_tag":"TreasureSearchEnd"})");
  EXPECT_TRUE(color == "FF5200" || color == "0192CB" || color == "0CA109") << color;
  EXPECT_EQ(plugins.SentNotifications().back().tag, "TreasureSearchEnd");
}

// The id and the tag together must be the same in both records, or the cancel would miss the
// reminder. The cancel record carries only these two members.
TEST_F(DeviceServicesTest, AnExplicitTagAndACancelNameTheSameReminder) {
  plugins.Initialize();
  plugins.SendNotificationDelayed(PushNotificationType::PetHungry, "PetHungry", TextPlace::PN_PET_HUNGRY, 3600);
  plugins.CancelNotification(PushNotificationType::PetHungry, "PetHungry");
  ASSERT_EQ(bridge.calls.size(), 3u);
  EXPECT_EQ(Record(1).at("m_id"), "4");
  EXPECT_EQ(Record(1).at("m_tag"), "PetHungry");
  EXPECT_EQ(bridge.calls[2].Method, "cancelNotification");
  EXPECT_EQ(std::get<std::string>(bridge.calls[2].Args.at(0)), R"({"m_id":"4","m_tag":"PetHungry"})");
}

// The pet's reminders reach the plugin by kind and tag; a deadline already
// past is due at once, and one past the plugin's range is kept in it.
TEST_F(DeviceServicesTest, ThePetsRemindersAreThePluginsTaggedNotifications) {
  plugins.Initialize();
  online::PetReminders reminders(&plugins);
  reminders.SendNotificationDelayed(PetNotificationType::PetSick, TextPlace::PN_PET_SICK, 7200);
  // -5 becomes a delay of 0.
  reminders.SendNotificationDelayed(PetNotificationType::TreasureSearchEnd, TextPlace::PN_TREASURE_SEARCH_END, -5);
  // 2^40 is 1099511627776, far above the int32 limit of 2147483647, to which the delay is clamped.
  // A plain narrowing would give 0 and make the reminder due at once.
  reminders.SendNotificationDelayed(PetNotificationType::PetHungry, TextPlace::PN_PET_HUNGRY, int64_t{1} << 40);
  ASSERT_EQ(bridge.calls.size(), 4u);
  EXPECT_EQ(Record(1).at("m_id"), "5");
  EXPECT_EQ(Record(1).at("m_tag"), "PetSick");
  EXPECT_EQ(std::get<int32_t>(bridge.calls[1].Args.at(1)), 7200);
  EXPECT_EQ(Record(2).at("m_tag"), "TreasureSearchEnd");
  EXPECT_EQ(std::get<int32_t>(bridge.calls[2].Args.at(1)), 0);
  EXPECT_EQ(Record(3).at("m_id"), "4");
  EXPECT_EQ(std::get<int32_t>(bridge.calls[3].Args.at(1)), std::numeric_limits<int32_t>::max());
}

TEST_F(DeviceServicesTest, ARussianTextTravelsAsBase64OfItsUtf8Bytes) {
  language().SetLanguage(LanguageISOCode::ru, false);
  plugins.Initialize();
  plugins.SendNotificationDelayed(PushNotificationType::LivesRefilled, TextPlace::PN_LIVES_REFILLED, 60);
  const std::string text = language().GetText(TextPlace::PN_LIVES_REFILLED, true);
  // 0xD0 is a lead byte of Cyrillic letters in UTF-8. Without this check an English fallback text
  // would pass the Base64 comparison just as well.
  ASSERT_NE(text.find("\xD0"), std::string::npos) << "a Cyrillic text: " << text;
  EXPECT_EQ(Record(1).at("m_alert"), EncodeBase64(text));
  EXPECT_EQ(Record(1).at("m_tag"), "LivesRefilled");
  EXPECT_EQ(Record(1).at("m_id"), "0");
}

// With three colours and 60 even draws, the chance of missing one is below one in a billion, and
// the fixed seed keeps the outcome the same from run to run.
TEST_F(DeviceServicesTest, OverManyRemindersEveryColourIsUsed) {
  plugins.Initialize();
  std::set<std::string> colors;
  for (int i = 0; i < 60; ++i)
    colors.insert(plugins.MakeNotificationData(PushNotificationType::Retention, "Retention", TextPlace::PN_RETENTION)
                      .m_color);
  EXPECT_EQ(colors, (std::set<std::string>{"FF5200", "0192CB", "0CA109"}));
}

TEST_F(DeviceServicesTest, ACallBeforeThePluginStartsIsDroppedWithANote) {
  plugins.SendNotificationDelayed(PushNotificationType::LivesRefilled, TextPlace::PN_LIVES_REFILLED, 60);
  plugins.TryGetAutoStartPermission();
  EXPECT_TRUE(bridge.calls.empty());
  EXPECT_NE(log.Text().find("before the plugin was started"), std::string::npos) << log.Text();
  plugins.Initialize();
  plugins.TryGetAutoStartPermission();
  // Only the initialize call and the second request are there: the calls made before the start
  // were dropped, not queued for later.
  ASSERT_EQ(bridge.calls.size(), 2u);
  EXPECT_EQ(bridge.calls[1].Method, "tryGetAutoStartPermission");
  EXPECT_TRUE(bridge.calls[1].Args.empty());
}

// `name` becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Base64Case {
  const char* name;
  std::string text;
  std::string encoded;
};

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Test, EncodesTheBytesWithPadding) { EXPECT_EQ(EncodeBase64(GetParam().text), GetParam().encoded); }

// Three bytes make four characters, and a shorter last group is filled up with "=". "f" is 0x66:
// its first six bits are 25, "Z", the other two with four zero bits are 32, "g", so the result is
// "Zg==". The bytes FF FE FD give 63, 63, 59, 61, which is "//79"; this goes wrong if a char is
// widened with its sign.
INSTANTIATE_TEST_SUITE_P(Texts, Base64Test,
                         ::testing::Values(Base64Case{"Empty", "", ""}, Base64Case{"OneByte", "f", "Zg=="},
                                           Base64Case{"TwoBytes", "fo", "Zm8="}, Base64Case{"ThreeBytes", "foo", "Zm9v"},
                                           Base64Case{"FourBytes", "foob", "Zm9vYg=="},
                                           Base64Case{"HighBytes", "\xFF\xFE\xFD", "//79"},
                                           Base64Case{"Cyrillic", "Привет", "0J/RgNC40LLQtdGC"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the desktop bridge's file --------------------------------------------------------------------

class DesktopBridgeTest : public ::testing::Test {
 protected:
  test_support::LogCapture log;
  // The clock stands still, so a due time is exactly this start plus the delay.
  test_support::ScopedWallClock clock{1'760'000'000};
  // Declared before the bridge, whose file path is built from it.
  test_support::TempFolder folder{"plugin_bridge"};
  platform::plugin::DesktopPluginBridge bridge{folder.Path() / "notifications.json"};

  // Calls the bridge as the plugin code does, with the record as JSON text and the delay in
  // seconds. The alert is Base64 of "x"; these tests look only at the tag and the due time.
  void Send(const std::string& tag, int32_t delay, const std::string& id = "4") {
    bridge.CallStatic("sendNotificationDelayed",
                      {nlohmann::json{{"m_id", id}, {"m_tag", tag}, {"m_alert", "eA=="}}.dump(), delay});
  }
};

TEST_F(DesktopBridgeTest, KeepsOneReminderPerTagWithItsDueTimeAndForgetsACancelledOne) {
  Send("PetHungry", 600);
  Send("LivesRefilled", 120, "0");
  // The tag decides what is the same reminder. The old entry is removed and the new one goes to
  // the end, so LivesRefilled is now first, and the due time is 1760000000 + 900 and not + 600.
  Send("PetHungry", 900);  // the same reminder, later
  auto pending = bridge.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0]["m_tag"], "LivesRefilled");
  EXPECT_EQ(pending[0]["due_unix_seconds"], 1'760'000'120);
  EXPECT_EQ(pending[1]["m_tag"], "PetHungry");
  EXPECT_EQ(pending[1]["due_unix_seconds"], 1'760'000'900);

  bridge.CallStatic("cancelNotification", {std::string(R"({"m_id":"4","m_tag":"PetHungry"})")});
  pending = bridge.Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]["m_tag"], "LivesRefilled");
}

TEST_F(DesktopBridgeTest, ADamagedFileIsSetAsideAndARecordWithoutATagChangesNothing) {
  // JSON cut off in the middle. The next Send moves the file aside under the ".damaged" name and
  // starts a new list, which then holds only its own reminder.
  engine::AtomicFile::Write(bridge.File(), "[{\"m_tag\": ");
  Send("PetHungry", 60);
  EXPECT_TRUE(std::filesystem::exists(bridge.File().string() + ".damaged"));
  EXPECT_NE(log.Text().find("damaged"), std::string::npos);
  ASSERT_EQ(bridge.Pending().size(), 1u);

  // The first text is no JSON and the second has no tag. Both are only logged, and the one
  // reminder already stored stays.
  bridge.CallStatic("sendNotificationDelayed", {std::string("not json"), int32_t{5}});
  bridge.CallStatic("sendNotificationDelayed", {std::string(R"({"m_id":"1"})"), int32_t{5}});
  EXPECT_EQ(bridge.Pending().size(), 1u);
  EXPECT_NE(log.Text().find("without a notification record"), std::string::npos);
}

// The game's own road: the pet's reminders through the plugin to the file.
TEST_F(DeviceServicesTest, AnEntryWhoseTagIsNotTextIsSkippedAndLaterRemindersStillWork) {
  test_support::TempFolder folder{"plugin_bad_entry"};
  platform::plugin::DesktopPluginBridge desktop{folder.Path() / "notifications.json"};
  // The first entry's tag is a number. Each later search by tag has to pass over it without
  // throwing, and writing the list back must not drop it.
  engine::AtomicFile::Write(desktop.File(), R"([{"m_id":"1","m_tag":5},{"m_id":"0","m_tag":"LivesRefilled"}])");
  // A second plugin object, because the fixture's own one is tied to the fake bridge.
  KWPlugins game;
  game.SetPluginBridge(&desktop);
  game.SetLanguageManager(&language());
  game.Initialize();
  online::PetReminders reminders(&game);
  reminders.SendNotificationDelayed(PetNotificationType::PetSick, TextPlace::PN_PET_SICK, 60);
  reminders.SendNotificationDelayed(PetNotificationType::PetHungry, TextPlace::PN_PET_HUNGRY, 60);
  // This cancel searches the list past the odd entry too. Two entries from the file plus two sent
  // make four, and the cancel leaves three.
  game.CancelNotification(PushNotificationType::PetSick, "PetSick");
  auto pending = desktop.Pending();
  ASSERT_EQ(pending.size(), 3u) << pending.dump();
  EXPECT_EQ(pending[0]["m_tag"], 5) << "left as it is";
  EXPECT_EQ(pending[1]["m_tag"], "LivesRefilled");
  EXPECT_EQ(pending[2]["m_tag"], "PetHungry");
}

// A file that can't be read is not the same as a damaged one. Were it taken for empty, the next
// write would lose the reminders it holds.
TEST_F(DesktopBridgeTest, AReadErrorKeepsTheFileAndAPassingOneIsRetried) {
  Send("LivesRefilled", 120, "0");
  Send("PetHungry", 600);
  const std::string before = *engine::AtomicFile::Read(bridge.File());
  for (int err : {EMFILE, EIO, EACCES}) {
    // The hook returns an errno value for each read attempt, or 0 to let the read go ahead. Here
    // it fails every attempt, so both the send and the cancel must give up without writing.
    bridge.SetReadFaultHook([err] { return err; });
    Send("PetSick", 60, "5");
    bridge.CallStatic("cancelNotification", {std::string(R"({"m_id":"4","m_tag":"PetHungry"})")});
    EXPECT_EQ(*engine::AtomicFile::Read(bridge.File()), before) << std::strerror(err);
  }
  EXPECT_NE(log.Text().find("the file is kept"), std::string::npos);

  // One failure fewer than the attempts allowed, so the last attempt succeeds. With three
  // attempts, for instance, the hook would return EMFILE, EMFILE and then 0.
  int failures = platform::plugin::DesktopPluginBridge::kReadAttempts - 1;
  bridge.SetReadFaultHook([&] { return failures-- > 0 ? EMFILE : 0; });
  Send("PetSick", 60, "5");
  // The hook refers to the local `failures`, so it is removed before that goes out of scope.
  bridge.SetReadFaultHook(nullptr);
  auto pending = bridge.Pending();
  ASSERT_EQ(pending.size(), 3u);
  // PetSick is due first, after 60 s, yet stands last: the list is kept in the order of sending,
  // not of due times.
  EXPECT_EQ(pending[2]["m_tag"], "PetSick");
}

// ---- attribution ----------------------------------------------------------------------------------

TEST(AttributionTest, StartsTheTrackerOnceWithTheGamesConfiguration) {
  platform::attribution::FakeAttributionTracker tracker;
  online::AttributionTrackManager manager;
  manager.SetTracker(&tracker);
  manager.SetAppToken("abc123def456");
  manager.Initialize();
  // The second call must not start the tracker again, so one start is recorded.
  manager.Initialize();
  ASSERT_EQ(tracker.starts.size(), 1u);
  const auto& config = tracker.starts[0];
  using namespace platform::attribution;
  EXPECT_EQ(config.AppToken, "abc123def456");
  EXPECT_EQ(config.TrackerEnvironment, Environment::Production);
  EXPECT_FALSE(config.AllowSuppressLogLevel);
  EXPECT_EQ(config.TrackerLogLevel, LogLevel::Error);
  EXPECT_FALSE(config.SendInBackground);
  EXPECT_FALSE(config.EventBufferingEnabled);
  EXPECT_TRUE(config.LaunchDeferredDeeplink);
}

// The first of the pair is the case's name, the second the token handed to the manager.
class AttributionTokenTest : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

TEST_P(AttributionTokenTest, ABadTokenStartsNoTrackerAndIsNeverLogged) {
  test_support::LogCapture log;
  platform::attribution::FakeAttributionTracker tracker;
  online::AttributionTrackManager manager;
  manager.SetTracker(&tracker);
  manager.SetAppToken(GetParam().second);
  manager.Initialize();
  EXPECT_TRUE(tracker.starts.empty());
  EXPECT_FALSE(manager.IsStarted());
  EXPECT_NE(log.Text().find("no attribution tracker"), std::string::npos);
  // An empty string is found in any text, so the check for a leaked token makes sense only for a
  // token with characters in it.
  if (!GetParam().second.empty()) {
    EXPECT_EQ(log.Text().find(GetParam().second), std::string::npos) << log.Text();
  }
}

// The non-empty tokens each break one rule of the accepted form seen in abc123def456: 11
// characters, 13 characters, capital letters, and a hyphen among 12 characters.
INSTANTIATE_TEST_SUITE_P(Tokens, AttributionTokenTest,
                         ::testing::Values(std::pair<const char*, std::string>{"Empty", ""},
                                           std::pair<const char*, std::string>{"TooShort", "abc123def45"},
                                           std::pair<const char*, std::string>{"TooLong", "abc123def4567"},
                                           std::pair<const char*, std::string>{"UpperCase", "ABC123DEF456"},
                                           std::pair<const char*, std::string>{"Punctuation", "abc123-ef456"}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST(AttributionTest, TheShippedSettingHoldsAUsableToken) {
  const auto previous = engine::Resources::Root();
  engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  platform::attribution::FakeAttributionTracker tracker;
  online::AttributionTrackManager manager;
  manager.SetTracker(&tracker);
  // The test sets no token, so a start shows that the manager found a usable one by itself with
  // the asset root on the test assets.
  manager.Initialize();
  // Put back before the check, so the root is restored whatever the check finds.
  engine::Resources::SetRoot(previous);
  EXPECT_EQ(tracker.starts.size(), 1u);
}

// ---- push token hand-over ---------------------------------------------------------------------------

// Keeps what reached it and on which thread.
class RecordingHolder final : public online::PushNotificationManager {
 public:
  void OnTokenReceived(const std::string& token) override {
    // Once false the flag stays false, so a single call on a wrong thread is still seen at the end
    // of the test.
    onMainThread = onMainThread && engine::Dispatcher::GetInstance().IsMainThread();
    tokens.push_back(token);
    // The base class keeps the token; without this call PushToken and CanRegisterForPush would not
    // see it.
    PushNotificationManager::OnTokenReceived(token);
  }
  void OnMessageReceived(const platform::push::PushMessage& message) override {
    onMainThread = onMainThread && engine::Dispatcher::GetInstance().IsMainThread();
    ++messages;
    PushNotificationManager::OnMessageReceived(message);
  }
  std::vector<std::string> tokens;
  int messages = 0;
  bool onMainThread = true;
};

// The service holds pointers to the SDK and the holder. Both are declared before it and so outlive
// it.
class PushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Dispatcher::ResetInstance();
    service = std::make_unique<online::PushServiceManager>();
    service->SetPushSdk(&sdk);
    service->SetPushNotificationManager(&holder);
  }
  void TearDown() override {
    // The SDK's threads finish first, while the service still exists. What they queued runs only
    // after the service is gone, and the queue is left empty for the next test.
    sdk.WaitDelivered();
    service.reset();
    engine::Dispatcher::GetInstance().RunPending();
  }
  // Lets the SDK's threads finish, then runs what they handed over.
  void Settle() {
    // The wait has to come first: a task handed over after RunPending would stay in the queue and
    // the test would miss it.
    sdk.WaitDelivered();
    engine::Dispatcher::GetInstance().RunPending();
  }

  test_support::LogCapture log;
  platform::push::FakePushSdk sdk;
  RecordingHolder holder;
  std::unique_ptr<online::PushServiceManager> service;
};

TEST_F(PushTest, ATokenFromTheSdksThreadIsKeptOnlyOnTheMainThread) {
  service->Initialize();
  // The dependency check's answer also comes by way of the main thread's queue, so until Settle
  // runs it the state stays at checking.
  EXPECT_EQ(service->GetState(), online::PushServiceManager::State::CheckingDependencies);
  Settle();
  ASSERT_TRUE(service->IsInitialized());
  EXPECT_TRUE(sdk.IsSubscribed());

  sdk.DeliverToken("token-1");
  sdk.WaitDelivered();
  // The SDK's thread is done by now, but the token is only queued, so the holder must not have it
  // yet.
  EXPECT_FALSE(holder.PushToken().has_value()) << "not before the main thread runs the hand-over";
  engine::Dispatcher::GetInstance().RunPending();
  EXPECT_EQ(holder.PushToken(), "token-1");
  EXPECT_TRUE(holder.CanRegisterForPush());

  sdk.DeliverToken("token-2");  // a new token replaces the old one
  sdk.DeliverMessage({{{"k", "v"}}, "Title", "Body"});
  Settle();
  EXPECT_EQ(holder.PushToken(), "token-2");
  EXPECT_EQ(holder.messages, 1);
  EXPECT_TRUE(holder.onMainThread);
  service->Initialize();  // started once
  EXPECT_EQ(sdk.dependencyChecks, 1);
}

TEST_F(PushTest, AnEmptyTokenCannotBeRegistered) {
  service->Initialize();
  Settle();
  sdk.DeliverToken("");
  Settle();
  // The empty token does reach the holder; it is refused only when asked whether it can be
  // registered.
  EXPECT_EQ(holder.tokens, (std::vector<std::string>{""}));
  EXPECT_FALSE(holder.CanRegisterForPush());
}

TEST_F(PushTest, MissingDependenciesLeaveTheGameWithoutPushForTheRun) {
  // Set before Initialize, which starts the check that reads it.
  sdk.status = platform::push::DependencyStatus::UnavailableMissing;
  service->Initialize();
  Settle();
  EXPECT_EQ(service->GetState(), online::PushServiceManager::State::Failed);
  EXPECT_FALSE(sdk.IsSubscribed());
  EXPECT_NE(log.Text().find("UnavailableMissing"), std::string::npos) << log.Text();
  service->Initialize();
  Settle();
  // Failed is a final state: the second Initialize asks the SDK for no new check.
  EXPECT_EQ(sdk.dependencyChecks, 1) << "no retry";
}

TEST_F(PushTest, ATokenThatArrivesAfterTheServiceWentTouchesNothing) {
  service->Initialize();
  Settle();
  // Destroying the service also ends its subscription, so the token delivered afterwards finds no
  // listener and the holder stays empty.
  service.reset();
  EXPECT_FALSE(sdk.IsSubscribed());
  sdk.DeliverToken("late");
  Settle();
  EXPECT_TRUE(holder.tokens.empty());
}

TEST_F(PushTest, TheDesktopSdkStartsAndNeverGivesAToken) {
  // No SDK is set here, so the service uses the one it has by default. It gets the fixture's
  // holder, which outlives this local object.
  online::PushServiceManager desktop;
  desktop.SetPushNotificationManager(&holder);
  desktop.Initialize();
  // That SDK has no WaitDelivered to call here, so the loop polls the queue, for 200 rounds of 5
  // ms or about one second at most.
  for (int i = 0; i < 200 && !desktop.IsInitialized(); ++i) {
    engine::Dispatcher::GetInstance().RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(desktop.IsInitialized());
  EXPECT_TRUE(holder.tokens.empty());
}

}  // namespace
