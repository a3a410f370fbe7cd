// SQLite storage: one connection, one transaction at a time (the database
// takes one writer anyway), in WAL mode so that a killed process leaves every
// committed transaction in place. The requests' transactions run in the
// order they came, those that wait together committed as one by the thread
// that found the database free: a lock handed from one request thread to the
// next costs a wake-up each, which on a busy machine took longer than the
// transaction, and an unfair lock let some requests wait for hundreds of
// others. The WAL is copied back into the database by
// another thread, on a second connection, so that no request waits for it.

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/ContentFolder.h"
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

// Prepared statements by their text, kept for the connection's life:
// preparing costs more than running most of the server's statements.
class StatementCache {
 public:
  ~StatementCache() { Clear(); }
  void Clear() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
  }
  sqlite3_stmt* Get(sqlite3* db, std::string_view sql) {
    auto it = statements_.find(std::string(sql));
    if (it != statements_.end()) return it->second;
    const std::string text = RewritePlaceholders(sql);
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) Fail(db, rc, "prepare");
    statements_.emplace(std::string(sql), stmt);
    return stmt;
  }

 private:
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

class SqliteTransaction final : public Transaction {
 public:
  SqliteTransaction(sqlite3* db, StatementCache& cache, std::unique_lock<std::mutex> lock,
                    const char* begin = "BEGIN IMMEDIATE")
      : db_(db), cache_(cache), lock_(std::move(lock)) {
    Run(begin);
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
    sqlite3_stmt* stmt = cache_.Get(db_, sql);
    struct Resetter {
      sqlite3_stmt* s;
      ~Resetter() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
      }
    } resetter{stmt};
    int rc = SQLITE_OK;
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      if (std::holds_alternative<std::nullptr_t>(params[i])) rc = sqlite3_bind_null(stmt, index);
      else if (auto* n = std::get_if<int64_t>(&params[i])) rc = sqlite3_bind_int64(stmt, index, *n);
      // The values outlive the statement's run (the resetter clears them).
      else if (auto* b = std::get_if<SqlBytes>(&params[i]))
        rc = sqlite3_bind_blob(stmt, index, b->data.data(), static_cast<int>(b->data.size()), SQLITE_STATIC);
      else {
        const auto& s = std::get<std::string>(params[i]);
        rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
      if (rc != SQLITE_OK) Fail(db_, rc, "bind");
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!rows) continue;
      SqlRow row;
      const int columns = sqlite3_column_count(stmt);
      for (int c = 0; c < columns; ++c) {
        const int type = sqlite3_column_type(stmt, c);
        if (type == SQLITE_NULL) {
          row.emplace_back(std::nullopt);
        } else if (type == SQLITE_BLOB) {
          const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, c));
          row.emplace_back(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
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
  StatementCache& cache_;
  std::unique_lock<std::mutex> lock_;
  bool done_ = false;
};

class SqliteStorage final : public Storage {
 public:
  SqliteStorage(const std::string& path, bool filesInFolder) {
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
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON",
                               "PRAGMA wal_autocheckpoint=0"}) {
      if (sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string message = std::string(pragma) + ": " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw StorageError(message);
      }
    }
    if (sqlite3_open_v2(path.c_str(), &checkpointDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close(checkpointDb_);
      sqlite3_close(db_);
      throw StorageError("cannot open the database '" + path + "' a second time for its checkpoints");
    }
    sqlite3_busy_timeout(checkpointDb_, 5000);
    // A database of its own per connection (":memory:", URIs) is read by its writer.
    const bool plainFile = path != ":memory:" && !path.starts_with("file:");
    for (int i = 0; plainFile && i < kReaders; ++i) {
      auto reader = std::make_unique<Reader>();
      if (sqlite3_open_v2(path.c_str(), &reader->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(reader->db);
        reader->db = nullptr;
        readers_.clear();
        sqlite3_close(checkpointDb_);
        sqlite3_close(db_);
        throw StorageError("cannot open the database '" + path + "' to read beside its writer");
      }
      sqlite3_busy_timeout(reader->db, 5000);
      sqlite3_extended_result_codes(reader->db, 1);
      freeReaders_.push_back(reader.get());
      readers_.push_back(std::move(reader));
    }
    if (plainFile) {
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0) file_ = FileId{path, st.st_dev, st.st_ino};
    }
    if (filesInFolder && plainFile) {
      try {
        contents_ = std::make_unique<ContentFolder>(path + "-files");
      } catch (...) {
        readers_.clear();
        sqlite3_close(checkpointDb_);
        sqlite3_close(db_);
        throw;
      }
    }
    sqlite3_wal_hook(db_, &SqliteStorage::OnCommit, this);
    checkpointer_ = std::thread([this] { CheckpointLoop(); });
  }
  ~SqliteStorage() override {
    cache_.reset();  // statements go before their connection
    readers_.clear();
    {
      std::lock_guard lock(checkpointMutex_);
      stopping_ = true;
    }
    checkpointWake_.notify_all();
    checkpointer_.join();
    if (contents_) contents_->SyncWritten();
    sqlite3_close(checkpointDb_);
    sqlite3_close(db_);
  }

  std::string FatalError() const override {
    std::lock_guard lock(lostMutex_);
    return lost_;
  }

  std::unique_ptr<Transaction> Begin() override {
    return std::make_unique<SqliteTransaction>(db_, *cache_, std::unique_lock<std::mutex>(mutex_));
  }

  // The first request to find nobody at the database runs the waiting
  // requests' transactions itself, its own among them, then hands the
  // database to the next one waiting: a lone request runs at once, and a
  // crowd costs one hand-over per group instead of one per request.
  void RunOnce(const std::function<void(Transaction&)>& work) override {
    Job job;
    job.work = &work;
    std::unique_lock lock(jobsMutex_);
    jobs_.push_back(&job);
    while (!job.done) {
      if (combining_) {
        job.finished.wait(lock);
        continue;
      }
      combining_ = true;
      std::vector<Job*> group;
      while (!jobs_.empty() && group.size() < kMaxGroup) {
        group.push_back(jobs_.front());
        jobs_.pop_front();
      }
      lock.unlock();
      RunGroup(group);
      lock.lock();
      combining_ = false;
      for (Job* done : group) {
        done->done = true;
        if (done != &job) done->finished.notify_one();
      }
      if (!jobs_.empty()) jobs_.front()->finished.notify_one();
    }
    if (job.error) std::rethrow_exception(job.error);
  }

  // Readers see the last commit (WAL) and never wait for the writer's queue.
  void RunReadOnce(const std::function<void(Transaction&)>& work) override {
    ThrowIfLost();
    if (readers_.empty()) return RunOnce(work);
    Reader* reader = nullptr;
    {
      std::unique_lock lock(readersMutex_);
      readerFree_.wait(lock, [&] { return !freeReaders_.empty(); });
      reader = freeReaders_.back();
      freeReaders_.pop_back();
    }
    struct Giveback {
      SqliteStorage& self;
      Reader* reader;
      ~Giveback() {
        {
          std::lock_guard lock(self.readersMutex_);
          self.freeReaders_.push_back(reader);
        }
        self.readerFree_.notify_one();
      }
    } giveback{*this, reader};
    SqliteTransaction tx(reader->db, reader->cache, {}, "BEGIN");
    work(tx);
    tx.Commit();
  }

  std::string_view Dialect() const override { return "sqlite"; }
  bool StoresBytes() const override { return true; }
  const ContentFolder* Contents() const override { return contents_.get(); }

 private:
  static constexpr int kCheckpointPages = 4000;  // 16 MB of 4 KB pages
  static constexpr int kReaders = 4;

  // A read-only connection with its own statements.
  struct Reader {
    sqlite3* db = nullptr;
    StatementCache cache;
    ~Reader() {
      cache.Clear();
      sqlite3_close(db);
    }
  };

  // One request's try, on the request's thread; guarded by jobsMutex_.
  struct Job {
    const std::function<void(Transaction&)>* work = nullptr;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;
  };

  // The tries taken together share one transaction, each in a savepoint of
  // its own: a failed try is rolled back alone, and the pages the group
  // changed are written once. No try hears its answer before the commit.
  void RunGroup(const std::vector<Job*>& group) {
    std::vector<Job*> kept;
    try {
      auto tx = Begin();
      for (Job* job : group) {
        tx->Execute("SAVEPOINT request");
        try {
          (*job->work)(*tx);
        } catch (...) {
          job->error = std::current_exception();
          tx->Execute("ROLLBACK TO request");
        }
        tx->Execute("RELEASE request");
        if (!job->error) kept.push_back(job);
      }
      // Committed into a file nobody opens any more, the group would be
      // answered as stored and lost at the next start.
      CheckFile();
      tx->Commit();
    } catch (...) {
      // Nothing of the group stays: every try that had gone well hears the error.
      const auto error = std::current_exception();
      for (Job* job : kept) job->error = error;
    }
  }

  static constexpr std::size_t kMaxGroup = 64;

  // The database file as opened: the name must still lead to it.
  struct FileId {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
  };

  void ThrowIfLost() const {
    if (std::string lost = FatalError(); !lost.empty()) throw StorageError(lost);
  }

  void CheckFile() {
    ThrowIfLost();
    if (!file_) return;
    struct stat st {};
    if (::stat(file_->path.c_str(), &st) == 0 && st.st_dev == file_->device && st.st_ino == file_->inode) return;
    {
      std::lock_guard lock(lostMutex_);
      lost_ = "the database file '" + file_->path + "' was removed or replaced while the server ran";
    }
    ThrowIfLost();
  }

  static int OnCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointPages) {
      auto* storage = static_cast<SqliteStorage*>(self);
      {
        std::lock_guard lock(storage->checkpointMutex_);
        storage->checkpointDue_ = true;
      }
      storage->checkpointWake_.notify_one();
    }
    return SQLITE_OK;
  }

  // Copies the WAL back when it has grown, and once a second besides.
  void CheckpointLoop() {
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
      checkpointWake_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_ || checkpointDue_; });
      checkpointDue_ = false;
      lock.unlock();
      if (contents_) contents_->SyncWritten();
      sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
  }

  sqlite3* db_ = nullptr;
  sqlite3* checkpointDb_ = nullptr;
  std::optional<FileId> file_;
  mutable std::mutex lostMutex_;
  std::string lost_;  // why the storage stopped, once it has
  std::unique_ptr<ContentFolder> contents_;
  std::vector<std::unique_ptr<Reader>> readers_;
  std::mutex readersMutex_;
  std::condition_variable readerFree_;
  std::vector<Reader*> freeReaders_;
  std::unique_ptr<StatementCache> cache_ = std::make_unique<StatementCache>();
  std::mutex mutex_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointDue_ = false;
  bool stopping_ = false;
  std::thread checkpointer_;
  std::mutex jobsMutex_;
  std::deque<Job*> jobs_;
  bool combining_ = false;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& path, bool filesInFolder) {
  auto storage = std::make_unique<SqliteStorage>(path, filesInFolder);
  ApplyMigrations(*storage);
  return storage;
}

}  // namespace server
