// PostgreSQL storage: a small pool of connections, one per transaction in
// flight. Several server processes share one database; a request that works
// on an account locks that account's row first.

#include <libpq-fe.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/Storage.h"

namespace server {
namespace {

class PostgresStorage;

class PostgresTransaction final : public Transaction {
 public:
  PostgresTransaction(PostgresStorage& owner, PGconn* conn);
  ~PostgresTransaction() override;

  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
    PGresult* res = Exec(sql, params);
    std::vector<SqlRow> rows;
    const int n = PQntuples(res), columns = PQnfields(res);
    rows.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
      SqlRow row;
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(res, r, c)) row.emplace_back(std::nullopt);
        else row.emplace_back(std::string(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c))));
      }
      rows.push_back(std::move(row));
    }
    PQclear(res);
    return rows;
  }

  int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params) override {
    PGresult* res = Exec(sql, params);
    const char* tuples = PQcmdTuples(res);
    const int64_t changed = (tuples && *tuples) ? std::strtoll(tuples, nullptr, 10) : 0;
    PQclear(res);
    return changed;
  }

  void LockAccount(const std::string& accountId) override {
    PQclear(Exec("SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", {accountId}));
  }

  void Commit() override {
    PQclear(Exec("COMMIT", {}));
    done_ = true;
  }

  PGresult* Exec(std::string_view sql, const std::vector<SqlValue>& params) {
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (auto* n = std::get_if<int64_t>(&params[i])) {
        texts[i] = std::to_string(*n);
        values[i] = texts[i].c_str();
      } else if (auto* s = std::get_if<std::string>(&params[i])) {
        values[i] = s->c_str();
      } else if (std::holds_alternative<SqlBytes>(params[i])) {
        throw StorageError("raw bytes are kept as base64 text on PostgreSQL");
      }
    }
    PGresult* res = nullptr;
    if (params.empty()) {
      res = PQexec(conn_, std::string(sql).c_str());
    } else {
      const std::string& name = Prepared(sql);
      res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(), nullptr, nullptr, 0);
    }
    const auto status = PQresultStatus(res);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return res;
    std::string state = PQresultErrorField(res, PG_DIAG_SQLSTATE) ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : "";
    std::string message = std::string(PQerrorMessage(conn_));
    PQclear(res);
    // Unique key taken by a concurrent writer, serialisation failure, deadlock.
    if (state == "23505" || state == "40001" || state == "40P01") throw StorageConflict(message);
    throw StorageError(message);
  }

 private:
  // The connection's statement of that text, prepared on first use:
  // parsing and planning cost more than running most of the server's
  // statements.
  const std::string& Prepared(std::string_view sql);

  PostgresStorage& owner_;
  PGconn* conn_;
  bool done_ = false;
};

class PostgresStorage final : public Storage {
 public:
  PostgresStorage(const std::string& url, int connections) {
    for (int i = 0; i < connections; ++i) {
      PGconn* conn = PQconnectdb(url.c_str());
      if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn);
        PQfinish(conn);
        for (auto* c : idle_) PQfinish(c);
        throw StorageError(message);
      }
      PQclear(PQexec(conn, "SET client_min_messages TO WARNING"));
      idle_.push_back(conn);
    }
  }
  ~PostgresStorage() override {
    for (auto* c : idle_) PQfinish(c);
  }

  std::unique_ptr<Transaction> Begin() override {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty(); });
    PGconn* conn = idle_.back();
    idle_.pop_back();
    lock.unlock();
    if (PQstatus(conn) != CONNECTION_OK) {
      PQreset(conn);
      StatementsOf(conn).clear();  // a new session has none of them
    }
    return std::make_unique<PostgresTransaction>(*this, conn);
  }
  std::string_view Dialect() const override { return "postgresql"; }

  // Names of the statements prepared on each connection, by their text.
  std::unordered_map<std::string, std::string>& StatementsOf(PGconn* conn) {
    std::lock_guard lock(mutex_);
    return prepared_[conn];
  }

  void Release(PGconn* conn) {
    {
      std::lock_guard lock(mutex_);
      idle_.push_back(conn);
    }
    available_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<PGconn*> idle_;
  std::unordered_map<PGconn*, std::unordered_map<std::string, std::string>> prepared_;
};

PostgresTransaction::PostgresTransaction(PostgresStorage& owner, PGconn* conn) : owner_(owner), conn_(conn) {
  try {
    PQclear(Exec("BEGIN", {}));
  } catch (...) {
    owner_.Release(conn_);
    throw;
  }
}

const std::string& PostgresTransaction::Prepared(std::string_view sql) {
  auto& statements = owner_.StatementsOf(conn_);
  auto found = statements.find(std::string(sql));
  if (found != statements.end()) return found->second;
  const std::string name = "s" + std::to_string(statements.size() + 1);
  PGresult* res = PQprepare(conn_, name.c_str(), std::string(sql).c_str(), 0, nullptr);
  const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
  PQclear(res);
  if (!ok) throw StorageError(std::string("prepare: ") + PQerrorMessage(conn_));
  return statements.emplace(std::string(sql), name).first->second;
}

PostgresTransaction::~PostgresTransaction() {
  if (!done_) PQclear(PQexec(conn_, "ROLLBACK"));
  owner_.Release(conn_);
}

}  // namespace

std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url, int connections) {
  auto storage = std::make_unique<PostgresStorage>(url, connections);
  ApplyMigrations(*storage);
  return storage;
}

}  // namespace server
