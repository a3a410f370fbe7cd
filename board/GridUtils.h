#pragma once
// Small static helpers over board positions and a part's effect table.

#include <cstdint>

#include "board/Grid.h"
#include "board/GridPosition.h"
#include "board/ShapeType.h"

class GridUtils {
 public:
  static constexpr bool IsValidPosition(int32_t row, int32_t column, int32_t rowCount, int32_t columnCount) {
    return row >= 0 && row < rowCount && column >= 0 && column < columnCount;
  }
  static constexpr bool IsValidPosition(const GridPosition& p, int32_t rowCount, int32_t columnCount) {
    return IsValidPosition(p.Row, p.Column, rowCount, columnCount);
  }

  // How many cells carry the blocker that stands for the shape type (0 when
  // none does, or the table holds none of it).
  static int32_t DefineEffectCount(ShapeType shapeType, const Grid::CellEffectMap& cellEffects);
  static int32_t DefineEffectCount(ShapeType shapeType, const std::optional<Grid::CellEffectMap>& cellEffects);
};
