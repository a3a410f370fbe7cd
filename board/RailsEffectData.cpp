/*
 * Works out what the rails effect needs around a position: the two lines beside it, and for each
 * line two tails running opposite ways from the neighbour cell. Tails stores whole lines as grid
 * positions, whatever their cells are, while tailEffectsData stores view points and stops at the
 * outermost available cells. Both builders share MakeTail and differ in the axis they follow.
 */
#include "board/RailsEffectData.h"

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"

namespace {

using TailTable = framework::OrderedMap<framework::Direction, std::optional<RailsEffectData::TailEffectData>>;

// The bounds are tested before Get is called, and a null or undefined cell counts as none.
ICellCtrl* AvailableAt(const Grid& grid, int32_t row, int32_t column) {
  if (row < 0 || row >= grid.RowCount() || column < 0 || column >= grid.ColumnCount()) return nullptr;
  ICellCtrl* cell = grid.Get(row, column);
  return cell && !cell->IsUndefined() && cell->IsAvailable() ? cell : nullptr;
}

// The first (or last) available cell of a row or a column; none when it has none.
ICellCtrl* EndOfLine(const Grid& grid, bool row, int32_t line, bool first) {
  const int32_t count = row ? grid.ColumnCount() : grid.RowCount();
  for (int32_t k = 0; k < count; ++k) {
    // Counts from the far end when first is false: with 9 cells, k 0 gives 8.
    const int32_t i = first ? k : count - 1 - k;
    if (ICellCtrl* cell = row ? AvailableAt(grid, line, i) : AvailableAt(grid, i, line)) return cell;
  }
  return nullptr;
}

// The world centre of the cell's view (the cell's own place without a drawn view).
engine::Vector3 ViewPoint(const ICellCtrl& cell) {
  if (ICellView* view = cell.View())
    if (const auto centre = view->WorldCentre()) return *centre;
  // The middle of a unit square: column 3, row 2 gives (3.5, 2.5).
  return {static_cast<float>(cell.Position().Column) + 0.5f, static_cast<float>(cell.Position().Row) + 0.5f, 0};
}

std::optional<RailsEffectData::TailEffectData> MakeTail(const Grid& grid, GridPosition from, bool row, int32_t line,
                                                    bool first, float rotation) {
  // Beside the board's edge one neighbour lies outside, and its tails are left as none.
  if (from.Row < 0 || from.Row >= grid.RowCount() || from.Column < 0 || from.Column >= grid.ColumnCount())
    return std::nullopt;
  ICellCtrl* start = grid.Get(from.Row, from.Column);
  ICellCtrl* end = EndOfLine(grid, row, line, first);
  if (!start || !end) return std::nullopt;
  // A tail runs away from the neighbour; one that would end on it has no room.
  const GridPosition to = end->Position();
  // The end must lie strictly on the tail's side. Going from column 4 towards the first cell, an
  // end at column 2 is kept, while one at 4 or 5 gives none.
  if (first ? !(to < from) : !(from < to)) return std::nullopt;
  return RailsEffectData::TailEffectData(ViewPoint(*start), ViewPoint(*end), rotation);
}

}  // namespace

RailsEffectData RailsEffectData::GetRailsHorEffectData(const GridPosition& initPosition, const GridCtrl& gridCtrl) {
  const auto& grid = gridCtrl.Model();
  RailsEffectData data;
  data.InitPosition = initPosition;
  data.Horizontal = true;
  // At row 0 of a board with 9 columns and several rows, only row 1 is added, from (1, 0) to (1,
  // 8).
  for (int32_t row : {initPosition.Row + 1, initPosition.Row - 1})
    if (row >= 0 && row < grid.RowCount()) data.Tails.push_back({{row, 0}, {row, grid.ColumnCount() - 1}});
  const GridPosition up{initPosition.Row + 1, initPosition.Column};
  const GridPosition down{initPosition.Row - 1, initPosition.Column};
  TailTable tails;
  // All four keys are set even when a tail is none. Left runs to the first available column, right
  // to the last.
  tails[framework::Direction::TopAndLeft] = MakeTail(grid, up, true, up.Row, true, 180);
  tails[framework::Direction::TopAndRight] = MakeTail(grid, up, true, up.Row, false, 0);
  tails[framework::Direction::BottomAndLeft] = MakeTail(grid, down, true, down.Row, true, 180);
  tails[framework::Direction::BottomAndRight] = MakeTail(grid, down, true, down.Row, false, 0);
  data.tailEffectsData = std::move(tails);
  return data;
}

RailsEffectData RailsEffectData::GetRailsVerEffectData(const GridPosition& initPosition, const GridCtrl& gridCtrl) {
  const auto& grid = gridCtrl.Model();
  RailsEffectData data;
  data.InitPosition = initPosition;
  data.Horizontal = false;
  for (int32_t column : {initPosition.Column - 1, initPosition.Column + 1})
    if (column >= 0 && column < grid.ColumnCount()) data.Tails.push_back({{0, column}, {grid.RowCount() - 1, column}});
  const GridPosition left{initPosition.Row, initPosition.Column - 1};
  const GridPosition right{initPosition.Row, initPosition.Column + 1};
  TailTable tails;
  // Rows grow towards the top, so top tails take the last available row and bottom tails the
  // first.
  tails[framework::Direction::TopAndLeft] = MakeTail(grid, left, false, left.Column, false, -90);
  tails[framework::Direction::TopAndRight] = MakeTail(grid, right, false, right.Column, false, -90);
  tails[framework::Direction::BottomAndLeft] = MakeTail(grid, left, false, left.Column, true, 90);
  tails[framework::Direction::BottomAndRight] = MakeTail(grid, right, false, right.Column, true, 90);
  data.tailEffectsData = std::move(tails);
  return data;
}
