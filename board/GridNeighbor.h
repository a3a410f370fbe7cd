#pragma once
// Neighbour directions of a board cell and the fixed direction lists that
// matchers, collapsers and recognizers walk (their order is the visiting order).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/GridPosition.h"
#include "framework/utilities/Enum.h"

class GridNeighbor {
 public:
  enum class NeighborType : int32_t {
    Not = 0,
    Same = 1,
    Top = 2,
    Right = 3,
    Bottom = 4,
    Left = 5,
    TopAndLeft = 6,
    TopAndRight = 7,
    BottomAndLeft = 8,
    BottomAndRight = 9,
  };

  // Unit vector of a line of positions: x to the right, y upward, z unused.
  struct Normal {
    float x = 0, y = 0, z = 0;
    bool operator==(const Normal&) const = default;
  };

  static constexpr std::array<NeighborType, 2> HorizontalNeighborTypes{NeighborType::Right, NeighborType::Left};
  static constexpr std::array<NeighborType, 2> VerticalNeighborTypes{NeighborType::Top, NeighborType::Bottom};
  static constexpr std::array<NeighborType, 4> CrossNeighborTypes{NeighborType::Top, NeighborType::Right,
                                                                  NeighborType::Bottom, NeighborType::Left};
  static constexpr std::array<NeighborType, 4> CornerNeighborTypes{
      NeighborType::TopAndLeft, NeighborType::TopAndRight, NeighborType::BottomAndRight, NeighborType::BottomAndLeft};
  // Clockwise from the top-left corner.
  static constexpr std::array<NeighborType, 8> AroundNeighborTypes{
      NeighborType::TopAndLeft,     NeighborType::Top,    NeighborType::TopAndRight,   NeighborType::Right,
      NeighborType::BottomAndRight, NeighborType::Bottom, NeighborType::BottomAndLeft, NeighborType::Left};

  static bool IsCross(NeighborType direction) {
    return direction == NeighborType::Top || direction == NeighborType::Right || direction == NeighborType::Bottom ||
           direction == NeighborType::Left;
  }

  // Not and Same throw std::invalid_argument.
  static GridPosition GetNeighborPosition(int32_t row, int32_t column, NeighborType direction);
  static GridPosition GetNeighborPosition(const GridPosition& position, NeighborType direction);
  // The line beside a position, one shorter than the board side; cross directions only.
  static std::vector<GridPosition> GetNeighborPositions(const GridPosition& position, NeighborType direction,
                                                        int32_t rowCount, int32_t columnCount);
  static NeighborType ReverseNeighbor(NeighborType direction);
  static NeighborType NextClockWiseCrossNeighbor(NeighborType direction);
  static bool IsCrossNeighbors(const GridPosition& x, const GridPosition& y);
  static bool IsNeighbors(const GridPosition& x, const GridPosition& y);
  static bool IsNeighbors(const GridPosition& x, const GridPosition& y, NeighborType direction);
  static bool IsValidNeighbor(const GridPosition& position, NeighborType direction, int32_t rowCount,
                              int32_t columnCount);
  static Normal DefineCrossNormal(std::span<const GridPosition> positions);
};

GAME_ENUM_NAMES(GridNeighbor::NeighborType, Not, Same, Top, Right, Bottom, Left, TopAndLeft, TopAndRight,
                BottomAndLeft, BottomAndRight)
