#pragma once
// Upper case of UTF-8 text for the HUD's labels: ASCII, the Latin-1 letters
// of French and the Cyrillic of Russian; other characters stay as they are.

#include <string>
#include <string_view>

namespace hud {
std::string UpperCase(std::string_view text);
}  // namespace hud
