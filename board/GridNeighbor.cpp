/*
 * Steps from a board cell to its neighbours and tests adjacency, keeping no state: each method
 * works from its arguments alone. The row and column version of GetNeighborPosition holds the
 * stepping arithmetic, and the list builder and the directed IsNeighbors go through it. Its
 * results may lie off the board, so check bounds before indexing with them; IsValidNeighbor does
 * this for cross directions. The turning methods hand back a direction they don't handle, while
 * the stepping ones throw.
 */
#include "board/GridNeighbor.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "board/GridUtils.h"

using NT = GridNeighbor::NeighborType;

GridPosition GridNeighbor::GetNeighborPosition(int32_t row, int32_t column, NeighborType direction) {
  switch (direction) {
    case NT::Top: return {row + 1, column};
    case NT::Right: return {row, column + 1};
    case NT::Bottom: return {row - 1, column};
    case NT::Left: return {row, column - 1};
    case NT::TopAndLeft: return {row + 1, column - 1};
    case NT::TopAndRight: return {row + 1, column + 1};
    case NT::BottomAndLeft: return {row - 1, column - 1};
    case NT::BottomAndRight: return {row - 1, column + 1};
    default: break;
  }
  throw std::invalid_argument("Cant get neighbor position for " + framework::EnumToString(direction));
}

GridPosition GridNeighbor::GetNeighborPosition(const GridPosition& position, NeighborType direction) {
  return GetNeighborPosition(position.Row, position.Column, direction);
}

// For Top and Bottom only position.Row counts, for Right and Left only position.Column; the loop
// supplies the other coordinate. With 5 columns, Top from row 2 gives (3;0) to (3;3). Nothing is
// clipped: Bottom from row 0 lists cells in row -1.
std::vector<GridPosition> GridNeighbor::GetNeighborPositions(const GridPosition& position, NeighborType direction,
                                                             int32_t rowCount, int32_t columnCount) {
  std::vector<GridPosition> out;
  switch (direction) {
    case NT::Top:
    case NT::Bottom:
      for (int32_t c = 0; c < columnCount - 1; ++c) out.push_back(GetNeighborPosition(position.Row, c, direction));
      return out;
    case NT::Right:
    case NT::Left:
      for (int32_t r = 0; r < rowCount - 1; ++r) out.push_back(GetNeighborPosition(r, position.Column, direction));
      return out;
    default: break;
  }
  throw std::invalid_argument("Cant get neighbor positions for " + framework::EnumToString(direction));
}

GridNeighbor::NeighborType GridNeighbor::ReverseNeighbor(NeighborType direction) {
  switch (direction) {
    case NT::Top: return NT::Bottom;
    case NT::Bottom: return NT::Top;
    case NT::Right: return NT::Left;
    case NT::Left: return NT::Right;
    default: return direction;
  }
}

// Four calls starting from a cross direction come back to it; a diagonal never advances, so a loop
// waiting for it to change would not end.
GridNeighbor::NeighborType GridNeighbor::NextClockWiseCrossNeighbor(NeighborType direction) {
  switch (direction) {
    case NT::Top: return NT::Right;
    case NT::Right: return NT::Bottom;
    case NT::Bottom: return NT::Left;
    case NT::Left: return NT::Top;
    default: return direction;
  }
}

bool GridNeighbor::IsCrossNeighbors(const GridPosition& x, const GridPosition& y) {
  // Widened to 64 bits before subtracting, since the gap between far apart int32_t values can
  // overflow 32 bits.
  const int64_t dr = std::llabs(int64_t{x.Row} - y.Row);
  const int64_t dc = std::llabs(int64_t{x.Column} - y.Column);
  return (dr == 0 && dc == 1) || (dc == 0 && dr == 1);
}

bool GridNeighbor::IsNeighbors(const GridPosition& x, const GridPosition& y) {
  const int64_t dr = std::llabs(int64_t{x.Row} - y.Row);
  const int64_t dc = std::llabs(int64_t{x.Column} - y.Column);
  return dr <= 1 && dc <= 1 && !(dr == 0 && dc == 0);
}

// The direction is read from x to y: (2;2) and (3;2) match for Top, and swapped they match for
// Bottom.
bool GridNeighbor::IsNeighbors(const GridPosition& x, const GridPosition& y, NeighborType direction) {
  return GetNeighborPosition(x, direction) == y;
}

bool GridNeighbor::IsValidNeighbor(const GridPosition& position, NeighborType direction, int32_t rowCount,
                                   int32_t columnCount) {
  // The start cell must itself be on the board. This also keeps the + 1 below from overflowing, as
  // each coordinate is already less than an int32_t count.
  if (!GridUtils::IsValidPosition(position, rowCount, columnCount)) return false;
  switch (direction) {
    case NT::Top: return position.Row + 1 < rowCount;
    case NT::Right: return position.Column + 1 < columnCount;
    case NT::Bottom: return position.Row > 0;
    case NT::Left: return position.Column > 0;
    // Diagonals end here too, even when that cell exists.
    default: return false;
  }
}

// Compares just the two ends, so cells between them are not checked for lying on the line: (2;1)
// to (2;4) gives {1, 0, 0}. Fewer than two positions, equal ends or diagonal ends give the zero
// vector.
GridNeighbor::Normal GridNeighbor::DefineCrossNormal(std::span<const GridPosition> positions) {
  if (positions.size() < 2) return {};
  const GridPosition& first = positions.front();
  const GridPosition& last = positions.back();
  if (first.Column == last.Column) {
    if (last.Row < first.Row) return {0, -1, 0};
    if (last.Row > first.Row) return {0, 1, 0};
  } else if (first.Row == last.Row) {
    if (last.Column < first.Column) return {-1, 0, 0};
    if (last.Column > first.Column) return {1, 0, 0};
  }
  return {};
}
