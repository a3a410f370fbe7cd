#pragma once
// The game's client of its backend server: every call the account service,
// the cloud save and the inventory journal make, each with a success and a
// failure callback. Requests run over HTTP on one worker thread, in the order
// they were made; every answer reaches its callback on the main thread
// through the engine's dispatcher (engine::Dispatcher::RunPending), never
// inside the call.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Protocol.h"

namespace httplib {
class Client;
}

namespace platform::backend {

using Json = nlohmann::ordered_json;
using backend_protocol::ErrorCode;

struct BackendError {
  int Code = 0;  // a backend_protocol::ErrorCode value
  std::string Name;
  std::string Message;
  int HttpStatus = 0;  // 0 when the server was not reached
  bool Is(ErrorCode code) const { return Code == static_cast<int>(code); }
};

using ErrorCallback = std::function<void(const BackendError&)>;
using DoneCallback = std::function<void()>;
template <typename T>
using ResultCallback = std::function<void(T)>;

struct BackendSettings {
  std::string BaseUrl;  // "http://127.0.0.1:8470"
  std::string TitleId;
  int ConnectTimeoutSeconds = 5;
  int ReadTimeoutSeconds = 15;
};

struct EntityKey {
  std::string Id;
  std::string Type;
};

struct DeviceInfo {
  std::string DeviceId;
  std::string DeviceModel;
  std::string OperatingSystem;
};

// The parts of the combined player info a call asks for.
struct CombinedInfoRequest {
  bool AccountInfo = true;
  bool Inventory = true;
  bool VirtualCurrency = true;
  std::vector<std::string> ReadOnlyKeys;
};

struct BackendItemInstance {
  std::string ItemInstanceId;
  std::string ItemId;
  std::string ItemClass;
  int64_t RemainingUses = 0;
};

using CurrencyBalances = std::vector<std::pair<std::string, int64_t>>;  // code -> amount, by code

struct CombinedPlayerInfo {
  std::string AccountId;
  std::optional<std::string> FacebookId;  // the linked social identity
  std::optional<std::string> AndroidDeviceId;
  std::vector<BackendItemInstance> Inventory;
  CurrencyBalances VirtualCurrency;
  std::vector<std::pair<std::string, std::string>> ReadOnlyData;  // key -> value text
  // The value of a read-only key, if the answer has it.
  std::optional<std::string> ReadOnlyValue(const std::string& key) const;
};

struct LoginResult {
  std::string AccountId;
  bool NewlyCreated = false;
  std::optional<EntityKey> Entity;
  std::optional<CombinedPlayerInfo> InfoResultPayload;
};

struct FacebookAccount {
  std::string FacebookId;
  std::string AccountId;
};

struct FileUploadDetail {
  std::string FileName;
  std::string UploadUrl;
};

struct CloudFile {
  std::string FileName;
  int64_t Size = 0;
  int64_t Version = 0;
  std::string DownloadUrl;
};

struct CatalogBundleEntry {
  std::vector<std::string> BundledItems;
  CurrencyBalances BundledVirtualCurrencies;
};

struct CatalogEntry {
  std::string ItemId;
  std::string ItemClass;
  std::optional<CatalogBundleEntry> Bundle;
  CurrencyBalances VirtualCurrencyPrices;
};

struct CloudScriptResult {
  Json FunctionResult;  // null when the function returned nothing
};

struct InventoryResult {
  std::vector<BackendItemInstance> Inventory;
  CurrencyBalances VirtualCurrency;
};

struct PurchaseResult {
  bool Granted = false;           // the goods were added now
  bool AlreadyProcessed = false;  // this transaction was confirmed before
};

class BackendClient {
 public:
  explicit BackendClient(BackendSettings settings);
  // Waits for the request in flight; callbacks of requests not yet sent are
  // dropped.
  ~BackendClient();
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  const BackendSettings& Settings() const { return settings_; }

  // A login's session is kept until ForgetCredentials (the backend logout).
  bool IsLoggedIn() const;
  std::string AccountId() const;
  void ForgetCredentials();

  // ---- logins and the player --------------------------------------------------
  void LoginWithDevice(const DeviceInfo& device, bool createAccount, const CombinedInfoRequest& info,
                       ResultCallback<LoginResult> onSuccess, ErrorCallback onError);
  // The access token is the social network's current token text.
  void LoginWithFacebook(const std::string& accessToken, bool createAccount, const CombinedInfoRequest& info,
                         ResultCallback<LoginResult> onSuccess, ErrorCallback onError);
  void GetPlayerCombinedInfo(const CombinedInfoRequest& info, ResultCallback<CombinedPlayerInfo> onSuccess,
                             ErrorCallback onError);

  // ---- identities ---------------------------------------------------------------
  void LinkAndroidDevice(const DeviceInfo& device, bool force, DoneCallback onSuccess, ErrorCallback onError);
  void LinkFacebook(const std::string& accessToken, bool force, DoneCallback onSuccess, ErrorCallback onError);
  void UnlinkAndroidDevice(const std::string& deviceId, DoneCallback onSuccess, ErrorCallback onError);
  void UnlinkIosDevice(const std::string& deviceId, DoneCallback onSuccess, ErrorCallback onError);
  void UnlinkFacebook(DoneCallback onSuccess, ErrorCallback onError);
  void GetAccountsFromFacebookIds(const std::vector<std::string>& facebookIds,
                                  ResultCallback<std::vector<FacebookAccount>> onSuccess, ErrorCallback onError);

  // ---- the entity's cloud files -------------------------------------------------------
  // An upload replaces the version this client last saw of the file (from
  // GetFiles, DownloadFile or a finalised upload; 0 before any); the server
  // refuses it with StaleFileVersion when the cloud file has moved on.
  void InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                           ResultCallback<std::vector<FileUploadDetail>> onSuccess, ErrorCallback onError);
  void UploadFile(const std::string& uploadUrl, std::string bytes, DoneCallback onSuccess, ErrorCallback onError);
  void FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                           DoneCallback onSuccess, ErrorCallback onError);
  void AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, DoneCallback onSuccess,
                        ErrorCallback onError);
  void GetFiles(const EntityKey& entity, ResultCallback<std::vector<CloudFile>> onSuccess, ErrorCallback onError);
  void DownloadFile(const std::string& downloadUrl, ResultCallback<std::string> onSuccess, ErrorCallback onError);
  // The version uploads of this file replace; -1 when never seen.
  int64_t KnownFileVersion(const std::string& fileName) const;

  // ---- title data, catalogue, cloud functions -------------------------------------------
  void GetTitleData(const std::vector<std::string>& keys,
                    ResultCallback<std::vector<std::pair<std::string, std::string>>> onSuccess, ErrorCallback onError);
  void GetCatalogItems(const std::string& catalogVersion, ResultCallback<std::vector<CatalogEntry>> onSuccess,
                       ErrorCallback onError);
  // A function's own error (a bad event, an unknown function) arrives as onError.
  void ExecuteCloudScript(const std::string& functionName, Json parameter, bool generatePlayerEvent,
                          ResultCallback<CloudScriptResult> onSuccess, ErrorCallback onError);
  void GetUserInventory(ResultCallback<InventoryResult> onSuccess, ErrorCallback onError);
  void AddOrUpdateContactEmail(const std::string& email, DoneCallback onSuccess, ErrorCallback onError);
  void RegisterForAndroidPush(const std::string& token, DoneCallback onSuccess, ErrorCallback onError);
  // One analytics event of the player; `unixMillis` is its UTC time.
  void WritePlayerEvent(const std::string& name, Json body, int64_t unixMillis, DoneCallback onSuccess,
                        ErrorCallback onError);
  // The goods of a store purchase, granted once per transaction id.
  void ConfirmPurchase(const std::string& transactionId, const std::string& itemId,
                       ResultCallback<PurchaseResult> onSuccess, ErrorCallback onError);

  // Reading helpers, also used by the game's services on stored answers.
  static CombinedPlayerInfo ParseCombinedInfo(const Json& info);
  static std::vector<BackendItemInstance> ParseInventory(const Json& items);
  static CurrencyBalances ParseBalances(const Json& balances);

 private:
  struct Answer {
    std::optional<BackendError> error;
    Json body;
    std::string bytes;  // raw body of a download
    std::string fileVersion;
  };
  using Job = std::function<void(httplib::Client&)>;

  // `onError` hears of anything the job throws.
  void Enqueue(Job job, ErrorCallback onError);
  void WorkerLoop();
  Answer Send(httplib::Client& http, const char* method, const std::string& path, const std::string& body,
              const std::string& contentType, bool withSession);
  // Posts a JSON call; `read` turns the answer into the callback's argument
  // on the worker thread (a thrown error becomes onError).
  // `prepare`, when given, completes the body on the worker thread, just
  // before it is sent (after the answers of earlier calls were read).
  template <typename T>
  void Call(const char* path, Json body, bool withSession, std::function<T(const Json&)> read,
            ResultCallback<T> onSuccess, ErrorCallback onError, std::function<void(Json&)> prepare = {});
  void CallDone(const char* path, Json body, DoneCallback onSuccess, ErrorCallback onError);
  Json WithTitle(Json body) const;
  static Json InfoRequestJson(const CombinedInfoRequest& info);
  LoginResult ReadLogin(const Json& body);
  static void Deliver(std::function<void()> callback);

  BackendSettings settings_;
  mutable std::mutex mutex_;  // the session and the known versions
  std::string sessionToken_;
  std::string accountId_;
  std::vector<std::pair<std::string, int64_t>> knownVersions_;

  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::deque<std::pair<Job, ErrorCallback>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::backend
