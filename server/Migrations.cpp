// Versioned schema: each migration runs once, in order, inside the
// transaction that records it. The SQL is the part both dialects share.

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {
namespace {

struct Migration {
  int64_t version;
  std::vector<const char*> statements;
  const char* dialect = nullptr;  // the only dialect that runs the statements, if one
};

const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> list = {
      {1,
       {
           "CREATE TABLE accounts (id TEXT PRIMARY KEY, created_at BIGINT NOT NULL, contact_email TEXT,"
           " journal_epoch BIGINT NOT NULL DEFAULT 0, cooldown_data TEXT NOT NULL DEFAULT '')",
           // kind: "device", "ios_device", "facebook"
           "CREATE TABLE identities (kind TEXT NOT NULL, external_id TEXT NOT NULL, account_id TEXT NOT NULL"
           " REFERENCES accounts(id), device_model TEXT, os TEXT, PRIMARY KEY (kind, external_id))",
           "CREATE INDEX identities_by_account ON identities (account_id)",
           "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id),"
           " expires_at BIGINT NOT NULL)",
           // A file's bytes are written once, by the upload, and only
           // pointed at by the finalised version.
           "CREATE TABLE file_contents (content_id TEXT PRIMARY KEY, account_id TEXT NOT NULL"
           " REFERENCES accounts(id), data TEXT NOT NULL)",
           "CREATE TABLE files (account_id TEXT NOT NULL REFERENCES accounts(id), name TEXT NOT NULL,"
           " version BIGINT NOT NULL, content_id TEXT NOT NULL, size BIGINT NOT NULL, updated_at BIGINT NOT NULL,"
           " PRIMARY KEY (account_id, name))",
           "CREATE TABLE pending_uploads (account_id TEXT NOT NULL REFERENCES accounts(id), name TEXT NOT NULL,"
           " upload_id TEXT NOT NULL UNIQUE, base_version BIGINT NOT NULL, size BIGINT,"
           " created_at BIGINT NOT NULL, PRIMARY KEY (account_id, name))",
           "CREATE TABLE inventory (account_id TEXT NOT NULL REFERENCES accounts(id), instance_id TEXT NOT NULL,"
           " item_id TEXT NOT NULL, item_class TEXT NOT NULL, remaining_uses BIGINT NOT NULL,"
           " PRIMARY KEY (account_id, instance_id))",
           "CREATE TABLE balances (account_id TEXT NOT NULL REFERENCES accounts(id), code TEXT NOT NULL,"
           " amount BIGINT NOT NULL, PRIMARY KEY (account_id, code))",
           "CREATE TABLE applied_events (account_id TEXT NOT NULL REFERENCES accounts(id), epoch BIGINT NOT NULL,"
           " event_id BIGINT NOT NULL, event_type TEXT NOT NULL, applied_at BIGINT NOT NULL,"
           " PRIMARY KEY (account_id, epoch, event_id))",
           "CREATE TABLE purchases (transaction_id TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id),"
           " item_id TEXT NOT NULL, at BIGINT NOT NULL)",
           "CREATE TABLE player_events (account_id TEXT NOT NULL REFERENCES accounts(id), name TEXT NOT NULL,"
           " body TEXT NOT NULL, at BIGINT NOT NULL)",
           "CREATE INDEX player_events_by_account ON player_events (account_id, at)",
           "CREATE TABLE push_registrations (account_id TEXT PRIMARY KEY REFERENCES accounts(id),"
           " platform TEXT NOT NULL, token TEXT NOT NULL, at BIGINT NOT NULL)",
           "CREATE TABLE title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
           "CREATE TABLE catalog_items (catalog_version TEXT NOT NULL, item_id TEXT NOT NULL,"
           " position BIGINT NOT NULL, body TEXT NOT NULL, PRIMARY KEY (catalog_version, item_id))",
           "CREATE TABLE ab_experiments (name TEXT PRIMARY KEY, body TEXT NOT NULL)",
       }},
      // The name of the file that holds the bytes, when the storage keeps
      // them beside the database (then data is empty).
      {2, {"ALTER TABLE file_contents ADD COLUMN disk_key TEXT"}},
      // A grant counts the instances of one item, never reads them all.
      {3, {"CREATE INDEX inventory_by_item ON inventory (account_id, item_class, item_id)"}},
      // A pending upload is its session's; the uploads another session
      // aborted are remembered for the session that lost them.
      {4,
       {"ALTER TABLE pending_uploads ADD COLUMN session_hash TEXT",
        "CREATE TABLE dropped_uploads (upload_id TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id),"
        " name TEXT NOT NULL, session_hash TEXT NOT NULL, at BIGINT NOT NULL)",
        "CREATE INDEX dropped_uploads_by_session ON dropped_uploads (account_id, name, session_hash)"}},
      // The instances of each item an account holds, counted as they come
      // and go.
      {5,
       {"CREATE TABLE instance_counts (account_id TEXT NOT NULL REFERENCES accounts(id), item_class TEXT NOT NULL,"
        " item_id TEXT NOT NULL, count BIGINT NOT NULL, PRIMARY KEY (account_id, item_class, item_id))",
        "INSERT INTO instance_counts (account_id, item_class, item_id, count)"
        " SELECT account_id, item_class, item_id, COUNT(*) FROM inventory GROUP BY account_id, item_class, item_id"}},
      // PostgreSQL keeps a file's bytes as bytes, not base64 text: a quarter
      // less to send and write, and no coding on either side. Stored
      // uncompressed: the saves are compressed already, and trying again
      // cost more than the write.
      {6,
       {"ALTER TABLE file_contents ALTER COLUMN data TYPE BYTEA USING decode(data, 'base64')",
        "ALTER TABLE file_contents ALTER COLUMN data SET STORAGE EXTERNAL"},
       "postgresql"},
  };
  return list;
}

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int64_t AsInt(const std::optional<std::string>& cell, int64_t fallback) {
  if (!cell || cell->empty()) return fallback;
  return std::strtoll(cell->c_str(), nullptr, 10);
}

std::string AsText(const std::optional<std::string>& cell) { return cell ? *cell : std::string(); }

void ApplyMigrations(Storage& storage) {
  storage.Run([&](Transaction& tx) {
    // Servers starting together against one PostgreSQL take turns.
    if (storage.Dialect() == "postgresql") tx.Query("SELECT pg_advisory_xact_lock(7410001)");
    tx.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, applied_at BIGINT NOT NULL)");
    const auto rows = tx.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    const int64_t current = rows.empty() ? 0 : AsInt(rows[0][0]);
    for (const auto& m : Migrations()) {
      if (m.version <= current) continue;
      if (!m.dialect || storage.Dialect() == m.dialect)
        for (const char* statement : m.statements) tx.Execute(statement);
      tx.Execute("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)", {m.version, NowSeconds()});
    }
  });
}

int64_t SchemaVersion(Storage& storage) {
  return storage.Run([](Transaction& tx) {
    const auto rows = tx.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    return rows.empty() ? int64_t{0} : AsInt(rows[0][0]);
  });
}

std::unique_ptr<Storage> Storage::Open(const std::string& url) {
  if (url.starts_with("sqlite:")) {
    const std::string path = url.substr(7);
    if (path.empty()) throw StorageError("the database URL 'sqlite:' needs a file path");
    return OpenSqliteStorage(path);
  }
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) return OpenPostgresStorage(url, kPostgresConnections);
  throw StorageError("unknown database URL '" + url + "' (use sqlite:PATH or postgresql://...)");
}

}  // namespace server
