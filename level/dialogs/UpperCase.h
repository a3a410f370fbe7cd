#pragma once
// Upper-cases UTF-8 text in the game's three languages: ASCII, the Latin-1
// letters and œ of French, and Cyrillic. Other characters pass unchanged.

#include <string>
#include <string_view>

namespace level_dialogs {

std::string UpperCase(std::string_view text);

}  // namespace level_dialogs
