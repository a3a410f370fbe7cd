// Several servers on one database, and the client's thread hand-over.

#include "platform/social/SocialNetwork.h"
#include "ServerTestSupport.h"

namespace server_test {
namespace {

class ConcurrencyTest : public ServerTest {};

TEST_P(ConcurrencyTest, TwoServersOnOneDatabaseApplyEachEventOnce) {
  // The second server opens its own storage on the same database, so the two share nothing in
  // memory. Port 0 lets the system pick a free port.
  server::GameServer other(TestConfig(), server::Storage::Open(dbUrl_));
  std::string error;
  ASSERT_TRUE(other.Start("127.0.0.1", 0, error)) << error;

  const std::string device = UniqueName("device-");
  auto& client = NewClient();
  ASSERT_TRUE(Login(client, device, true).Ok());
  // A raw login to the same device gives the test a token it can send to both servers.
  auto login = Raw(backend_protocol::route::LoginDevice,
                   Json{{"title_id", server_->Config().titleId}, {"device_id", device}}.dump());
  ASSERT_TRUE(login && login->status == 200);
  // The session lives in the database: the other server knows it too.
  const std::string token = Json::parse(login->body)["session_token"];
  constexpr int kBatches = 25;
  // Batch b carries events 2b - 1 and 2b: the first has 1 and 2, the last 49 and 50. Both servers
  // receive the same numbers, which is how a repeat can be recognised.
  auto send = [&](const std::string& url) {
    httplib::Client http(url);
    httplib::Headers headers{{std::string(backend_protocol::kSessionHeader), token}};
    int ok = 0;
    for (int b = 1; b <= kBatches; ++b) {
      const Json body{{"function_name", "ProcessInventoryEvents"},
                      {"function_parameter",
                       Batch({GrantEvent(2 * b - 1, "Crystal", "", 1), GrantEvent(2 * b, "Boost", "AddMoves", 1)})}};
      auto res = http.Post(backend_protocol::route::CloudScript, headers, body.dump(), "application/json");
      // A batch the other server has already applied must still be answered with 200, so both
      // counters are expected to reach 25.
      if (res && res->status == 200) ++ok;
    }
    return ok;
  };
  // Both servers get every batch at once, as two retries racing would.
  int okA = 0, okB = 0;
  // Each thread writes only its own counter, and the counters are read after both joins, so they
  // need no lock.
  std::thread a([&] { okA = send(server_->Url()); });
  std::thread b([&] { okB = send(other.Url()); });
  a.join();
  b.join();
  other.Stop();
  EXPECT_EQ(okA, kBatches);
  EXPECT_EQ(okB, kBatches);
  const auto inv = Inventory(client);
  // Fifty batches were sent but only 25 differ, so the balance is 25; applying the repeats would
  // give 50.
  EXPECT_EQ(Balance(inv, "CR"), kBatches);
  EXPECT_EQ(Uses(inv, "AddMoves"), kBatches);
}

TEST_P(ConcurrencyTest, AnswersReachTheirCallbacksOnlyThroughTheMainThreadDispatcher) {
  auto& client = LoggedInClient();
  bool called = false;
  bool onMain = false;
  client.GetTitleData(
      {"RateAppDialog"},
      [&](auto) {
        called = true;
        onMain = engine::Dispatcher::GetInstance().IsMainThread();
      },
      [&](const BackendError&) { called = true; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits for the answer to be queued without running it. If it does not arrive within 30 seconds,
  // the loop ends and the RunPending check fails instead of the test hanging.
  while (engine::Dispatcher::GetInstance().PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The answer waits in the dispatcher until the frame loop runs it.
  EXPECT_FALSE(called);
  EXPECT_EQ(engine::Dispatcher::GetInstance().RunPending(), 1);
  EXPECT_TRUE(called);
  EXPECT_TRUE(onMain);
}

TEST(BackendClientTest, AnUnreachableServerIsAConnectionFailure) {
  engine::Dispatcher::ResetInstance();
  // Nothing normally listens on port 1, so the connection itself fails. No HTTP answer exists,
  // which is why the status stays 0.
  BackendSettings settings{"http://127.0.0.1:1", "title", 1, 1};
  BackendClient client(settings);
  auto login = Wait<LoginResult>(
      [&](auto ok, auto err) { client.LoginWithDevice(DeviceInfo{"device", "m", "os"}, true, {}, ok, err); });
  ASSERT_TRUE(login.error);
  EXPECT_EQ(login.error->Code, static_cast<int>(ErrorCode::ConnectionFailed));
  EXPECT_EQ(login.error->HttpStatus, 0);
}

TEST(NullSocialNetwork, ReportsItselfInitialisedAndNeverLoggedIn) {
  engine::Dispatcher::ResetInstance();
  platform::social::NullSocialNetwork social;
  // The optional tells "not called yet" from "called with false". EXPECT_FALSE on it tests whether
  // it is empty, not the value inside.
  std::optional<bool> initialised;
  social.Init([&](bool ok) { initialised = ok; });
  EXPECT_FALSE(initialised);  // answered through the dispatcher
  engine::Dispatcher::GetInstance().RunPending();
  EXPECT_EQ(initialised, true);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_FALSE(social.IsLoggedIn());
  EXPECT_TRUE(social.AccessToken().empty());
}

// Only the ConcurrencyTest cases run once per store; the two plain TESTs above use no database and
// run once.
INSTANTIATE_TEST_SUITE_P(Stores, ConcurrencyTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
