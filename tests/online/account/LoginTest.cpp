// The login cycle against the real server: the first login of a device, the
// Facebook-then-device sequence, the links each login makes, the 150 s
// re-login and the 15 s retries on the manual clock, and the pause observer
// after a scheduler reset.

#include "AccountTestSupport.h"

namespace account_test {
namespace {

class LoginCycle : public AccountTest {
 protected:
  // A Facebook user's account made on another device, this device on an
  // account of its own; then the user logs in here (on a fresh client or on
  // the one still logged in) and the next pass runs. Answers the Facebook
  // account's id.
  std::string FacebookUserArrives(bool freshClient) {
    const std::string user = server_test::UniqueName("fb-");
    social.user = user;
    AccountManager* other = MakeAccount("device-" + server_test::UniqueName(""), *MakeSave(otherFolder_.Path()),
                                        NewClient());
    EXPECT_TRUE(LoginAndSettle(*other));
    const std::string facebookAccount = other->AccountId().value_or("");
    social.user.clear();
    EXPECT_TRUE(LoginAndSettle(*account));
    EXPECT_NE(account->AccountId().value_or(""), facebookAccount);
    social.user = user;
    if (freshClient) account->SetBackendClient(&NewClient());
    Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
    EXPECT_TRUE(Settle([&] { return account->IsAuthenticated() || menu.shown || menu.resets > 0; }));
    return facebookAccount;
  }
  // The account this device's id logs in to.
  std::string DeviceAccount() {
    auto& reader = NewClient();
    EXPECT_TRUE(Login(reader, account->DeviceId(), false).Ok());
    return reader.AccountId();
  }
  test_support::TempFolder otherFolder_{"account_other"};

  // The combined info of the account the client is logged in to.
  platform::backend::CombinedPlayerInfo ServerInfo(BackendClient& client) {
    auto info = server_test::Wait<platform::backend::CombinedPlayerInfo>(
        [&](auto ok, auto err) { client.GetPlayerCombinedInfo({}, ok, err); });
    EXPECT_TRUE(info.Ok());
    return info.value.value_or(platform::backend::CombinedPlayerInfo{});
  }
};

TEST_P(LoginCycle, AFreshDeviceCreatesItsAccountUploadsItsSaveAndArmsTheCheck) {
  account->TryInitialize();
  EXPECT_FALSE(account->IsInitialized()) << "the social network answers later";
  account->EnsureLogin(true);
  EXPECT_FALSE(account->IsAuthenticating()) << "no login before the social network is ready";
  EXPECT_TRUE(tasks.HasTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK));

  // Once it is ready the login asked for meanwhile starts at once.
  ASSERT_TRUE(Settle([&] { return account->IsInitialized(); }));
  EXPECT_TRUE(account->IsAuthenticating());
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));

  EXPECT_FALSE(account->IsAuthenticating());
  ASSERT_TRUE(account->AccountId().has_value());
  EXPECT_EQ(save->GetAccountId(), account->AccountId());
  // Armed when the login started; the upload's finalise step came 3 s later.
  EXPECT_EQ(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK), 147);
  EXPECT_EQ(sync.calls, (std::vector<std::string>{"cooldown", "synchronize"}));
  // The new account's cloud save is the local one.
  auto& reader = NewClient();
  ASSERT_TRUE(Login(reader, account->DeviceId(), false).Ok());
  EXPECT_EQ(reader.AccountId(), *account->AccountId());
  save->SaveData()->SPlayerData->Crystals = 0;  // what the upload carried is read back, not this
  auto cloud = DownloadSave(reader);
  ASSERT_TRUE(cloud.Ok());
  const SaveData uploaded = save->Decrypt(std::vector<uint8_t>(cloud.value->begin(), cloud.value->end()));
  EXPECT_EQ(uploaded.DeviceId.value_or(""), account->DeviceId());
  EXPECT_EQ(uploaded.SAccountData->AccountId, account->AccountId());
  EXPECT_EQ(account->FileBlock().Count(), 0);
}

TEST_P(LoginCycle, TheSocialNetworkNotReadyTriesItsStartAgainAfter15Seconds) {
  social.initialiseOnInit = false;
  account->TryInitialize();
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_INITIALIZE_CHECK); }));
  EXPECT_FALSE(account->IsInitialized());
  social.initialiseOnInit = true;
  Advance(14);
  EXPECT_EQ(social.inits, 1);
  Advance(1);
  EXPECT_EQ(social.inits, 2);
  EXPECT_TRUE(Settle([&] { return account->IsInitialized(); }));
}

TEST_P(LoginCycle, TheLoginRunsAgainEvery150SecondsAndATieUploadsNothing) {
  ASSERT_TRUE(LoginAndSettle(*account));
  auto& reader = NewClient();
  ASSERT_TRUE(Login(reader, account->DeviceId(), false).Ok());
  const int64_t version = CloudVersion(reader);
  sync.calls.clear();

  AdvanceToJustBefore(TT::SOCIALITY_ENSURE_LOGIN_CHECK);
  EXPECT_TRUE(account->IsAuthenticated());
  EXPECT_FALSE(account->IsAuthenticating());
  Advance(1);
  EXPECT_TRUE(account->IsAuthenticating()) << "the check at 150 s starts a new pass";
  EXPECT_FALSE(account->IsAuthenticated());
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  EXPECT_EQ(CloudVersion(reader), version) << "the same save on both sides is not uploaded again";
  EXPECT_EQ(sync.calls, (std::vector<std::string>{"cooldown", "synchronize"}));
  EXPECT_EQ(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK), 150) << "no upload, no time passed";
}

TEST_P(LoginCycle, EnsureLoginDuringALoginOnlyRearmsTheCheck) {
  account->TryInitialize();
  ASSERT_TRUE(Settle([&] { return account->IsInitialized(); }));
  account->EnsureLogin(false);
  EXPECT_TRUE(account->IsAuthenticating());
  EXPECT_FALSE(tasks.HasTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  account->EnsureLogin(true);
  EXPECT_TRUE(tasks.HasTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  EXPECT_EQ(account->FileBlock().Count(), 0);
  account->CancelEnsureLogin();
  EXPECT_FALSE(tasks.HasTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
}

// A failed call is made again after 15 s under its task type; the login
// then completes.
struct RetryCase {
  const char* name;
  const char* path;
  TT retryType;
};

class Retries : public AccountTest {};

TEST_P(Retries, AFailedCallIsMadeAgainAfter15SecondsAndTheLoginCompletes) {
  const RetryCase cases[] = {
      {"device login", "/v1/login/device", TT::SOCIALITY_LINKS_CHECK},
      {"file list", "/v1/files/list", TT::SOCIALITY_ENSURE_SAVE},
      {"upload start", "/v1/files/initiate", TT::SOCIALITY_ENSURE_SAVE},
      {"upload bytes", "/v1/files/upload/", TT::SOCIALITY_ENSURE_SAVE},
      {"upload end", "/v1/files/finalize", TT::SOCIALITY_ENSURE_SAVE},
      {"player info", "/v1/player/info", TT::SOCIALITY_LINKS_CHECK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on an account that has logged in once, so that every route
    // is on the road of the next pass (a new account never lists its files).
    test_support::TempFolder folder{"account_retry"};
    SaveManager* store = MakeSave(folder.Path());
    auto& client = NewClient();
    AccountManager* a = MakeAccount("device-" + server_test::UniqueName(""), *store, client);
    ASSERT_TRUE(LoginAndSettle(*a));
    store->PutPlayerCrystals(store->SaveData()->SPlayerData->Crystals + 7);  // the local save is ahead
    store->Save();
    clock->AdvanceSeconds(20);  // beyond the 10 s upload spacing
    if (std::string(c.path) == "/v1/login/device") client.ForgetCredentials();
    Script(c.path, ErrorCode::InternalError);
    a->EnsureLogin(false);
    ASSERT_TRUE(Settle([&] { return tasks.HasTask(c.retryType); }));
    Drain(client);
    EXPECT_TRUE(a->IsAuthenticating());
    Advance(14);
    Drain(client);
    EXPECT_TRUE(a->IsAuthenticating()) << "nothing before 15 s";
    Advance(1);
    EXPECT_TRUE(Settle([&] { return a->IsAuthenticated(); }));
    EXPECT_EQ(a->FileBlock().Count(), 0);
    tasks.ResetTasks();
  }
}

TEST_P(LoginCycle, WithFacebookAndNoAccountTheSequenceCreatesOneAndLinksTheDevice) {
  social.user = server_test::UniqueName("fb-");
  ASSERT_TRUE(LoginAndSettle(*account));
  auto& reader = NewClient();
  ASSERT_TRUE(Login(reader, account->DeviceId(), false).Ok()) << "the device is linked to the new account";
  EXPECT_EQ(reader.AccountId(), *account->AccountId());
  const auto info = ServerInfo(reader);
  EXPECT_EQ(info.FacebookId.value_or(""), "token-" + social.user);
}

TEST_P(LoginCycle, ADeviceAccountGetsTheSocialIdentityLinkedWhenFacebookLogsIn) {
  ASSERT_TRUE(LoginAndSettle(*account));
  const auto deviceAccount = *account->AccountId();
  social.user = server_test::UniqueName("fb-");
  Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  EXPECT_EQ(*account->AccountId(), deviceAccount);
  auto& reader = NewClient();
  ASSERT_TRUE(Login(reader, account->DeviceId(), false).Ok());
  EXPECT_EQ(ServerInfo(reader).FacebookId.value_or(""), "token-" + social.user);
}

TEST_P(LoginCycle, AFacebookLoginOnADeviceOfAnotherAccountMovesTheDeviceWithARelink) {
  // On a client not yet logged in: the Facebook account is found first and
  // the device, claimed by its own account, is linked to it by force.
  const std::string facebookAccount = FacebookUserArrives(true);
  EXPECT_EQ(*account->AccountId(), facebookAccount);
  EXPECT_EQ(DeviceAccount(), facebookAccount);
}

TEST_P(LoginCycle, ASocialIdentityOwnedByAnotherAccountTakesTheDeviceThere) {
  // The client keeps its session: linking the identity to this account is
  // refused (1012), so the client logs out and goes on with the account that
  // owns it.
  const std::string facebookAccount = FacebookUserArrives(false);
  EXPECT_EQ(*account->AccountId(), facebookAccount);
  EXPECT_EQ(DeviceAccount(), facebookAccount);
}

TEST_P(LoginCycle, ADeviceOnASocialAccountWithFacebookLoggedOutMovesToAFreshAccount) {
  social.user = server_test::UniqueName("fb-");
  ASSERT_TRUE(LoginAndSettle(*account));
  const auto facebookAccount = *account->AccountId();
  sync.calls.clear();
  social.user.clear();
  Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  EXPECT_NE(*account->AccountId(), facebookAccount);
  // The old account's save came along as a transfer: the inventory was rebuilt.
  EXPECT_EQ(sync.calls.front(), "reset");
  auto& reader = NewClient();
  ASSERT_TRUE(Login(reader, account->DeviceId(), false).Ok());
  EXPECT_EQ(reader.AccountId(), *account->AccountId());
  EXPECT_FALSE(ServerInfo(reader).FacebookId.has_value());
}

// The answers of the link calls, scripted on the server, and where each
// login then goes.
struct LinkCase {
  std::string name;
  bool facebook;            // logged in to the social network
  std::string path;         // the scripted route
  ErrorCode code;
  bool restarts;            // the login starts again from the beginning
};

class LinkAnswers : public AccountTest {};

TEST_P(LinkAnswers, EachClaimErrorGoesWhereTheTableSays) {
  const LinkCase cases[] = {
      // A new Facebook account whose device link is claimed starts again.
      {"facebook new, device claimed", true, "/v1/link/device", ErrorCode::LinkedDeviceAlreadyClaimed, true},
      {"facebook new, device linked", true, "/v1/link/device", ErrorCode::DeviceAlreadyLinked, true},
      {"facebook new, account claimed", true, "/v1/link/device", ErrorCode::LinkedAccountAlreadyClaimed, true},
      // A transient error is retried after 15 s and the login goes on.
      {"facebook new, transient", true, "/v1/link/device", ErrorCode::InternalError, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder folder{"account_link"};
    SaveManager* store = MakeSave(folder.Path());
    auto& client = NewClient();
    AccountManager* a = MakeAccount("device-" + server_test::UniqueName(""), *store, client);
    social.user = c.facebook ? server_test::UniqueName("fb-") : "";
    Script(c.path, c.code);
    a->TryInitialize();
    ASSERT_TRUE(Settle([&] { return a->IsInitialized(); }));
    a->EnsureLogin(true);
    if (c.restarts) {
      // The restart's next pass runs on an account that is no longer new.
      ASSERT_TRUE(Settle([&] { return a->IsAuthenticated(); }));
      EXPECT_FALSE(tasks.HasTask(TT::SOCIALITY_LINKS_CHECK));
    } else {
      ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_LINKS_CHECK); }));
      Advance(15);
      ASSERT_TRUE(Settle([&] { return a->IsAuthenticated(); }));
    }
    // Either way the pass ends on the Facebook account; the device is linked
    // to it only when the link went through.
    auto& byFacebook = NewClient();
    auto facebookLogin = server_test::Wait<platform::backend::LoginResult>([&](auto ok, auto err) {
      byFacebook.LoginWithFacebook(social.AccessToken(), false, {}, ok, err);
    });
    ASSERT_TRUE(facebookLogin.Ok());
    EXPECT_EQ(facebookLogin.value->AccountId, *a->AccountId());
    auto& byDevice = NewClient();
    EXPECT_EQ(Login(byDevice, a->DeviceId(), false).Ok(), !c.restarts);
    tasks.ResetTasks();
  }
}

TEST_P(LinkAnswers, UnlinkingADeviceThatIsNotLinkedCountsAsSuccess) {
  ASSERT_TRUE(LoginAndSettle(*account));
  int done = 0;
  account->TryUnlinkAndroidDevice("device-never-seen", [&] { ++done; }, TT::SOCIALITY_UNLINK_CHECK_1);
  ASSERT_TRUE(Settle([&] { return done == 1; }));
  EXPECT_FALSE(tasks.HasTask(TT::SOCIALITY_UNLINK_CHECK_1));
  // A transient error waits 15 s under the given type.
  Script("/v1/unlink/device", ErrorCode::InternalError);
  account->TryUnlinkDevice(account->DeviceId(), [&] { ++done; }, TT::SOCIALITY_UNLINK_CHECK_2);
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_UNLINK_CHECK_2); }));
  EXPECT_EQ(done, 1);
  Advance(15);
  ASSERT_TRUE(Settle([&] { return done == 2; }));
  auto& reader = NewClient();
  EXPECT_EQ(Login(reader, account->DeviceId(), false).Code(), static_cast<int>(ErrorCode::AccountNotFound));
}

TEST_P(LoginCycle, AnObserverHearsTheAccountIdAtOnceAndOnEveryChange) {
  struct Observer : online::IAccountObserver {
    std::vector<std::optional<std::string>> heard;
    void OnUpdateAccountId(const std::optional<std::string>& id) override { heard.push_back(id); }
  } observer;
  account->AddAccountObserver(&observer);
  ASSERT_EQ(observer.heard.size(), 1u);
  EXPECT_FALSE(observer.heard[0].has_value());
  ASSERT_TRUE(LoginAndSettle(*account));
  EXPECT_EQ(observer.heard.back(), account->AccountId());
  account->RemoveAccountObserver(&observer);
  const auto count = observer.heard.size();
  account->UpdateAccountId("other", false);
  EXPECT_EQ(observer.heard.size(), count);
  EXPECT_EQ(account->GetUserLevel(), 0) << "no finished level";
}

// A server's info the game cannot hold fails the login with the member
// named; the login is tried again and goes through once the server mends it.
TEST_P(LoginCycle, AnInfoWithANumberOutOfRangeFailsTheLoginWithItsName) {
  struct Case {
    const char* name;
    const char* sql;
    int64_t value;
    const char* says;
  };
  const Case cases[] = {
      {"negative balance", "INSERT INTO balances (account_id, code, amount) VALUES ($1, 'CR', $2)", -100,
       "the balance 'CR' must be a whole number from 0 to 4294967295, not -100"},
      {"balance beyond 32 bits", "INSERT INTO balances (account_id, code, amount) VALUES ($1, 'CR', $2)",
       INT64_MAX, "the balance 'CR' must be"},
      {"negative uses",
       "INSERT INTO inventory (account_id, instance_id, item_id, item_class, remaining_uses)"
       " VALUES ($1, 'bad-stack', 'Dynamite', 'Boost', $2)",
       -1, "'RemainingUses' of item instance 'bad-stack' must be a whole number from 0 to 2147483647, not -1"},
  };
  auto storage = server::Storage::Open(dbUrl_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AccountManager* first = MakeAccount("device-" + server_test::UniqueName(""), *save, NewClient());
    ASSERT_TRUE(LoginAndSettle(*first));
    const std::string id = first->AccountId().value_or("");
    storage->RunOnce([&](server::Transaction& tx) { tx.Execute(c.sql, {id, c.value}); });
    sync.calls.clear();
    log.Clear();

    AccountManager* again = MakeAccount(first->DeviceId(), *save, NewClient());
    again->TryInitialize();
    ASSERT_TRUE(Settle([&] { return again->IsInitialized(); }));
    again->EnsureLogin(true);
    ASSERT_TRUE(Settle([&] { return log.Contains(c.says); })) << log.Text();
    EXPECT_FALSE(again->IsAuthenticated());
    EXPECT_TRUE(sync.calls.empty()) << "nothing of the info reached the journal";
    EXPECT_TRUE(tasks.HasTask(TT::SOCIALITY_LINKS_CHECK)) << "tried again later";

    storage->RunOnce([&](server::Transaction& tx) {
      tx.Execute("DELETE FROM balances WHERE account_id = $1", {id});
      tx.Execute("DELETE FROM inventory WHERE account_id = $1 AND instance_id = 'bad-stack'", {id});
    });
    Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_LINKS_CHECK));
    EXPECT_TRUE(Settle([&] { return again->IsAuthenticated(); }));
    EXPECT_EQ(again->AccountId(), first->AccountId());
  }
}

TEST_P(LoginCycle, TheSavedAccountIdIsTakenAndTheDeviceIdWritten) {
  save->UpdateAccountId("saved-account");
  account->LoadSelfSaveData();
  EXPECT_EQ(account->AccountId().value_or(""), "saved-account");
  EXPECT_EQ(save->GetDeviceId().value_or(""), account->DeviceId());
}

TEST_P(LoginCycle, TheAppPauseObserverIsRenewedAfterASchedulerReset) {
  ASSERT_TRUE(LoginAndSettle(*account));
  EXPECT_TRUE(tasks.HasPauseObserver(account));
  tasks.Reset();  // the level menu's reset road
  EXPECT_FALSE(tasks.HasPauseObserver(account));
  account->LoadSelfSaveData();  // the reset start of the level menu
  EXPECT_TRUE(tasks.HasPauseObserver(account));
  account->EnsureLogin(true);
  account->EnsureLogin(true);
  tasks.OnApplicationPause(true);  // told once: the observer is not added twice
  tasks.OnApplicationPause(false);
  EXPECT_TRUE(tasks.HasPauseObserver(account));
}

INSTANTIATE_TEST_SUITE_P(Stores, LoginCycle, ::testing::ValuesIn(Stores()), server_test::StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, Retries, ::testing::ValuesIn(Stores()), server_test::StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, LinkAnswers, ::testing::ValuesIn(Stores()), server_test::StoreName);

}  // namespace
}  // namespace account_test
