/*
 * Serves accounts, sessions, cloud saves, inventory and title data as JSON over HTTP, backed by a
 * SQL storage. Api::Handle gets each exchange on an I/O thread and posts database work to a worker
 * pool, where a POST route runs inside one transaction. Handlers refuse by throwing ApiError,
 * which Guard turns into a status and an error body. A save goes through initiate, upload and
 * finalise, tied together by its row in pending_uploads. Content files lie outside the
 * transaction, so handlers list the ones to delete, and RunPost deletes them once the outcome is
 * known.
 */
#include "server/GameServer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "server/ApiSupport.h"
#include "server/Codec.h"
#include "server/ContentFolder.h"
#include "server/HttpServer.h"

namespace server {

namespace route = backend_protocol::route;

// ---- shared helpers ----------------------------------------------------------

const char* ErrorName(ErrorCode code) {
  // There is no default, so that the compiler can warn about a code left out. The return after the
  // switch serves numbers cast to the enum without a matching case, which a scripted error can
  // bring.
  switch (code) {
    case ErrorCode::None: return "None";
    case ErrorCode::InvalidRequest: return "InvalidRequest";
    case ErrorCode::AccountNotFound: return "AccountNotFound";
    case ErrorCode::LinkedAccountAlreadyClaimed: return "LinkedAccountAlreadyClaimed";
    case ErrorCode::RequestTooLarge: return "RequestTooLarge";
    case ErrorCode::FileNotFound: return "FileNotFound";
    case ErrorCode::NotAuthenticated: return "NotAuthenticated";
    case ErrorCode::InvalidTitleId: return "InvalidTitleId";
    case ErrorCode::AccessDenied: return "AccessDenied";
    case ErrorCode::LinkedDeviceAlreadyClaimed: return "LinkedDeviceAlreadyClaimed";
    case ErrorCode::DeviceAlreadyLinked: return "DeviceAlreadyLinked";
    case ErrorCode::DeviceNotLinked: return "DeviceNotLinked";
    case ErrorCode::FileOperationPending: return "FileOperationPending";
    case ErrorCode::StaleFileVersion: return "StaleFileVersion";
    case ErrorCode::InvalidGrant: return "InvalidGrant";
    case ErrorCode::TransactionAlreadyClaimed: return "TransactionAlreadyClaimed";
    case ErrorCode::UnknownFunction: return "UnknownFunction";
    case ErrorCode::UnknownItem: return "UnknownItem";
    case ErrorCode::InternalError: return "InternalError";
    case ErrorCode::ConnectionFailed: return "ConnectionFailed";
  }
  return "Error";
}

int HttpStatusOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::InvalidRequest:
    case ErrorCode::InvalidTitleId:
    case ErrorCode::UnknownFunction:
    case ErrorCode::UnknownItem: return 400;
    case ErrorCode::NotAuthenticated: return 401;
    case ErrorCode::AccessDenied: return 403;
    case ErrorCode::AccountNotFound:
    case ErrorCode::FileNotFound: return 404;
    case ErrorCode::RequestTooLarge: return 413;
    case ErrorCode::InvalidGrant: return 422;
    case ErrorCode::InternalError:
    case ErrorCode::ConnectionFailed: return 500;
    // Whatever has no case above gets 409: the stale, pending and already-claimed codes, but also
    // None and a number that is no known code. A new code lands here too until it gets a case.
    default: return 409;
  }
}

Json ErrorBody(ErrorCode code, const std::string& message) {
  Json e = Json::object();
  e["code"] = static_cast<int>(code);
  e["name"] = ErrorName(code);
  e["message"] = message;
  // The JSON library reads a list of pairs that begin with a text as an object, so this is
  // {"error": {...}} and not an array of arrays.
  return Json{{"error", e}};
}

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Units of 100 nanoseconds since 1970: one second is 10,000,000 ticks.
int64_t NowUnixTicks() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() /
         100;
}

// The reference points into `body` and is good only while the body lives unchanged. A field that
// is present but null is returned as it is, and the callers' type checks turn it away.
const Json& Field(const Json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end()) throw ApiError(ErrorCode::InvalidRequest, std::string("missing field '") + key + "'");
  return *it;
}

// The length is counted in bytes, not letters: a limit of 64 leaves room for 32 letters that take
// two bytes each in UTF-8.
std::string TextField(const Json& body, const char* key, std::size_t maxLength, bool allowEmpty) {
  const Json& v = Field(body, key);
  if (!v.is_string()) throw ApiError(ErrorCode::InvalidRequest, std::string("field '") + key + "' must be a text");
  auto s = v.get<std::string>();
  if (!allowEmpty && s.empty()) throw ApiError(ErrorCode::InvalidRequest, std::string("field '") + key + "' is empty");
  if (s.size() > maxLength)
    throw ApiError(ErrorCode::InvalidRequest,
                   std::string("field '") + key + "' is longer than " + std::to_string(maxLength) + " characters");
  return s;
}

// Missing and null both mean no value, but an empty text is a value: a caller's value_or then
// keeps the empty text instead of its fallback.
std::optional<std::string> OptionalText(const Json& body, const char* key, std::size_t maxLength) {
  if (!body.contains(key) || body.at(key).is_null()) return std::nullopt;
  return TextField(body, key, maxLength, true);
}

// Only a missing field takes the fallback. Unlike in OptionalText, null is refused, since it is
// not a boolean.
bool BoolField(const Json& body, const char* key, bool fallback) {
  if (!body.contains(key)) return fallback;
  const Json& v = body.at(key);
  if (!v.is_boolean()) throw ApiError(ErrorCode::InvalidRequest, std::string("field '") + key + "' must be true or false");
  return v.get<bool>();
}

int64_t IntField(const Json& body, const char* key) {
  const Json& v = Field(body, key);
  // This refuses 3.0 as well, because the parser makes a floating-point value of a number with a
  // fraction or an exponent.
  if (!v.is_number_integer())
    throw ApiError(ErrorCode::InvalidRequest, std::string("field '") + key + "' must be a whole number");
  return v.get<int64_t>();
}

namespace {

// The nesting depth of JSON text, counted without parsing (strings skipped);
// stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  // The walk ends as soon as the limit is passed: with a limit of 3, the text "[[[[[[" is left
  // after its fourth bracket with a result of 4, however long it goes on.
  for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets after it are not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Kinds of brackets are not matched, and the depth may even drop below zero; malformed text
      // is left for the parser to refuse.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Json ParseBody(std::string_view text) {
  // No body at all counts as an empty object, so the handler's own field checks decide whether
  // that is enough.
  if (text.empty()) return Json::object();
  // Measured before the parse, so that no deeply nested value is ever built, which later steps
  // such as dump would have to walk by recursion.
  if (NestingDepth(text, kMaxBodyDepth) > kMaxBodyDepth)
    throw ApiError(ErrorCode::InvalidRequest,
                   "the body is nested deeper than " + std::to_string(kMaxBodyDepth) + " levels");
  // With exceptions switched off, a syntax error comes back as a discarded value. It can then be
  // answered as InvalidRequest and not as an internal error.
  Json body = Json::parse(text, nullptr, false);
  if (body.is_discarded()) throw ApiError(ErrorCode::InvalidRequest, "the body is not valid JSON");
  if (!body.is_object()) throw ApiError(ErrorCode::InvalidRequest, "the body must be a JSON object");
  return body;
}

// The entity is optional, since the session already tells whose request it is. When it is given,
// it must name that same account, and its type, if present, must be the account type.
void CheckEntity(const Json& body, const std::string& accountId) {
  if (!body.contains("entity") || body["entity"].is_null()) return;
  const Json& entity = body["entity"];
  if (!entity.is_object()) throw ApiError(ErrorCode::InvalidRequest, "field 'entity' must be an object");
  const std::string id = TextField(entity, "id", 64);
  if (auto type = OptionalText(entity, "type", 64); type && *type != backend_protocol::kAccountEntityType)
    throw ApiError(ErrorCode::InvalidRequest, "unknown entity type '" + *type + "'");
  if (id != accountId) throw ApiError(ErrorCode::AccessDenied, "the entity is another account's");
}

namespace {

// One POST request as its handler sees it. When the storage runs the work again, the parsed body
// stays as it was, while the session is checked anew and both file lists are emptied.
struct Request {
  Json body;
  std::string accountId;  // empty on routes without a session
  // The same value as the session's token_hash. Pending uploads are marked with it, which tells
  // the uploads of two sessions of one account apart.
  std::string sessionHash;
  const HttpRequest* http = nullptr;
  // Files of the content folder that the request's commit lets go, and
  // those it made that are nothing's unless it commits.
  std::vector<std::string> removeAfterCommit, removeOnFailure;
};

Json EntityJson(const std::string& accountId) {
  return Json{{"id", accountId}, {"type", backend_protocol::kAccountEntityType}};
}

// Removes the account's expired sessions while adding the new one, so that they do not pile up;
// sessions still running on other devices stay. The 32 random bytes make a token of 64 characters,
// within the 128 that Authenticate accepts.
std::string NewSession(Transaction& tx, const ServerConfig& config, const std::string& accountId) {
  const std::string token = RandomHex(32);
  // One reading of the clock serves both statements. With a lifetime of 3600, a login at second
  // 1000 expires at 4600, and Authenticate refuses it from 4600 on, because it asks for a later
  // expiry than now.
  const int64_t now = NowSeconds();
  tx.ExecuteDeferred("DELETE FROM sessions WHERE account_id = $1 AND expires_at <= $2", {accountId, now});
  tx.ExecuteDeferred("INSERT INTO sessions (token_hash, account_id, expires_at) VALUES ($1, $2, $3)",
             {Sha256Hex(token), accountId, now + config.sessionTtlSeconds});
  return token;
}

std::optional<std::string> AccountOfIdentity(Transaction& tx, const std::string& kind, const std::string& id) {
  auto rows = tx.Query("SELECT account_id FROM identities WHERE kind = $1 AND external_id = $2", {kind, id});
  if (rows.empty()) return std::nullopt;
  return AsText(rows[0][0]);
}

// Looks into the table the other way round and uses the first row only. That relies on an account
// having at most one identity of a kind, which the link routes keep by deleting the old row before
// they add a new one.
std::optional<std::string> IdentityOfAccount(Transaction& tx, const std::string& kind, const std::string& accountId) {
  auto rows = tx.Query("SELECT external_id FROM identities WHERE kind = $1 AND account_id = $2", {kind, accountId});
  if (rows.empty()) return std::nullopt;
  return AsText(rows[0][0]);
}

// The conflict clause turns a taken identity into zero changed rows, so this race can be told from
// a real database error. Model and system are stored as empty texts when the body does not give
// them.
void AddIdentity(Transaction& tx, const std::string& kind, const std::string& id, const std::string& accountId,
                 const Json& body) {
  // Taken meanwhile by another request: the whole request runs again.
  if (tx.Execute("INSERT INTO identities (kind, external_id, account_id, device_model, os) VALUES ($1, $2, $3, $4, $5)"
                 " ON CONFLICT (kind, external_id) DO NOTHING",
                 {kind, id, accountId, OptionalText(body, "device_model").value_or(""),
                  OptionalText(body, "os").value_or("")}) == 0)
    throw StorageConflict("identity taken meanwhile");
}

void CheckTitle(const Json& body, const ServerConfig& config) {
  if (TextField(body, "title_id", 64) != config.titleId)
    throw ApiError(ErrorCode::InvalidTitleId, "this server does not serve that title");
}

// The zeros stand for a file that does not exist yet. Initiate and Finalize fall back on them, so
// a first upload has base version 0 and becomes version 1.
struct FileRow {
  int64_t version = 0;
  int64_t size = 0;
};

std::optional<FileRow> CurrentFile(Transaction& tx, const std::string& accountId, const std::string& name) {
  auto rows = tx.Query("SELECT version, size FROM files WHERE account_id = $1 AND name = $2", {accountId, name});
  if (rows.empty()) return std::nullopt;
  return FileRow{AsInt(rows[0][0]), AsInt(rows[0][1])};
}

// A pending upload is the session's that started it. Another session may
// abort it (a device taking over from one that went quiet); from then on
// the session that lost it hears so, whatever it tries, and changes nothing:
// its device settles the save by its own decision.
[[noreturn]] void TakenOver(const std::string& name) {
  throw ApiError(ErrorCode::StaleFileVersion, "the upload of '" + name + "' was aborted or replaced by another session");
}

// The mark is looked up by session, so it stops only the session that lost the upload, while
// others of the account go on. It holds until that session starts a new upload of the file or the
// mark grows too old.
void CheckNotTakenOver(Transaction& tx, const Request& r, const std::string& name) {
  if (!tx.Query("SELECT 1 FROM dropped_uploads WHERE account_id = $1 AND name = $2 AND session_hash = $3",
                {r.accountId, name, r.sessionHash})
           .empty())
    TakenOver(name);
}

// Marks older than any session are nobody's any more.
void ForgetOldTakeOvers(Transaction& tx, const std::string& accountId, int64_t sessionTtlSeconds) {
  tx.ExecuteDeferred("DELETE FROM dropped_uploads WHERE account_id = $1 AND at < $2", {accountId, NowSeconds() - sessionTtlSeconds});
}

// An abandoned upload and the bytes it had received; another session's is
// remembered for that session.
void DropPending(Transaction& tx, const Request& r, const std::string& name,
                 std::vector<std::string>& removeAfterCommit) {
  const std::string& accountId = r.accountId;
  CheckNotTakenOver(tx, r, name);
  for (const auto& row : tx.Query("SELECT upload_id, session_hash FROM pending_uploads WHERE account_id = $1 AND name = $2",
                                  {accountId, name})) {
    // The upload's id is also the name of its file in the content folder. The removal waits for
    // the commit: if the transaction is undone, the pending upload is back and still needs its
    // bytes.
    removeAfterCommit.push_back(AsText(row[0]));
    // Dropping one's own upload leaves no mark, and neither does a row without a session, as there
    // is nobody to tell.
    if (row[1] && *row[1] != r.sessionHash)
      tx.ExecuteDeferred("INSERT INTO dropped_uploads (upload_id, account_id, name, session_hash, at) VALUES ($1, $2, $3, $4, $5)"
                 " ON CONFLICT (upload_id) DO NOTHING",
                 {AsText(row[0]), accountId, name, *row[1], NowSeconds()});
  }
  // The contents must go before the pending rows, because this statement finds them through those
  // rows.
  tx.ExecuteDeferred("DELETE FROM file_contents WHERE content_id IN (SELECT upload_id FROM pending_uploads"
             " WHERE account_id = $1 AND name = $2)",
             {accountId, name});
  tx.ExecuteDeferred("DELETE FROM pending_uploads WHERE account_id = $1 AND name = $2", {accountId, name});
}

}  // namespace

// Sorted by class, item and instance, so that an unchanged inventory does not change its order
// between two answers.
Json InventoryJson(Transaction& tx, const std::string& accountId) {
  Json items = Json::array();
  for (const auto& row :
       tx.Query("SELECT instance_id, item_id, item_class, remaining_uses FROM inventory WHERE account_id = $1"
                " ORDER BY item_class, item_id, instance_id",
                {accountId})) {
    items.push_back(Json{{"ItemInstanceId", AsText(row[0])},
                         {"ItemId", AsText(row[1])},
                         {"ItemClass", AsText(row[2])},
                         {"RemainingUses", AsInt(row[3])}});
  }
  return items;
}

Json BalancesJson(Transaction& tx, const std::string& accountId) {
  Json balances = Json::object();
  for (const auto& row : tx.Query("SELECT code, amount FROM balances WHERE account_id = $1 ORDER BY code", {accountId}))
    balances[AsText(row[0])] = AsInt(row[1]);
  return balances;
}

// `request` is the whole request body, and its optional info_request picks the parts. Account,
// inventory and currency are included unless switched off with false. Read-only data comes only
// for the keys asked for, though its object is in the answer even when empty.
Json CombinedInfo(Transaction& tx, const ServerConfig& config, const std::string& accountId, const Json& request) {
  (void)config;
  Json parts = Json::object();
  if (auto it = request.find("info_request"); it != request.end() && !it->is_null()) {
    if (!it->is_object()) throw ApiError(ErrorCode::InvalidRequest, "field 'info_request' must be an object");
    parts = *it;
  }
  Json info = Json::object();
  if (BoolField(parts, "account_info", true)) {
    auto rows = tx.Query("SELECT created_at FROM accounts WHERE id = $1", {accountId});
    // An account row that cannot be found gives a creation time of 0 and no error.
    Json account{{"AccountId", accountId}, {"Created", rows.empty() ? 0 : AsInt(rows[0][0])}};
    auto facebook = IdentityOfAccount(tx, "facebook", accountId);
    // Json() is null. The field stays in the answer, so a client can tell "not linked" from "not
    // asked for".
    account["FacebookInfo"] = facebook ? Json{{"FacebookId", *facebook}} : Json();
    auto device = IdentityOfAccount(tx, "device", accountId);
    account["AndroidDeviceId"] = device ? Json(*device) : Json();
    info["AccountInfo"] = account;
  }
  if (BoolField(parts, "inventory", true)) info["UserInventory"] = InventoryJson(tx, accountId);
  if (BoolField(parts, "virtual_currency", true)) info["UserVirtualCurrency"] = BalancesJson(tx, accountId);
  Json readOnly = Json::object();
  if (auto keys = parts.find("read_only_keys"); keys != parts.end() && !keys->is_null()) {
    if (!keys->is_array()) throw ApiError(ErrorCode::InvalidRequest, "field 'read_only_keys' must be a list of texts");
    for (const auto& key : *keys) {
      if (!key.is_string()) throw ApiError(ErrorCode::InvalidRequest, "read-only data keys must be texts");
      // Other keys are passed over without an error, and an empty value is left out below, so the
      // client finds no entry in both cases.
      if (key.get<std::string>() != "UpdatePlayerDataCooldownData") continue;
      auto rows = tx.Query("SELECT cooldown_data FROM accounts WHERE id = $1", {accountId});
      const std::string value = rows.empty() ? "" : AsText(rows[0][0]);
      if (!value.empty()) readOnly["UpdatePlayerDataCooldownData"] = Json{{"Value", value}};
    }
  }
  info["UserReadOnlyData"] = readOnly;
  return info;
}

// ---- the routes ------------------------------------------------------------------

class GameServer::Api {
 public:
  using Handler = std::function<Json(Transaction&, Request&)>;

  // Both members are references into the server, which therefore has to outlive this object and
  // keep its configuration in place.
  Api(GameServer& owner) : owner_(owner), config_(owner.config_) {}

  // Fills the table of POST routes. Handle searches it on the I/O threads without a lock, so it
  // must be complete before the server starts and stay unchanged from then on. The second argument
  // tells whether the route needs a session.
  void Install() {
    Post(route::LoginDevice, false, [this](Transaction& tx, Request& r) { return LoginDevice(tx, r); });
    Post(route::LoginFacebook, false, [this](Transaction& tx, Request& r) { return LoginFacebook(tx, r); });
    Post(
        route::PlayerInfo, true,
        [this](Transaction& tx, Request& r) {
          CheckEntity(r.body, r.accountId);
          return Json{{"info", CombinedInfo(tx, config_, r.accountId, r.body)}};
        },
        Access::ReadsOnly);
    Post(route::LinkDevice, true,
         [this](Transaction& tx, Request& r) { return LinkDevice(tx, r, "device", "device_id"); });
    Post(route::LinkFacebook, true, [this](Transaction& tx, Request& r) { return LinkFacebook(tx, r); });
    Post(route::UnlinkDevice, true,
         [](Transaction& tx, Request& r) { return Unlink(tx, r, "device", TextField(r.body, "device_id", 128)); });
    Post(route::UnlinkIosDevice, true,
         [](Transaction& tx, Request& r) { return Unlink(tx, r, "ios_device", TextField(r.body, "device_id", 128)); });
    // The body names no id here: the account's own identity is looked up. When there is none, the
    // empty text makes Unlink answer DeviceNotLinked.
    Post(route::UnlinkFacebook, true, [](Transaction& tx, Request& r) {
      auto linked = IdentityOfAccount(tx, "facebook", r.accountId);
      return Unlink(tx, r, "facebook", linked.value_or(""));
    });
    Post(route::FacebookAccounts, true, [](Transaction& tx, Request& r) {
      const Json& ids = Field(r.body, "facebook_ids");
      // The list is bounded because each id in it costs a query of its own.
      if (!ids.is_array() || ids.size() > 100)
        throw ApiError(ErrorCode::InvalidRequest, "'facebook_ids' must be a list of at most 100 texts");
      Json out = Json::array();
      for (const auto& id : ids) {
        if (!id.is_string()) throw ApiError(ErrorCode::InvalidRequest, "'facebook_ids' must hold texts");
        // Ids without an account are left out, so the answer may be shorter than the list sent.
        // Each entry repeats its id, which lets the client match them up.
        if (auto account = AccountOfIdentity(tx, "facebook", id.get<std::string>()))
          out.push_back(Json{{"FacebookId", id}, {"AccountId", *account}});
      }
      return Json{{"accounts", out}};
    });
    Post(route::FilesInitiate, true, [this](Transaction& tx, Request& r) { return Initiate(tx, r); });
    Post(route::FilesFinalize, true, [this](Transaction& tx, Request& r) { return Finalize(tx, r); });
    Post(route::FilesAbort, true, [this](Transaction& tx, Request& r) {
      CheckEntity(r.body, r.accountId);
      // Taken before the first look at the account's uploads, as in Initiate and Finalize, so that
      // what the checks find still holds when the changes follow.
      tx.LockAccount(r.accountId);
      ForgetOldTakeOvers(tx, r.accountId, config_.sessionTtlSeconds);
      // A name without a pending upload is no error: DropPending then finds no rows and its
      // deletes change nothing. Aborting twice from the same session therefore succeeds both
      // times.
      for (const auto& name : FileNames(r.body)) DropPending(tx, r, name, r.removeAfterCommit);
      return Json::object();
    });
    Post(route::FilesList, true, [this](Transaction& tx, Request& r) {
      CheckEntity(r.body, r.accountId);
      Json files = Json::array();
      // The configuration leads, not the table: the files come in the configured order, and a
      // stored file whose name is no longer configured is not listed.
      for (const auto& name : config_.fileNames)
        if (auto f = CurrentFile(tx, r.accountId, name))
          files.push_back(Json{{"file_name", name},
                               {"size", f->size},
                               {"version", f->version},
                               {"download_url", std::string(route::FilesDownload) + name}});
      return Json{{"files", files}};
    }, Access::ReadsOnly);
    // Needs the right title id but no session, so a client can read title data before it logs in.
    // Keys that are not in the table are missing from the answer and raise no error.
    Post(route::TitleData, false, [this](Transaction& tx, Request& r) {
      CheckTitle(r.body, config_);
      const Json& keys = Field(r.body, "keys");
      if (!keys.is_array()) throw ApiError(ErrorCode::InvalidRequest, "'keys' must be a list of texts");
      Json data = Json::object();
      for (const auto& key : keys) {
        if (!key.is_string()) throw ApiError(ErrorCode::InvalidRequest, "'keys' must hold texts");
        auto rows = tx.Query("SELECT value FROM title_data WHERE key = $1", {key.get<std::string>()});
        if (!rows.empty()) data[key.get<std::string>()] = AsText(rows[0][0]);
      }
      return Json{{"data", data}};
    }, Access::ReadsOnly);
    Post(route::Catalog, true, [](Transaction& tx, Request& r) {
      const std::string version = TextField(r.body, "catalog_version", 32);
      // Each item is stored as JSON text in a row of its own, and `position`, given out by Seed,
      // keeps the order of the configured list. An unknown version gives an empty catalogue.
      Json items = Json::array();
      for (const auto& row :
           tx.Query("SELECT body FROM catalog_items WHERE catalog_version = $1 ORDER BY position", {version}))
        items.push_back(Json::parse(AsText(row[0])));
      return Json{{"catalog", items}};
    }, Access::ReadsOnly);
    Post(route::CloudScript, true, [this](Transaction& tx, Request& r) { return CloudScript(tx, r); });
    Post(
        route::Inventory, true,
        [](Transaction& tx, Request& r) {
          return Json{{"UserInventory", InventoryJson(tx, r.accountId)},
                      {"UserVirtualCurrency", BalancesJson(tx, r.accountId)}};
        },
        Access::ReadsOnly);
    Post(route::ContactEmail, true, [](Transaction& tx, Request& r) {
      const std::string email = TextField(r.body, "email", 254, true);
      // An empty text is allowed and clears the stored address. For anything else only the '@' is
      // looked for.
      if (!email.empty() && email.find('@') == std::string::npos)
        throw ApiError(ErrorCode::InvalidRequest, "'email' is not an e-mail address");
      tx.ExecuteDeferred("UPDATE accounts SET contact_email = $1 WHERE id = $2", {email, r.accountId});
      return Json::object();
    });
    Post(route::PushRegister, true, [](Transaction& tx, Request& r) {
      const std::string token = TextField(r.body, "token", 4096);
      const std::string platform = OptionalText(r.body, "platform", 32).value_or("android");
      // There is one registration per account, so the token sent last replaces the one before,
      // even if it came from another device.
      tx.ExecuteDeferred("INSERT INTO push_registrations (account_id, platform, token, at) VALUES ($1, $2, $3, $4)"
                 " ON CONFLICT (account_id) DO UPDATE SET platform = excluded.platform, token = excluded.token,"
                 " at = excluded.at",
                 {r.accountId, platform, token, NowSeconds()});
      return Json::object();
    });
    Post(route::PlayerEvent, true, [](Transaction& tx, Request& r) {
      const std::string name = TextField(r.body, "name", 128);
      const auto body = r.body.find("body");
      if (body == r.body.end() || !body->is_object())
        throw ApiError(ErrorCode::InvalidRequest, "'body' must be an object");
      std::string text = body->dump();
      // Measured on the text that dump wrote and that will be stored, so blanks and line breaks
      // between the values of the client's JSON do not count.
      if (text.size() > 8192) throw ApiError(ErrorCode::InvalidRequest, "'body' is too long");
      const int64_t at = IntField(r.body, "timestamp_ms");
      if (at < 0) throw ApiError(ErrorCode::InvalidRequest, "'timestamp_ms' must not be negative");
      // The column is in whole seconds, like the events that CloudScript writes with NowSeconds:
      // 1999 milliseconds are stored as 1.
      tx.ExecuteDeferred("INSERT INTO player_events (account_id, name, body, at) VALUES ($1, $2, $3, $4)",
                 {r.accountId, name, std::move(text), at / 1000});
      return Json::object();
    });
    Post(route::PurchaseConfirm, true, [this](Transaction& tx, Request& r) {
      tx.LockAccount(r.accountId);
      return ConfirmPurchase(tx, config_, r.accountId, TextField(r.body, "transaction_id", 256),
                             TextField(r.body, "item_id", 128));
    });

  }

  // The most any request may declare: a save, with room to spare.
  std::size_t PayloadLimit() const { return config_.maxFileBytes + 64 * 1024; }

  // The answer to a request the transport refused.
  HttpResponse Refusal(int status) const {
    HttpResponse res;
    // The two cases differ in who sets the status. For 413 it comes from the error code; for the
    // rest Reply first sets 400, and the transport's own number then replaces it.
    if (status == 413) {
      Reply(res, ErrorCode::RequestTooLarge, "the request is larger than " + std::to_string(PayloadLimit()) + " bytes");
    } else {
      Reply(res, ErrorCode::InvalidRequest, "the request is not HTTP the server can read");
      res.status = status;
    }
    return res;
  }

  // Uploads read their bytes as they come (HandleUpload); every other body
  // is read whole before its route runs.
  static bool StreamsBody(const HttpRequest& req) {
    // Looks only at the method and the prefix. A PUT with a malformed id counts as a streamed one
    // too, and Handle then answers that there is no such route.
    return req.method == "PUT" && req.path.starts_with(route::FilesUpload);
  }

  // On an I/O thread: the database work goes to the workers.
  void Handle(const std::shared_ptr<HttpExchange>& exchange) {
    // The request belongs to the exchange. Work posted below holds the shared pointer, which keeps
    // both alive, and asks it for the request again, as this reference may be gone by the time a
    // worker runs.
    const HttpRequest& req = exchange->Request();
    const auto respond = [&](HttpResponse res) { exchange->Respond(std::move(res)); };
    if (req.method == "POST") {
      if (auto it = posts_.find(req.path); it != posts_.end()) {
        // The pointer stays good while the task is queued: the table does not change after
        // Install, and elements of an unordered_map keep their place.
        const PostRoute* post = &it->second;
        WorkerPool& pool = post->access == Access::ReadsOnly ? owner_.ReadWorkers() : *owner_.workers_;
        return pool.Post([this, exchange, post] {
          HttpResponse res;
          RunPost(*post, exchange->Request(), res);
          exchange->Respond(std::move(res));
        });
      }
    }
    // The characters are those RandomHex gives to upload ids, and they also fit the keys of the
    // content folder, where the id becomes a file name.
    if (std::string id; req.method == "PUT" && Below(req.path, route::FilesUpload, 128, IsHexDigit, id))
      return Upload(exchange, id);
    // Only the form of the name is checked here. One that the account has no file for is answered
    // by Download with FileNotFound.
    if (std::string name; req.method == "GET" && Below(req.path, route::FilesDownload, 64, IsNameChar, name)) {
      return owner_.ReadWorkers().Post([this, exchange, name] {
        HttpResponse res;
        Download(exchange->Request(), res, name);
        exchange->Respond(std::move(res));
      });
    }
    HttpResponse res;
    // Answered on the I/O thread without the storage, so it says that the server takes requests
    // and nothing about the database.
    if (req.method == "GET" && req.path == route::Health) {
      res.body = R"({"status":"ok"})";
      return respond(std::move(res));
    }
    // With the switch off, the path is answered like an unknown route, and so are methods other
    // than POST and DELETE with it on.
    if (config_.testSwitches && req.path == route::TestScriptErrors) {
      if (req.method == "POST") {
        try {
          const auto body = ParseBody(req.body);
          // `at` throws when a field is missing and `get` when its type is wrong; the catch below
          // answers both with 400. `times` may be left out and is then 1.
          owner_.ScriptError(body.at("path").get<std::string>(), body.at("code").get<int>(), body.value("times", 1));
          res.body = "{}";
        } catch (const std::exception& e) {
          Reply(res, ErrorCode::InvalidRequest, e.what());
        }
        return respond(std::move(res));
      }
      if (req.method == "DELETE") {
        owner_.ClearScriptedErrors();
        res.body = "{}";
        return respond(std::move(res));
      }
    }
    Reply(res, ErrorCode::InvalidRequest, "no such route");
    // Must come after Reply, which has just set 400 from the error code.
    res.status = 404;
    respond(std::move(res));
  }

 private:

  static void Reply(HttpResponse& res, ErrorCode code, const std::string& message) {
    res.status = HttpStatusOf(code);
    res.body = ErrorBody(code, message).dump();
  }

  static bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
  static bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  // The rest of the path below the prefix, when it is 1 to maxLength of the
  // allowed characters.
  static bool Below(const std::string& path, std::string_view prefix, std::size_t maxLength, bool (*allowed)(char),
                    std::string& rest) {
    // `rest` is set once the prefix matches, even if the check after it fails, so callers may use
    // it only when the result is true. A path equal to the prefix leaves it empty and is refused.
    if (!path.starts_with(prefix)) return false;
    rest = path.substr(prefix.size());
    return !rest.empty() && rest.size() <= maxLength && std::all_of(rest.begin(), rest.end(), allowed);
  }

  // Worked out from the header whenever it is needed. NewSession hashes the token in the same way,
  // so the result can be compared with the stored hashes directly.
  static std::string SessionHash(const HttpRequest& req) {
    return Sha256Hex(req.Header(backend_protocol::kSessionHeader));
  }

  // The account of the request's session token, checked in the request's
  // own transaction.
  static std::string Authenticate(Transaction& tx, const HttpRequest& req) {
    const std::string token = req.Header(backend_protocol::kSessionHeader);
    if (token.empty()) throw ApiError(ErrorCode::NotAuthenticated, "no session token");
    // Tokens from NewSession have 64 characters; a much longer header is refused before it is
    // hashed and looked up.
    if (token.size() > 128) throw ApiError(ErrorCode::NotAuthenticated, "the session token is not valid");
    // An expired session is not found even while its row is still there: rows are cleared only at
    // the account's next login.
    auto rows = tx.Query("SELECT account_id FROM sessions WHERE token_hash = $1 AND expires_at > $2",
                         {SessionHash(req), NowSeconds()});
    if (rows.empty()) throw ApiError(ErrorCode::NotAuthenticated, "the session token is unknown or expired");
    return AsText(rows[0][0]);
  }

  // Answers a storage failure or the handler's error; in every failure case
  // the transaction is rolled back.
  template <typename Body>
  static void Guard(const HttpRequest& req, HttpResponse& res, Body&& body) {
    // The clause for std::exception must stay last, since clauses are tried in order and it would
    // take whatever derives from it. An ApiError's own message goes to the client; the details of
    // other failures go to the log, and the client gets a general sentence.
    try {
      body();
    } catch (const ApiError& e) {
      Reply(res, e.code, e.what());
    } catch (const StorageError& e) {
      spdlog::error("game_server: {} {}: storage: {}", req.method, req.path, e.what());
      Reply(res, ErrorCode::InternalError, "the server could not store the request; try again");
    } catch (const std::exception& e) {
      spdlog::error("game_server: {} {}: {}", req.method, req.path, e.what());
      Reply(res, ErrorCode::InternalError, "internal error");
    }
  }

  // A scripted error for the request's path, answered in place of the route.
  bool Scripted(const HttpRequest& req, HttpResponse& res) {
    // Taking the error uses it up: one scripted twice fails the next two requests, and the third
    // runs as usual. Callers ask before they open a transaction or check the session, so a
    // scripted failure changes no data.
    const int code = owner_.TakeScriptedError(req.path);
    if (code != 0) Reply(res, static_cast<ErrorCode>(code), "scripted error");
    return code != 0;
  }

  // Decides both the worker pool and the kind of transaction. A handler that writes has to keep
  // the default, because ReadsOnly runs it through RunRead.
  enum class Access { Writes, ReadsOnly };
  struct PostRoute {
    bool auth = true;
    Handler handler;
    Access access = Access::Writes;
  };

  void Post(const char* path, bool auth, Handler handler, Access access = Access::Writes) {
    posts_[path] = PostRoute{auth, std::move(handler), access};
  }

  // On a database worker.
  void RunPost(const PostRoute& route, const HttpRequest& req, HttpResponse& res) {
    if (Scripted(req, res)) return;
    Guard(req, res, [&] {
      // This limit is for JSON bodies. The transport cannot check it, because its single limit has
      // to leave room for a whole save.
      if (req.body.size() > config_.maxRequestBytes)
        throw ApiError(ErrorCode::RequestTooLarge,
                       "the request is larger than " + std::to_string(config_.maxRequestBytes) + " bytes");
      Request r;
      r.http = &req;
      r.body = ParseBody(req.body);
      // Null when the saves are kept in the database. The lists of files are then filled by some
      // handlers all the same, but nothing is removed.
      const ContentFolder* folder = owner_.storage_->Contents();
      const auto work = [&](Transaction& tx) {
        // A try run again starts afresh.
        r.removeAfterCommit.clear();
        // The storage may run this more than once, for one after a StorageConflict. Files linked
        // by the failed try are removed here, since the next try links new ones under new random
        // keys.
        if (folder)
          for (const auto& key : r.removeOnFailure) folder->Remove(key);
        r.removeOnFailure.clear();
        if (route.auth) {
          r.accountId = Authenticate(tx, req);
          r.sessionHash = SessionHash(req);
        }
        return route.handler(tx, r);
      };
      server::Json answer;
      try {
        answer = route.access == Access::ReadsOnly ? owner_.storage_->RunRead(work) : owner_.storage_->Run(work);
      } catch (...) {
        // The transaction came to nothing, so no row names the files linked for it. They are
        // removed before the error goes on to Guard.
        if (folder)
          for (const auto& key : r.removeOnFailure) folder->Remove(key);
        throw;
      }
      // Only after the commit is it certain that the rows naming these files are gone. Removed any
      // earlier, a rollback would leave rows whose files no longer exist.
      if (folder)
        for (const auto& key : r.removeAfterCommit) folder->Remove(key);
      res.body = answer.dump();
    });
  }

  // Finds the account by its identity, or makes both when the client asked for it. If another
  // request takes the identity between the lookup and the insert, AddIdentity throws, the new
  // account is rolled back with it, and the next try finds the other request's account and logs in
  // there with newly_created false.
  server::Json Login(Transaction& tx, Request& r, const std::string& kind, const std::string& externalId) {
    CheckTitle(r.body, config_);
    const bool create = BoolField(r.body, "create_account", false);
    bool newlyCreated = false;
    auto account = AccountOfIdentity(tx, kind, externalId);
    if (!account) {
      if (!create) throw ApiError(ErrorCode::AccountNotFound, "no account has this identity");
      // Eight random bytes make an account id of 16 characters.
      account = RandomHex(8);
      tx.Execute("INSERT INTO accounts (id, created_at) VALUES ($1, $2)", {*account, NowSeconds()});
      AddIdentity(tx, kind, externalId, *account, r.body);
      newlyCreated = true;
    }
    const std::string token = NewSession(tx, config_, *account);
    return server::Json{{"account_id", *account},
                        {"session_token", token},
                        {"newly_created", newlyCreated},
                        {"entity", EntityJson(*account)},
                        {"info", CombinedInfo(tx, config_, *account, r.body)}};
  }

  server::Json LoginDevice(Transaction& tx, Request& r) {
    return Login(tx, r, "device", TextField(r.body, "device_id", 128));
  }

  server::Json LoginFacebook(Transaction& tx, Request& r) {
    return Login(tx, r, "facebook", SocialId(r.body));
  }

  // The social id the request's access token proves.
  std::string SocialId(const server::Json& body) const {
    const std::string token = TextField(body, "access_token", 2048);
    if (!config_.socialVerifier)
      throw ApiError(ErrorCode::NotAuthenticated,
                     "this server cannot verify the social network's tokens: social logins are off");
    // The id is taken from the verifier's answer alone; the body supplies nothing but the token.
    // An empty or overlong id is treated like a refused token.
    auto id = config_.socialVerifier(token);
    if (!id || id->empty() || id->size() > 256)
      throw ApiError(ErrorCode::NotAuthenticated, "the social network did not accept the access token");
    return *id;
  }

  // A device link: one device per account; force moves the device here and
  // replaces the account's earlier device.
  server::Json LinkDevice(Transaction& tx, Request& r, const std::string& kind, const char* field) {
    const std::string id = TextField(r.body, field, 128);
    const bool force = BoolField(r.body, "force", false);
    tx.LockAccount(r.accountId);
    auto owner = AccountOfIdentity(tx, kind, id);
    // An empty optional never equals a text, so a device nobody owns goes on. Linking the device
    // the account already has succeeds without a change, with or without force.
    if (owner == r.accountId) return server::Json::object();
    // Without force, the two ways of pushing out an existing link get codes of their own: here the
    // device is another account's, below the account has another device.
    if (owner && !force) throw ApiError(ErrorCode::LinkedDeviceAlreadyClaimed, "the device belongs to another account");
    auto current = IdentityOfAccount(tx, kind, r.accountId);
    if (current && !force) throw ApiError(ErrorCode::DeviceAlreadyLinked, "the account already has a linked device");
    // With force this can clear two rows. If device A belongs to account 1 and device B to account
    // 2, linking A to account 2 deletes both links and leaves account 1 without a device of this
    // kind. Without force neither row exists by now.
    tx.Execute("DELETE FROM identities WHERE kind = $1 AND (external_id = $2 OR account_id = $3)", {kind, id, r.accountId});
    AddIdentity(tx, kind, id, r.accountId, r.body);
    return server::Json::object();
  }

  server::Json LinkFacebook(Transaction& tx, Request& r) {
    // Verified before the lock is taken, so that the account is not held while the verifier works.
    const std::string id = SocialId(r.body);
    const bool force = BoolField(r.body, "force", false);
    tx.LockAccount(r.accountId);
    auto owner = AccountOfIdentity(tx, "facebook", id);
    if (owner == r.accountId) return server::Json::object();
    auto current = IdentityOfAccount(tx, "facebook", r.accountId);
    // One code covers both cases here, while LinkDevice tells them apart.
    if ((owner || current) && !force)
      throw ApiError(ErrorCode::LinkedAccountAlreadyClaimed, "the social identity or the account is already linked");
    tx.Execute("DELETE FROM identities WHERE kind = 'facebook' AND (external_id = $1 OR account_id = $2)",
               {id, r.accountId});
    AddIdentity(tx, "facebook", id, r.accountId, r.body);
    return server::Json::object();
  }

  static server::Json Unlink(Transaction& tx, Request& r, const std::string& kind, const std::string& id) {
    // The account is part of the condition, so nobody can remove an identity of another account.
    // That case, an unknown id and an empty one all give zero rows or skip the delete, and get the
    // same answer.
    if (id.empty() || tx.Execute("DELETE FROM identities WHERE kind = $1 AND external_id = $2 AND account_id = $3",
                                 {kind, id, r.accountId}) == 0)
      throw ApiError(ErrorCode::DeviceNotLinked, "that identity is not linked to this account");
    return server::Json::object();
  }

  std::vector<std::string> FileNames(const server::Json& body) const {
    const server::Json& names = Field(body, "file_names");
    if (!names.is_array() || names.empty())
      throw ApiError(ErrorCode::InvalidRequest, "'file_names' must be a non-empty list");
    std::vector<std::string> out;
    for (const auto& n : names) {
      if (!n.is_string()) throw ApiError(ErrorCode::InvalidRequest, "'file_names' must hold texts");
      const auto name = n.get<std::string>();
      // Names outside the configuration are refused, so a client cannot create files under names
      // of its own.
      if (std::find(config_.fileNames.begin(), config_.fileNames.end(), name) == config_.fileNames.end())
        throw ApiError(ErrorCode::InvalidRequest, "unknown file '" + name + "'");
      out.push_back(name);
    }
    return out;
  }

  // All names share one transaction: if one is refused, no upload is started for the others
  // either.
  server::Json Initiate(Transaction& tx, Request& r) {
    CheckEntity(r.body, r.accountId);
    const auto names = FileNames(r.body);
    // The version the upload replaces (0: there is no file yet).
    const int64_t base = IntField(r.body, "base_version");
    tx.LockAccount(r.accountId);
    ForgetOldTakeOvers(tx, r.accountId, config_.sessionTtlSeconds);
    server::Json details = server::Json::array();
    for (const auto& name : names) {
      // An upload of any session blocks a new one, including the caller's own. A device that takes
      // over has to abort it first, which leaves the mark for the session that lost it.
      if (!tx.Query("SELECT 1 FROM pending_uploads WHERE account_id = $1 AND name = $2", {r.accountId, name}).empty())
        throw ApiError(ErrorCode::FileOperationPending, "an upload of '" + name + "' is already in progress");
      const int64_t current = CurrentFile(tx, r.accountId, name).value_or(FileRow{}).version;
      // The one base version is compared with every file named. If the client last saw version 4
      // and another device has saved 5 since, the upload is refused before any bytes are sent.
      if (base != current)
        throw ApiError(ErrorCode::StaleFileVersion, "the upload replaces version " + std::to_string(base) +
                                                        " but the cloud file is at version " + std::to_string(current));
      // These 32 characters serve three times: as the end of the upload's path, as its file name
      // in the content folder, and after Finalize as the content_id of the version.
      const std::string uploadId = RandomHex(16);
      // A fresh start: what this session lost before is settled.
      tx.ExecuteDeferred("DELETE FROM dropped_uploads WHERE account_id = $1 AND name = $2 AND session_hash = $3",
                 {r.accountId, name, r.sessionHash});
      tx.ExecuteDeferred("INSERT INTO pending_uploads (account_id, name, upload_id, base_version, created_at, session_hash)"
                 " VALUES ($1, $2, $3, $4, $5, $6)",
                 {r.accountId, name, uploadId, base, NowSeconds(), r.sessionHash});
      details.push_back(server::Json{{"file_name", name}, {"upload_url", std::string(route::FilesUpload) + uploadId}});
    }
    return server::Json{{"upload_details", details}};
  }

  // Makes each pending upload the next version of its file. All names share one transaction, so a
  // failure at the second also undoes the first, and RunPost removes the files linked up to then.
  server::Json Finalize(Transaction& tx, Request& r) {
    CheckEntity(r.body, r.accountId);
    const auto names = FileNames(r.body);
    tx.LockAccount(r.accountId);
    server::Json files = server::Json::array();
    for (const auto& name : names) {
      CheckNotTakenOver(tx, r, name);
      auto rows = tx.Query("SELECT base_version, size, upload_id, session_hash FROM pending_uploads"
                           " WHERE account_id = $1 AND name = $2",
                           {r.accountId, name});
      if (rows.empty()) throw ApiError(ErrorCode::FileNotFound, "no uploaded content for '" + name + "'");
      // Catches a session that has no mark but meets an upload started by another. Only the
      // session that started it may finish it; a row without a session is let through.
      if (rows[0][3] && *rows[0][3] != r.sessionHash) TakenOver(name);
      const std::string uploadId = AsText(rows[0][2]);
      int64_t size = AsInt(rows[0][1]);
      std::string diskKey;
      if (const ContentFolder* folder = owner_.storage_->Contents()) {
        // The version's own name for the bytes the upload holds now; a
        // try that lands later replaces the upload's file, not this one.
        const std::string key = uploadId + "-" + RandomHex(8);
        if (const auto linked = folder->Link(uploadId, key)) {
          // Noted right after the link is made, because a rollback does not undo it: whatever
          // fails from here on must remove the file.
          r.removeOnFailure.push_back(key);
          diskKey = key;
          // Taken from the file itself: uploads to the folder do not fill the size column, only
          // those stored in the database do.
          size = *linked;
        }
      }
      // Without a file: the bytes an upload kept in the database, if any.
      if (diskKey.empty() && !rows[0][1])
        throw ApiError(ErrorCode::FileNotFound, "no uploaded content for '" + name + "'");
      const int64_t base = AsInt(rows[0][0]);
      const auto current = CurrentFile(tx, r.accountId, name);
      // The same comparison as in Initiate, made again under this lock because time has passed
      // since. A missing file counts as version 0 here too.
      if (base != current.value_or(FileRow{}).version) {
        // Refused as a whole: the content goes with the pending upload.
        throw ApiError(ErrorCode::StaleFileVersion, "the cloud file changed while the upload was in progress");
      }
      // `base` equals the current version at this point, so versions rise by one: 4 becomes 5, and
      // a first upload becomes 1.
      const int64_t version = base + 1;
      if (current) {
        // The old version's disk key has to be read before the delete below takes its row away.
        // The file itself stays until the commit, as a download may still be using it.
        for (const auto& row : tx.Query("SELECT c.disk_key FROM file_contents c JOIN files f ON c.content_id = f.content_id"
                                        " WHERE f.account_id = $1 AND f.name = $2 AND c.disk_key IS NOT NULL",
                                        {r.accountId, name}))
          r.removeAfterCommit.push_back(AsText(row[0]));
        tx.ExecuteDeferred("DELETE FROM file_contents WHERE content_id = (SELECT content_id FROM files"
                   " WHERE account_id = $1 AND name = $2)",
                   {r.accountId, name});
      }
      if (!diskKey.empty()) {
        // The row may exist already if the bytes went to the database under this upload id. It
        // then gives up its data and names the file instead.
        tx.ExecuteDeferred("INSERT INTO file_contents (content_id, account_id, data, disk_key) VALUES ($1, $2, '', $3)"
                   " ON CONFLICT (content_id) DO UPDATE SET data = excluded.data, disk_key = excluded.disk_key",
                   {uploadId, r.accountId, diskKey});
        r.removeAfterCommit.push_back(uploadId);  // the upload's own name goes with it
      }
      tx.ExecuteDeferred("INSERT INTO files (account_id, name, version, content_id, size, updated_at) VALUES ($1, $2, $3, $4, $5, $6)"
                 " ON CONFLICT (account_id, name) DO UPDATE SET version = excluded.version,"
                 " content_id = excluded.content_id, size = excluded.size, updated_at = excluded.updated_at",
                 {r.accountId, name, version, uploadId, size, NowSeconds()});
      // From here on a late try to send bytes for this id is refused, and Initiate can start the
      // next upload of the file.
      tx.ExecuteDeferred("DELETE FROM pending_uploads WHERE account_id = $1 AND name = $2", {r.accountId, name});
      files.push_back(server::Json{{"file_name", name}, {"version", version}, {"size", size}});
    }
    return server::Json{{"files", files}};
  }

  // The session's own pending upload; its account.
  static std::string UploadAccount(Transaction& tx, const HttpRequest& req, const std::string& uploadId) {
    const std::string account = Authenticate(tx, req);
    const std::string session = SessionHash(req);
    auto rows = tx.Query("SELECT account_id, session_hash FROM pending_uploads WHERE upload_id = $1", {uploadId});
    if (rows.empty()) {
      // The code is FileNotFound in both cases. The mark only changes the message, so a client can
      // see that another session ended its upload.
      const bool dropped = !tx.Query("SELECT 1 FROM dropped_uploads WHERE upload_id = $1 AND session_hash = $2",
                                     {uploadId, session})
                                .empty();
      throw ApiError(ErrorCode::FileNotFound, dropped ? "the upload was aborted by another session"
                                                      : "no such upload (finished or aborted)");
    }
    // The account is checked first, then the session: another session of the same account may not
    // send the bytes either. A row without a session is open to the whole account.
    if (AsText(rows[0][0]) != account) throw ApiError(ErrorCode::AccessDenied, "the upload is another account's");
    if (rows[0][1] && *rows[0][1] != session) throw ApiError(ErrorCode::AccessDenied, "the upload is another session's");
    return account;
  }

  // What an upload has received so far, on the connection's I/O thread.
  struct Receiving {
    std::unique_ptr<ContentFolder::Writer> file;  // null: the bytes go to the database
    std::string bytes;
    // Counts every byte that arrives, also those thrown away once the upload is over the limit or
    // its file has failed.
    std::size_t size = 0;
    bool over = false;
    std::string failure;  // why the file could not be written
  };

  ApiError TooLargeFile() const {
    return ApiError(ErrorCode::RequestTooLarge, "the file is larger than " + std::to_string(config_.maxFileBytes) + " bytes");
  }

  // The body is read here, not before the route: with a content folder it
  // goes straight to its file as it comes, so a crowd of uploads holds no
  // saves in memory and never holds the database or a worker while the
  // bytes arrive. A refused upload's bytes are read off all the same.
  void Upload(const std::shared_ptr<HttpExchange>& exchange, const std::string& uploadId) {
    // Both steps only read where the bytes go to the folder.
    WorkerPool* pool = owner_.storage_->Contents() ? &owner_.ReadWorkers() : owner_.workers_.get();
    // Holds copies of the exchange pointer and the id, because it may run on a worker after Upload
    // has returned.
    auto begin = [this, exchange, uploadId, pool] {
      const HttpRequest& req = exchange->Request();
      HttpResponse res;
      if (Scripted(req, res)) return exchange->Respond(std::move(res));
      // Shared by the reading callbacks and the last step. If the upload breaks off, the last
      // holder's end destroys the Writer, which deletes its part file.
      auto receiving = std::make_shared<Receiving>();
      // Guard swallows the exception and leaves the refusal in `res`, so this flag is what tells
      // the code below whether to go on.
      bool admitted = false;
      Guard(req, res, [&] {
        if (const ContentFolder* folder = owner_.storage_->Contents()) {
          // Checked first: only a session's own pending upload writes a file.
          owner_.storage_->RunRead([&](Transaction& tx) { UploadAccount(tx, req, uploadId); });
          // Under the upload's own name: a later try replaces an earlier one
          // whole, and the finalise step takes whatever is there then.
          receiving->file = std::make_unique<ContentFolder::Writer>(*folder, uploadId);
        }
        admitted = true;
      });
      if (!admitted) return exchange->Respond(std::move(res));
      // Kept in a variable of its own, because Received resets the file pointer and the question
      // comes up again after that, when the place in memory is given back.
      const bool inMemory = !receiving->file;
      if (inMemory) {
        // One allocation for the whole save instead of a copy at each doubling.
        const auto declared = std::strtoull(req.Header("Content-Length").c_str(), nullptr, 10);
        // The length is only the client's word: a missing one counts as 0, and a huge one reserves
        // no more than the largest file allowed.
        receiving->bytes.reserve(static_cast<std::size_t>(std::min<unsigned long long>(declared, config_.maxFileBytes)));
      }
      auto read = [this, exchange, receiving, uploadId, pool, inMemory] {
        exchange->ReadBody(
            [this, receiving](const char* data, std::size_t n) {
              Receiving& in = *receiving;
              in.size += n;
              in.over = in.over || in.size > config_.maxFileBytes;
              // Later pieces are still taken in and counted but kept nowhere, so neither memory
              // nor disk use grows beyond this point.
              if (in.over || !in.failure.empty()) return;
              try {
                if (in.file) in.file->Append(data, n);
                else in.bytes.append(data, n);
              } catch (const std::exception& e) {
                // Kept as text so that the reading can go on to its end; Received throws it again
                // as a StorageError on the worker.
                in.failure = e.what();
              }
            },
            [this, exchange, receiving, uploadId, pool, inMemory](bool whole) {
              // Its bytes are in: the upload ends before new requests begin.
              pool->PostFirst([this, exchange, receiving, uploadId, whole, inMemory] {
                HttpResponse res;
                // The answer for success; if Received throws, Guard writes the error over it.
                res.body = "{}";
                Guard(exchange->Request(), res, [&] { Received(exchange->Request(), *receiving, uploadId, whole); });
                exchange->Respond(std::move(res));
                // Runs after a failed upload as well, since Guard lets no standard exception
                // through. A place that was not given back would be lost to all later uploads.
                if (inMemory) LeaveMemory();
              });
            });
      };
      if (inMemory) EnterMemory(std::move(read));
      else read();
    };
    // Kept in the database, the bytes are checked once they are in: the
    // first step reads nothing and need not queue behind the database work.
    if (owner_.storage_->Contents()) pool->Post(std::move(begin));
    else begin();
  }

  // Saves kept in the database are held whole in memory (and as base64)
  // until stored: only a few at once; the others' bytes wait in their
  // connections meanwhile.
  static constexpr int kUploadsInMemory = 16;

  void EnterMemory(std::function<void()> read) {
    {
      std::lock_guard lock(memoryMutex_);
      // With 16 uploads in memory the seventeenth is queued and the count stays at 16. Its bytes
      // are not read until another upload ends.
      if (uploadsInMemory_ >= kUploadsInMemory) return waitingForMemory_.push_back(std::move(read));
      ++uploadsInMemory_;
    }
    // Started with the lock released, so that other uploads can come and go meanwhile.
    read();
  }

  void LeaveMemory() {
    std::function<void()> next;
    {
      std::lock_guard lock(memoryMutex_);
      if (waitingForMemory_.empty()) {
        --uploadsInMemory_;
        return;
      }
      // The place passes straight to the upload that has waited longest, so the count does not
      // change: with 16 running and 3 waiting, one that ends leaves 16 running and 2 waiting.
      next = std::move(waitingForMemory_.front());
      waitingForMemory_.pop_front();
    }
    // Begins the waiting upload's reading from the worker that ended the one before, again outside
    // the lock.
    next();
  }

  // On a database worker, once the bytes are in.
  void Received(const HttpRequest& req, Receiving& in, const std::string& uploadId, bool whole) {
    // Over the limit first: a body in chunks is cut off there.
    if (in.over) throw TooLargeFile();
    // Nothing has been put in place yet: bytes in memory are simply dropped, and a part file goes
    // with its Writer.
    if (!whole) throw ApiError(ErrorCode::InvalidRequest, "the file's bytes did not all arrive");
    if (!in.failure.empty()) throw StorageError("writing the upload: " + in.failure);
    if (!in.file) {
      // Raw where the storage keeps bytes: no encoding, a quarter less to write.
      const SqlValue data =
          owner_.storage_->StoresBytes() ? SqlValue(SqlBytes{in.bytes}) : SqlValue(Base64Encode(in.bytes));
      // The value is prepared outside the transaction, so a repeated try does not encode the save
      // again.
      owner_.storage_->Run([&](Transaction& tx) {
        // The first check of session and upload on this way, made in the transaction that stores
        // the bytes, so both rest on the same state.
        const std::string account = UploadAccount(tx, req, uploadId);
        tx.ExecuteDeferred("INSERT INTO file_contents (content_id, account_id, data) VALUES ($1, $2, $3)"
                   " ON CONFLICT (content_id) DO UPDATE SET data = excluded.data, disk_key = NULL",
                   {uploadId, account, data});
        // The size also marks the upload as filled: without a file on the disk, Finalize takes a
        // missing size to mean that no content has come.
        tx.ExecuteDeferred("UPDATE pending_uploads SET size = $1 WHERE upload_id = $2",
                   {static_cast<int64_t>(in.bytes.size()), uploadId});
      });
      return;
    }
    // The file is put in place before the look at pending_uploads. An abort that commits after
    // that look removes the file itself; one that committed before is noticed here. In the other
    // order, an abort between the two steps would leave a file that nothing names.
    in.file->Finish();
    in.file.reset();
    // Finalised or aborted while the bytes came: they belong to nothing.
    const bool pending = owner_.storage_->RunRead([&](Transaction& tx) {
      return !tx.Query("SELECT 1 FROM pending_uploads WHERE upload_id = $1", {uploadId}).empty();
    });
    if (!pending) {
      owner_.storage_->Contents()->Remove(uploadId);
      throw ApiError(ErrorCode::FileNotFound, "no such upload (finished or aborted)");
    }
  }

  // On a database worker.
  void Download(const HttpRequest& req, HttpResponse& res, const std::string& name) {
    if (Scripted(req, res)) return;
    Guard(req, res, [&] {
      const ContentFolder* folder = owner_.storage_->Contents();
      // Contents stored before the bytes were kept raw are base64 text;
      // PostgreSQL's became bytes when its column did.
      const bool typed = owner_.storage_->StoresBytes();
      const bool sqlite = owner_.storage_->Dialect() == "sqlite";
      // What one look at the database gives: either the data itself or the key of the file that
      // holds it. `raw` tells that the data needs no base64 decoding.
      struct Stored {
        std::string data, version, diskKey;
        int64_t size = 0;
        bool raw = false;
      };
      // A function because it may be needed twice. The session check is part of it, so the second
      // look does not rely on the first.
      const auto find = [&] {
        return owner_.storage_->RunRead([&](Transaction& tx) {
          const std::string account = Authenticate(tx, req);
          // The queries differ only in the third column, which tells how the data is kept. SQLite
          // is asked for the type of each value, because old text and newer bytes can stand in the
          // same column there.
          auto rows = tx.Query(!typed   ? "SELECT c.data, f.version, 'text', c.disk_key, f.size FROM files f"
                                          " JOIN file_contents c ON c.content_id = f.content_id"
                                          " WHERE f.account_id = $1 AND f.name = $2"
                               : sqlite ? "SELECT c.data, f.version, typeof(c.data), c.disk_key, f.size FROM files f"
                                          " JOIN file_contents c ON c.content_id = f.content_id"
                                          " WHERE f.account_id = $1 AND f.name = $2"
                                        : "SELECT c.data, f.version, 'blob', c.disk_key, f.size FROM files f"
                                          " JOIN file_contents c ON c.content_id = f.content_id"
                                          " WHERE f.account_id = $1 AND f.name = $2",
                               {account, name});
          if (rows.empty()) throw ApiError(ErrorCode::FileNotFound, "there is no cloud file '" + name + "'");
          Stored s;
          s.version = AsText(rows[0][1]);
          s.raw = AsText(rows[0][2]) == "blob";
          s.diskKey = AsText(rows[0][3]);
          s.size = AsInt(rows[0][4]);
          // Taken only when there is no key: Finalize leaves the data empty for contents on the
          // disk.
          if (s.diskKey.empty()) s.data = std::move(rows[0][0]).value_or(std::string());
          return s;
        });
      };
      Stored stored = find();
      if (!stored.diskKey.empty()) {
        // Read after the transaction has ended, so that slow disk work does not hold it open.
        std::optional<std::string> bytes = folder ? folder->Read(stored.diskKey) : std::nullopt;
        // A newer version finalised meanwhile removes the file this one named.
        if (!bytes && folder) {
          // The new look replaces the whole record, so that version, size and bytes belong
          // together. It is made once; if the file is missing again, the request fails below.
          stored = find();
          if (!stored.diskKey.empty()) bytes = folder->Read(stored.diskKey);
        }
        // Asked again, because the second look may have found contents kept in the database. Those
        // go on to the check for base64.
        if (!stored.diskKey.empty()) {
          // The size recorded by Finalize is compared with what was read, so a file cut short is
          // reported and not handed out as a save.
          if (!bytes || static_cast<int64_t>(bytes->size()) != stored.size)
            throw ApiError(ErrorCode::InternalError, "the stored file is damaged");
          stored.data = std::move(*bytes);
          stored.raw = true;
        }
      }
      if (!stored.raw) {
        auto bytes = Base64Decode(stored.data);
        if (!bytes) throw ApiError(ErrorCode::InternalError, "the stored file is damaged");
        stored.data = std::move(*bytes);
      }
      // Set after the last check that can refuse, so an error answer carries neither the version
      // header nor the binary content type.
      res.headers.emplace_back(backend_protocol::kFileVersionHeader, stored.version);
      res.contentType = "application/octet-stream";
      res.body = std::move(stored.data);
    });
  }

  server::Json CloudScript(Transaction& tx, Request& r) {
    const std::string name = TextField(r.body, "function_name", 128);
    // A missing parameter becomes null and is handed to the function like that.
    const server::Json parameter = r.body.value("function_parameter", server::Json());
    tx.LockAccount(r.accountId);
    // The event belongs to the function's transaction: if the function throws, the event is undone
    // with everything else.
    if (BoolField(r.body, "generate_player_event", false))
      tx.ExecuteDeferred("INSERT INTO player_events (account_id, name, body, at) VALUES ($1, $2, $3, $4)",
                 {r.accountId, "cloud_script:" + name, parameter.dump().substr(0, 4096), NowSeconds()});
    // "error" is null whenever this answer is sent, since a function that fails throws and is
    // answered by Guard.
    return server::Json{{"function_result", RunCloudFunction(tx, config_, r.accountId, name, parameter)},
                        {"error", nullptr}};
  }

  GameServer& owner_;
  const ServerConfig& config_;
  std::unordered_map<std::string, PostRoute> posts_;
  // Guards the count and the queue: uploads kept in memory begin on I/O threads and end on
  // workers.
  std::mutex memoryMutex_;
  int uploadsInMemory_ = 0;
  // Holds the reading step of each upload that found no place, in order of arrival.
  std::deque<std::function<void()>> waitingForMemory_;
};

// ---- the server --------------------------------------------------------------------

namespace {

// Title data, A/B data and the catalogue from the shipped files; rows an
// operator changed since stay as they are.
void Seed(Storage& storage, const ServerConfig& config) {
  // Runs at every start, in one transaction. A shipped value that changes does not reach a
  // database that already has the row, because an existing key is left alone.
  storage.Run([&](Transaction& tx) {
    // Title values must be texts; with any other type `get` throws, and the server is not
    // constructed.
    for (const auto& [key, value] : config.titleData.items())
      tx.Execute("INSERT INTO title_data (key, value) VALUES ($1, $2) ON CONFLICT (key) DO NOTHING",
                 {key, value.get<std::string>()});
    for (const auto& [name, body] : config.abExperiments.items())
      tx.Execute("INSERT INTO ab_experiments (name, body) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING",
                 {name, body.dump()});
    // Set to 0 inside the function, so a repeated try numbers from the start again. It counts
    // every item, also those whose row exists already, so a new row gets its place in the
    // configured list.
    int64_t position = 0;
    for (const auto& item : config.catalog)
      tx.Execute("INSERT INTO catalog_items (catalog_version, item_id, position, body) VALUES ($1, $2, $3, $4)"
                 " ON CONFLICT (catalog_version, item_id) DO NOTHING",
                 {config.catalogVersion, item["ItemId"].get<std::string>(), position++, item.dump()});
  });
}

}  // namespace

namespace {

// SQLite commits the writes waiting together as one: the more requests wait
// at once, the more each commit carries. Its requests that only read have
// workers of their own, so that they never queue behind the writes: a few
// more than its read connections, to overlap the cloud files' disk reads.
constexpr int kSqliteWorkers = 32;
constexpr int kSqliteReadWorkers = 8;

}  // namespace

GameServer::GameServer(ServerConfig config, std::unique_ptr<Storage> storage)
    : config_(std::move(config)), storage_(std::move(storage)) {
  // The order of these steps counts. The rows are there before any request can ask for them, the
  // Api needs the configuration, and the limits need the Api's PayloadLimit.
  Seed(*storage_, config_);
  api_ = std::make_unique<Api>(*this);
  api_->Install();
  HttpLimits limits;
  limits.ioThreads = config_.ioThreads;
  limits.headerTimeout = std::chrono::milliseconds(config_.headerTimeoutMs);
  limits.bodyTimeout = std::chrono::milliseconds(config_.bodyTimeoutMs);
  limits.maxConnectionsPerAddress = config_.maxConnectionsPerAddress;
  limits.maxBodyBytes = api_->PayloadLimit();
  // The callbacks hold `this` and use the worker pools made below. That works because requests are
  // served only after Start or Listen, when the constructor is done.
  http_ = std::make_unique<HttpServer>(
      limits, [this](std::shared_ptr<HttpExchange> exchange) { api_->Handle(exchange); }, &Api::StreamsBody,
      [this](int status) { return api_->Refusal(status); });
  // Each PostgreSQL worker finds a connection of its own free; reads and
  // writes share them.
  const bool postgres = storage_->Dialect() == "postgresql";
  workers_ = std::make_unique<WorkerPool>(postgres ? kPostgresConnections : kSqliteWorkers);
  // Stays null with PostgreSQL, which is why Stop tests the pointer.
  if (!postgres) readWorkers_ = std::make_unique<WorkerPool>(kSqliteReadWorkers);
}

// Queued work uses the Api and the storage, so it has to end before the members are destroyed.
GameServer::~GameServer() { Stop(); }

bool GameServer::Bind(const std::string& host, int port, std::string& error) {
  host_ = host;
  if (!http_->Bind(host, port, error)) return false;
  // Read back from the HTTP server and not copied from the argument, since port 0 lets the system
  // choose one.
  port_ = http_->Port();
  return true;
}

bool GameServer::Start(const std::string& host, int port, std::string& error) {
  if (!Bind(host, port, error)) return false;
  http_->Start();
  return true;
}

bool GameServer::Listen(const std::string& host, int port, std::string& error) {
  if (!Bind(host, port, error)) return false;
  http_->Run();
  return true;
}

void GameServer::Stop() {
  // No new requests, then the queued ones end (their answers go nowhere).
  if (http_) http_->Stop();
  if (workers_) workers_->Stop();
  if (readWorkers_) readWorkers_->Stop();
}

std::string GameServer::Url() const {
  // A colon in the host marks an IPv6 address. It goes in brackets, as its last part could
  // otherwise not be told from the port.
  const bool v6 = host_.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_.load());
}

void GameServer::ScriptError(const std::string& path, int code, int times) {
  std::lock_guard lock(scriptMutex_);
  // Each repeat is an entry of its own in the path's queue, behind those already there; with
  // `times` at zero or below nothing is added.
  for (int i = 0; i < times; ++i) scripted_[path].push_back(code);
}

void GameServer::ClearScriptedErrors() {
  std::lock_guard lock(scriptMutex_);
  scripted_.clear();
}

int GameServer::TakeScriptedError(const std::string& path) {
  // Without the switch this returns before it takes the lock, so requests in normal service do not
  // wait for one another here.
  if (!config_.testSwitches) return 0;
  std::lock_guard lock(scriptMutex_);
  // A key ending in '/' stands for every path below it (uploads, downloads).
  for (auto& [key, codes] : scripted_) {
    // A used-up queue stays in the map as an empty entry and must be passed over, as front() needs
    // at least one element.
    if (codes.empty()) continue;
    // The first match in the map's order wins: a key for the exact path has no precedence over one
    // that covers it by its prefix.
    if (path == key || (key.ends_with('/') && path.starts_with(key))) {
      const int code = codes.front();
      codes.pop_front();
      return code;
    }
  }
  return 0;
}

}  // namespace server
