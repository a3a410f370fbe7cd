/*
 * Keeps the board as a row-major array of cell pointers, with two sets beside it: flags for the
 * empty cells and an ordered set of the cells whose piece changed. Init has to run first, because
 * it makes the cells, sizes the flags and applies gravity, spawn and stop data. After that
 * PutShape, SetShape and SwapShapes change a piece and bring both sets up to date, while
 * RemoveShape touches the empty set alone. The searches walk the cells row by row, so where
 * several cells fit, the topmost and then leftmost one comes first.
 */
#include "board/Grid.h"

#include <algorithm>
#include <stdexcept>

#include "board/CellEffectStack.h"
#include "board/GridNeighbor.h"
#include "board/ShapeUtils.h"
#include "board/CellsMatch.h"

void Grid::GridData::Clear() {
  SpawnCells.reset();
  StopCells.reset();
  RowToBlockedColumns.reset();
  CellEffects.reset();
  DefaultShapeEffects.reset();
}

// Row-major index without a range check: on a board of 9 columns (2;3) gives 2 * 9 + 3 = 21.
// Insert and Erase therefore need a cell whose position is on the board.
std::size_t Grid::EmptyCellSet::Index(const ICellCtrl* cell) const {
  const auto p = cell->Position();
  return static_cast<std::size_t>(p.Row * columns_ + p.Column);
}

// The column is checked by itself because a column past the end would land on the next row: with 9
// columns (0;9) gives index 9, which belongs to (1;0). A row past the end gives an index beyond
// the flags and is caught by the size test.
bool Grid::EmptyCellSet::contains(const ICellCtrl* cell) const {
  const auto p = cell->Position();
  if (p.Row < 0 || p.Column < 0 || p.Column >= columns_) return false;
  const auto i = Index(cell);
  return i < in_.size() && in_[i] != 0;
}

// The count moves only when the flag changes, so inserting a cell twice, or erasing one that is
// not in the set, leaves size() right.
void Grid::EmptyCellSet::Insert(const ICellCtrl* cell) {
  auto& flag = in_[Index(cell)];
  if (!flag) ++count_;
  flag = 1;
}

void Grid::EmptyCellSet::Erase(const ICellCtrl* cell) {
  auto& flag = in_[Index(cell)];
  if (flag) --count_;
  flag = 0;
}

// Compares the pointer as well as the position: a null cell made for a board position is a
// different object from the board's cell there and gets -1.
long Grid::CellOrderSet::Slot(const ICellCtrl* cell) const {
  const auto p = cell->Position();
  if (!grid_->IsValidPosition(p)) return -1;
  const auto i = static_cast<std::size_t>(p.Row * grid_->ColumnCount() + p.Column);
  return grid_->cells_[i] == cell ? static_cast<long>(i) : -1;
}

// Board cells are tested for repeats by flag in constant time; a cell without a slot has no flag
// and is looked up in the order list.
bool Grid::CellOrderSet::insert(ICellCtrl* cell) {
  const long slot = Slot(cell);
  if (slot < 0) {
    if (std::find(order_.begin(), order_.end(), cell) != order_.end()) return false;
  } else {
    // The set is constructed before the board has cells, so the flags grow at the first insertion.
    if (in_.size() < grid_->cells_.size()) in_.resize(grid_->cells_.size(), 0);
    if (in_[static_cast<std::size_t>(slot)]) return false;
    in_[static_cast<std::size_t>(slot)] = 1;
  }
  order_.push_back(cell);
  return true;
}

bool Grid::CellOrderSet::contains(const ICellCtrl* cell) const {
  const long slot = Slot(cell);
  if (slot < 0) return std::find(order_.begin(), order_.end(), cell) != order_.end();
  return static_cast<std::size_t>(slot) < in_.size() && in_[static_cast<std::size_t>(slot)];
}

// Takes linear time, since the order of the remaining cells must be kept.
bool Grid::CellOrderSet::erase(const ICellCtrl* cell) {
  auto it = std::find(order_.begin(), order_.end(), cell);
  if (it == order_.end()) return false;
  order_.erase(it);
  const long slot = Slot(cell);
  if (slot >= 0) in_[static_cast<std::size_t>(slot)] = 0;
  return true;
}

// Lowers the flags of the listed cells alone, so the cost follows the size of the set. It reads
// each cell's position, so the cells must still be alive.
void Grid::CellOrderSet::clear() {
  for (auto* cell : order_) {
    const long slot = Slot(cell);
    if (slot >= 0) in_[static_cast<std::size_t>(slot)] = 0;
  }
  order_.clear();
}

// Returns a snapshot, so a caller can fill cells while walking the result.
std::vector<ICellCtrl*> Grid::EmptyCellCtrlsCopy() const {
  std::vector<ICellCtrl*> out;
  out.reserve(emptyCells_.size());
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (emptyCells_.in_[i]) out.push_back(cells_[i]);
  return out;
}

void Grid::Init(const GridData& data, const ExternInit& externInit) {
  StartAvailableRow = data.StartAvailableRow;
  EndAvailableRow = data.EndAvailableRow;
  StartAvailableColumn = data.StartAvailableColumn;
  EndAvailableColumn = data.EndAvailableColumn;
  AvailableCellCount = data.AvailableCellCount;

  const std::size_t size = static_cast<std::size_t>(data.Rows) * static_cast<std::size_t>(data.Columns);
  // Cells are kept when the dimensions match, so pointers to them stay valid. The row count is
  // compared too: 6 x 8 and 8 x 6 both have 48 cells but need different positions.
  if (cells_.empty() || cells_.size() != size || rowCount_ != data.Rows) {
    // Must come before the storage is dropped, because clearing the set reads the positions of its
    // cells.
    UpdateCellCtrls.clear();
    cells_.clear();
    storage_.clear();
    // A deque does not move its elements when it grows at the end, so the addresses stored in
    // cells_ stay good.
    for (std::size_t i = 0; i < size; ++i) cells_.push_back(&storage_.emplace_back());
    SetRowCount(data.Rows);
    SetColumnCount(data.Columns);
  }
  emptyCells_.columns_ = data.Columns;
  emptyCells_.Reset(size);
  defaultGravity_ = data.DefaultGravity;
  defaultRoute_ = data.DefaultRoute;
  spawnCells_ = &data.SpawnCells;
  stopCells_ = &data.StopCells;

  // An absent table is accepted and means no such cells; a table that is present must cover the
  // default gravity.
  if (data.SpawnCells && !data.SpawnCells->contains(defaultGravity_))
    throw std::out_of_range("SpawnCells has no entry for the default gravity");
  if (data.StopCells && !data.StopCells->contains(defaultGravity_))
    throw std::out_of_range("StopCells has no entry for the default gravity");
  const RowToColumns* spawnSet = SpawnCellsOf(defaultGravity_);
  const RowToColumns* stopSet = StopCellsOf(defaultGravity_);
  auto listed = [](const RowToColumns* table, int32_t row, int32_t column) {
    if (!table) return false;
    const auto* columns = table->TryGet(row);
    return columns && columns->contains(column);
  };

  for (int32_t row = 0; row < data.Rows; ++row) {
    const ColumnSet* blocked = data.RowToBlockedColumns ? data.RowToBlockedColumns->TryGet(row) : nullptr;
    for (int32_t column = 0; column < data.Columns; ++column) {
      auto& cell = *cells_[static_cast<std::size_t>(row * data.Columns + column)];
      const bool available = !(blocked && blocked->contains(column));
      // A second build over the same cells starts from lowered flags.
      cell.Model().ClearUnavailableBlocks();
      cell.Model().Init(row, column, available);
      cell.SetGravity(defaultGravity_);
      if (available) {
        // Spawn wins over stop for a cell listed in both. Blocked cells get neither role and never
        // join the empty set here.
        if (listed(spawnSet, row, column)) {
          cell.SetHaveSpawn(true);
        } else if (listed(stopSet, row, column)) {
          GiveStopRoute(cell);
        }
        emptyCells_.Insert(&cell);
      }
      // Runs for blocked cells too, after position, gravity and role are set.
      if (externInit) externInit(cell);
    }
  }
}

ICellCtrl* Grid::Get(int32_t row, int32_t column) const {
  if (!IsValidPosition(row, column))
    throw std::out_of_range("Index was outside the bounds of the array: (" + std::to_string(row) + ";" +
                            std::to_string(column) + ")");
  return cells_[static_cast<std::size_t>(row * columnCount_ + column)];
}

// Keeps the order and the repeats of the input; one position off the board makes the whole call
// throw.
std::vector<ICellCtrl*> Grid::GetMany(std::span<const GridPosition> positions) const {
  std::vector<ICellCtrl*> out;
  out.reserve(positions.size());
  for (const auto& p : positions) out.push_back(Get(p));
  return out;
}

ICellCtrl* Grid::GetNull() const { return &CellCtrl::Null; }

// Unlike the shared object from GetNull, this is a new one that carries the position and belongs
// to the caller.
std::unique_ptr<ICellCtrl> Grid::CreateNull(const GridPosition& position) const {
  return std::make_unique<CellCtrl::CellCtrlNull>(position);
}

// The cell leaves the empty set whatever the type is, so the type must be that of a real piece.
ICellCtrl* Grid::PutShape(int32_t row, int32_t column, ShapeType type) {
  auto* cell = Get(row, column);
  cell->SetShapeType(type);
  emptyCells_.Erase(cell);
  UpdateCellCtrls.insert(cell);
  return cell;
}

// Does not check availability before adding the cell to the empty set, so a cell has to be cleared
// before it is disabled.
void Grid::RemoveShape(ICellCtrl& cellCtrl) {
  emptyCells_.Insert(&cellCtrl);
  cellCtrl.Shape().OnRemove();
}

std::unique_ptr<Shape> Grid::SetShape(ICellCtrl& cellCtrlTo, std::unique_ptr<Shape> shape) {
  auto previous = cellCtrlTo.Model().ExchangeShape(std::move(shape));
  UpdateEmptyList(cellCtrlTo);
  UpdateCellCtrls.insert(&cellCtrlTo);
  return previous;
}

// Emptiness is worked out again for both cells, so moving a piece into an empty cell also moves
// the membership in the empty set.
void Grid::SwapShapes(ICellCtrl& cellCtrlFrom, ICellCtrl& cellCtrlTo) {
  if (&cellCtrlFrom == &cellCtrlTo) return;
  cellCtrlFrom.Model().SwapShapeWith(cellCtrlTo.Model());
  UpdateEmptyList(cellCtrlFrom);
  UpdateCellCtrls.insert(&cellCtrlFrom);
  UpdateEmptyList(cellCtrlTo);
  UpdateCellCtrls.insert(&cellCtrlTo);
}

void Grid::UpdateEmptyList(ICellCtrl& cell) {
  if (cell.IsEmpty() && cell.IsAvailable()) emptyCells_.Insert(&cell);
  else emptyCells_.Erase(&cell);
}

// The available count changes by one on every call, even if the state stays the same, so the
// caller must first check that it differs.
void Grid::SetCellEnabled(int32_t row, int32_t column, bool value) {
  auto* cell = Get(row, column);
  AvailableCellCount += value ? 1 : -1;
  // Re-enabling lowers the flags that disabling raised.
  if (value) cell->Model().ClearUnavailableBlocks();
  cell->Model().Init(row, column, value);
  if (value) emptyCells_.Insert(cell);
  else emptyCells_.Erase(cell);
}

bool Grid::IsCrossNeighborForMatch(const ICellCtrl& cellCtrl, const CellsMatch& match) const {
  for (auto* source : match.Sources())
    if (GridNeighbor::IsCrossNeighbors(cellCtrl.Position(), source->Position())) return true;
  return false;
}

bool Grid::IsNeighborForMatch(const ICellCtrl& cellCtrl, const CellsMatch& match) const {
  for (auto* source : match.Sources())
    if (GridNeighbor::IsNeighbors(cellCtrl.Position(), source->Position())) return true;
  return false;
}

// Looks at the cells hit by super specials that started in the match; specials set off by other
// specials are left out.
bool Grid::IsCrossNeighborForMatchSuper(const ICellCtrl& cellCtrl, const CellsMatch& match) const {
  for (auto* special : match.SourceSpecials()) {
    if (special->ShapeGroup() != ShapeGroup::Super) continue;
    const auto* lists = match.GetAllSpecialChildren(special);
    if (!lists) continue;
    for (const auto& list : *lists)
      for (auto* child : list)
        if (GridNeighbor::IsCrossNeighbors(cellCtrl.Position(), child->Position())) return true;
  }
  return false;
}

namespace {
// Immunity can come from an effect on the cell or from one on its piece; either is enough.
bool Immune(const ICellCtrl& cell) {
  return cell.EffectStack().IsOwnerImmunityToBooster(nullptr) || cell.ShapeEffectStack().IsOwnerImmunityToBooster(nullptr);
}
}  // namespace

bool Grid::ContainsShape(ShapeType type, bool checkImmunityToBooster) const {
  for (const auto& cell : cells_)
    if (cell->ShapeType() == type && !(checkImmunityToBooster && Immune(*cell))) return true;
  return false;
}

bool Grid::ContainsFreeShape(ShapeType type, bool checkImmunityToBooster) const {
  for (const auto& cell : cells_)
    if (cell->ShapeType() == type && !cell->IsCaptured() && !(checkImmunityToBooster && Immune(*cell))) return true;
  return false;
}

bool Grid::ContainsFreeResourceShape(bool checkImmunityToBooster) const {
  for (const auto& cell : cells_)
    if (cell->ShapeGroup() == ShapeGroup::Resource && !cell->IsCaptured() &&
        !(checkImmunityToBooster && Immune(*cell)))
      return true;
  return false;
}

// Ice is the one hold that rules a cell out here; ContainsFreeShape rejects any captured cell.
bool Grid::ContainsFreeFromIceShape(ShapeType type, bool checkImmunityToBooster) const {
  for (const auto& cell : cells_)
    if (cell->ShapeType() == type && !cell->EffectStack().Contains(CellEffectType::Ice) &&
        !(checkImmunityToBooster && Immune(*cell)))
      return true;
  return false;
}

// Board order beats the order of the types: for types {A, B}, a B at index 3 is returned before an
// A at index 7. Without a hit the null cell comes back, never nullptr.
ICellCtrl* Grid::FindFirstCellCtrl(std::span<const ShapeType> types) const {
  for (const auto& cell : cells_)
    for (auto t : types)
      if (cell->ShapeType() == t) return cell;
  return GetNull();
}

ICellCtrl* Grid::FindFirstFreeCellCtrl(std::span<const ShapeType> types) const {
  for (const auto& cell : cells_) {
    if (cell->IsCaptured()) continue;
    for (auto t : types)
      if (cell->ShapeType() == t) return cell;
  }
  return GetNull();
}

ICellCtrl* Grid::FindFirstCellCtrlFreeFromIce(ShapeType type) const {
  for (const auto& cell : cells_)
    if (cell->ShapeType() == type && !cell->EffectStack().Contains(CellEffectType::Ice)) return cell;
  return GetNull();
}

std::vector<ICellCtrl*> Grid::GetAllSupers() const {
  std::vector<ICellCtrl*> out;
  for (const auto& cell : cells_)
    if (cell->ShapeGroup() == ShapeGroup::Super) out.push_back(cell);
  return out;
}

std::vector<ICellCtrl*> Grid::GetAllNonBlockedSupers() const {
  std::vector<ICellCtrl*> out;
  for (const auto& cell : cells_)
    if (cell->ShapeGroup() == ShapeGroup::Super && !cell->IsBlocked()) out.push_back(cell);
  return out;
}

ICellCtrl* Grid::GetNextSimple(int32_t row, int32_t column) const {
  return GetNextCellCtrlEx(row, column, [](ICellCtrl& c) { return !c.IsMoveBlocked() && c.IsSwapable(); });
}

// The search starts behind the given cell: with 9 columns (1;8) begins at index 18, the start of
// row 2. Passing (0;-1) begins at index 0 and so covers the whole board.
ICellCtrl* Grid::GetNextCellCtrlEx(int32_t row, int32_t column, const std::function<bool(ICellCtrl&)>& check) const {
  const std::size_t start = static_cast<std::size_t>(row * columnCount_ + column) + 1;
  for (std::size_t i = start; i < cells_.size(); ++i)
    if (check(*cells_[i])) return cells_[i];
  return nullptr;
}
