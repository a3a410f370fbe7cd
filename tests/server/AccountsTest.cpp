// Logins, session tokens, links and the scripted error answers, against the
// real server over loopback.

#include "ServerTestSupport.h"

namespace server_test {
namespace {

// Adds nothing to the base fixture; it gives the suite a name, under which the instantiation at
// the end runs every test once per store.
class AccountsTest : public ServerTest {};

TEST_P(AccountsTest, DeviceLoginCreatesOnceThenFindsTheSameAccount) {
  auto& client = NewClient();
  const std::string device = UniqueName("device-");
  // The last argument says whether an unknown device may create an account. Without it the login
  // must fail and leave the client logged out.
  auto missing = Login(client, device, false);
  EXPECT_EQ(missing.Code(), static_cast<int>(ErrorCode::AccountNotFound));
  EXPECT_FALSE(client.IsLoggedIn());

  auto created = Login(client, device, true);
  ASSERT_TRUE(created.Ok());
  EXPECT_TRUE(created.value->NewlyCreated);
  ASSERT_TRUE(created.value->Entity);
  EXPECT_EQ(created.value->Entity->Id, created.value->AccountId);
  ASSERT_TRUE(created.value->InfoResultPayload);
  EXPECT_EQ(created.value->InfoResultPayload->AccountId, created.value->AccountId);
  EXPECT_EQ(created.value->InfoResultPayload->AndroidDeviceId, device);
  EXPECT_FALSE(created.value->InfoResultPayload->FacebookId);

  // A new client holds no earlier login, so the match with the first account can come only from
  // the server. Creation is allowed again, yet a known device must not produce a second account.
  auto again = Login(NewClient(), device, true);
  ASSERT_TRUE(again.Ok());
  EXPECT_FALSE(again.value->NewlyCreated);
  EXPECT_EQ(again.value->AccountId, created.value->AccountId);
}

// Raw requests are used because the test needs the session tokens themselves and has to send ones
// that no login returned.
TEST_P(AccountsTest, EveryLoginGetsItsOwnRandomTokenAndCallsNeedOne) {
  const std::string device = UniqueName("device-");
  auto first = Raw(backend_protocol::route::LoginDevice,
                   Json{{"title_id", server_->Config().titleId}, {"device_id", device}, {"create_account", true}}.dump());
  // create_account is left out here: the first request already made the account, so the device is
  // simply found.
  auto second = Raw(backend_protocol::route::LoginDevice,
                    Json{{"title_id", server_->Config().titleId}, {"device_id", device}}.dump());
  ASSERT_TRUE(first && second);
  const auto a = Json::parse(first->body)["session_token"].get<std::string>();
  const auto b = Json::parse(second->body)["session_token"].get<std::string>();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
  // Both sessions work until they expire.
  for (const std::string& token : {a, b}) EXPECT_EQ(Raw(backend_protocol::route::Inventory, "{}", token)->status, 200);

  // An empty token, one that is too short, and one of the right length that was not handed out.
  // The last shows that a well-formed token is not enough; it has to belong to a session.
  for (const std::string& token : {std::string(), std::string("0123"), std::string(a.size(), 'f')}) {
    auto res = Raw(backend_protocol::route::Inventory, "{}", token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401) << token;
    EXPECT_EQ(Json::parse(res->body)["error"]["code"], static_cast<int>(ErrorCode::NotAuthenticated));
  }
}

TEST_P(AccountsTest, ForgottenCredentialsStopTheCallsAndAnotherTitleIsRefused) {
  auto& client = LoggedInClient();
  client.ForgetCredentials();
  EXPECT_FALSE(client.IsLoggedIn());
  auto inv = Wait<InventoryResult>([&](auto ok, auto err) { client.GetUserInventory(ok, err); });
  EXPECT_EQ(inv.Code(), static_cast<int>(ErrorCode::NotAuthenticated));

  // The server is the same and creation is allowed, so only the title id can cause the refusal.
  BackendSettings settings{server_->Url(), "another-title"};
  BackendClient stranger(settings);
  auto login = Login(stranger, UniqueName("device-"), true);
  EXPECT_EQ(login.Code(), static_cast<int>(ErrorCode::InvalidTitleId));
}

// The steps build on each other's links and cannot be reordered. A starts with deviceA and B with
// deviceB; the forced link moves deviceB to A, and the later unlinks start from that state.
TEST_P(AccountsTest, LinksFollowTheClaimRules) {
  const std::string deviceA = UniqueName("device-"), deviceB = UniqueName("device-");
  auto& a = NewClient();
  ASSERT_TRUE(Login(a, deviceA, true).Ok());
  auto& b = NewClient();
  ASSERT_TRUE(Login(b, deviceB, true).Ok());

  // B's device belongs to B: A cannot take it unless forced, and A already has one.
  auto claimed = WaitDone([&](auto ok, auto err) { a.LinkAndroidDevice(Device(deviceB), false, ok, err); });
  // A already has a device of its own, yet the answer names the claim by B. When both reasons
  // apply, the claim is the one reported.
  EXPECT_EQ(claimed.Code(), static_cast<int>(ErrorCode::LinkedDeviceAlreadyClaimed));
  // Nobody holds this fresh id, so only A's existing device can be the reason for the refusal.
  auto already = WaitDone([&](auto ok, auto err) { a.LinkAndroidDevice(Device(UniqueName("d-")), false, ok, err); });
  EXPECT_EQ(already.Code(), static_cast<int>(ErrorCode::DeviceAlreadyLinked));
  auto forced = WaitDone([&](auto ok, auto err) { a.LinkAndroidDevice(Device(deviceB), true, ok, err); });
  EXPECT_TRUE(forced.Ok());
  // Creation is off, so the login can succeed only through the link that was just moved, and it
  // must land in A's account.
  auto moved = Login(NewClient(), deviceB, false);
  ASSERT_TRUE(moved.Ok());
  EXPECT_EQ(moved.value->AccountId, a.AccountId());

  // A social identity: linked once, claimed against another account.
  const std::string social = UniqueName("fb-");
  EXPECT_TRUE(WaitDone([&](auto ok, auto err) { a.LinkFacebook(social, false, ok, err); }).Ok());
  auto taken = WaitDone([&](auto ok, auto err) { b.LinkFacebook(social, false, ok, err); });
  EXPECT_EQ(taken.Code(), static_cast<int>(ErrorCode::LinkedAccountAlreadyClaimed));
  auto lookup = Wait<std::vector<FacebookAccount>>(
      [&](auto ok, auto err) { b.GetAccountsFromFacebookIds({social, "nobody"}, ok, err); });
  ASSERT_TRUE(lookup.Ok());
  // The unknown id "nobody" is left out of the answer and does not fail the call, so two ids give
  // one record.
  ASSERT_EQ(lookup.value->size(), 1u);
  EXPECT_EQ(lookup.value->front().AccountId, a.AccountId());
  auto viaSocial = Wait<LoginResult>([&](auto ok, auto err) {
    NewClient().LoginWithFacebook(social, false, CombinedInfoRequest{}, ok, err);
  });
  ASSERT_TRUE(viaSocial.Ok());
  EXPECT_EQ(viaSocial.value->AccountId, a.AccountId());
  EXPECT_EQ(viaSocial.value->InfoResultPayload->FacebookId, social);

  // Unlinks: B's own device goes; a device B does not hold is 1120.
  EXPECT_TRUE(WaitDone([&](auto ok, auto err) { a.UnlinkAndroidDevice(deviceB, ok, err); }).Ok());
  auto notLinked = WaitDone([&](auto ok, auto err) { b.UnlinkAndroidDevice(deviceA, ok, err); });
  EXPECT_EQ(notLinked.Code(), static_cast<int>(ErrorCode::DeviceNotLinked));
  // Unlinking deviceB from A does not hand it back to B. With creation off, nobody is found for
  // it.
  EXPECT_EQ(Login(NewClient(), deviceB, false).Code(), static_cast<int>(ErrorCode::AccountNotFound));
  EXPECT_TRUE(WaitDone([&](auto ok, auto err) { a.UnlinkFacebook(ok, err); }).Ok());
  // The first unlink removed the only social link. Repeating it gives the same code as for a
  // device, since DeviceNotLinked serves both kinds of link.
  EXPECT_EQ(WaitDone([&](auto ok, auto err) { a.UnlinkFacebook(ok, err); }).Code(),
            static_cast<int>(ErrorCode::DeviceNotLinked));
}

// A scripted code comes back through the client's failure callback, once;
// the same call made again is answered normally.
struct ScriptedCase {
  const char* name;
  // The route that gives the scripted answer. It need not be the only request the call makes: an
  // upload can be stopped at FilesInitiate or, later, at FilesFinalize.
  const char* path;
  ErrorCode code;
  // Each call runs twice, first against the scripted answer and then normally, so it must be able
  // to succeed on any freshly logged-in client. Unique names keep the two runs from colliding.
  std::function<Outcome<bool>(ServerTest&, BackendClient&)> call;
};

// The link is forced because an unforced one fails with DeviceAlreadyLinked once the account has a
// device, and the unscripted run has to succeed.
Outcome<bool> LinkNewDevice(ServerTest&, BackendClient& c) {
  return WaitDone([&](auto ok, auto err) { c.LinkAndroidDevice(DeviceInfo{UniqueName("d-"), "m", "os"}, true, ok, err); });
}

Outcome<bool> Upload(ServerTest& t, BackendClient& c) { return t.UploadSave(c, "bytes"); }

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<ScriptedCase>& ScriptedCases() {
  static const std::vector<ScriptedCase> cases = {
      {"AccountNotFound", backend_protocol::route::LoginDevice, ErrorCode::AccountNotFound,
       [](ServerTest&, BackendClient& c) {
         return Wait<bool>([&](auto ok, auto err) {
           // The login result is swapped for a plain true so that this call fits the Outcome<bool>
           // shared by all the cases.
           c.LoginWithDevice(DeviceInfo{UniqueName("d-"), "m", "os"}, true, {}, [ok](LoginResult) { ok(true); }, err);
         });
       }},
      {"LinkedAccountAlreadyClaimed", backend_protocol::route::LinkFacebook, ErrorCode::LinkedAccountAlreadyClaimed,
       [](ServerTest&, BackendClient& c) {
         return WaitDone([&](auto ok, auto err) { c.LinkFacebook(UniqueName("fb-"), false, ok, err); });
       }},
      {"LinkedDeviceAlreadyClaimed", backend_protocol::route::LinkDevice, ErrorCode::LinkedDeviceAlreadyClaimed,
       LinkNewDevice},
      {"DeviceAlreadyLinked", backend_protocol::route::LinkDevice, ErrorCode::DeviceAlreadyLinked, LinkNewDevice},
      {"DeviceNotLinked", backend_protocol::route::UnlinkFacebook, ErrorCode::DeviceNotLinked,
       [](ServerTest&, BackendClient& c) {
         // Linked first, so that only the scripted answer can fail the unlink.
         EXPECT_TRUE(WaitDone([&](auto ok, auto err) { c.LinkFacebook(UniqueName("fb-"), false, ok, err); }).Ok());
         return WaitDone([&](auto ok, auto err) { c.UnlinkFacebook(ok, err); });
       }},
      {"FileOperationPending", backend_protocol::route::FilesInitiate, ErrorCode::FileOperationPending, Upload},
      {"FileNotFound", backend_protocol::route::FilesFinalize, ErrorCode::FileNotFound, Upload},
  };
  return cases;
}

TEST_P(AccountsTest, ScriptedErrorCodesReachTheFailureCallbackOnce) {
  for (const auto& c : ScriptedCases()) {
    SCOPED_TRACE(c.name);
    // Both clients log in before the error is scripted. The first case scripts the device login
    // route, and a login made afterwards could use up its single answer.
    auto& first = LoggedInClient();
    auto& second = LoggedInClient();
    server_->ScriptError(c.path, static_cast<int>(c.code), 1);
    auto scripted = c.call(*this, first);
    ASSERT_TRUE(scripted.error);
    EXPECT_EQ(scripted.error->Code, static_cast<int>(c.code));
    // Success here shows that the scripted answer was spent by the first call and did not linger
    // for the next client.
    EXPECT_TRUE(c.call(*this, second).Ok());
  }
}

// The first login may create an account, the second may not. Had the server done its work before
// giving the scripted answer, the second login would find the account and succeed.
TEST_P(AccountsTest, ScriptedErrorsChangeNothing) {
  auto& client = NewClient();
  const std::string device = UniqueName("device-");
  server_->ScriptError(backend_protocol::route::LoginDevice, static_cast<int>(ErrorCode::AccountNotFound), 1);
  EXPECT_EQ(Login(client, device, true).Code(), static_cast<int>(ErrorCode::AccountNotFound));
  // The scripted answer created no account.
  EXPECT_EQ(Login(client, device, false).Code(), static_cast<int>(ErrorCode::AccountNotFound));
}

TEST_P(AccountsTest, ASessionOlderThanItsLifetimeIsRefused) {
  auto config = TestConfig();
  // Two whole seconds: a login at the end of a second still has one left
  // for the first request on a busy machine.
  config.sessionTtlSeconds = 2;
  // The login comes after the restart, so its session is issued with the short lifetime.
  RestartWith(config);
  auto& client = LoggedInClient();
  // This call has to succeed, otherwise the refusal below would not show that age is the cause.
  EXPECT_TRUE(Wait<InventoryResult>([&](auto ok, auto err) { client.GetUserInventory(ok, err); }).Ok());
  // Past the lifetime and one tick of the clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  // The 3100 ms sleep covers 2000 ms of lifetime and 1000 ms for one tick of a clock in whole
  // seconds, with 100 ms to spare.
  auto late = Wait<InventoryResult>([&](auto ok, auto err) { client.GetUserInventory(ok, err); });
  EXPECT_EQ(late.Code(), static_cast<int>(ErrorCode::NotAuthenticated));
}

TEST_P(AccountsTest, ASocialLoginNeedsATokenTheServerCanVerify) {
  // A player's social identity, linked while tokens were checked.
  auto& owner = LoggedInClient();
  const std::string social = UniqueName("fb-");
  ASSERT_TRUE(WaitDone([&](auto ok, auto err) { owner.LinkFacebook(social, false, ok, err); }).Ok());
  const std::string ownerAccount = owner.AccountId();

  // Tries a token both ways, as a login and as a link, and returns the two error codes. The login
  // may create an account and the link is forced, so neither a missing account nor an existing
  // claim can explain a refusal; only the token can.
  const auto attempts = [&](const std::string& token) {
    auto& thief = LoggedInClient();
    auto login = Wait<LoginResult>(
        [&](auto ok, auto err) { NewClient().LoginWithFacebook(token, true, CombinedInfoRequest{}, ok, err); });
    auto link = WaitDone([&](auto ok, auto err) { thief.LinkFacebook(token, true, ok, err); });
    return std::make_pair(login.Code(), link.Code());
  };
  const auto refused = std::make_pair(static_cast<int>(ErrorCode::NotAuthenticated),
                                      static_cast<int>(ErrorCode::NotAuthenticated));
  // No verifier: the bare id that /v1/facebook/accounts lists opens nothing.
  auto config = TestConfig();
  config.socialVerifier = nullptr;
  // The verifier is part of the configuration, so each change needs a restart. The owner's account
  // and link outlast it, as the last login shows.
  RestartWith(config);
  EXPECT_EQ(attempts(social), refused);

  // A verifier that takes only its network's proofs.
  config.socialVerifier = [](const std::string& token) -> std::optional<std::string> {
    if (!token.starts_with("proof:")) return std::nullopt;
    // "proof:" is six characters long, so "proof:fb-1" yields the identity "fb-1". A token without
    // the prefix yields nothing and is refused.
    return token.substr(6);
  };
  RestartWith(config);
  EXPECT_EQ(attempts(social), refused);
  // Creation is off, so success means that the identity taken from the proof, and not the whole
  // token, was matched with the owner's link.
  auto proven = Wait<LoginResult>([&](auto ok, auto err) {
    NewClient().LoginWithFacebook("proof:" + social, false, CombinedInfoRequest{}, ok, err);
  });
  ASSERT_TRUE(proven.Ok());
  EXPECT_EQ(proven.value->AccountId, ownerAccount);
}

// Each value becomes the parameter of one full run of the suite, and StoreName supplies the suffix
// of the test names.
INSTANTIATE_TEST_SUITE_P(Stores, AccountsTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
