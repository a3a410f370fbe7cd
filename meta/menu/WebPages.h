#pragma once
// The maker's web pages the menus open in the device browser. The site's
// address is a setting: "site" of the resource "Config/web_site".

#include <functional>
#include <string>

namespace menus::WebPages {

inline constexpr const char* SettingsResource = "Config/web_site";

// The site's address without a trailing slash; empty (logged) when the
// setting is missing or unreadable.
std::string SiteAddress();
// Opens the site's page at `path` ("/terms-of-use"); nothing (logged)
// without a site address.
void OpenPage(const std::string& path);
// Who opens an address: platform::OpenUrl unless replaced (tests).
void SetOpener(std::function<void(const std::string& url)> opener);

}  // namespace menus::WebPages
