#pragma once
// The server's player info as the game can hold it: counts and balances the
// journal and the account keep in 32 bits, never negative.

#include <optional>

#include "platform/backend/BackendClient.h"

namespace online {

// An answer whose info the game cannot hold (a negative count, a balance
// beyond 32 bits) stands for this error, naming the member; none when the
// info reads whole. Every reader of the server's info asks this first.
std::optional<platform::backend::BackendError> RefusedPlayerInfo(const platform::backend::CombinedPlayerInfo& info);

}  // namespace online
