/*
 * Places a cell by scaling column to x and row to y: offsets 1.5 and 2 put (2;3) at (4.5, 4, 0).
 */
#include "board/GridView.h"

#include "board/ICellCtrl.h"

engine::Vector3 GridView::CellPosition(const ICellCtrl& cellCtrl) const {
  const auto offset = CellOffset();
  const auto position = cellCtrl.Position();
  return {static_cast<float>(position.Column) * offset.x, static_cast<float>(position.Row) * offset.y, 0.0f};
}
