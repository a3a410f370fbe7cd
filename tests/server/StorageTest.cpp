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
  EXPECT_EQ(server::SchemaVersion(*storage), 6);
  auto again = server::Storage::Open(dbUrl_);
  EXPECT_EQ(server::SchemaVersion(*again), 6);
  const auto rows = again->Run([](server::Transaction& tx) { return tx.Query("SELECT COUNT(*) FROM schema_migrations"); });
  EXPECT_EQ(server::AsInt(rows[0][0]), 6) << "one row per migration, each applied once";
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

// A save's bytes are kept as bytes on both stores: every byte value, NULs
// and all, comes back as it went, read beside other columns or alone, by a
// prepared statement or by one without parameters.
TEST_P(StorageTest, BytesComeBackAsTheyWent) {
  auto storage = server::Storage::Open(dbUrl_);
  ASSERT_TRUE(storage->StoresBytes());
  std::string bytes(300 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 256) % 256);
  const std::string account = UniqueName("bytes-"), content = UniqueName("content-");
  storage->Run([&](server::Transaction& tx) {
    tx.Execute("INSERT INTO accounts (id, created_at) VALUES ($1, $2)", {account, int64_t{-5}});
    tx.Execute("INSERT INTO file_contents (content_id, account_id, data) VALUES ($1, $2, $3)",
               {content, account, server::SqlBytes{bytes}});
  });
  const auto beside = storage->RunRead([&](server::Transaction& tx) {
    return tx.Query("SELECT c.data, a.created_at, c.account_id, 'blob' FROM file_contents c"
                    " JOIN accounts a ON a.id = c.account_id WHERE c.content_id = $1",
                    {content});
  });
  ASSERT_EQ(beside.size(), 1u);
  EXPECT_TRUE(beside[0][0] == bytes) << "the bytes beside other columns";
  EXPECT_EQ(server::AsInt(beside[0][1]), -5);
  EXPECT_EQ(server::AsText(beside[0][2]), account);
  EXPECT_EQ(server::AsText(beside[0][3]), "blob");
  const auto alone = storage->Run([&](server::Transaction& tx) {
    return tx.Query("SELECT data FROM file_contents WHERE content_id = '" + content + "'");
  });
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_TRUE(alone[0][0] == bytes) << "the bytes read without parameters";
}

// A request's first statement may be the one the database refuses (it goes
// out together with the transaction's start on PostgreSQL): the request
// hears the error, a taken key as a collision, and every connection serves
// the next requests as before.
TEST_P(StorageTest, ARefusedFirstStatementLeavesEveryConnectionUsable) {
  auto storage = server::Storage::Open(dbUrl_);
  const std::string taken = UniqueName("taken-");
  storage->Run([&](server::Transaction& tx) {
    tx.Execute("INSERT INTO title_data (key, value) VALUES ($1, $2)", {taken, std::string("first")});
  });
  for (int i = 0; i < 2 * server::kPostgresConnections; ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(storage->Run([&](server::Transaction& tx) {
      tx.Execute("INSERT INTO title_data (key, value) VALUES ($1, $2)", {taken, std::string("again")});
    }),
                 server::StorageConflict);
    EXPECT_THROW(storage->Run([&](server::Transaction& tx) {
      tx.Execute("INSERT INTO title_data (key, value) VALUES ($1, NULL)", {UniqueName("null-")});
    }),
                 server::StorageError);
    const std::string key = UniqueName("after-");
    const auto seen = storage->Run([&](server::Transaction& tx) {
      tx.Execute("INSERT INTO title_data (key, value) VALUES ($1, $2)", {key, key});
      return server::AsText(tx.Query("SELECT value FROM title_data WHERE key = $1", {key})[0][0]);
    });
    EXPECT_EQ(seen, key);
  }
  EXPECT_EQ(storage->RunRead([&](server::Transaction& tx) {
    return server::AsText(tx.Query("SELECT value FROM title_data WHERE key = $1", {taken})[0][0]);
  }),
            "first");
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

// Writes whose counts nobody reads may wait for the transaction's next
// statement: they still land in order, before what follows them, and one
// that fails fails the whole transaction at its commit, leaving nothing.
TEST_P(StorageTest, DeferredWritesLandInOrderOrNotAtAll) {
  auto storage = server::Storage::Open(dbUrl_);
  const std::string key = UniqueName("deferred-"), taken = UniqueName("taken-");
  std::string bytes(70 * 1024, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::string account = UniqueName("deferred-account-"), content = UniqueName("deferred-content-");
  const auto seen = storage->Run([&](server::Transaction& tx) {
    tx.ExecuteDeferred("INSERT INTO title_data (key, value) VALUES ($1, $2)", {key, std::string("first")});
    tx.ExecuteDeferred("UPDATE title_data SET value = value || $1 WHERE key = $2", {std::string(" then second"), key});
    tx.ExecuteDeferred("INSERT INTO accounts (id, created_at) VALUES ($1, $2)", {account, int64_t{1}});
    tx.ExecuteDeferred("INSERT INTO file_contents (content_id, account_id, data) VALUES ($1, $2, $3)",
                       {content, account, server::SqlBytes{bytes}});
    return server::AsText(tx.Query("SELECT value FROM title_data WHERE key = $1", {key})[0][0]);
  });
  EXPECT_EQ(seen, "first then second") << "the query saw both writes, in order";
  // Writes left waiting at the commit go out with it.
  storage->Run([&](server::Transaction& tx) {
    tx.ExecuteDeferred("INSERT INTO title_data (key, value) VALUES ($1, $2)", {taken, std::string("kept")});
  });
  EXPECT_EQ(storage->RunRead([&](server::Transaction& tx) {
    return tx.Query("SELECT c.data FROM file_contents c WHERE c.content_id = $1", {content});
  })[0][0], bytes);

  // The second write breaks a unique key at the commit: the first is gone too,
  // and the same store answers the next request.
  const std::string lost = UniqueName("lost-");
  int tries = 0;
  EXPECT_THROW(storage->Run([&](server::Transaction& tx) {
    ++tries;
    tx.ExecuteDeferred("INSERT INTO title_data (key, value) VALUES ($1, $2)", {lost, std::string("lost")});
    tx.ExecuteDeferred("INSERT INTO title_data (key, value) VALUES ($1, $2)", {taken, std::string("again")});
  }),
               server::StorageError);
  EXPECT_EQ(tries, server::Storage::kConflictAttempts) << "a key taken is a conflict: the request ran again";
  const auto after = storage->RunRead([&](server::Transaction& tx) {
    return tx.Query("SELECT key, value FROM title_data WHERE key IN ($1, $2) ORDER BY key", {lost, taken});
  });
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(server::AsText(after[0][1]), "kept");

  // A transaction let go with writes still waiting keeps none of them.
  const std::string dropped = UniqueName("dropped-");
  {
    auto tx = storage->Begin();
    tx->ExecuteDeferred("INSERT INTO title_data (key, value) VALUES ($1, $2)", {dropped, std::string("never")});
  }
  EXPECT_TRUE(storage->RunRead([&](server::Transaction& tx) {
    return tx.Query("SELECT 1 FROM title_data WHERE key = $1", {dropped});
  }).empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, StorageTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
