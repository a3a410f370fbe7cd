/*
 * Widens the short HTML colour forms and leaves the parsing itself to engine::ParseColor, after
 * refusing empty or quoted text.
 */
#include "meta/story/StoryColors.h"

#include <cctype>
#include <string>

#include "engine/ui/Text.h"

namespace stories {

bool TryParseHtmlColor(std::string_view text, engine::Color& out) {
  if (!text.empty() && text[0] == '#' && (text.size() == 4 || text.size() == 5)) {
    // The short forms: each digit stands for itself twice.
    std::string wide = "#";
    // "#f80" becomes "#ff8800", and "#f80c" becomes "#ff8800cc".
    for (char c : text.substr(1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
      wide += {c, c};
    }
    return engine::ParseColor(wide, out);
  }
  if (text.empty() || text.front() == '"' || text.front() == '\'') return false;
  return engine::ParseColor(text, out);
}

}  // namespace stories
