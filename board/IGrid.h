#pragma once
// How matchers, recognizers and generators walk a board (the real one or the
// refill simulation's virtual copy). Every query answers a cell; where none
// exists it is the grid's null cell.

#include <cstdint>
#include <memory>
#include <span>

#include "board/GridNeighbor.h"
#include "board/GridPosition.h"
#include "framework/collections/OrderedMap.h"

class ICellCtrl;

using CellCtrlSet = framework::OrderedSet<ICellCtrl*>;

class IGrid {
 public:
  virtual ~IGrid() = default;
  virtual int32_t RowCount() const = 0;
  virtual int32_t ColumnCount() const = 0;
  virtual ICellCtrl* GetNextMatchable(int32_t row, int32_t column) const = 0;
  virtual ICellCtrl* TryGetNeighbor(const GridPosition& position, GridNeighbor::NeighborType direction) const = 0;
  virtual ICellCtrl* TryGetNeighbor(int32_t row, int32_t column, GridNeighbor::NeighborType direction) const = 0;
  virtual void PutNeighbors(const GridPosition& position, std::span<const GridNeighbor::NeighborType> directions,
                            bool single, CellCtrlSet& collection, const CellCtrlSet* except) const = 0;
  virtual void PutNeighbors(int32_t row, int32_t column, std::span<const GridNeighbor::NeighborType> directions,
                            bool single, CellCtrlSet& collection, const CellCtrlSet* except) const = 0;
  virtual void PutNeighbor(const GridPosition& position, GridNeighbor::NeighborType direction,
                           CellCtrlSet& collection, const CellCtrlSet* except) const = 0;
  virtual bool IsSwapable(int32_t row, int32_t column) const = 0;
  virtual ICellCtrl* GetFirstCellAtRow(int32_t row) const = 0;
  virtual ICellCtrl* GetLastCellAtRow(int32_t row) const = 0;
  virtual ICellCtrl* GetFirstCellAtColumn(int32_t column) const = 0;
  virtual ICellCtrl* GetLastCellAtColumn(int32_t column) const = 0;
  virtual ICellCtrl* TryGet(int32_t row, int32_t column) const = 0;
  virtual ICellCtrl* Get(int32_t row, int32_t column) const = 0;
  virtual ICellCtrl* GetNull() const = 0;
  // A fresh null cell that reports the position; the caller owns it.
  virtual std::unique_ptr<ICellCtrl> CreateNull(const GridPosition& position) const = 0;
};
