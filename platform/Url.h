#pragma once
// Opening a web address in the device browser. Every address the game opens
// goes through here, so that a test can record the addresses instead.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Hands `url` to the system browser (SDL_OpenURL); a refusal is logged.
// With recording on, the address is kept instead.
void OpenUrl(const std::string& url);

// Tests: keep the addresses asked for instead of opening them.
void StartRecordingUrls();
void StopRecordingUrls();
const std::vector<std::string>& RecordedUrls();

}  // namespace platform
