/*
 * Works out, from a piece's cell and the board's size, the full-length lines on either side of it,
 * and leaves out a side that falls off the board.
 */
#include "board_view/RailsEffectData.h"

#include "board/GridCtrl.h"

RailsEffectData RailsEffectData::GetRailsHorEffectData(const GridPosition& initPosition, const GridCtrl& gridCtrl) {
  const auto& grid = gridCtrl.Model();
  RailsEffectData data;
  data.InitPosition = initPosition;
  data.Horizontal = true;
  for (int32_t row : {initPosition.Row + 1, initPosition.Row - 1})
    if (row >= 0 && row < grid.RowCount()) data.Tails.push_back({{row, 0}, {row, grid.ColumnCount() - 1}});
  return data;
}

RailsEffectData RailsEffectData::GetRailsVerEffectData(const GridPosition& initPosition, const GridCtrl& gridCtrl) {
  const auto& grid = gridCtrl.Model();
  RailsEffectData data;
  data.InitPosition = initPosition;
  data.Horizontal = false;
  // On a board 8 columns wide, a piece in column 0 drops -1 and keeps only the line in column 1.
  for (int32_t column : {initPosition.Column - 1, initPosition.Column + 1})
    if (column >= 0 && column < grid.ColumnCount()) data.Tails.push_back({{0, column}, {grid.RowCount() - 1, column}});
  return data;
}
