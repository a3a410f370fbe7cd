/*
 * Answers position and neighbour queries on a rectangular board and switches its default gravity.
 * Lookups that find nothing return the grid's null cell, so the code here uses results without a
 * pointer test and recognises a miss as undefined. The spawn and stop tables are read for one
 * gravity at a time, and SetGravityDefault moves the marks they describe from the old gravity's
 * cells to the new one's.
 */
#include "board/BaseGrid.h"

#include <stdexcept>

#include "content/ContentError.h"
#include "framework/utilities/Enum.h"

void BaseGrid::Fill(const BaseGrid&) { throw std::logic_error("Operation is not valid: only a virtual grid fills."); }

ICellCtrl* BaseGrid::TryGetNeighbor(int32_t row, int32_t column, GridNeighbor::NeighborType direction) const {
  // An off-board start gives the null cell even when the neighbour in that direction would lie on
  // the board.
  if (!IsValidPosition(row, column)) return GetNull();
  if (direction == GridNeighbor::NeighborType::Not) return GetNull();
  if (direction == GridNeighbor::NeighborType::Same) return Get(row, column);
  auto p = GridNeighbor::GetNeighborPosition(row, column, direction);
  return TryGet(p.Row, p.Column);
}

ShapeType BaseGrid::TryGetNeighborType(int32_t row, int32_t column, GridNeighbor::NeighborType direction) const {
  auto type = TryGetNeighbor(row, column, direction)->ShapeType();
  return type == ShapeType::Undefined ? ShapeType::Empty : type;
}

void BaseGrid::PutNeighbor(const GridPosition& position, GridNeighbor::NeighborType direction, CellCtrlSet& collection,
                           const CellCtrlSet* except) const {
  auto* neighbor = TryGetNeighbor(position, direction);
  if (neighbor->IsUndefined()) return;
  if (except && except->contains(neighbor)) return;
  collection.insert(neighbor);
}

void BaseGrid::PutNeighbors(const GridPosition& position, std::span<const GridNeighbor::NeighborType> directions,
                            bool single, CellCtrlSet& collection, const CellCtrlSet* except) const {
  for (auto direction : directions) {
    if (single) {
      PutNeighbor(position, direction, collection, except);
      continue;
    }
    // These two name no step across the board, so the line walk below could not count on reaching
    // the edge and stopping.
    if (direction == GridNeighbor::NeighborType::Not || direction == GridNeighbor::NeighborType::Same) {
      PutNeighbor(position, direction, collection, except);
      continue;
    }
    auto p = position;
    // On the last valid position the neighbour is off the board and PutNeighbor drops it. A cell
    // in except is skipped without ending the line.
    while (IsValidPosition(p)) {
      PutNeighbor(p, direction, collection, except);
      p = GridNeighbor::GetNeighborPosition(p, direction);
    }
  }
}

// Scans row by row from the cell after the given one. With 5 columns, a start at row 2, column 4
// makes c 5, which wraps to row 3, column 0. Row 0, column -1 starts at the board's first cell.
ICellCtrl* BaseGrid::GetNextMatchable(int32_t row, int32_t column) const {
  int32_t r = row;
  int32_t c = column + 1;
  while (true) {
    if (c >= columnCount_) {
      c = 0;
      ++r;
    }
    if (r >= rowCount_ || r < 0) return GetNull();
    auto* cell = Get(r, c);
    if (cell->IsMatchable()) return cell;
    ++c;
  }
}

namespace {
// An off-board start, such as column -1 on a board without columns, skips the loop and gives the
// null cell.
template <typename Grid>
ICellCtrl* WalkAvailable(const Grid& grid, int32_t row, int32_t column, GridNeighbor::NeighborType step) {
  while (grid.IsValidPosition(row, column)) {
    auto* cell = grid.Get(row, column);
    if (cell->IsAvailable()) return cell;
    auto p = GridNeighbor::GetNeighborPosition(row, column, step);
    row = p.Row;
    column = p.Column;
  }
  return grid.GetNull();
}
}  // namespace

ICellCtrl* BaseGrid::GetFirstCellAtRow(int32_t row) const {
  return WalkAvailable(*this, row, 0, GridNeighbor::NeighborType::Right);
}
ICellCtrl* BaseGrid::GetLastCellAtRow(int32_t row) const {
  return WalkAvailable(*this, row, columnCount_ - 1, GridNeighbor::NeighborType::Left);
}
ICellCtrl* BaseGrid::GetFirstCellAtColumn(int32_t column) const {
  return WalkAvailable(*this, 0, column, GridNeighbor::NeighborType::Top);
}
ICellCtrl* BaseGrid::GetLastCellAtColumn(int32_t column) const {
  return WalkAvailable(*this, rowCount_ - 1, column, GridNeighbor::NeighborType::Bottom);
}

const BaseGrid::RowToColumns* BaseGrid::SpawnCellsOf(GravityDirect gravity) const {
  auto* table = SpawnCells();
  return table ? table->TryGet(gravity) : nullptr;
}

const BaseGrid::RowToColumns* BaseGrid::StopCellsOf(GravityDirect gravity) const {
  auto* table = StopCells();
  return table ? table->TryGet(gravity) : nullptr;
}

bool BaseGrid::IsSpawnPosition(const GridPosition& position) const {
  const auto* rows = SpawnCellsOf(defaultGravity_);
  if (!rows) return false;
  const auto* columns = rows->TryGet(position.Row);
  return columns && columns->contains(position.Column);
}

// The route is read again after SetRoute because a cell may still have none; such a cell is left
// as it is.
void BaseGrid::GiveStopRoute(ICellCtrl& cell) {
  if (!cell.Route()) cell.SetRoute(std::make_shared<Cell::RouteBase>());
  if (const auto& route = cell.Route()) route->Type = Cell::RouteBase::RoteType::Stop;
}

void BaseGrid::SetGravityDefault(GravityDirect gravity) {
  // Check first, so that a missing table entry changes nothing.
  auto missing = [&](const GravityToCells* table, const char* name, GravityDirect g) {
    // An absent table is accepted; only a table that exists but lacks this gravity raises.
    if (table && !table->contains(g))
      throw content::ContentError("", std::string(name) + " has no entry for gravity " +
                                          std::string(framework::EnumToString(g)));
  };
  missing(SpawnCells(), "SpawnCells", gravity);
  missing(StopCells(), "StopCells", gravity);

  // Old marks are cleared before new ones are set, so a cell listed under both gravities ends up
  // marked.
  const auto oldGravity = defaultGravity_;
  ForEachListed(SpawnCellsOf(oldGravity), [](ICellCtrl& cell) { cell.SetHaveSpawn(false); });
  // A stop cell that never got a route (it is also a spawn cell, or a hole)
  // has nothing to reset.
  ForEachListed(StopCellsOf(oldGravity), [](ICellCtrl& cell) {
    if (const auto& route = cell.Route()) route->Type = Cell::RouteBase::RoteType::Undefined;
  });
  defaultGravity_ = gravity;
  for (auto& cell : cells_) cell->SetGravity(gravity);
  ForEachListed(SpawnCellsOf(gravity), [](ICellCtrl& cell) { cell.SetHaveSpawn(true); });
  ForEachListed(StopCellsOf(gravity), [](ICellCtrl& cell) { GiveStopRoute(cell); });
}
