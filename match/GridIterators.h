#pragma once
// The refill's visiting orders as enumerators of cells, one per gravity. Under
// vertical gravity the walk starts on the side toward which pieces fall, under
// horizontal gravity on the side from which they come. Each visits every
// cell of the grid once; the iterator is its own enumerable.

#include <cstdint>
#include <memory>

#include "board/GravityDirect.h"
#include "board/IGrid.h"

class BaseGridIterator {
 public:
  virtual ~BaseGridIterator() = default;

  ICellCtrl* Current() const { return grid_->Get(currentRow_, currentColumn_); }
  // The next cell; false once the walk has left the board.
  virtual bool MoveNext() = 0;
  virtual void Reset() = 0;
  void Dispose() {}
  BaseGridIterator& GetEnumerator() { return *this; }
  void Init(const IGrid& grid) {
    grid_ = &grid;
    Reset();
  }

  // The shared iterator of a gravity (Bottom for anything else).
  static BaseGridIterator& ForGravity(GravityDirect gravity);

 protected:
  int32_t Rows() const { return grid_->RowCount(); }
  int32_t Columns() const { return grid_->ColumnCount(); }

  const IGrid* grid_ = nullptr;
  int32_t currentRow_ = 0;
  int32_t currentColumn_ = 0;
};

// Rows 0 up; in each row columns 0 to the last.
class BottomGravityGridIterator final : public BaseGridIterator {
 public:
  bool MoveNext() override;
  void Reset() override {
    currentRow_ = 0;
    currentColumn_ = -1;
  }
};

// Rows from the last down; in each row columns from the last to 0.
class TopGravityGridIterator final : public BaseGridIterator {
 public:
  bool MoveNext() override;
  void Reset() override {
    currentRow_ = Rows() - 1;
    currentColumn_ = Columns();
  }
};

// Columns from the last to 0; in each column rows 0 up.
class LeftGravityGridIterator final : public BaseGridIterator {
 public:
  bool MoveNext() override;
  void Reset() override {
    currentRow_ = -1;
    currentColumn_ = Columns() - 1;
  }
};

// Columns 0 to the last; in each column rows from the last down.
class RightGravityGridIterator final : public BaseGridIterator {
 public:
  bool MoveNext() override;
  void Reset() override {
    currentRow_ = Rows();
    currentColumn_ = 0;
  }
};
