#include "board/Grid.h"

#include <stdexcept>

#include "board/CellEffectStack.h"
#include "board/GridNeighbor.h"
#include "board/ShapeUtils.h"
#include "match/CellsMatch.h"

void Grid::GridData::Clear() {
  SpawnCells.reset();
  StopCells.reset();
  RowToBlockedColumns.reset();
  CellEffects.reset();
  DefaultShapeEffects.reset();
}

void Grid::Init(const GridData& data, const ExternInit& externInit) {
  emptyCells_.clear();
  StartAvailableRow = data.StartAvailableRow;
  EndAvailableRow = data.EndAvailableRow;
  StartAvailableColumn = data.StartAvailableColumn;
  EndAvailableColumn = data.EndAvailableColumn;
  AvailableCellCount = data.AvailableCellCount;

  const std::size_t size = static_cast<std::size_t>(data.Rows) * static_cast<std::size_t>(data.Columns);
  if (cells_.empty() || cells_.size() != size || rowCount_ != data.Rows) {
    cells_.clear();
    cells_.resize(size);
    SetRowCount(data.Rows);
    SetColumnCount(data.Columns);
  }
  defaultGravity_ = data.DefaultGravity;
  defaultRoute_ = data.DefaultRoute;
  spawnCells_ = &data.SpawnCells;
  stopCells_ = &data.StopCells;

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
      auto& slot = cells_[static_cast<std::size_t>(row * data.Columns + column)];
      if (!slot) slot = std::make_unique<CellCtrl>(std::make_unique<Cell>());
      auto& cell = *slot;
      const bool available = !(blocked && blocked->contains(column));
      // A second build over the same cells starts from lowered flags.
      cell.Model().ClearUnavailableBlocks();
      cell.Model().Init(row, column, available);
      cell.SetGravity(defaultGravity_);
      if (available) {
        if (listed(spawnSet, row, column)) {
          cell.SetHaveSpawn(true);
        } else if (listed(stopSet, row, column)) {
          GiveStopRoute(cell);
        }
        emptyCells_.insert(&cell);
      }
      if (externInit) externInit(cell);
    }
  }
}

ICellCtrl* Grid::Get(int32_t row, int32_t column) const {
  if (!IsValidPosition(row, column))
    throw std::out_of_range("Index was outside the bounds of the array: (" + std::to_string(row) + ";" +
                            std::to_string(column) + ")");
  return cells_[static_cast<std::size_t>(row * columnCount_ + column)].get();
}

std::vector<ICellCtrl*> Grid::GetMany(std::span<const GridPosition> positions) const {
  std::vector<ICellCtrl*> out;
  out.reserve(positions.size());
  for (const auto& p : positions) out.push_back(Get(p));
  return out;
}

ICellCtrl* Grid::GetNull() const { return &CellCtrl::Null; }

std::unique_ptr<ICellCtrl> Grid::CreateNull(const GridPosition& position) const {
  return std::make_unique<CellCtrl::CellCtrlNull>(position);
}

ICellCtrl* Grid::PutShape(int32_t row, int32_t column, ShapeType type) {
  auto* cell = Get(row, column);
  cell->SetShapeType(type);
  emptyCells_.erase(cell);
  UpdateCellCtrls.insert(cell);
  return cell;
}

void Grid::RemoveShape(ICellCtrl& cellCtrl) {
  emptyCells_.insert(&cellCtrl);
  cellCtrl.Shape().OnRemove();
}

std::unique_ptr<Shape> Grid::SetShape(ICellCtrl& cellCtrlTo, std::unique_ptr<Shape> shape) {
  auto previous = cellCtrlTo.Model().ExchangeShape(std::move(shape));
  UpdateEmptyList(cellCtrlTo);
  UpdateCellCtrls.insert(&cellCtrlTo);
  return previous;
}

void Grid::SwapShapes(ICellCtrl& cellCtrlFrom, ICellCtrl& cellCtrlTo) {
  if (&cellCtrlFrom == &cellCtrlTo) return;
  cellCtrlFrom.Model().SwapShapeWith(cellCtrlTo.Model());
  UpdateEmptyList(cellCtrlFrom);
  UpdateCellCtrls.insert(&cellCtrlFrom);
  UpdateEmptyList(cellCtrlTo);
  UpdateCellCtrls.insert(&cellCtrlTo);
}

void Grid::UpdateEmptyList(ICellCtrl& cell) {
  if (cell.IsEmpty() && cell.IsAvailable()) emptyCells_.insert(&cell);
  else emptyCells_.erase(&cell);
}

void Grid::SetCellEnabled(int32_t row, int32_t column, bool value) {
  auto* cell = Get(row, column);
  AvailableCellCount += value ? 1 : -1;
  // Re-enabling lowers the flags that disabling raised.
  if (value) cell->Model().ClearUnavailableBlocks();
  cell->Model().Init(row, column, value);
  if (value) emptyCells_.insert(cell);
  else emptyCells_.erase(cell);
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

bool Grid::ContainsFreeFromIceShape(ShapeType type, bool checkImmunityToBooster) const {
  for (const auto& cell : cells_)
    if (cell->ShapeType() == type && !cell->EffectStack().Contains(CellEffectType::Ice) &&
        !(checkImmunityToBooster && Immune(*cell)))
      return true;
  return false;
}

ICellCtrl* Grid::FindFirstCellCtrl(std::span<const ShapeType> types) const {
  for (const auto& cell : cells_)
    for (auto t : types)
      if (cell->ShapeType() == t) return cell.get();
  return GetNull();
}

ICellCtrl* Grid::FindFirstFreeCellCtrl(std::span<const ShapeType> types) const {
  for (const auto& cell : cells_) {
    if (cell->IsCaptured()) continue;
    for (auto t : types)
      if (cell->ShapeType() == t) return cell.get();
  }
  return GetNull();
}

ICellCtrl* Grid::FindFirstCellCtrlFreeFromIce(ShapeType type) const {
  for (const auto& cell : cells_)
    if (cell->ShapeType() == type && !cell->EffectStack().Contains(CellEffectType::Ice)) return cell.get();
  return GetNull();
}

std::vector<ICellCtrl*> Grid::GetAllSupers() const {
  std::vector<ICellCtrl*> out;
  for (const auto& cell : cells_)
    if (cell->ShapeGroup() == ShapeGroup::Super) out.push_back(cell.get());
  return out;
}

std::vector<ICellCtrl*> Grid::GetAllNonBlockedSupers() const {
  std::vector<ICellCtrl*> out;
  for (const auto& cell : cells_)
    if (cell->ShapeGroup() == ShapeGroup::Super && !cell->IsBlocked()) out.push_back(cell.get());
  return out;
}

ICellCtrl* Grid::GetNextSimple(int32_t row, int32_t column) const {
  return GetNextCellCtrlEx(row, column, [](ICellCtrl& c) { return !c.IsMoveBlocked() && c.IsSwapable(); });
}

ICellCtrl* Grid::GetNextCellCtrlEx(int32_t row, int32_t column, const std::function<bool(ICellCtrl&)>& check) const {
  const std::size_t start = static_cast<std::size_t>(row * columnCount_ + column) + 1;
  for (std::size_t i = start; i < cells_.size(); ++i)
    if (check(*cells_[i])) return cells_[i].get();
  return nullptr;
}
