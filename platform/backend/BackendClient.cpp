/*
 * Turns each backend request into a job on one queue, which a single worker thread runs in order
 * over its own HTTP client. A job sends its request through Send, reads the answer on the worker
 * and posts either the success or the error callback to the engine's dispatcher. Login answers
 * store the session token and account id that later jobs send along. File answers store the last
 * known version of each file, which the next upload names as its base. One mutex guards the queue;
 * a second guards the token, the account id and the versions, since callers read them while the
 * worker writes them.
 */
#include "platform/backend/BackendClient.h"

#include <httplib.h>

#include <limits>
#include <stdexcept>

#include "engine/Dispatcher.h"
#include "engine/JsonInteger.h"

namespace platform::backend {

namespace route = backend_protocol::route;

namespace {

// An answer the client cannot read, reported like a server error.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Errors made on this side have an empty name, and status 0 when no HTTP answer stands behind
// them.
BackendError MakeError(ErrorCode code, std::string message, int status = 0) {
  return BackendError{static_cast<int>(code), "", std::move(message), status};
}

// Reads a required text. A missing key, a value of another type or a `j` that is no object throws
// ReadError, which Call turns into an InternalError for the caller.
std::string Text(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) throw ReadError(std::string("the answer lacks the text '") + key + "'");
  return it->get<std::string>();
}

// Missing and null both give the fallback, but a value that is present and not a whole number
// throws. An item without RemainingUses therefore reads as 0, while one with the text "3" depends
// on JsonInteger accepting it.
int64_t Int(const Json& j, const char* key, int64_t fallback = 0) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  const auto n = engine::JsonInteger<int64_t>(*it);
  if (!n) throw ReadError(std::string("the answer's '") + key + "' is not a whole number");
  return *n;
}

// For sizes and versions: a missing value counts as 0 and a negative one is refused, which keeps a
// stored version apart from the -1 that KnownFileVersion gives for an unknown file.
int64_t Count(const Json& j, const char* key) {
  const int64_t n = Int(j, key);
  if (n < 0) throw ReadError(std::string("the answer's '") + key + "' is negative");
  return n;
}

// The code, name and message of a server's error record; nothing when any of
// them is missing where required or of the wrong type or range.
std::optional<BackendError> ReadErrorRecord(const Json& parsed, int status) {
  // Also catches text that failed to parse: Send parses without exceptions, and the discarded
  // value that comes back is not an object.
  if (!parsed.is_object()) return std::nullopt;
  auto record = parsed.find("error");
  if (record == parsed.end() || !record->is_object()) return std::nullopt;
  BackendError error{0, "", "", status};
  auto code = record->find("code");
  if (code == record->end()) return std::nullopt;
  const auto n = engine::JsonInteger<int64_t>(*code);
  // The upper bound makes the cast to int below lossless; zero and negative codes are not accepted
  // as errors.
  if (!n || *n <= 0 || *n > std::numeric_limits<int32_t>::max()) return std::nullopt;
  error.Code = static_cast<int>(*n);
  // Name and message are optional and stay empty when absent, but one of the wrong type rejects
  // the whole record. Send fills in an empty message afterwards.
  for (auto [key, text] : {std::pair{"name", &error.Name}, std::pair{"message", &error.Message}}) {
    auto it = record->find(key);
    if (it == record->end()) continue;
    if (!it->is_string()) return std::nullopt;
    *text = it->get<std::string>();
  }
  return error;
}

// A file version header: digits only, within 64 bits.
std::optional<int64_t> FileVersion(const std::string& text) {
  // The largest 18-digit number, 999999999999999999, fits in 64 bits, so stoll cannot overflow; a
  // 19-digit one might. "42" gives 42, while "-1" and "4 2" give nothing because of the sign and
  // the space.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(text);
}

// The path part of an address the server gave (it may be absolute).
std::string PathOf(const std::string& url) {
  // The worker's client is bound to BaseUrl, so only the path of an absolute address is used and
  // its host is dropped. The search starts two characters after the "//" so that the scheme's own
  // slashes are not taken for the path; an address that ends with the host gives "/".
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
    auto slash = url.find('/', url.find("//") + 2);
    return slash == std::string::npos ? "/" : url.substr(slash);
  }
  return url;
}

// Starting from an explicit array makes an empty list go out as [] and not as null.
Json Names(const std::vector<std::string>& names) {
  Json list = Json::array();
  for (const auto& n : names) list.push_back(n);
  return list;
}

Json EntityJson(const EntityKey& e) { return Json{{"id", e.Id}, {"type", e.Type}}; }

}  // namespace

// Linear search that returns the first match. Nothing means the key was not in the answer, which
// differs from a key whose value is an empty text.
std::optional<std::string> CombinedPlayerInfo::ReadOnlyValue(const std::string& key) const {
  for (const auto& [k, v] : ReadOnlyData)
    if (k == key) return v;
  return std::nullopt;
}

// The thread starts in the body and not in the initialiser list, because WorkerLoop uses the
// settings, the queue and the condition at once and they must be constructed by then.
BackendClient::BackendClient(BackendSettings settings) : settings_(std::move(settings)) {
  worker_ = std::thread([this] { WorkerLoop(); });
}

// Jobs still queued are dropped without either callback. The one that is running is finished
// first, so destruction can take as long as that request's timeouts. The join has to come before
// the members go, as jobs hold `this`.
BackendClient::~BackendClient() {
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
    queue_.clear();
  }
  queueReady_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// Tells only that a token is held here; the server is not asked and may still refuse it.
bool BackendClient::IsLoggedIn() const {
  std::lock_guard lock(mutex_);
  return !sessionToken_.empty();
}

std::string BackendClient::AccountId() const {
  std::lock_guard lock(mutex_);
  return accountId_;
}

// Local only, no request is sent. Send reads the token when a job runs, so session calls already
// queued fail with NotAuthenticated if no login comes before them. The versions go too, as they
// describe the files of the forgotten account.
void BackendClient::ForgetCredentials() {
  std::lock_guard lock(mutex_);
  sessionToken_.clear();
  accountId_.clear();
  knownVersions_.clear();
}

// Gives -1 for a file no answer has mentioned yet, as distinct from version 0.
int64_t BackendClient::KnownFileVersion(const std::string& fileName) const {
  std::lock_guard lock(mutex_);
  for (const auto& [name, version] : knownVersions_)
    if (name == fileName) return version;
  return -1;
}

// ---- the worker ------------------------------------------------------------------

void BackendClient::Enqueue(Job job, ErrorCallback onError) {
  {
    std::lock_guard lock(queueMutex_);
    // Once the destructor has begun, a new job is discarded and neither of its callbacks runs.
    if (stopping_) return;
    queue_.emplace_back(std::move(job), std::move(onError));
  }
  queueReady_.notify_one();
}

// The HTTP client lives on this thread's stack and is touched by no other, so it needs no lock,
// and requests never overlap. Running jobs strictly in queue order is what lets one job rely on
// the token or file version left by the job before it.
void BackendClient::WorkerLoop() {
  httplib::Client http(settings_.BaseUrl);
  http.set_connection_timeout(settings_.ConnectTimeoutSeconds, 0);
  http.set_read_timeout(settings_.ReadTimeoutSeconds, 0);
  // Writing shares the read timeout; the settings used here have no separate value for it.
  http.set_write_timeout(settings_.ReadTimeoutSeconds, 0);
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);  // a request must not wait for a delayed acknowledgement
  for (;;) {
    std::pair<Job, ErrorCallback> next;
    {
      std::unique_lock lock(queueMutex_);
      // The predicate covers spurious wakeups and jobs queued before the wait began. Stopping is
      // tested first after it, so it wins over work that is still waiting.
      queueReady_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      // The job is moved out under the lock but run after it is released, so a slow request does
      // not block callers in Enqueue.
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // Whatever one call throws fails that call; the calls after it still run.
    std::string failure;
    // An exception leaving the thread function would end the process. One can come from outside
    // the try block in Call, for example from dump() when a text in the body is not valid UTF-8.
    try {
      next.first(http);
      continue;
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "an unknown error";
    }
    if (auto& onError = next.second)
      Deliver([onError, error = MakeError(ErrorCode::InternalError, "the call failed: " + failure)] { onError(error); });
  }
}

// Callbacks go through the dispatcher and are not called directly by the job. The posted closures
// hold the callback and its value but not the client, so they do not need it to be alive when they
// run.
void BackendClient::Deliver(std::function<void()> callback) { engine::Dispatcher::GetInstance().Post(std::move(callback)); }

// Makes one blocking request and sorts the outcome: `error` is set on failure, otherwise `body`
// holds parsed JSON or `bytes` holds other content. Failures are returned, not thrown, and no
// callback is run here.
BackendClient::Answer BackendClient::Send(httplib::Client& http, const char* method, const std::string& path,
                                          const std::string& body, const std::string& contentType, bool withSession) {
  httplib::Headers headers;
  if (withSession) {
    // The lock covers only the check and the copy of the token and is gone before the request, so
    // IsLoggedIn and AccountId do not wait for the network. Without a token the call fails here
    // and nothing is sent.
    std::lock_guard lock(mutex_);
    if (sessionToken_.empty()) return Answer{MakeError(ErrorCode::NotAuthenticated, "not logged in"), {}, {}, {}};
    headers.emplace(std::string(backend_protocol::kSessionHeader), sessionToken_);
  }
  const std::string m = method;
  // Any method other than GET and PUT is sent as POST; for GET the body and content type are
  // ignored.
  httplib::Result res = m == "GET"   ? http.Get(path, headers)
                        : m == "PUT" ? http.Put(path, headers, body, contentType)
                                     : http.Post(path, headers, body, contentType);
  Answer answer;
  // No HTTP answer arrived at all, such as a refused connection or a timeout, so the status stays
  // 0.
  if (!res) {
    answer.error = MakeError(ErrorCode::ConnectionFailed, "the backend cannot be reached: " + httplib::to_string(res.error()));
    return answer;
  }
  // A substring test, so that "application/json; charset=utf-8" counts as JSON as well.
  const bool json = res->get_header_value("Content-Type").find("json") != std::string::npos;
  if (res->status >= 200 && res->status < 300) {
    if (json) {
      // The last argument turns parse exceptions off; broken text yields a discarded value, which
      // is tested next.
      answer.body = Json::parse(res->body, nullptr, false);
      if (answer.body.is_discarded())
        answer.error = MakeError(ErrorCode::InternalError, "the backend's answer is unreadable: it is not JSON", res->status);
    } else {
      answer.bytes = std::move(res->body);
      answer.fileVersion = res->get_header_value(std::string(backend_protocol::kFileVersionHeader));
    }
    return answer;
  }
  // The error used when the answer carries no readable record. Everything outside 200 to 299 ends
  // up here, and only 413 gets a code of its own.
  BackendError error = MakeError(res->status == 413 ? ErrorCode::RequestTooLarge : ErrorCode::InternalError,
                                 "the backend answered HTTP " + std::to_string(res->status), res->status);
  if (json) {
    // A readable record replaces the generic error, so its code wins over the one chosen from the
    // status. If its message is empty it takes the generic one: a 503 then reads "the backend
    // answered HTTP 503".
    if (auto record = ReadErrorRecord(Json::parse(res->body, nullptr, false), res->status)) {
      if (record->Message.empty()) record->Message = error.Message;
      error = std::move(*record);
    } else {
      error.Message += " with an unreadable error record";
    }
  }
  answer.error = std::move(error);
  return answer;
}

// The common path of the JSON calls. `prepare` and `read` run on the worker, the first just before
// sending, so it sees what earlier jobs stored; the two callbacks are posted to the dispatcher.
// The closure is mutable because `prepare` changes the body. `onError` goes to Enqueue as well,
// for exceptions that escape the job.
template <typename T>
void BackendClient::Call(const char* path, Json body, bool withSession, std::function<T(const Json&)> read,
                         ResultCallback<T> onSuccess, ErrorCallback onError, std::function<void(Json&)> prepare) {
  Enqueue([this, path, body = std::move(body), withSession, read = std::move(read), onSuccess = std::move(onSuccess),
           onError, prepare = std::move(prepare)](httplib::Client& http) mutable {
    if (prepare) prepare(body);
    Answer answer = Send(http, "POST", path, body.dump(), "application/json", withSession);
    if (!answer.error) {
      try {
        // `read` runs even when there is no success callback, since for logins and file calls it
        // also stores state. The shared pointer keeps the closure copyable, as std::function
        // requires, while the value can still be moved to the callback without a copy.
        auto value = std::make_shared<T>(read(answer.body));
        if (onSuccess) Deliver([onSuccess, value] { onSuccess(std::move(*value)); });
        return;
      } catch (const std::exception& e) {
        answer.error = MakeError(ErrorCode::InternalError, std::string("unreadable answer: ") + e.what());
      }
    }
    if (onError) Deliver([onError, error = *answer.error] { onError(error); });
  }, onError);
}

// For calls whose answer carries nothing of interest: the reader ignores the body, so a 2xx status
// is enough. Such calls need a login. The bool exists only because Call must deliver some value.
void BackendClient::CallDone(const char* path, Json body, DoneCallback onSuccess, ErrorCallback onError) {
  Call<bool>(
      path, std::move(body), true, [](const Json&) { return true; },
      [onSuccess](bool) {
        if (onSuccess) onSuccess();
      },
      std::move(onError));
}

// Used by the two logins and GetTitleData, the calls that go out without a session.
Json BackendClient::WithTitle(Json body) const {
  body["title_id"] = settings_.TitleId;
  return body;
}

Json BackendClient::InfoRequestJson(const CombinedInfoRequest& info) {
  return Json{{"account_info", info.AccountInfo},
              {"inventory", info.Inventory},
              {"virtual_currency", info.VirtualCurrency},
              {"read_only_keys", Names(info.ReadOnlyKeys)}};
}

// ---- readers ------------------------------------------------------------------------

std::vector<BackendItemInstance> BackendClient::ParseInventory(const Json& items) {
  std::vector<BackendItemInstance> out;
  // Something other than a list reads as an empty inventory, but an entry lacking one of its three
  // texts throws and fails the whole answer.
  if (!items.is_array()) return out;
  for (const auto& i : items)
    out.push_back(BackendItemInstance{Text(i, "ItemInstanceId"), Text(i, "ItemId"), Text(i, "ItemClass"),
                                      Int(i, "RemainingUses")});
  return out;
}

// A value that is not a table gives no balances. A single bad amount throws, so a caller never
// receives a list with that currency silently left out.
CurrencyBalances BackendClient::ParseBalances(const Json& balances) {
  CurrencyBalances out;
  if (!balances.is_object()) return out;
  for (const auto& [code, amount] : balances.items()) {
    const auto n = engine::JsonInteger<int64_t>(amount);
    if (!n) throw ReadError("a balance is not a whole number");
    out.emplace_back(code, *n);
  }
  return out;
}

// Fills in the sections the answer has and leaves the other fields as constructed. Each key is
// tested with contains() first, because operator[] on a const Json must not be given a missing
// key.
CombinedPlayerInfo BackendClient::ParseCombinedInfo(const Json& info) {
  CombinedPlayerInfo out;
  if (info.contains("AccountInfo") && info["AccountInfo"].is_object()) {
    const Json& a = info["AccountInfo"];
    out.AccountId = Text(a, "AccountId");
    if (a.contains("FacebookInfo") && a["FacebookInfo"].is_object()) out.FacebookId = Text(a["FacebookInfo"], "FacebookId");
    if (a.contains("AndroidDeviceId") && a["AndroidDeviceId"].is_string()) out.AndroidDeviceId = a["AndroidDeviceId"];
  }
  if (info.contains("UserInventory")) out.Inventory = ParseInventory(info["UserInventory"]);
  if (info.contains("UserVirtualCurrency")) out.VirtualCurrency = ParseBalances(info["UserVirtualCurrency"]);
  // Entries that are not an object with a text Value are skipped, not refused: {"a": {"Value":
  // "1"}, "b": {"Value": 2}} leaves only a with "1".
  if (info.contains("UserReadOnlyData") && info["UserReadOnlyData"].is_object())
    for (const auto& [key, record] : info["UserReadOnlyData"].items())
      if (record.is_object() && record.contains("Value") && record["Value"].is_string())
        out.ReadOnlyData.emplace_back(key, record["Value"].get<std::string>());
  return out;
}

// Reads the answer of both logins and stores the session. It runs on the worker, so the token is
// in place before the next queued job starts and before the success callback is posted.
LoginResult BackendClient::ReadLogin(const Json& body) {
  LoginResult result;
  result.AccountId = Text(body, "account_id");
  const std::string token = Text(body, "session_token");
  result.NewlyCreated = body.value("newly_created", false);
  if (body.contains("entity") && body["entity"].is_object())
    result.Entity = EntityKey{Text(body["entity"], "id"), Text(body["entity"], "type")};
  if (body.contains("info") && body["info"].is_object()) result.InfoResultPayload = ParseCombinedInfo(body["info"]);
  // Everything that can throw on a bad answer comes before this point, so an unreadable login
  // leaves the earlier session untouched. Logging in again to the same account keeps the known
  // file versions; another account clears them, since they would be wrong for its files.
  std::lock_guard lock(mutex_);
  if (accountId_ != result.AccountId) knownVersions_.clear();
  sessionToken_ = token;
  accountId_ = result.AccountId;
  return result;
}

// ---- the calls ------------------------------------------------------------------------

void BackendClient::LoginWithDevice(const DeviceInfo& device, bool createAccount, const CombinedInfoRequest& info,
                                    ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  Json body = WithTitle(Json{{"device_id", device.DeviceId},
                             {"device_model", device.DeviceModel},
                             {"os", device.OperatingSystem},
                             {"create_account", createAccount},
                             {"info_request", InfoRequestJson(info)}});
  // Sent without a session, as this call is what creates one. Session calls may be queued right
  // behind it without waiting for the callback; if the login fails they run with the earlier token
  // or fail with NotAuthenticated.
  Call<LoginResult>(route::LoginDevice, std::move(body), false, [this](const Json& b) { return ReadLogin(b); },
                    std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithFacebook(const std::string& accessToken, bool createAccount,
                                      const CombinedInfoRequest& info, ResultCallback<LoginResult> onSuccess,
                                      ErrorCallback onError) {
  Json body = WithTitle(
      Json{{"access_token", accessToken}, {"create_account", createAccount}, {"info_request", InfoRequestJson(info)}});
  // Shares ReadLogin with the device login, so a success replaces the current session, whichever
  // login created it.
  Call<LoginResult>(route::LoginFacebook, std::move(body), false, [this](const Json& b) { return ReadLogin(b); },
                    std::move(onSuccess), std::move(onError));
}

void BackendClient::GetPlayerCombinedInfo(const CombinedInfoRequest& info, ResultCallback<CombinedPlayerInfo> onSuccess,
                                          ErrorCallback onError) {
  // Here "info" is required and its absence is an error, whereas ReadLogin accepts a login answer
  // without it.
  Call<CombinedPlayerInfo>(
      route::PlayerInfo, Json{{"info_request", InfoRequestJson(info)}}, true,
      [](const Json& b) { return ParseCombinedInfo(b.at("info")); }, std::move(onSuccess), std::move(onError));
}

void BackendClient::LinkAndroidDevice(const DeviceInfo& device, bool force, DoneCallback onSuccess,
                                      ErrorCallback onError) {
  CallDone(route::LinkDevice,
           Json{{"device_id", device.DeviceId}, {"device_model", device.DeviceModel}, {"os", device.OperatingSystem},
                {"force", force}},
           std::move(onSuccess), std::move(onError));
}

void BackendClient::LinkFacebook(const std::string& accessToken, bool force, DoneCallback onSuccess,
                                 ErrorCallback onError) {
  CallDone(route::LinkFacebook, Json{{"access_token", accessToken}, {"force", force}}, std::move(onSuccess),
           std::move(onError));
}

void BackendClient::UnlinkAndroidDevice(const std::string& deviceId, DoneCallback onSuccess, ErrorCallback onError) {
  CallDone(route::UnlinkDevice, Json{{"device_id", deviceId}}, std::move(onSuccess), std::move(onError));
}

// Same body as for Android; only the route tells the server which kind of device is meant.
void BackendClient::UnlinkIosDevice(const std::string& deviceId, DoneCallback onSuccess, ErrorCallback onError) {
  CallDone(route::UnlinkIosDevice, Json{{"device_id", deviceId}}, std::move(onSuccess), std::move(onError));
}

void BackendClient::UnlinkFacebook(DoneCallback onSuccess, ErrorCallback onError) {
  // An explicit empty object, so that the body is {} and not null.
  CallDone(route::UnlinkFacebook, Json::object(), std::move(onSuccess), std::move(onError));
}

void BackendClient::GetAccountsFromFacebookIds(const std::vector<std::string>& facebookIds,
                                               ResultCallback<std::vector<FacebookAccount>> onSuccess,
                                               ErrorCallback onError) {
  Call<std::vector<FacebookAccount>>(
      route::FacebookAccounts, Json{{"facebook_ids", Names(facebookIds)}}, true,
      [](const Json& b) {
        // The list follows the answer's order and length, not those of the ids asked for, so
        // callers should match by FacebookId. An entry lacking either id fails the whole call.
        std::vector<FacebookAccount> out;
        for (const auto& a : b.at("accounts")) out.push_back(FacebookAccount{Text(a, "FacebookId"), Text(a, "AccountId")});
        return out;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                        ResultCallback<std::vector<FileUploadDetail>> onSuccess, ErrorCallback onError) {
  // First step of an upload: the answer gives an address per file for UploadFile, after which
  // FinalizeFileUploads or AbortFileUploads takes the same entity and names.
  Call<std::vector<FileUploadDetail>>(
      route::FilesInitiate, Json{{"entity", EntityJson(entity)}, {"file_names", Names(fileNames)}}, true,
      [](const Json& b) {
        std::vector<FileUploadDetail> out;
        for (const auto& d : b.at("upload_details")) out.push_back(FileUploadDetail{Text(d, "file_name"), Text(d, "upload_url")});
        return out;
      },
      std::move(onSuccess), std::move(onError), [this, first = fileNames.empty() ? std::string() : fileNames.front()](Json& body) {
        // Worked out when the job runs, not when it is queued, so a finalize or list queued
        // earlier has already updated the version. Only the first file's version is sent. A known
        // version 7 goes out as 7, an unknown file's -1 as 0.
        body["base_version"] = std::max<int64_t>(0, KnownFileVersion(first));
      });
}

void BackendClient::UploadFile(const std::string& uploadUrl, std::string bytes, DoneCallback onSuccess,
                               ErrorCallback onError) {
  // Queued directly and not through Call, because the body is raw bytes and the answer's content
  // is not read. The session token is still sent.
  Enqueue([this, path = PathOf(uploadUrl), bytes = std::move(bytes), onSuccess = std::move(onSuccess),
           onError](httplib::Client& http) {
    Answer answer = Send(http, "PUT", path, bytes, "application/octet-stream", true);
    if (answer.error) {
      if (onError) Deliver([onError, error = *answer.error] { onError(error); });
    } else if (onSuccess) {
      Deliver(onSuccess);
    }
  }, onError);
}

void BackendClient::FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                        DoneCallback onSuccess, ErrorCallback onError) {
  // Takes the new versions from the answer, so that the next upload starts from them: after an
  // answer with version 8 for a file, InitiateFileUploads sends 8 as its base.
  Call<bool>(
      route::FilesFinalize, Json{{"entity", EntityJson(entity)}, {"file_names", Names(fileNames)}}, true,
      [this](const Json& b) {
        std::lock_guard lock(mutex_);
        for (const auto& f : b.at("files")) {
          const std::string name = Text(f, "file_name");
          // The old entry is removed first to keep one entry per name; KnownFileVersion returns
          // the first match and would otherwise go on giving the old version.
          std::erase_if(knownVersions_, [&](const auto& e) { return e.first == name; });
          knownVersions_.emplace_back(name, Count(f, "version"));
        }
        return true;
      },
      [onSuccess](bool) {
        if (onSuccess) onSuccess();
      },
      std::move(onError));
}

void BackendClient::AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                     DoneCallback onSuccess, ErrorCallback onError) {
  // Known versions stay as they were, so a new attempt starts from the same base.
  CallDone(route::FilesAbort, Json{{"entity", EntityJson(entity)}, {"file_names", Names(fileNames)}},
           std::move(onSuccess), std::move(onError));
}

void BackendClient::GetFiles(const EntityKey& entity, ResultCallback<std::vector<CloudFile>> onSuccess,
                             ErrorCallback onError) {
  Call<std::vector<CloudFile>>(
      route::FilesList, Json{{"entity", EntityJson(entity)}}, true,
      [this](const Json& b) {
        std::vector<CloudFile> out;
        for (const auto& f : b.at("files"))
          out.push_back(CloudFile{Text(f, "file_name"), Count(f, "size"), Count(f, "version"), Text(f, "download_url")});
        // The lock is taken only after the whole list has been read, so an unreadable entry leaves
        // the known versions unchanged.
        std::lock_guard lock(mutex_);
        // A file that is gone from the list is at version 0 again.
        knownVersions_.clear();
        for (const auto& f : out) knownVersions_.emplace_back(f.FileName, f.Version);
        return out;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::DownloadFile(const std::string& downloadUrl, ResultCallback<std::string> onSuccess,
                                 ErrorCallback onError) {
  Enqueue([this, path = PathOf(downloadUrl), onSuccess = std::move(onSuccess),
           onError](httplib::Client& http) {
    Answer answer = Send(http, "GET", path, {}, {}, true);
    std::optional<int64_t> version;
    // The version header is optional. Without it the download succeeds and the known version stays
    // as it is.
    if (!answer.error && !answer.fileVersion.empty()) {
      version = FileVersion(answer.fileVersion);
      // An unreadable version fails the download although the bytes have arrived, so the caller
      // never holds content next to a version that could not be recorded.
      if (!version) answer.error = MakeError(ErrorCode::InternalError, "the download's file version '" +
                                                                           answer.fileVersion + "' is unreadable");
    }
    if (answer.error) {
      if (onError) Deliver([onError, error = *answer.error] { onError(error); });
      return;
    }
    if (version) {
      // The file name is what follows the last slash: "/files/save.bin" gives "save.bin". With no
      // slash, npos + 1 wraps to 0 and the whole path is the name. The version is stored before
      // the bytes are delivered, so an upload started from the callback already uses it.
      const std::string name = path.substr(path.rfind('/') + 1);
      std::lock_guard lock(mutex_);
      std::erase_if(knownVersions_, [&](const auto& e) { return e.first == name; });
      knownVersions_.emplace_back(name, *version);
    }
    // The shared pointer lets the copyable closure carry the bytes without copying them, and the
    // callback receives them by move.
    if (onSuccess) Deliver([onSuccess, bytes = std::make_shared<std::string>(std::move(answer.bytes))] {
      onSuccess(std::move(*bytes));
    });
  }, onError);
}

void BackendClient::GetTitleData(const std::vector<std::string>& keys,
                                 ResultCallback<std::vector<std::pair<std::string, std::string>>> onSuccess,
                                 ErrorCallback onError) {
  Call<std::vector<std::pair<std::string, std::string>>>(
      route::TitleData, WithTitle(Json{{"keys", Names(keys)}}), false,
      [](const Json& b) {
        std::vector<std::pair<std::string, std::string>> out;
        // Needed because items() also walks a list, with the indexes as keys, and would pass them
        // off as data keys.
        if (!b.at("data").is_object()) throw ReadError("the answer's 'data' is not a table");
        for (const auto& [key, value] : b.at("data").items())
          if (value.is_string()) out.emplace_back(key, value.get<std::string>());
        return out;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::GetCatalogItems(const std::string& catalogVersion, ResultCallback<std::vector<CatalogEntry>> onSuccess,
                                    ErrorCallback onError) {
  Call<std::vector<CatalogEntry>>(
      route::Catalog, Json{{"catalog_version", catalogVersion}}, true,
      [](const Json& b) {
        std::vector<CatalogEntry> out;
        for (const auto& i : b.at("catalog")) {
          CatalogEntry e{Text(i, "ItemId"), Text(i, "ItemClass"), std::nullopt, {}};
          // An item without a bundle keeps an empty optional, which differs from a bundle that has
          // no contents.
          if (i.contains("Bundle") && i["Bundle"].is_object()) {
            CatalogBundleEntry bundle;
            for (const auto& id : i["Bundle"].value("BundledItems", Json::array()))
              bundle.BundledItems.push_back(id.get<std::string>());
            // The default empty table makes missing currencies an empty list, as for the prices
            // below; a bad amount in either fails the whole catalog.
            bundle.BundledVirtualCurrencies = ParseBalances(i["Bundle"].value("BundledVirtualCurrencies", Json::object()));
            e.Bundle = std::move(bundle);
          }
          e.VirtualCurrencyPrices = ParseBalances(i.value("VirtualCurrencyPrices", Json::object()));
          out.push_back(std::move(e));
        }
        return out;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::ExecuteCloudScript(const std::string& functionName, Json parameter, bool generatePlayerEvent,
                                       ResultCallback<CloudScriptResult> onSuccess, ErrorCallback onError) {
  Call<CloudScriptResult>(
      route::CloudScript,
      Json{{"function_name", functionName},
           {"function_parameter", std::move(parameter)},
           {"generate_player_event", generatePlayerEvent}},
      true,
      [](const Json& b) {
        // The request can succeed while the function itself failed. Throwing here brings the
        // function's message to `onError` through Call, as an InternalError, and `onSuccess` is
        // not called.
        if (b.contains("error") && b["error"].is_object())
          throw ReadError(b["error"].value("message", std::string("the cloud function failed")));
        // A function that returned nothing gives a null result, not an error.
        return CloudScriptResult{b.value("function_result", Json())};
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::GetUserInventory(ResultCallback<InventoryResult> onSuccess, ErrorCallback onError) {
  Call<InventoryResult>(
      route::Inventory, Json::object(), true,
      [](const Json& b) {
        // Both keys must be there, unlike in ParseCombinedInfo, where an absent section is
        // skipped.
        return InventoryResult{ParseInventory(b.at("UserInventory")), ParseBalances(b.at("UserVirtualCurrency"))};
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::AddOrUpdateContactEmail(const std::string& email, DoneCallback onSuccess, ErrorCallback onError) {
  CallDone(route::ContactEmail, Json{{"email", email}}, std::move(onSuccess), std::move(onError));
}

void BackendClient::WritePlayerEvent(const std::string& name, Json body, int64_t unixMillis, DoneCallback onSuccess,
                                     ErrorCallback onError) {
  // The timestamp is the caller's, so time spent waiting in the queue does not shift the event.
  CallDone(route::PlayerEvent, Json{{"name", name}, {"body", std::move(body)}, {"timestamp_ms", unixMillis}},
           std::move(onSuccess), std::move(onError));
}

void BackendClient::RegisterForAndroidPush(const std::string& token, DoneCallback onSuccess, ErrorCallback onError) {
  CallDone(route::PushRegister, Json{{"token", token}, {"platform", "android"}}, std::move(onSuccess),
           std::move(onError));
}

void BackendClient::ConfirmPurchase(const std::string& transactionId, const std::string& itemId,
                                    ResultCallback<PurchaseResult> onSuccess, ErrorCallback onError) {
  Call<PurchaseResult>(
      route::PurchaseConfirm, Json{{"transaction_id", transactionId}, {"item_id", itemId}}, true,
      [](const Json& b) { return PurchaseResult{b.value("granted", false), b.value("already_processed", false)}; },
      std::move(onSuccess), std::move(onError));
}

}  // namespace platform::backend
