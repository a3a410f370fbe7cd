// The account service's Facebook half and the push registration against the
// real server: a log-in or log-out through the account moves the backend
// identity, the log-out wait runs on the account's frame step, the profile's
// e-mail becomes the contact address, shares follow the title data's
// templates, and the device token is registered once per account.

#include "AccountTestSupport.h"
#include "online/push/PushNotifications.h"

namespace account_test {
namespace {

using platform::social::LoginResult;
using platform::social::ShareResult;

// Runs the account service against a real server, with a scriptable social network and a push
// holder in place of the device's. A test sets what the network will answer, calls the account,
// and then lets answers through with Settle or with Frames, which also ticks the account. Results
// are checked on both sides: the observers and callbacks in the game, and the account's rows or
// linked identity on the server. Observers are local to a test, so they must be removed before it
// ends.
class SocialFeatures : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the code
    // below would go on with a fixture that was not set up.
    if (IsSkipped()) return;
    // The scriptable social network of the platform, with an identity of its own.
    facebook.token = server_test::UniqueName("fb-token-");
    // The wiring goes both ways: the account asks the holder for a token after a login, and the
    // holder tells the account when a token arrives later.
    account->SetSocialNetwork(&facebook);
    account->SetPushNotificationManager(&holder);
    holder.SetAccountManager(account);
  }

  // The server's push token of the account, none without a registration.
  std::optional<std::string> ServerPushToken(const std::string& accountId) {
    // Reads the row from the server's own store and not through the client, so the check does not
    // depend on what the game believes it has registered.
    auto tx = server_->Store().Begin();
    auto rows = tx->Query("SELECT token FROM push_registrations WHERE account_id = $1", {accountId});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
  }
  std::optional<std::string> LinkedFacebookId(BackendClient& client) {
    auto info = server_test::Wait<platform::backend::CombinedPlayerInfo>(
        [&](auto ok, auto err) { client.GetPlayerCombinedInfo({}, ok, err); });
    // A failed request and an account without Facebook both give nullopt, so only a match with the
    // token proves anything about the link.
    return info.Ok() ? info.value->FacebookId : std::nullopt;
  }
  // Steps the account's frames of `seconds` until `done`, pumping answers.
  bool Frames(const std::function<bool()>& done, double seconds = 0.1, int frames = 200) {
    // The defaults cover 200 frames of 0.1 s, or 20 s, which is longer than the ten-second log-out
    // wait. Pending answers run after each tick, so `done` sees their effect before the next
    // frame.
    for (int i = 0; i < frames && !done(); ++i) {
      account->Tick(seconds);
      engine::Dispatcher::GetInstance().RunPending();
    }
    return done();
  }

  platform::social::FakeSocialNetwork facebook;
  online::PushNotificationManager holder;
};

// Writes each callback down as a short word, so one comparison checks which calls came, how often
// and in what order. The word in brackets is the login state reported at the start.
class Observer final : public IFacebookObserver {
 public:
  void OnFacebookInited(bool loggedIn) override { calls.push_back(loggedIn ? "inited(in)" : "inited(out)"); }
  void OnFacebookLoggedIn() override { calls.push_back("in"); }
  void OnFacebookLoggedOut() override { calls.push_back("out"); }
  std::vector<std::string> calls;
};

TEST_P(SocialFeatures, TheAccountStartsTheSocialNetworkAndItsObserversHearTheStart) {
  Observer early;
  account->AddFacebookObserver(&early);
  account->TryInitialize();
  EXPECT_TRUE(early.calls.empty()) << "the network answers later";
  ASSERT_TRUE(Settle([&] { return account->IsInitialized(); }));
  // Only one call is expected, and it comes from the network's answer, not from inside
  // TryInitialize.
  EXPECT_EQ(early.calls, (std::vector<std::string>{"inited(out)"}));
  EXPECT_EQ(facebook.activations, 1);
  Observer late;
  account->AddFacebookObserver(&late);
  // An observer added after the start is told at once, inside AddFacebookObserver. That is why
  // other tests clear their calls right after adding one.
  EXPECT_EQ(late.calls, (std::vector<std::string>{"inited(out)"}));
  account->RemoveFacebookObserver(&early);
  account->RemoveFacebookObserver(&late);
}

TEST_P(SocialFeatures, AnAccountWhoseNetworkAnotherRoadStartedStillBecomesInitialised) {
  // The network is started without the account, so the account never gets an answer to an Init of
  // its own and has to notice the finished start by itself.
  facebook.Init(nullptr);
  engine::Dispatcher::GetInstance().RunPending();
  ASSERT_TRUE(facebook.IsInitialized());
  account->TryInitialize();
  // No Settle comes before this check: the account must be initialised by the time TryInitialize
  // returns, with no repeated check left in the scheduler.
  EXPECT_TRUE(account->IsInitialized());
  EXPECT_EQ(facebook.activations, 1);
  EXPECT_FALSE(tasks.HasTask(TT::SOCIALITY_INITIALIZE_CHECK));
}

TEST_P(SocialFeatures, AFacebookLogInWhileAuthenticatedLinksFacebookThroughANewBackendLogin) {
  ASSERT_TRUE(LoginAndSettle(*account));
  const auto deviceAccount = account->AccountId();
  // A default LoginResult is a success; the queue supplies the answer to the log-in made below.
  facebook.loginResults.push_back(LoginResult{});
  facebook.profile = {{}, R"({"email":"ann@example.com","first_name":"Ann","gender":"female","age_range":{"min":21}})"};
  int started = 0;
  std::vector<std::string> results;
  account->LogInFacebook([&] { ++started; }, [&](const LoginResult&) { results.push_back("success"); },
                         [&](const LoginResult&) { results.push_back("fail"); });
  // The start callback runs inside LogInFacebook, while the result comes only once the network has
  // answered.
  EXPECT_EQ(started, 1);
  ASSERT_EQ(facebook.permissionsAsked.size(), 1u);
  EXPECT_EQ(facebook.permissionsAsked[0],
            (std::vector<std::string>{"email", "user_link", "user_gender", "user_age_range", "user_friends"}));
  ASSERT_TRUE(Settle([&] { return !results.empty(); }));
  EXPECT_EQ(results, (std::vector<std::string>{"success"}));
  EXPECT_TRUE(account->IsAuthenticating()) << "a new backend login started at once";
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  // The token is unique to this test, so no other account holds that identity and it can be linked
  // to the device's account, whose id stays the same.
  EXPECT_EQ(account->AccountId(), deviceAccount) << "the device's account took the Facebook identity";
  EXPECT_EQ(LinkedFacebookId(*accountClient), facebook.token);
  EXPECT_EQ(account->GetUserName(), "Ann");
  ASSERT_TRUE(account->Facebook().UserData().has_value());
  // The profile gives only a lower bound, min 21, and the upper bound then takes the same value.
  EXPECT_EQ(account->Facebook().UserData()->AgeMax, 21);
}

TEST_P(SocialFeatures, LogInAndLogOutAreIgnoredWithoutACallbackWhileABackendLoginRuns) {
  account->TryInitialize();
  ASSERT_TRUE(Settle([&] { return account->IsInitialized(); }));
  account->EnsureLogin(true);
  // Makes sure the backend login is still running, as otherwise the two calls below would be
  // carried out and the test would prove nothing.
  ASSERT_TRUE(account->IsAuthenticating());
  int calls = 0;
  account->LogInFacebook([&] { ++calls; }, [&](const LoginResult&) { ++calls; }, [&](const LoginResult&) { ++calls; });
  account->LogOutFacebook([&] { ++calls; });
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  // Checked after the login has finished: the requests were dropped, not put off until later.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(facebook.permissionsAsked.empty());
  EXPECT_EQ(facebook.logOuts, 0);
}

TEST_P(SocialFeatures, ALogOutThatFinishesMovesTheDeviceOffTheFacebookAccount) {
  // Set before the login, so the backend login already goes through Facebook and the account
  // starts out linked.
  facebook.SetLoggedIn(true);
  ASSERT_TRUE(LoginAndSettle(*account));
  const auto facebookAccount = account->AccountId();
  ASSERT_EQ(LinkedFacebookId(*accountClient), facebook.token);
  Observer observer;
  account->AddFacebookObserver(&observer);
  // Drops the start report that came with the registration, leaving only what the log-out causes.
  observer.calls.clear();

  Advance(11);  // the device's new account uploads: at least 10 s after the last upload
  int started = 0;
  account->LogOutFacebook([&] { ++started; });
  EXPECT_EQ(started, 1);
  // The log-out wait moves on with the account's Tick, so Frames is needed here; Settle comes
  // afterwards for the new backend login.
  ASSERT_TRUE(Frames([&] { return !account->Facebook().IsLoggingOut(); }));
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"out"}));
  EXPECT_FALSE(account->Facebook().UserData().has_value());
  // Leaving the Facebook account can end in a finished login, in the choose-save dialog or in a
  // requested reset; any of the three shows that the new account is settled enough to compare ids.
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated() || menu.shown || menu.resets > 0; }));
  EXPECT_NE(account->AccountId(), facebookAccount) << "a device account of its own";
  account->RemoveFacebookObserver(&observer);
}

TEST_P(SocialFeatures, ALogOutTheNetworkNeverFinishesReportsTheSessionAfterTenSecondsOfFrames) {
  facebook.SetLoggedIn(true);
  ASSERT_TRUE(LoginAndSettle(*account));
  Observer observer;
  account->AddFacebookObserver(&observer);
  observer.calls.clear();
  facebook.logOutFinishes = false;
  account->LogOutFacebook(nullptr);
  // 99 frames of 0.1 s make 9.9 s, just short of the limit, and the next Tick reaches ten. No
  // answers are pumped here, so only frame time can end the wait.
  for (int i = 0; i < 99; ++i) account->Tick(0.1);
  EXPECT_TRUE(account->Facebook().IsLoggingOut()) << "still waiting after 9.9 s";
  account->Tick(0.1);
  EXPECT_FALSE(account->Facebook().IsLoggingOut());
  // The observers hear that the session still exists, not that it ended: "inited(in)" where a
  // finished log-out gives "out".
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"inited(in)"}));
  // Facebook still reports a login: the new backend login takes the Facebook road.
  EXPECT_TRUE(account->IsAuthenticating());
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  account->RemoveFacebookObserver(&observer);
}

TEST_P(SocialFeatures, TheProfilesAddressBecomesTheContactAddressAtTheLogin) {
  facebook.SetLoggedIn(true);
  facebook.profile = {{}, R"({"email":"bob@example.com","first_name":"Bob"})"};
  ASSERT_TRUE(LoginAndSettle(*account));
  // The interval stops being open once a player data update has been made, which serves as the
  // sign that the address has gone to the server.
  ASSERT_TRUE(Settle([&] { return !account->IsUpdatePlayerDataIntervalPass(); }));
  auto tx = server_->Store().Begin();
  auto rows = tx->Query("SELECT contact_email FROM accounts WHERE id = $1", {*account->AccountId()});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "bob@example.com");
}

TEST_P(SocialFeatures, ShareTemplatesFromTheTitleDataShapeTheSharedLink) {
  facebook.SetLoggedIn(true);
  account->TryInitialize();
  ASSERT_TRUE(Settle([&] { return account->IsInitialized(); }));
  // A template's Type may be a number or a name: 1 is read as Stairway, as the checks below show,
  // and "Test" is matched by name. Each {0} takes the first argument of the share, so "12" gives
  // the title "Level 12".
  account->InitFacebookShareDatas(
      R"([{"Type":1,"ContentURL":"https://example.com/level/{0}","ContentTitle":"Level {0}","Enabled":true},
          {"Type":"Test","ContentTitle":"off","Enabled":false}])");
  EXPECT_TRUE(account->IsFacebookShareLinkEnabled(menus::ShareType::Stairway));
  EXPECT_FALSE(account->IsFacebookShareLinkEnabled(menus::ShareType::Test));

  std::vector<std::string> results;
  account->FacebookShareLink(
      menus::ShareType::Test, [&] { results.push_back("success"); },
      [&](const menus::ShareFailure&) { results.push_back("fail"); }, {"1"});
  account->FacebookShareLink(
      menus::ShareType::Stairway, [&] { results.push_back("success"); },
      [&](const menus::ShareFailure& f) { results.push_back("fail " + f.Callback); }, {"12"});
  ASSERT_TRUE(Settle([&] { return !results.empty(); }));
  // The Test share was asked for first and left no entry at all, so a disabled template calls
  // neither the success nor the failure callback.
  EXPECT_EQ(results, (std::vector<std::string>{"success"})) << "a disabled template shares nothing";
  ASSERT_EQ(facebook.shares.size(), 1u);
  EXPECT_EQ(facebook.shares[0].ContentUrl, "https://example.com/level/12");
  EXPECT_EQ(facebook.shares[0].ContentTitle, "Level 12");
  EXPECT_EQ(facebook.shares[0].ContentDescription, "");
  EXPECT_EQ(facebook.shares[0].PhotoUrl, "");
}

TEST_P(SocialFeatures, SharingWhileLoggedOutLogsInFirstAndAFailedLogInIsTheFailure) {
  account->TryInitialize();
  ASSERT_TRUE(Settle([&] { return account->IsInitialized(); }));
  account->InitFacebookShareDatas(R"([{"Type":"Stairway","ContentTitle":"Up {0}","Enabled":true}])");
  // The answers are used in order: the first share meets the failed log-in and the second one the
  // success.
  facebook.loginResults.push_back(LoginResult{false, "network down"});
  facebook.loginResults.push_back(LoginResult{});
  std::vector<std::string> results;
  auto share = [&] {
    account->FacebookShareLink(
        menus::ShareType::Stairway, [&] { results.push_back("success"); },
        [&](const menus::ShareFailure& f) { results.push_back(f.Callback + ": " + f.Error); }, {"3"});
  };
  share();
  ASSERT_TRUE(Settle([&] { return results.size() == 1; }));
  // The failure names the step that went wrong, here "Login", followed by the network's own text;
  // nothing was shared.
  EXPECT_EQ(results[0], "Login: network down");
  EXPECT_TRUE(facebook.shares.empty());
  share();
  ASSERT_TRUE(Settle([&] { return results.size() == 2; }));
  EXPECT_EQ(results[1], "success");
  ASSERT_EQ(facebook.shares.size(), 1u);
  EXPECT_EQ(facebook.shares[0].ContentTitle, "Up 3");
}

TEST_P(SocialFeatures, ATokenThatArrivesBeforeTheLoginIsRegisteredAfterIt) {
  // The holder keeps the token until there is an account to register it for, so its arrival before
  // the login loses nothing.
  holder.OnTokenReceived("device-token-1");
  EXPECT_FALSE(account->IsPushRegistered()) << "no backend login yet";
  ASSERT_TRUE(LoginAndSettle(*account));
  ASSERT_TRUE(Settle([&] { return account->IsPushRegistered(); }));
  EXPECT_EQ(ServerPushToken(*account->AccountId()), "device-token-1");
}

TEST_P(SocialFeatures, ARegisteredAccountKeepsItsTokenAcrossReLoginsAndNewTokens) {
  ASSERT_TRUE(LoginAndSettle(*account));
  EXPECT_FALSE(account->IsPushRegistered()) << "no token yet";
  holder.OnTokenReceived("device-token-1");
  ASSERT_TRUE(Settle([&] { return account->IsPushRegistered(); }));
  holder.OnTokenReceived("device-token-2");
  // The holder moves on to the newer token although the server keeps the first: being registered
  // is a state of the account and not of the token.
  EXPECT_EQ(holder.PushToken(), "device-token-2");
  Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));  // the 150 s re-login
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  // Lets any further registration reach the server before the row is read; otherwise a wrong
  // second one could go unnoticed.
  Drain(*accountClient);
  EXPECT_EQ(ServerPushToken(*account->AccountId()), "device-token-1") << "registered once per account";
}

TEST_P(SocialFeatures, AFailedRegistrationIsTriedAgainAfterFifteenSeconds) {
  ASSERT_TRUE(LoginAndSettle(*account));
  Script("/v1/push/register", ErrorCode::InternalError);
  holder.OnTokenReceived("device-token-1");
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::REGISTER_FOR_PUSH); }));
  EXPECT_FALSE(account->IsPushRegistered());
  EXPECT_EQ(tasks.GetTaskRemainTime(TT::REGISTER_FOR_PUSH), 15);
  // Stops just short of the 15 s, so the failed registration must still be open here; the one
  // second that follows makes the retry due.
  AdvanceToJustBefore(TT::REGISTER_FOR_PUSH);
  EXPECT_FALSE(account->IsPushRegistered());
  Advance(1);
  ASSERT_TRUE(Settle([&] { return account->IsPushRegistered(); }));
  // A successful retry must leave no task behind, or the registration would be sent again.
  EXPECT_FALSE(tasks.HasTask(TT::REGISTER_FOR_PUSH));
  EXPECT_EQ(ServerPushToken(*account->AccountId()), "device-token-1");
}

// Runs every test above once for each store that Stores() returns, with StoreName supplying the
// suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Stores, SocialFeatures, ::testing::ValuesIn(Stores()), server_test::StoreName);

}  // namespace
}  // namespace account_test
