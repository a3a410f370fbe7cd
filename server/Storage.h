#pragma once
// The server's one storage interface: SQL transactions over SQLite or
// PostgreSQL. Statements use $1, $2... placeholders and the SQL both
// dialects share (ON CONFLICT, RETURNING); the SQLite form rewrites the
// placeholders. Every request runs in one transaction through Run, which
// tries again when two writers collide.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace server {

class ContentFolder;

// Raw bytes, bound as a BLOB by a storage that keeps them (StoresBytes).
// A view: the bytes (a request's body) must outlive the statement, which
// spares two copies of a whole cloud file.
struct SqlBytes {
  std::string_view data;
};
using SqlValue = std::variant<std::nullptr_t, int64_t, std::string, SqlBytes>;
using SqlRow = std::vector<std::optional<std::string>>;

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Two transactions collided (a unique key taken meanwhile, a busy database,
// a serialisation failure); the whole request may run again.
class StorageConflict : public StorageError {
 public:
  using StorageError::StorageError;
};

class Transaction {
 public:
  virtual ~Transaction() = default;  // rolls back unless committed
  virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
  // Returns the number of rows changed.
  virtual int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
  // Holds the account's row until the end of the transaction, so that two
  // servers never work on one account at once.
  virtual void LockAccount(const std::string& accountId) = 0;
  virtual void Commit() = 0;
  // A write whose count nobody reads. Where the storage can, it goes out
  // with the transaction's next statement or its commit, a round trip
  // saved; its error is raised there and fails the transaction as a whole.
  // Bytes it binds must outlive the commit.
  virtual void ExecuteDeferred(std::string_view sql, std::vector<SqlValue> params) { Execute(sql, params); }
};

class Storage {
 public:
  virtual ~Storage() = default;
  virtual std::unique_ptr<Transaction> Begin() = 0;
  virtual std::string_view Dialect() const = 0;
  // True when SqlBytes values may be stored (SQLite); elsewhere bytes are
  // kept as base64 text.
  virtual bool StoresBytes() const { return false; }
  // Where cloud file bytes are written outside the transactions (SQLite); null
  // when they are kept in the database.
  virtual const ContentFolder* Contents() const { return nullptr; }
  // Why the storage can no longer keep anything (its database file gone),
  // or empty; once set, every request is refused and the server should stop.
  virtual std::string FatalError() const { return {}; }

  // "sqlite:PATH" or "postgresql://..." (also "postgres://..."). Applies the
  // schema migrations the database lacks. Throws StorageError.
  static std::unique_ptr<Storage> Open(const std::string& url);

  // Runs work in a transaction and commits it; on a StorageConflict the work
  // runs again in a fresh transaction (a few times), so work must not keep
  // state between tries.
  template <typename Work>
  auto Run(Work&& work) -> decltype(work(std::declval<Transaction&>())) {
    return Attempt(false, std::forward<Work>(work));
  }
  // The same for work that only reads: where the storage can, beside the
  // writer and those waiting for it (SQLite's readers see the last commit).
  template <typename Work>
  auto RunRead(Work&& work) -> decltype(work(std::declval<Transaction&>())) {
    return Attempt(true, std::forward<Work>(work));
  }

  // One try: Begin, the work, Commit, on the calling thread unless the
  // storage has a thread of its own for its transactions. The work's errors
  // reach the caller.
  virtual void RunOnce(const std::function<void(Transaction&)>& work) {
    auto tx = Begin();
    work(*tx);
    tx->Commit();
  }
  virtual void RunReadOnce(const std::function<void(Transaction&)>& work) { RunOnce(work); }

  static constexpr int kConflictAttempts = 8;

 private:
  template <typename Work>
  auto Attempt(bool readOnly, Work&& work) -> decltype(work(std::declval<Transaction&>())) {
    using Result = decltype(work(std::declval<Transaction&>()));
    for (int attempt = 1;; ++attempt) {
      try {
        if constexpr (std::is_void_v<Result>) {
          const std::function<void(Transaction&)> once = [&](Transaction& tx) { work(tx); };
          readOnly ? RunReadOnce(once) : RunOnce(once);
          return;
        } else {
          std::optional<Result> result;
          const std::function<void(Transaction&)> once = [&](Transaction& tx) { result.emplace(work(tx)); };
          readOnly ? RunReadOnce(once) : RunOnce(once);
          return std::move(*result);
        }
      } catch (const StorageConflict&) {
        if (attempt >= kConflictAttempts) throw;
      }
    }
  }
};

// The connections of one server process to PostgreSQL: enough to keep the
// database busy while others wait on the network, few enough for several
// server processes to share its connection limit.
inline constexpr int kPostgresConnections = 24;

// The cloud files' bytes go to the folder PATH + "-files" unless
// filesInFolder is false (then into the database, as before).
std::unique_ptr<Storage> OpenSqliteStorage(const std::string& path, bool filesInFolder = true);
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url, int connections);

// Brings the schema up to the newest version; both dialects call it when
// they open.
void ApplyMigrations(Storage& storage);
int64_t SchemaVersion(Storage& storage);

// Helpers for reading rows.
int64_t AsInt(const std::optional<std::string>& cell, int64_t fallback = 0);
std::string AsText(const std::optional<std::string>& cell);

}  // namespace server
