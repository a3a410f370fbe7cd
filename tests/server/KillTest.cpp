// The game_server executable killed with SIGKILL while journal batches
// arrive: after a restart on the same database no acknowledged event is
// lost, and the journal's resending applies none twice.

#include <atomic>

#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace server_test {
namespace {

std::string LoginToken(const std::string& url, const std::string& device) {
  httplib::Client http(url);
  auto res = http.Post(backend_protocol::route::LoginDevice,
                       Json{{"title_id", TestConfig().titleId}, {"device_id", device}, {"create_account", true}}.dump(),
                       "application/json");
  if (!res || res->status != 200) return "";
  return Json::parse(res->body)["session_token"].get<std::string>();
}

// Two events of one crystal each per batch, numbered from the batch.
Json JournalBatch(int batch) {
  return Json{{"function_name", "ProcessInventoryEvents"},
              {"function_parameter", Batch({GrantEvent(2 * batch - 1, "Crystal", "", 1), GrantEvent(2 * batch, "Crystal", "", 1)})},
              {"generate_player_event", true}};
}

bool SendBatch(httplib::Client& http, const std::string& token, int batch) {
  httplib::Headers headers{{std::string(backend_protocol::kSessionHeader), token}};
  auto res = http.Post(backend_protocol::route::CloudScript, headers, JournalBatch(batch).dump(), "application/json");
  return res && res->status == 200;
}

int64_t Crystals(const std::string& url, const std::string& token) {
  httplib::Client http(url);
  auto res = http.Post(backend_protocol::route::Inventory,
                       httplib::Headers{{std::string(backend_protocol::kSessionHeader), token}}, "{}", "application/json");
  if (!res || res->status != 200) return -1;
  return Json::parse(res->body)["UserVirtualCurrency"].value("CR", int64_t{0});
}

class KillTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KillTest, SigkillDuringJournalBatchesLosesNoAcknowledgedEventAndAppliesNoneTwice) {
  std::filesystem::path folder;
  const std::string db = TestDatabaseUrl(GetParam(), folder);
  if (db.empty()) GTEST_SKIP() << "GAME_TEST_POSTGRES_URL is not set";
  constexpr int kBatches = 40;
  const std::string device = UniqueName("device-");
  int acknowledged = 0;
  {
    ServerProcess first(db);
    ASSERT_FALSE(first.Url().empty()) << "game_server did not start";
    const std::string token = LoginToken(first.Url(), device);
    ASSERT_FALSE(token.empty());
    std::atomic<int> acks{0};
    std::atomic<bool> senderDone{false};
    std::thread sender([&] {
      httplib::Client http(first.Url());
      http.set_read_timeout(5, 0);
      for (int b = 1; b <= kBatches; ++b) {
        if (!SendBatch(http, token, b)) break;
        acks = b;
      }
      senderDone = true;
    });
    while (acks < 10 && !senderDone) std::this_thread::sleep_for(std::chrono::microseconds(200));
    first.Kill();
    sender.join();
    acknowledged = acks;
  }
  ASSERT_LT(acknowledged, kBatches) << "the server was killed too late to test anything";

  ServerProcess second(db);
  ASSERT_FALSE(second.Url().empty());
  const std::string token = LoginToken(second.Url(), device);
  ASSERT_FALSE(token.empty());
  const int64_t kept = Crystals(second.Url(), token);
  // Every acknowledged batch is there; at most the one in flight besides.
  EXPECT_GE(kept, 2 * acknowledged);
  EXPECT_LE(kept, 2 * (acknowledged + 1));

  // The journal sends again everything it had no answer for (and, to be
  // sure, what it had): each event counts once.
  httplib::Client http(second.Url());
  for (int b = 1; b <= kBatches; ++b) ASSERT_TRUE(SendBatch(http, token, b)) << "batch " << b;
  EXPECT_EQ(Crystals(second.Url(), token), 2 * kBatches);
  if (!folder.empty()) std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Stores, KillTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
