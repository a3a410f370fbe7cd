/*
 * Decodes UTF-8 one character at a time, maps it by fixed ranges and encodes it again. UpperCase
 * drives the loop, Upper does the mapping and Append the encoding, while bytes that form no
 * sequence pass through unchanged.
 */
#include "level/hud/TextCase.h"

#include <cstdint>

namespace hud {

namespace {

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // à..þ except ÷; ÿ has its capital elsewhere.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0x153) return 0x152;  // œ
  if (c >= 0x430 && c <= 0x44F) return c - 32;  // а..я
  // ё is 0x451, and 0x451 - 80 gives 0x401, Ё.
  if (c >= 0x450 && c <= 0x45F) return c - 80;  // ѐ..џ (ё)
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Number of continuation bytes the lead byte announces, or -1 for a byte that cannot start a
    // character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The added 1 keeps this false for ASCII; for longer forms the last continuation byte must lie
    // inside the text.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      // A broken sequence is copied as it stands.
      out += text[i++];
      continue;
    }
    // Keeps the lead byte's payload bits. For œ, C5 93, that is 5, and the loop makes 5 << 6 |
    // 0x13 = 0x153.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (n & 0x3F);
    }
    if (!valid) {
      // Only the lead byte is copied, so a good character right after it is still decoded.
      out += text[i++];
      continue;
    }
    Append(out, Upper(c));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace hud
