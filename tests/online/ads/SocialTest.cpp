// The account's Facebook half over the scriptable social network: the
// observers' replay when added, log-in and log-out with the new backend
// login after them, the log-out that never finishes, the profile's age range;
// and the log-in widget's looks.

#include <gtest/gtest.h>

#include "engine/Dispatcher.h"
#include "engine/Templates.h"
#include "online/social/FacebookService.h"
#include "online/social/FacebookWidgets.h"
#include "tests/support/DrawnCanvas.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace {

using platform::social::FakeSocialNetwork;
using platform::social::LoginResult;

// The tests set the three flags to choose the account's state, and the service's commands are
// written down in order. Reading a flag leaves no entry, so an empty list means that nothing was
// asked of the account.
struct RecordingAccount : FacebookService::IAccount {
  bool authenticating = false, authenticated = false, backendLoggedIn = false;
  std::vector<std::string> calls;
  bool IsAuthenticating() const override { return authenticating; }
  bool IsAuthenticated() const override { return authenticated; }
  bool IsBackendLoggedIn() const override { return backendLoggedIn; }
  void ForgetBackendCredentials() override { calls.push_back("ForgetBackendCredentials"); }
  void ClearAccountId() override { calls.push_back("ClearAccountId"); }
  void EnsureLogin(bool recheck) override { calls.push_back(recheck ? "EnsureLogin true" : "EnsureLogin false"); }
  void CancelEnsureLogin() override { calls.push_back("CancelEnsureLogin"); }
  // The callback is dropped, so a scheduled check never fires here; a test sees only its type and
  // its delay in seconds.
  void ScheduleCheck(framework::Task::TaskType type, int32_t seconds, std::function<void()>) override {
    calls.push_back("Schedule " + framework::EnumToString(type) + " " + std::to_string(seconds));
  }
  void CancelCheck(framework::Task::TaskType type) override { calls.push_back("Cancel " + framework::EnumToString(type)); }
};

// Keeps reports in the order they came, with the session flag of an Inited report written into its
// text.
struct RecordingObserver : IFacebookObserver {
  std::vector<std::string> calls;
  void OnFacebookInited(bool loggedIn) override { calls.push_back(loggedIn ? "Inited true" : "Inited false"); }
  void OnFacebookLoggedIn() override { calls.push_back("LoggedIn"); }
  void OnFacebookLoggedOut() override { calls.push_back("LoggedOut"); }
};

// Network answers wait in the dispatcher until Main runs it, so a test can look at the state both
// before and after an answer arrives.
class FacebookFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Dispatcher::ResetInstance(); }
  static void Main() { engine::Dispatcher::GetInstance().RunPending(); }
  void Start() {
    // The callback is the only thing that sets started, so it stays false when the start fails.
    facebook.InitFacebook([this] { started = true; });
    Main();
  }
  // The age range has a min and no max, which is a valid profile and not a broken one.
  static const char* ProfileJson() { return R"({"email":"a@b.c","first_name":"Ann","gender":"female","age_range":{"min":21}})"; }

  test_support::LogCapture log;
  FakeSocialNetwork sdk;
  RecordingAccount account;
  FacebookService facebook{sdk, account};
  RecordingObserver early, late;
  bool started = false;
};

TEST_F(FacebookFixture, AnObserverAddedBeforeTheStartHearsAtTheStartOneAddedAfterHearsAtOnce) {
  facebook.AddFacebookObserver(&early);
  EXPECT_TRUE(early.calls.empty());
  // The session is already on before the start, as when an earlier log-in is still valid.
  sdk.SetLoggedIn(true);
  sdk.profile = {"", ProfileJson()};
  Start();
  EXPECT_TRUE(started);
  // An observer present at the start gets only the Inited report, with the session in its flag;
  // the one added later gets a separate LoggedIn as well.
  EXPECT_EQ(early.calls, (std::vector<std::string>{"Inited true"}));
  EXPECT_EQ(sdk.activations, 1);
  facebook.AddFacebookObserver(&late);
  EXPECT_EQ(late.calls, (std::vector<std::string>{"Inited true", "LoggedIn"})) << "the state replayed on add";
  // The network's session is switched off without any report, so the next observer shows that the
  // replay reads the session as it is now and not as it was at the start.
  sdk.SetLoggedIn(false);
  RecordingObserver loggedOut;
  facebook.AddFacebookObserver(&loggedOut);
  EXPECT_EQ(loggedOut.calls, (std::vector<std::string>{"Inited false"}));
  Main();
  ASSERT_TRUE(facebook.UserData().has_value());
  EXPECT_EQ(facebook.GetUserName(), std::optional<std::string>("Ann"));
}

// The retry is only asked of the account, not run, so the one entry here also shows that a failed
// start does nothing else with the account.
TEST_F(FacebookFixture, AStartThatFailsIsRetriedAfterFifteenSeconds) {
  sdk.initialises = false;
  Start();
  EXPECT_FALSE(started);
  EXPECT_EQ(account.calls, (std::vector<std::string>{"Schedule SOCIALITY_INITIALIZE_CHECK 15"}));
}

TEST_F(FacebookFixture, ALogInAsksTheReadPermissionsAndAnAuthenticatedPlayerLogsInAgainToTheBackend) {
  Start();
  facebook.AddFacebookObserver(&early);
  // Only a player the backend already knows has to log in to it again, so the flag is set before
  // the Facebook log-in.
  account.authenticated = true;
  sdk.loginResults.push_back({});
  int startedProcess = 0;
  std::vector<std::string> results;
  facebook.LogInFacebook([&] { ++startedProcess; }, [&](const LoginResult&) { results.push_back("success"); },
                         [&](const LoginResult&) { results.push_back("fail"); });
  // The process callback runs inside the call itself, while the result is looked for after Main
  // has run the queue.
  EXPECT_EQ(startedProcess, 1);
  Main();
  ASSERT_EQ(sdk.permissionsAsked.size(), 1u);
  EXPECT_EQ(sdk.permissionsAsked[0],
            (std::vector<std::string>{"email", "user_link", "user_gender", "user_age_range", "user_friends"}));
  EXPECT_EQ(results, (std::vector<std::string>{"success"}));
  // "Inited false" is the replay from adding the observer; the log-in itself adds only "LoggedIn".
  EXPECT_EQ(early.calls, (std::vector<std::string>{"Inited false", "LoggedIn"}));
  // The list is not cleared after Start, so it covers the start too. The old account id is cleared
  // before the new backend login is asked for, and unlike a log-out this does not forget the
  // backend credentials.
  EXPECT_EQ(account.calls, (std::vector<std::string>{"Cancel SOCIALITY_INITIALIZE_CHECK",
                                                      "Cancel SOCIALITY_QUERY_FACEBOOK_DATA", "ClearAccountId",
                                                      "EnsureLogin true"}));
  // The start had no session and asked for no profile, so the single query belongs to the log-in.
  EXPECT_EQ(sdk.queries, (std::vector<std::string>{FacebookService::ProfileQuery}));
}

TEST_F(FacebookFixture, AFailedOrCancelledLogInReportsTheSessionAgainAndNeedsNoBackendLogin) {
  Start();
  facebook.AddFacebookObserver(&early);
  account.authenticated = true;
  // Drops what the start recorded, so the empty list at the end speaks for the two log-ins alone.
  account.calls.clear();
  // Used up in order: the first attempt fails with an error, the second is cancelled by the
  // player.
  sdk.loginResults = {LoginResult{false, "denied"}, LoginResult{true, {}}};
  std::vector<std::string> failures;
  for (int i = 0; i < 2; ++i)
    facebook.LogInFacebook(nullptr, nullptr, [&](const LoginResult& r) { failures.push_back(r.Cancelled ? "cancel" : r.Error); });
  Main();
  EXPECT_EQ(failures, (std::vector<std::string>{"denied", "cancel"}));
  // One report is the replay on adding the observer, then one for each failed attempt. The repeat
  // matters because a widget waiting on a log-in leaves that look only when a report comes.
  EXPECT_EQ(early.calls, (std::vector<std::string>{"Inited false", "Inited false", "Inited false"}));
  EXPECT_TRUE(account.calls.empty());
}

// All four callbacks share one counter, so zero means that not even the failure callback runs. A
// caller must not count on hearing back from a request made during a backend login.
TEST_F(FacebookFixture, WhileABackendLoginRunsLogInAndLogOutDoNothingAtAll) {
  Start();
  account.authenticating = true;
  account.calls.clear();
  int calls = 0;
  facebook.LogInFacebook([&] { ++calls; }, [&](const LoginResult&) { ++calls; }, [&](const LoginResult&) { ++calls; });
  facebook.LogOutFacebook([&] { ++calls; });
  Main();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(sdk.permissionsAsked.empty());
  EXPECT_EQ(sdk.logOuts, 0);
  EXPECT_TRUE(account.calls.empty());
}

TEST_F(FacebookFixture, ALogOutEndsTheSessionForgetsTheProfileAndMovesTheDeviceToItsOwnLogin) {
  sdk.SetLoggedIn(true);
  sdk.profile = {"", ProfileJson()};
  Start();
  Main();
  ASSERT_TRUE(facebook.UserData().has_value());
  facebook.AddFacebookObserver(&early);
  // The replay on adding is dropped, so the list holds only what the log-out reports.
  early.calls.clear();
  account.authenticated = account.backendLoggedIn = true;
  account.calls.clear();
  facebook.LogOutFacebook(nullptr);
  // Neither Main nor Tick has run since the call: a log-out that the network finishes at once is
  // reported inside it.
  EXPECT_EQ(early.calls, (std::vector<std::string>{"LoggedOut"}));
  EXPECT_FALSE(facebook.UserData().has_value());
  // The order counts: a running login is cancelled first, then the credentials and the id are
  // dropped, and only then is a new login asked for, so it cannot go out with the old ones.
  EXPECT_EQ(account.calls, (std::vector<std::string>{"CancelEnsureLogin", "ForgetBackendCredentials",
                                                      "ClearAccountId", "EnsureLogin true"}));
}

TEST_F(FacebookFixture, ALogOutThatNeverFinishesReportsTheSessionStillOnAfterTenSeconds) {
  sdk.SetLoggedIn(true);
  Start();
  facebook.AddFacebookObserver(&early);
  early.calls.clear();
  // The network accepts the log-out but keeps its session on, so the service has to wait and in
  // the end give up.
  sdk.logOutFinishes = false;
  account.authenticated = account.backendLoggedIn = true;
  account.calls.clear();
  facebook.LogOutFacebook(nullptr);
  // Stops one full wait short of the limit, where the service must still be logging out and must
  // have told its observers nothing.
  for (int i = 0; i < FacebookService::LogOutMaxWaits - 1; ++i) facebook.Tick(FacebookService::LogOutCheckSeconds);
  EXPECT_TRUE(facebook.IsLoggingOut());
  EXPECT_TRUE(early.calls.empty());
  // Two halves make the last wait, which shows that short ticks add up and that a wait counts only
  // once its whole time has passed.
  facebook.Tick(FacebookService::LogOutCheckSeconds / 2);
  EXPECT_TRUE(early.calls.empty()) << "half a wait is no wait";
  facebook.Tick(FacebookService::LogOutCheckSeconds / 2);
  EXPECT_FALSE(facebook.IsLoggingOut());
  EXPECT_EQ(early.calls, (std::vector<std::string>{"Inited true"}));
  // The backend login still follows; Facebook still reports a login, so it takes that road.
  EXPECT_EQ(account.calls, (std::vector<std::string>{"CancelEnsureLogin", "ForgetBackendCredentials",
                                                      "ClearAccountId", "EnsureLogin true"}));
}

// Both account flags keep their false, so nothing follows the cancelled check: no credentials are
// forgotten and no new login is asked for.
TEST_F(FacebookFixture, ALogOutOfAPlayerNotAuthenticatedLeavesTheLoginCheckCancelled) {
  sdk.SetLoggedIn(true);
  Start();
  account.calls.clear();
  facebook.LogOutFacebook(nullptr);
  EXPECT_EQ(account.calls, (std::vector<std::string>{"CancelEnsureLogin"}));
}

// The expected values stand in the order email, first name, min age, max age, gender; warns tells
// whether a field that cannot be read must be logged.
struct AgeCase {
  const char* name;
  const char* json;
  FacebookUserData expected;
  bool warns;
};

class FacebookProfile : public ::testing::TestWithParam<AgeCase> {};

TEST_P(FacebookProfile, ReadsTheFieldsAndTheAgeRange) {
  test_support::LogCapture log;
  EXPECT_EQ(FacebookService::ReadFacebookUserData(GetParam().json), GetParam().expected);
  EXPECT_EQ(log.Contains("AccountManager ReadFacebookUserDataValue: can`t read value"), GetParam().warns) << log.Text();
}

// A missing max takes the min without a warning, so {"min":21} reads as 21 to 21. A missing min
// stays 0 and warns, so {"max":17} reads as 0 to 17. Missing texts stay empty and warn, but the
// age range beside them is still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, FacebookProfile,
    ::testing::Values(
        AgeCase{"MinAndMax", R"({"email":"e","first_name":"F","gender":"g","age_range":{"min":18,"max":20}})",
                {"e", "F", 18, 20, "g"}, false},
        AgeCase{"OnlyMin", R"({"email":"e","first_name":"F","gender":"g","age_range":{"min":21}})", {"e", "F", 21, 21, "g"},
                false},
        AgeCase{"NoRange", R"({"email":"e","first_name":"F","gender":"g"})", {"e", "F", 0, 0, "g"}, true},
        AgeCase{"NoMin", R"({"email":"e","first_name":"F","gender":"g","age_range":{"max":17}})", {"e", "F", 0, 17, "g"},
                true},
        AgeCase{"MissingTexts", R"({"age_range":{"min":13,"max":17}})", {"", "", 13, 17, ""}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the settings window's widget ----------------------------------------------------------

class LogWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use widget
    // without checking it for null.
    ASSERT_NE(test_support::StartDrawnCanvas(360, 200, {0.3f, 0.3f, 0.3f, 1}), nullptr);
    widget = engine::Templates::Instantiate<LogFacebookWidget>(facebook_widgets::LogTemplate);
    ASSERT_NE(widget, nullptr);
    // The host is set before Init and is the one that hears the clicks; the widget itself never
    // logs anyone in.
    widget->Observer = &host;
    widget->Init(nullptr);
  }
  void TearDown() override { test_support::RestoreGameTemplates(); }

  // Keeps the callback instead of calling it, so the test decides when the log-in or log-out
  // process starts.
  struct Host : LogFacebookWidget::IObserver {
    std::function<void()> started;
    std::string last;
    void OnClickLogInFacebook(std::function<void()> s) override { last = "in", started = std::move(s); }
    void OnClickLogOutFacebook(std::function<void()> s) override { last = "out", started = std::move(s); }
  } host;
  // Looks only at the button's own switch, whatever the state of its parents.
  static bool Shown(framework::TextButtonView* b) { return b->GetGameObject().ActiveSelf(); }

  test_support::LogCapture log;
  test_support::ShippedLanguages languages;
  LogFacebookWidget* widget = nullptr;
};

TEST_F(LogWidget, WaitsUntilTheFirstReportThenFollowsTheSession) {
  EXPECT_TRUE(Shown(widget->logInButtonView));
  EXPECT_TRUE(BaseLogFacebookWidget::IsWaiting(widget->logInButtonView));
  // A waiting button stays shown and is marked by words at half alpha.
  EXPECT_FLOAT_EQ(widget->logInButtonView->TextColorAlpha(), 0.5f);
  EXPECT_FALSE(Shown(widget->logOutButtonView));
  widget->OnFacebookInited(false);
  EXPECT_FALSE(BaseLogFacebookWidget::IsWaiting(widget->logInButtonView));
  EXPECT_FLOAT_EQ(widget->logInButtonView->TextColorAlpha(), 1.0f);
  widget->OnLogInClick();
  EXPECT_EQ(host.last, "in");
  // The click alone changes nothing, as the host may still ask the player or refuse; the wait
  // begins when the host calls started.
  EXPECT_FALSE(BaseLogFacebookWidget::IsWaiting(widget->logInButtonView)) << "not before the process starts";
  host.started();
  EXPECT_TRUE(BaseLogFacebookWidget::IsWaiting(widget->logInButtonView));
  widget->OnFacebookInited(false);  // a failed log-in reported again
  EXPECT_FALSE(BaseLogFacebookWidget::IsWaiting(widget->logInButtonView));
  // Exactly one of the two buttons is shown at a time, and the session report swaps them.
  widget->OnFacebookLoggedIn();
  EXPECT_FALSE(Shown(widget->logInButtonView));
  EXPECT_TRUE(Shown(widget->logOutButtonView));
  widget->OnLogOutClick();
  host.started();
  EXPECT_EQ(host.last, "out");
  EXPECT_TRUE(BaseLogFacebookWidget::IsWaiting(widget->logOutButtonView));
  widget->OnFacebookLoggedOut();
  EXPECT_TRUE(Shown(widget->logInButtonView));
  EXPECT_FALSE(Shown(widget->logOutButtonView));
}

TEST_F(LogWidget, FollowsLanguageChangesOnlyWhileTheHostEnablesThem) {
  auto& language = LanguageManager::GetInstance();
  language.SetLanguage(LanguageISOCode::en, false);
  widget->UpdateLanguage();
  EXPECT_EQ(widget->logInButtonView->Text(), language.GetText(LanguageManager::TextPlace::FACEBOOK_LOG_IN, true));
  // The text itself is kept, so the check after the change to French compares with what the button
  // really showed.
  const std::string english = widget->logOutButtonView->Text();
  language.SetLanguage(LanguageISOCode::fr, false);
  EXPECT_EQ(widget->logOutButtonView->Text(), english);
  widget->EnableUpdateLanguage();
  // A third language is used, so neither the English left on the button nor a late French text
  // could pass.
  language.SetLanguage(LanguageISOCode::ru, false);
  EXPECT_EQ(widget->logInButtonView->Text(), language.GetText(LanguageManager::TextPlace::FACEBOOK_LOG_IN, true));
  EXPECT_EQ(widget->logOutButtonView->Text(), language.GetText(LanguageManager::TextPlace::FACEBOOK_LOG_OUT, true));
  // The language manager belongs to the process, so the widget stops following it before the test
  // ends.
  widget->DisableUpdateLanguage();
}

}  // namespace
