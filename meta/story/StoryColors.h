#pragma once
// Colours written as HTML colour texts in the story files.

#include <string_view>

#include "engine/Math.h"

namespace stories {

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; false (and
// `out` unchanged) for anything else.
bool TryParseHtmlColor(std::string_view text, engine::Color& out);

}  // namespace stories
