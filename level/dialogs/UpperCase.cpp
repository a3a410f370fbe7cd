/*
 * Walks the input one UTF-8 sequence at a time: a whole sequence is decoded, mapped to its capital
 * through fixed code point ranges and encoded again. Bytes that form no whole sequence skip the
 * mapping. No locale is consulted.
 */
#include "level/dialogs/UpperCase.h"

#include <cstdint>

namespace level_dialogs {
namespace {

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // ÿ must stay out of this range: 0xFF - 0x20 is 0xDF, which is ß.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
  if (c == 0xFF) return 0x178;                                // ÿ
  if (c == 0x153) return 0x152;                               // œ
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;              // а..я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;              // ѐ..џ, ё among them
  return c;
}

// Writes the shortest UTF-8 form: Ж, 0x416, gives 0xC0 | 0x10 and 0x80 | 0x16, the bytes D0 96.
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
  // No mapping in Upper lengthens a letter, so the input size is enough.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // Checked before the loop below, which would otherwise read past the end of a cut-off
    // sequence.
    bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      // A broken sequence is kept byte for byte.
      out += text[i++];
      continue;
    }
    // The mask drops the length marker: for two bytes 0xFF >> 3 is 0x1F, five payload bits.
    char32_t c = length == 1 ? b : b & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    Append(out, Upper(c));
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace level_dialogs
