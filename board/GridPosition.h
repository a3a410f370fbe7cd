#pragma once
// Row and column of a board cell. Row 0 is the bottom row and rows count
// upward; column 0 is the left column.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct GridPosition {
  int32_t Row = 0;
  int32_t Column = 0;

  constexpr GridPosition() = default;
  constexpr GridPosition(int32_t row, int32_t column) : Row(row), Column(column) {}

  static const GridPosition Zero;
  static const GridPosition One;
  static const GridPosition Invalid;  // no position at all

  constexpr void Set(int32_t row, int32_t column) {
    Row = row;
    Column = column;
  }
  constexpr void Set(const GridPosition& position) { *this = position; }
  constexpr void Reset() { Row = Column = 0; }

  constexpr GridPosition GetLeft() const { return {Row, Column - 1}; }
  constexpr GridPosition GetRight() const { return {Row, Column + 1}; }
  constexpr GridPosition GetUpper() const { return {Row + 1, Column}; }
  constexpr GridPosition GetLower() const { return {Row - 1, Column}; }

  constexpr GridPosition operator+(const GridPosition& o) const { return {Row + o.Row, Column + o.Column}; }
  constexpr GridPosition operator-(const GridPosition& o) const { return {Row - o.Row, Column - o.Column}; }

  constexpr bool operator==(const GridPosition& o) const = default;
  // Row-major: first by row, then by column.
  constexpr auto operator<=>(const GridPosition& o) const = default;

  constexpr int CompareTo(const GridPosition& o) const {
    if (*this < o) return -1;
    return *this == o ? 0 : 1;
  }

  std::size_t GetHashCode() const;
  std::string ToString() const { return ToParseString(Row, Column); }

  // "(row;column)", e.g. "(3;7)".
  static std::string ToParseString(int32_t row, int32_t column);
  // The position written in the text form, or Invalid when the text is rejected.
  static GridPosition Parse(std::string_view text);
  // Runs the parse; false (and `position` Invalid) when the text is rejected.
  // "(-1;-1)" is accepted: the result is true with a position equal to Invalid.
  static bool TryParse(std::string_view text, GridPosition& position);
};

inline constexpr GridPosition GridPosition::Zero{0, 0};
inline constexpr GridPosition GridPosition::One{1, 1};
inline constexpr GridPosition GridPosition::Invalid{-1, -1};

template <>
struct std::hash<GridPosition> {
  std::size_t operator()(const GridPosition& p) const noexcept { return p.GetHashCode(); }
};
