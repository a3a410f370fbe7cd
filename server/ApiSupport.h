#pragma once
// What the request handlers share: the error they throw, the request's
// parsed body and account, and small readers of JSON fields.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/Protocol.h"
#include "server/ServerConfig.h"
#include "server/Storage.h"

namespace server {

using backend_protocol::ErrorCode;

class ApiError : public std::runtime_error {
 public:
  ApiError(ErrorCode code, const std::string& message) : std::runtime_error(message), code(code) {}
  ErrorCode code;
};

const char* ErrorName(ErrorCode code);
int HttpStatusOf(ErrorCode code);
Json ErrorBody(ErrorCode code, const std::string& message);

int64_t NowSeconds();
// Unix time in 100-ns ticks, the clock of the journal's rate windows.
int64_t NowUnixTicks();

// The deepest nesting of arrays and objects a request body may have: the
// JSON library copies and writes values recursively, so a body nested a
// hundred thousand deep would overflow a thread's stack.
inline constexpr int kMaxBodyDepth = 64;
// A request's JSON object; malformed, too deep or not an object is an
// InvalidRequest.
Json ParseBody(std::string_view text);

// Field readers: a missing or ill-typed field is an InvalidRequest naming it.
const Json& Field(const Json& body, const char* key);
std::string TextField(const Json& body, const char* key, std::size_t maxLength = 256, bool allowEmpty = false);
std::optional<std::string> OptionalText(const Json& body, const char* key, std::size_t maxLength = 256);
bool BoolField(const Json& body, const char* key, bool fallback);
int64_t IntField(const Json& body, const char* key);

// The account of an entity key in the body ("entity": {"id", "type"}); the
// request's own account when the body names none. Another account is
// AccessDenied.
void CheckEntity(const Json& body, const std::string& accountId);

// The combined player info, with the parts the request asks for.
Json CombinedInfo(Transaction& tx, const ServerConfig& config, const std::string& accountId, const Json& request);
Json InventoryJson(Transaction& tx, const std::string& accountId);
Json BalancesJson(Transaction& tx, const std::string& accountId);

// Cloud functions; throw ApiError for a bad parameter (nothing is changed).
Json RunCloudFunction(Transaction& tx, const ServerConfig& config, const std::string& accountId,
                      const std::string& name, const Json& parameter);
// A store purchase's goods, once per transaction id.
Json ConfirmPurchase(Transaction& tx, const ServerConfig& config, const std::string& accountId,
                     const std::string& transactionId, const std::string& itemId);

}  // namespace server
