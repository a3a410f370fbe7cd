#pragma once
// Where the game's backend is, set once at start-up: the embedded server's
// address, or the one given with --backend. The services that make a
// BackendClient take their settings from here.

#include <string>

#include "platform/backend/BackendClient.h"

namespace platform::backend {

void SetBackendUrl(std::string url);
// Empty until start-up has set it.
std::string BackendUrl();
// The URL above and the title id of the resource "Config/backend.json";
// an unreadable file is logged and leaves the title id empty (the server
// then refuses the logins with InvalidTitleId).
BackendSettings DefaultBackendSettings();

}  // namespace platform::backend
