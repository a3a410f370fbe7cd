#pragma once
// The board of one level part: its cells, default gravity with spawn and stop
// cells, the set of empty cells and the set of cells whose piece changed.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "board/BaseGrid.h"
#include "board/CellEffectType.h"
#include "board/Cell.h"
#include "board/GravityDirect.h"
#include "framework/collections/OrderedMap.h"

class CellsMatch;

class Grid : public BaseGrid {
 public:
  using ColumnSet = framework::OrderedSet<int32_t>;
  using RowToColumns = framework::OrderedMap<int32_t, ColumnSet>;
  using GravityToCells = framework::OrderedMap<GravityDirect, RowToColumns>;
  using ColumnToTemplate = framework::OrderedMap<int32_t, CellEffectTemplate>;
  using RowToColumnTemplates = framework::OrderedMap<int32_t, ColumnToTemplate>;
  using CellEffectMap = framework::OrderedMap<CellEffectType, RowToColumnTemplates>;
  using ShapeEffectMap = framework::OrderedMap<CellEffectType, CellEffectTemplate>;

  // One part's board as level content describes it. The five tables are
  // absent until a reader fills them (and again after Clear); the board reads
  // every table in insertion order.
  struct GridData {
    GravityDirect DefaultGravity = GravityDirect::Bottom;
    Cell::RouteBase::RoteType DefaultRoute = Cell::RouteBase::RoteType::Forward;
    int32_t Rows = 0;
    int32_t Columns = 0;
    // The smallest rectangle holding every available cell.
    int32_t StartAvailableRow = 0;
    int32_t EndAvailableRow = 0;
    int32_t StartAvailableColumn = 0;
    int32_t EndAvailableColumn = 0;
    int32_t AvailableCellCount = 0;
    std::optional<GravityToCells> SpawnCells;
    std::optional<GravityToCells> StopCells;
    std::optional<RowToColumns> RowToBlockedColumns;
    // Effect type -> row -> column -> template; Backbone effects only.
    std::optional<CellEffectMap> CellEffects;
    // Templates the part gives to the pieces it generates.
    std::optional<ShapeEffectMap> DefaultShapeEffects;

    // Drops the five tables; the sizes stay.
    void Clear();
  };

  using ExternInit = std::function<void(ICellCtrl&)>;

  int32_t StartAvailableRow = 0;
  int32_t EndAvailableRow = 0;
  int32_t StartAvailableColumn = 0;
  int32_t EndAvailableColumn = 0;
  int32_t AvailableCellCount = 0;
  // A set of this board's cells in the order they joined (insert, contains,
  // erase, clear, iteration), kept as flags by cell index.
  class CellOrderSet {
   public:
    explicit CellOrderSet(const Grid& grid) : grid_(&grid) {}
    bool insert(ICellCtrl* cell);
    bool contains(const ICellCtrl* cell) const;
    bool erase(const ICellCtrl* cell);
    void clear();
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    std::vector<ICellCtrl*>::const_iterator begin() const { return order_.begin(); }
    std::vector<ICellCtrl*>::const_iterator end() const { return order_.end(); }

   private:
    // The cell's index when it is one of the board's own cells; -1 otherwise.
    long Slot(const ICellCtrl* cell) const;
    const Grid* grid_;
    std::vector<char> in_;
    std::vector<ICellCtrl*> order_;
  };

  Grid() : UpdateCellCtrls(*this) {}
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // Cells whose piece changed since the level controller last cleared the set.
  CellOrderSet UpdateCellCtrls;

  // Builds the board from the data; the data must outlive the grid (the
  // spawn and stop tables are shared, not copied).
  void Init(const GridData& data, const ExternInit& externInit = {});
  void Clear() { emptyCells_.Reset(cells_.size()); }

  ICellCtrl* Get(int32_t row, int32_t column) const override;
  ICellCtrl* Get(const GridPosition& p) const { return Get(p.Row, p.Column); }
  std::vector<ICellCtrl*> GetMany(std::span<const GridPosition> positions) const;
  ICellCtrl* GetNull() const override;
  std::unique_ptr<ICellCtrl> CreateNull(const GridPosition& position) const override;

  ICellCtrl* PutShape(int32_t row, int32_t column, ShapeType type);
  void RemoveShape(ICellCtrl& cellCtrl);
  // Puts the shape object into the cell; hands back the one the cell held.
  std::unique_ptr<Shape> SetShape(ICellCtrl& cellCtrlTo, std::unique_ptr<Shape> shape);
  void SwapShapes(ICellCtrl& cellCtrlFrom, ICellCtrl& cellCtrlTo);
  void UpdateEmptyList(ICellCtrl& cell);
  void SetCellEnabled(int32_t row, int32_t column, bool value);
  // The available cells whose piece is Empty, in board order.
  class EmptyCellSet {
   public:
    bool contains(const ICellCtrl* cell) const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

   private:
    friend class Grid;
    void Reset(std::size_t cells) {
      in_.assign(cells, 0);
      count_ = 0;
    }
    void Insert(const ICellCtrl* cell);
    void Erase(const ICellCtrl* cell);
    std::size_t Index(const ICellCtrl* cell) const;
    int32_t columns_ = 0;
    std::vector<char> in_;
    std::size_t count_ = 0;
  };
  std::vector<ICellCtrl*> EmptyCellCtrlsCopy() const;
  const EmptyCellSet& EmptyCells() const { return emptyCells_; }

  bool IsCrossNeighborForMatch(const ICellCtrl& cellCtrl, const CellsMatch& match) const;
  bool IsNeighborForMatch(const ICellCtrl& cellCtrl, const CellsMatch& match) const;
  bool IsCrossNeighborForMatchSuper(const ICellCtrl& cellCtrl, const CellsMatch& match) const;

  bool ContainsShape(ShapeType type, bool checkImmunityToBooster) const;
  bool ContainsFreeShape(ShapeType type, bool checkImmunityToBooster) const;
  bool ContainsFreeResourceShape(bool checkImmunityToBooster) const;
  bool ContainsFreeFromIceShape(ShapeType type, bool checkImmunityToBooster) const;
  ICellCtrl* FindFirstCellCtrl(std::span<const ShapeType> types) const;
  ICellCtrl* FindFirstFreeCellCtrl(std::span<const ShapeType> types) const;
  ICellCtrl* FindFirstCellCtrlFreeFromIce(ShapeType type) const;
  std::vector<ICellCtrl*> GetAllSupers() const;
  std::vector<ICellCtrl*> GetAllNonBlockedSupers() const;
  // Nothing (nullptr, not the null cell) at the end of the board.
  ICellCtrl* GetNextSimple(int32_t row, int32_t column) const;
  ICellCtrl* GetNextCellCtrlEx(int32_t row, int32_t column, const std::function<bool(ICellCtrl&)>& check) const;

  // Every cell in board order.
  template <typename Fn>
  void ForEachCell(Fn&& fn) const {
    for (const auto& cell : cells_) fn(*cell);
  }

 private:
  std::deque<CellCtrl> storage_;  // the cell controllers, in board order
  EmptyCellSet emptyCells_;
};
