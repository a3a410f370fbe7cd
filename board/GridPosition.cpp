/*
 * Writes board positions as text, reads them back and hashes them. Parse and TryParse share one
 * parser whose empty result they turn into Invalid, and ToParseString must keep the ';' that this
 * parser splits on.
 */
#include "board/GridPosition.h"

#include <optional>

#include <fmt/format.h>

#include "framework/utilities/TextParse.h"

namespace {


std::optional<GridPosition> TryParseText(std::string_view text) {
  // The shortest text that passes has five characters: "(3;7)" is cut to "3;7", then row 3 and
  // column 7. The check also keeps size() - 2 from wrapping.
  if (text.size() <= 4) return std::nullopt;
  text = text.substr(1, text.size() - 2);  // the enclosing characters, whatever they are
  auto sep = text.find(';');
  if (sep == std::string_view::npos) return std::nullopt;
  std::string_view rowText = text.substr(0, sep);
  std::string_view rest = text.substr(sep + 1);
  std::string_view columnText = rest.substr(0, rest.find(';'));  // further pieces are ignored
  auto row = framework::TryParseInteger<int32_t>(rowText);
  auto column = framework::TryParseInteger<int32_t>(columnText);
  if (!row || !column) return std::nullopt;
  return GridPosition(*row, *column);
}

}  // namespace

std::size_t GridPosition::GetHashCode() const {
  // Equal positions hash alike; mixing keeps neighbouring cells apart in hash tables.
  uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(Row)) << 32) | static_cast<uint32_t>(Column);
  // Multiplication carries bits only upward, so the shifts fold the row, held in the high half,
  // down into the low bits.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

std::string GridPosition::ToParseString(int32_t row, int32_t column) { return fmt::format("({};{})", row, column); }

// Rejected text and "(-1;-1)" give the same result here; TryParse tells them apart.
GridPosition GridPosition::Parse(std::string_view text) {
  if (auto p = TryParseText(text)) return *p;
  return Invalid;
}

bool GridPosition::TryParse(std::string_view text, GridPosition& position) {
  if (auto p = TryParseText(text)) {
    position = *p;
    return true;
  }
  position = Invalid;
  return false;
}
