#pragma once
// What the game's backend client and the server agree on: routes, headers
// and the numeric error codes. Header only, so the client needs nothing else
// of the server.

#include <cstdint>
#include <string_view>

namespace backend_protocol {

// Every error answer is {"error": {"code": N, "name": "...", "message": "..."}}.
enum class ErrorCode : int32_t {
  None = 0,
  InvalidRequest = 1000,       // malformed JSON, missing or ill-typed field
  AccountNotFound = 1001,
  LinkedAccountAlreadyClaimed = 1012,  // the identity belongs to another account
  RequestTooLarge = 1040,
  FileNotFound = 1045,
  NotAuthenticated = 1074,     // no session token, or an unknown or expired one
  InvalidTitleId = 1091,
  AccessDenied = 1093,         // the request names another account
  LinkedDeviceAlreadyClaimed = 1118,
  DeviceAlreadyLinked = 1119,
  DeviceNotLinked = 1120,
  FileOperationPending = 1350,
  StaleFileVersion = 1360,     // the upload does not replace the current cloud file
  InvalidGrant = 1370,         // negative count, unknown item kind, count over the cap
  TransactionAlreadyClaimed = 1380,  // the purchase's transaction id belongs to another account
  UnknownFunction = 1390,
  UnknownItem = 1395,
  InternalError = 1500,
  // Not an answer of the server: the client could not reach it or read it.
  ConnectionFailed = 1600,
};

constexpr std::string_view kSessionHeader = "X-Session-Token";
// The version of the cloud file a download carries.
constexpr std::string_view kFileVersionHeader = "X-File-Version";

// The entity type of a player account, for cloud files.
constexpr std::string_view kAccountEntityType = "title_player_account";

namespace route {
constexpr const char* LoginDevice = "/v1/login/device";
constexpr const char* LoginFacebook = "/v1/login/facebook";
constexpr const char* PlayerInfo = "/v1/player/info";
constexpr const char* LinkDevice = "/v1/link/device";
constexpr const char* LinkFacebook = "/v1/link/facebook";
constexpr const char* UnlinkDevice = "/v1/unlink/device";
constexpr const char* UnlinkIosDevice = "/v1/unlink/ios-device";
constexpr const char* UnlinkFacebook = "/v1/unlink/facebook";
constexpr const char* FacebookAccounts = "/v1/facebook/accounts";
constexpr const char* FilesInitiate = "/v1/files/initiate";
constexpr const char* FilesUpload = "/v1/files/upload/";  // + upload id (PUT)
constexpr const char* FilesFinalize = "/v1/files/finalize";
constexpr const char* FilesAbort = "/v1/files/abort";
constexpr const char* FilesList = "/v1/files/list";
constexpr const char* FilesDownload = "/v1/files/download/";  // + file name (GET)
constexpr const char* TitleData = "/v1/title-data";
constexpr const char* Catalog = "/v1/catalog";
constexpr const char* CloudScript = "/v1/cloud-script";
constexpr const char* Inventory = "/v1/inventory";
constexpr const char* ContactEmail = "/v1/contact-email";
constexpr const char* PushRegister = "/v1/push/register";
constexpr const char* PlayerEvent = "/v1/player-event";
constexpr const char* PurchaseConfirm = "/v1/purchase/confirm";
constexpr const char* Health = "/v1/health";
// Only when the server runs with its test switches on.
constexpr const char* TestScriptErrors = "/v1/test/script-errors";
}  // namespace route

}  // namespace backend_protocol
