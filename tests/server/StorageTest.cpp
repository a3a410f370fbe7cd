// The storage's migrations and the server's settings files: bad input gets
// a clear error, never a crash.

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"

namespace server_test {
namespace {

class StorageTest : public ServerTest {};

TEST_P(StorageTest, MigrationsRunOnceAndAnOpenedDatabaseOpensAgain) {
  auto storage = server::Storage::Open(dbUrl_);
  EXPECT_EQ(server::SchemaVersion(*storage), 5);
  auto again = server::Storage::Open(dbUrl_);
  EXPECT_EQ(server::SchemaVersion(*again), 5);
  const auto rows = again->Run([](server::Transaction& tx) { return tx.Query("SELECT COUNT(*) FROM schema_migrations"); });
  EXPECT_EQ(server::AsInt(rows[0][0]), 5) << "one row per migration, each applied once";
}

TEST_P(StorageTest, AFailedRequestLeavesNoTrace) {
  auto storage = server::Storage::Open(dbUrl_);
  const std::string key = UniqueName("key-");
  EXPECT_THROW(storage->Run([&](server::Transaction& tx) {
    tx.Execute("INSERT INTO title_data (key, value) VALUES ($1, $2)", {key, std::string("v")});
    throw std::runtime_error("the request fails after its first write");
  }),
               std::runtime_error);
  const auto rows = storage->Run(
      [&](server::Transaction& tx) { return tx.Query("SELECT value FROM title_data WHERE key = $1", {key}); });
  EXPECT_TRUE(rows.empty());
}

// A reading request sees every commit made before it began, also while
// writers queue; on SQLite it runs on a connection that cannot write.
TEST_P(StorageTest, AReadSeesTheLastCommitAndNeverWrites) {
  auto storage = server::Storage::Open(dbUrl_);
  const std::string key = UniqueName("read-");
  storage->Run([&](server::Transaction& tx) {
    tx.Execute("INSERT INTO title_data (key, value) VALUES ($1, $2)", {key, std::string("committed")});
  });
  const auto seen = storage->RunRead([&](server::Transaction& tx) {
    return server::AsText(tx.Query("SELECT value FROM title_data WHERE key = $1", {key})[0][0]);
  });
  EXPECT_EQ(seen, "committed");
  if (storage->Dialect() != "sqlite") return;
  EXPECT_THROW(storage->RunRead([&](server::Transaction& tx) {
    tx.Execute("UPDATE title_data SET value = 'changed' WHERE key = $1", {key});
  }),
               server::StorageError);
  EXPECT_EQ(storage->Run([&](server::Transaction& tx) {
    return server::AsText(tx.Query("SELECT value FROM title_data WHERE key = $1", {key})[0][0]);
  }),
            "committed");
}

// Requests that arrive together may be committed together: each keeps its
// own outcome, a refused one is undone alone, a conflict runs again, and
// every answer holds what its own request read and wrote.
TEST_P(StorageTest, RequestsRunningTogetherKeepTheirOwnOutcomes) {
  auto storage = server::Storage::Open(dbUrl_);
  const std::string prefix = UniqueName("together-");
  constexpr int kThreads = 24, kEach = 20;
  std::atomic<int> refused{0}, wrongAnswers{0}, conflictsRetried{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        const std::string key = prefix + std::to_string(t) + "-" + std::to_string(i);
        const bool fails = (t + i) % 3 == 0;
        bool conflictOnce = i % 7 == 0;
        try {
          const auto seen = storage->Run([&](server::Transaction& tx) {
            tx.Execute("INSERT INTO title_data (key, value) VALUES ($1, $2)", {key, key});
            if (conflictOnce) {
              conflictOnce = false;
              ++conflictsRetried;
              throw server::StorageConflict("collided");
            }
            if (fails) throw std::runtime_error("refused after its write");
            return server::AsText(tx.Query("SELECT value FROM title_data WHERE key = $1", {key})[0][0]);
          });
          if (seen != key) ++wrongAnswers;
        } catch (const std::runtime_error&) {
          ++refused;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrongAnswers, 0);
  int expectedRefused = 0;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEach; ++i) expectedRefused += (t + i) % 3 == 0;
  EXPECT_EQ(refused, expectedRefused);
  EXPECT_GT(conflictsRetried, 0);
  const auto rows = storage->Run([&](server::Transaction& tx) {
    return tx.Query("SELECT key FROM title_data WHERE key LIKE $1", {prefix + "%"});
  });
  EXPECT_EQ(static_cast<int>(rows.size()), kThreads * kEach - expectedRefused)
      << "the refused requests left nothing, the others everything";
}

TEST(StorageOpen, ABadDatabaseAddressIsAClearError) {
  for (const std::string url : {"mysql://somewhere", "sqlite:", "sqlite:/no/such/folder/at/all/db.sqlite"}) {
    SCOPED_TRACE(url);
    try {
      server::Storage::Open(url);
      ADD_FAILURE() << "opened";
    } catch (const server::StorageError& e) {
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
}

TEST(ServerSettings, ABrokenSettingsFileIsAClearErrorNamingIt) {
  const auto folder = std::filesystem::temp_directory_path() / UniqueName("server_config_");
  std::filesystem::create_directories(folder);
  for (const char* name : {"title_data.json", "ab_data.json", "catalog_4.json"})
    std::filesystem::copy_file(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Backend" / name, folder / name);
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c : {Case{"{\"title_id\": ", "not valid JSON"}, Case{"{\"item_kinds\": {\"Crystal\": []}}", "title_id"},
                        Case{"{\"title_id\": \"t\"}", "item_kinds"},
                        Case{"{\"title_id\": \"t\", \"max_grant_count\": \"many\", \"item_kinds\": {\"Crystal\": []}}",
                             "max_grant_count"}}) {
    SCOPED_TRACE(c.text);
    std::ofstream(folder / "server.json") << c.text;
    try {
      server::ServerConfig::Load(folder);
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(folder / "server.json");
  EXPECT_THROW(server::ServerConfig::Load(folder), std::runtime_error);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Stores, StorageTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
