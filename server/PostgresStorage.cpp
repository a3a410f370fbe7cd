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

constexpr Oid kByteaOid = 17;

// A statement prepared on one connection. One that returns bytes has all
// its results sent in binary form: as text they would be twice their size
// in hex.
struct Statement {
  std::string name;
  bool binaryResults = false;
};

class PostgresTransaction final : public Transaction {
 public:
  PostgresTransaction(PostgresStorage& owner, PGconn* conn);
  ~PostgresTransaction() override;

  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
    PGresult* res = Exec(sql, params);
    std::vector<SqlRow> rows;
    const int n = PQntuples(res), columns = PQnfields(res);
    rows.reserve(static_cast<std::size_t>(n));
    try {
      for (int r = 0; r < n; ++r) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
          if (PQgetisnull(res, r, c)) row.emplace_back(std::nullopt);
          else row.emplace_back(Cell(res, r, c));
        }
        rows.push_back(std::move(row));
      }
    } catch (...) {
      PQclear(res);
      throw;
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
    // A transaction that ran nothing has nothing to commit; the writes that
    // wait go out with the COMMIT.
    if (!deferred_.empty()) PQclear(Pipelined(nullptr, nullptr, "COMMIT"));
    else if (begun_) PQclear(Checked(PQexec(conn_, "COMMIT")));
    done_ = true;
  }

  void ExecuteDeferred(std::string_view sql, std::vector<SqlValue> params) override {
    if (params.empty()) {
      PQclear(Exec(sql, {}));
      return;
    }
    deferred_.push_back(Deferred{Prepared(sql).name, std::move(params)});
  }

  PGresult* Exec(std::string_view sql, const std::vector<SqlValue>& params) {
    if (params.empty()) {
      // Sent as text (it may hold several statements): BEGIN and the
      // writes that wait go before it.
      if (!begun_ || !deferred_.empty()) PQclear(Pipelined(nullptr, nullptr, nullptr));
      return Checked(PQexec(conn_, std::string(sql).c_str()));
    }
    const Statement& statement = Prepared(sql);
    if (begun_ && deferred_.empty()) {
      const Bound bound(params);
      return Checked(PQexecPrepared(conn_, statement.name.c_str(), bound.Count(), bound.values.data(),
                                    bound.lengths.data(), bound.formats.data(), statement.binaryResults ? 1 : 0));
    }
    return Pipelined(&statement, &params, nullptr);
  }

 private:
  // A write kept back until the next statement, by its prepared name.
  struct Deferred {
    std::string statement;
    std::vector<SqlValue> params;
  };

  // Parameters as libpq takes them; the texts of numbers live here.
  struct Bound {
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    explicit Bound(const std::vector<SqlValue>& params)
        : texts(params.size()), values(params.size(), nullptr), lengths(params.size(), 0), formats(params.size(), 0) {
      for (std::size_t i = 0; i < params.size(); ++i) {
        if (auto* n = std::get_if<int64_t>(&params[i])) {
          texts[i] = std::to_string(*n);
          values[i] = texts[i].c_str();
        } else if (auto* s = std::get_if<std::string>(&params[i])) {
          values[i] = s->c_str();
        } else if (auto* b = std::get_if<SqlBytes>(&params[i])) {
          // Sent as they are: a bytea in binary form needs no escaping.
          values[i] = b->data.data();
          lengths[i] = static_cast<int>(b->data.size());
          formats[i] = 1;
        }
      }
    }
    int Count() const { return static_cast<int>(values.size()); }
  };

  // BEGIN (the first time), the writes that wait and then one statement (a
  // prepared one, or text such as COMMIT) go out together, in one round
  // trip; each answer is checked in order. Returns the last statement's
  // result, or null when there is none.
  PGresult* Pipelined(const Statement* last, const std::vector<SqlValue>* lastParams, const char* lastText) {
    std::vector<Deferred> deferred = std::move(deferred_);
    deferred_.clear();
    const bool sendBegin = !begun_;
    begun_ = true;
    if (PQenterPipelineMode(conn_) != 1) {
      // One at a time, as without a pipeline.
      if (sendBegin) PQclear(Checked(PQexec(conn_, "BEGIN")));
      for (const auto& d : deferred) {
        const Bound bound(d.params);
        PQclear(Checked(PQexecPrepared(conn_, d.statement.c_str(), bound.Count(), bound.values.data(),
                                       bound.lengths.data(), bound.formats.data(), 0)));
      }
      if (last) {
        const Bound bound(*lastParams);
        return Checked(PQexecPrepared(conn_, last->name.c_str(), bound.Count(), bound.values.data(),
                                      bound.lengths.data(), bound.formats.data(), last->binaryResults ? 1 : 0));
      }
      return lastText ? Checked(PQexec(conn_, lastText)) : nullptr;
    }
    int sent = 0;
    bool ok = !sendBegin || (PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 && ++sent);
    for (const auto& d : deferred) {
      if (!ok) break;
      const Bound bound(d.params);
      ok = PQsendQueryPrepared(conn_, d.statement.c_str(), bound.Count(), bound.values.data(), bound.lengths.data(),
                               bound.formats.data(), 0) == 1 && ++sent;
    }
    if (ok && last) {
      const Bound bound(*lastParams);
      ok = PQsendQueryPrepared(conn_, last->name.c_str(), bound.Count(), bound.values.data(), bound.lengths.data(),
                               bound.formats.data(), last->binaryResults ? 1 : 0) == 1 && ++sent;
    } else if (ok && lastText) {
      ok = PQsendQueryParams(conn_, lastText, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 && ++sent;
    }
    std::vector<PGresult*> results;
    if (ok && PQpipelineSync(conn_) == 1) {
      for (int i = 0; i < sent; ++i) results.push_back(TakeQuery());
      if (PGresult* sync = PQgetResult(conn_)) PQclear(sync);
    } else {
      ok = false;
    }
    // Whatever is left (a broken connection's) goes before the pipeline ends.
    for (int i = 0; PQexitPipelineMode(conn_) != 1 && i < 16 && PQstatus(conn_) == CONNECTION_OK; ++i)
      PQclear(PQgetResult(conn_));
    if (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF) Reset();
    if (!ok || results.size() != static_cast<std::size_t>(sent)) {
      for (auto* r : results) PQclear(r);
      throw StorageError(std::string("the database did not take the statements: ") + PQerrorMessage(conn_));
    }
    // The first answer that is not a success is the error; those after it
    // were only skipped.
    std::size_t bad = results.size();
    for (std::size_t i = 0; i < results.size() && bad == results.size(); ++i) {
      const auto status = PQresultStatus(results[i]);
      if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) bad = i;
    }
    const bool hasLast = last || lastText;
    for (std::size_t i = 0; i < results.size(); ++i)
      if (i != bad && !(hasLast && bad == results.size() && i + 1 == results.size())) PQclear(results[i]);
    if (bad != results.size()) {
      Checked(results[bad]);  // throws
      return nullptr;
    }
    return hasLast ? results.back() : nullptr;
  }

  // One query's result in a pipeline, up to the end that follows it.
  PGresult* TakeQuery() {
    PGresult* last = nullptr;
    while (PGresult* next = PQgetResult(conn_)) {
      PQclear(last);
      last = next;
      if (PQresultStatus(next) == PGRES_PIPELINE_SYNC) break;
    }
    return last;
  }

  PGresult* Checked(PGresult* res) {
    const auto status = PQresultStatus(res);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return res;
    std::string state = PQresultErrorField(res, PG_DIAG_SQLSTATE) ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : "";
    std::string message = res && *PQresultErrorMessage(res) ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
    if (message.empty()) message = "the database did not answer";
    PQclear(res);
    // Unique key taken by a concurrent writer, serialisation failure, deadlock.
    if (state == "23505" || state == "40001" || state == "40P01") throw StorageConflict(message);
    throw StorageError(message);
  }

  // The connection's statement of that text, prepared on first use:
  // parsing and planning cost more than running most of the server's
  // statements.
  const Statement& Prepared(std::string_view sql);
  // A connection left in a state it cannot be used in starts afresh.
  void Reset();

  // One cell as the text the rows carry: bytes as they are, numbers in
  // decimal, true and false as "t" and "f".
  static std::string Cell(const PGresult* res, int r, int c) {
    const char* value = PQgetvalue(res, r, c);
    const auto length = static_cast<std::size_t>(PQgetlength(res, r, c));
    const Oid type = PQftype(res, c);
    if (PQfformat(res, c) == 0) {
      if (type == kByteaOid) return FromHex(std::string_view(value, length));
      return std::string(value, length);
    }
    const auto number = [&](std::size_t size) {
      if (length != size) throw StorageError("a number of an unexpected size in a row");
      uint64_t bits = 0;
      for (std::size_t i = 0; i < size; ++i) bits = (bits << 8) | static_cast<unsigned char>(value[i]);
      // Sign-extended from its own width.
      const int shift = static_cast<int>(64 - 8 * size);
      return std::to_string(static_cast<int64_t>(bits << shift) >> shift);
    };
    switch (type) {
      case 20: return number(8);  // bigint
      case 23: return number(4);  // integer
      case 21: return number(2);  // smallint
      case 16: return (length == 1 && value[0] != 0) ? "t" : "f";  // boolean
      case kByteaOid:
      case 25:    // text
      case 1043:  // varchar
      case 19:    // name
      case 705:   // an untyped literal
        return std::string(value, length);
      default: throw StorageError("a column of type " + std::to_string(type) + " beside bytes in a row");
    }
  }

  // A bytea in its text form: "\\x" and two hex digits a byte.
  static std::string FromHex(std::string_view text) {
    if (!text.starts_with("\\x") || text.size() % 2 != 0) throw StorageError("bytes in an unexpected form");
    const auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      throw StorageError("bytes in an unexpected form");
    };
    std::string out((text.size() - 2) / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = static_cast<char>(digit(text[2 + 2 * i]) << 4 | digit(text[3 + 2 * i]));
    return out;
  }

  PostgresStorage& owner_;
  PGconn* conn_;
  bool begun_ = false;  // BEGIN sent
  bool done_ = false;
  std::vector<Deferred> deferred_;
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
  bool StoresBytes() const override { return true; }

  // Names of the statements prepared on each connection, by their text.
  std::unordered_map<std::string, Statement>& StatementsOf(PGconn* conn) {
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
  std::unordered_map<PGconn*, std::unordered_map<std::string, Statement>> prepared_;
};

PostgresTransaction::PostgresTransaction(PostgresStorage& owner, PGconn* conn) : owner_(owner), conn_(conn) {}

const Statement& PostgresTransaction::Prepared(std::string_view sql) {
  auto& statements = owner_.StatementsOf(conn_);
  auto found = statements.find(std::string(sql));
  if (found != statements.end()) return found->second;
  Statement statement{"s" + std::to_string(statements.size() + 1)};
  PGresult* res = PQprepare(conn_, statement.name.c_str(), std::string(sql).c_str(), 0, nullptr);
  bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
  PQclear(res);
  if (ok) {
    res = PQdescribePrepared(conn_, statement.name.c_str());
    ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    for (int c = 0; ok && c < PQnfields(res); ++c) statement.binaryResults = statement.binaryResults || PQftype(res, c) == kByteaOid;
    PQclear(res);
  }
  if (!ok) throw StorageError(std::string("prepare: ") + PQerrorMessage(conn_));
  return statements.emplace(std::string(sql), std::move(statement)).first->second;
}

void PostgresTransaction::Reset() {
  PQreset(conn_);
  owner_.StatementsOf(conn_).clear();  // a new session has none of them
}

PostgresTransaction::~PostgresTransaction() {
  if (begun_ && !done_) PQclear(PQexec(conn_, "ROLLBACK"));
  owner_.Release(conn_);
}

}  // namespace

std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url, int connections) {
  auto storage = std::make_unique<PostgresStorage>(url, connections);
  ApplyMigrations(*storage);
  return storage;
}

}  // namespace server
