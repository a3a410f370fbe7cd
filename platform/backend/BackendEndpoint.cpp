/*
 * Holds one process-wide backend address behind a mutex and copies it, with the title id from a
 * JSON resource, into new client settings. An address set later does not reach settings already
 * built.
 */
#include "platform/backend/BackendEndpoint.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform::backend {
namespace {

std::mutex& UrlMutex() {
  static std::mutex m;
  return m;
}

std::string& Url() {
  static std::string url;
  return url;
}

}  // namespace

void SetBackendUrl(std::string url) {
  std::lock_guard lock(UrlMutex());
  Url() = std::move(url);
}

std::string BackendUrl() {
  std::lock_guard lock(UrlMutex());
  return Url();
}

BackendSettings DefaultBackendSettings() {
  BackendSettings settings;
  settings.BaseUrl = BackendUrl();
  const auto text = engine::Resources::LoadText("Config/backend");
  // Parsing with exceptions off turns bad text into a discarded value, which, like null, is not an
  // object.
  const Json config = text ? Json::parse(*text, nullptr, false) : Json();
  if (config.is_object() && config.contains("title_id") && config["title_id"].is_string())
    settings.TitleId = config["title_id"].get<std::string>();
  else
    engine::Log::Engine()->error("Config/backend.json is missing or has no 'title_id' text: the backend will refuse the logins");
  return settings;
}

}  // namespace platform::backend
