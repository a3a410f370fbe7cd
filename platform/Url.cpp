/*
 * Sends each address either to SDL or to an in-memory list, depending on one process-wide flag.
 */
#include "platform/Url.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform {

namespace {
struct UrlState {
  bool recording = false;
  std::vector<std::string> recorded;
};

UrlState& State() {
  static UrlState state;
  return state;
}
}  // namespace

void OpenUrl(const std::string& url) {
  if (State().recording) {
    State().recorded.push_back(url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Engine()->warn("Cannot open '{}': {}", url, SDL_GetError());
}

void StartRecordingUrls() {
  State().recording = true;
  State().recorded.clear();
}

// The list is emptied too, so a test must read RecordedUrls before it stops recording.
void StopRecordingUrls() {
  State().recording = false;
  State().recorded.clear();
}

const std::vector<std::string>& RecordedUrls() { return State().recorded; }

}  // namespace platform
