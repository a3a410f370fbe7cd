// SQLite storage: one connection, one transaction at a time (the database
// takes one writer anyway), in WAL mode so that a killed process leaves every
// committed transaction in place.

#include <sqlite3.h>

#include <mutex>
#include <string>

#include "server/Storage.h"

namespace server {
namespace {

// $1 -> ?1: SQLite numbers "?NNN" parameters by their digits.
std::string RewritePlaceholders(std::string_view sql) {
  std::string out(sql);
  for (auto& c : out)
    if (c == '$') c = '?';
  return out;
}

[[noreturn]] void Fail(sqlite3* db, int rc, std::string_view what) {
  std::string message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || rc == SQLITE_CONSTRAINT_PRIMARYKEY ||
      rc == SQLITE_CONSTRAINT_UNIQUE)
    throw StorageConflict(message);
  throw StorageError(message);
}

class SqliteStorage;

class SqliteTransaction final : public Transaction {
 public:
  SqliteTransaction(sqlite3* db, std::unique_lock<std::mutex> lock) : db_(db), lock_(std::move(lock)) {
    Run("BEGIN IMMEDIATE");
  }
  ~SqliteTransaction() override {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }

  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
    std::vector<SqlRow> rows;
    Step(sql, params, &rows);
    return rows;
  }

  int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params) override {
    Step(sql, params, nullptr);
    return sqlite3_changes(db_);
  }

  void LockAccount(const std::string&) override {}  // BEGIN IMMEDIATE holds the whole database

  void Commit() override {
    Run("COMMIT");
    done_ = true;
  }

 private:
  void Run(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(db_, rc, sql);
  }

  void Step(std::string_view sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) {
    const std::string text = RewritePlaceholders(sql);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) Fail(db_, rc, "prepare");
    struct Finalizer {
      sqlite3_stmt* s;
      ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      if (std::holds_alternative<std::nullptr_t>(params[i])) rc = sqlite3_bind_null(stmt, index);
      else if (auto* n = std::get_if<int64_t>(&params[i])) rc = sqlite3_bind_int64(stmt, index, *n);
      else {
        const auto& s = std::get<std::string>(params[i]);
        rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      if (rc != SQLITE_OK) Fail(db_, rc, "bind");
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!rows) continue;
      SqlRow row;
      const int columns = sqlite3_column_count(stmt);
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.emplace_back(std::nullopt);
        } else {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.emplace_back(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
      rows->push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail(db_, sqlite3_extended_errcode(db_), "step");
  }

  sqlite3* db_;
  std::unique_lock<std::mutex> lock_;
  bool done_ = false;
};

class SqliteStorage final : public Storage {
 public:
  explicit SqliteStorage(const std::string& path) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
      std::string message = "cannot open the database '" + path + "': " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
      sqlite3_close(db_);
      throw StorageError(message);
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    // NORMAL keeps every commit through a killed process; only a power cut
    // may take the last ones.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
      if (sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string message = std::string(pragma) + ": " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw StorageError(message);
      }
    }
  }
  ~SqliteStorage() override { sqlite3_close(db_); }

  std::unique_ptr<Transaction> Begin() override {
    return std::make_unique<SqliteTransaction>(db_, std::unique_lock<std::mutex>(mutex_));
  }
  std::string_view Dialect() const override { return "sqlite"; }

 private:
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& path) {
  auto storage = std::make_unique<SqliteStorage>(path);
  ApplyMigrations(*storage);
  return storage;
}

}  // namespace server
