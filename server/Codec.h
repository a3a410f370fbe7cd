#pragma once
// Random ids, token hashes and base64 for the server.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Hex text of `bytes` bytes from the system's secure random source.
std::string RandomHex(std::size_t bytes);
// Hex SHA-256: session tokens are kept only in this form.
std::string Sha256Hex(std::string_view data);

std::string Base64Encode(std::string_view data);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace server
