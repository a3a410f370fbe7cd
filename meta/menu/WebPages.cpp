/*
 * Reads the site's address from a JSON setting and hands address plus path to a replaceable
 * opener. OpenPage asks SiteAddress afresh on each call, so nothing is cached, and an empty
 * address ends the call before the opener runs.
 */
#include "meta/menu/WebPages.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/Url.h"

namespace menus::WebPages {

namespace {
auto Log() { return engine::Log::Get("menus"); }

std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> opener = platform::OpenUrl;
  return opener;
}
}  // namespace

std::string SiteAddress() {
  const auto text = engine::Resources::LoadText(SettingsResource);
  if (!text) {
    Log()->error("The web site setting '{}' is missing", SettingsResource);
    return {};
  }
  // With exceptions off, malformed JSON comes back as a discarded value, which fails the is_object
  // test below instead of throwing.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains("site") || !json["site"].is_string()) {
    Log()->error("The web site setting '{}' has no \"site\" text", SettingsResource);
    return {};
  }
  std::string site = json["site"].get<std::string>();
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site;
}

void OpenPage(const std::string& path) {
  const std::string site = SiteAddress();
  if (site.empty()) return;
  Opener()(site + path);
}

void SetOpener(std::function<void(const std::string& url)> opener) {
  if (opener) Opener() = std::move(opener);
}

}  // namespace menus::WebPages
