#pragma once
// What the real board and the refill simulation's virtual board share: the
// cells array, the default gravity with its spawn and stop tables, and the
// gravity switch.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/Cell.h"
#include "board/GravityDirect.h"
#include "board/IGrid.h"
#include "board/ICellCtrl.h"
#include "framework/collections/OrderedMap.h"

class BaseGrid : public IGrid {
 public:
  using ColumnSet = framework::OrderedSet<int32_t>;
  using RowToColumns = framework::OrderedMap<int32_t, ColumnSet>;
  using GravityToCells = framework::OrderedMap<GravityDirect, RowToColumns>;
  // The level data's table, kept by the level data's owner for the grid's life.
  using GravityTable = const std::optional<GravityToCells>*;

  int32_t RowCount() const override { return rowCount_; }
  int32_t ColumnCount() const override { return columnCount_; }
  virtual void SetRowCount(int32_t value) { rowCount_ = value; }
  virtual void SetColumnCount(int32_t value) { columnCount_ = value; }
  virtual void Fill(const BaseGrid& source);

  bool IsValidPosition(int32_t row, int32_t column) const {
    return row >= 0 && row < rowCount_ && column >= 0 && column < columnCount_;
  }
  bool IsValidPosition(const GridPosition& p) const { return IsValidPosition(p.Row, p.Column); }

  ICellCtrl* TryGet(int32_t row, int32_t column) const override {
    return IsValidPosition(row, column) ? Get(row, column) : GetNull();
  }
  ICellCtrl* TryGet(const GridPosition& p) const { return TryGet(p.Row, p.Column); }
  bool IsSwapable(int32_t row, int32_t column) const override { return TryGet(row, column)->IsSwapable(); }
  ICellCtrl* TryGetNeighbor(int32_t row, int32_t column, GridNeighbor::NeighborType direction) const override;
  ICellCtrl* TryGetNeighbor(const GridPosition& p, GridNeighbor::NeighborType direction) const override {
    return TryGetNeighbor(p.Row, p.Column, direction);
  }
  // The neighbour's type, a missing neighbour read as Empty.
  ShapeType TryGetNeighborType(int32_t row, int32_t column, GridNeighbor::NeighborType direction) const;
  void PutNeighbor(const GridPosition& position, GridNeighbor::NeighborType direction, CellCtrlSet& collection,
                   const CellCtrlSet* except) const override;
  void PutNeighbors(const GridPosition& position, std::span<const GridNeighbor::NeighborType> directions, bool single,
                    CellCtrlSet& collection, const CellCtrlSet* except) const override;
  void PutNeighbors(int32_t row, int32_t column, std::span<const GridNeighbor::NeighborType> directions, bool single,
                    CellCtrlSet& collection, const CellCtrlSet* except) const override {
    PutNeighbors(GridPosition(row, column), directions, single, collection, except);
  }
  ICellCtrl* GetNextMatchable(int32_t row, int32_t column) const override;
  ICellCtrl* GetFirstCellAtRow(int32_t row) const override;
  ICellCtrl* GetLastCellAtRow(int32_t row) const override;
  ICellCtrl* GetFirstCellAtColumn(int32_t column) const override;
  ICellCtrl* GetLastCellAtColumn(int32_t column) const override;

  bool IsStartRow(int32_t row) const { return row == 0; }
  bool IsEndRow(int32_t row) const { return row == rowCount_ - 1; }
  bool IsStartColumn(int32_t column) const { return column == 0; }
  bool IsEndColumn(int32_t column) const { return column == columnCount_ - 1; }
  bool IsSpawnPosition(const GridPosition& position) const;

  GravityDirect GravityDefault() const { return defaultGravity_; }
  // The gravity switch. A gravity the tables do not hold is a content error,
  // raised before anything changes.
  void SetGravityDefault(GravityDirect gravity);

  Cell::RouteBase::RoteType DefaultRoute() const { return defaultRoute_; }
  // The part's tables (shared with the level data); null when absent.
  const GravityToCells* SpawnCells() const { return spawnCells_ && *spawnCells_ ? &**spawnCells_ : nullptr; }
  const GravityToCells* StopCells() const { return stopCells_ && *stopCells_ ? &**stopCells_ : nullptr; }
  // The spawn or stop lines of one gravity; null when the table lacks it.
  const RowToColumns* SpawnCellsOf(GravityDirect gravity) const;
  const RowToColumns* StopCellsOf(GravityDirect gravity) const;

 protected:
  // Shares another grid's spawn and stop tables (the virtual copy does).
  void ShareTablesOf(const BaseGrid& other) {
    spawnCells_ = other.spawnCells_;
    stopCells_ = other.stopCells_;
    defaultRoute_ = other.defaultRoute_;
  }
  static void GiveStopRoute(ICellCtrl& cell);
  // Every cell of a row-to-columns table that lies on the board.
  template <typename Fn>
  void ForEachListed(const RowToColumns* table, Fn&& fn) const {
    if (!table) return;
    for (const auto& [row, columns] : *table)
      for (int32_t column : columns)
        if (IsValidPosition(row, column)) fn(*Get(row, column));
  }

  int32_t rowCount_ = 0;
  int32_t columnCount_ = 0;
  std::vector<CellCtrl*> cells_;  // board order; the subclass keeps the controllers
  Cell::RouteBase::RoteType defaultRoute_ = Cell::RouteBase::RoteType::Forward;
  GravityTable spawnCells_ = nullptr;
  GravityTable stopCells_ = nullptr;
  GravityDirect defaultGravity_ = GravityDirect::Undefined;
};
