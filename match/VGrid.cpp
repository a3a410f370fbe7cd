/*
 * Keeps a light copy of a board that a simulation can change without touching the real cells. Init
 * sets the size and creates blank cells, then Fill copies the state of each source cell into them,
 * so Init has to come first. The two Take queries read the copied cells and report piece types
 * around a position, replacing whatever the caller's set held.
 */
#include "match/VGrid.h"

#include "board/ShapeUtils.h"
#include "board/ICellView.h"

#include <array>
#include <utility>

VGrid::CellCtrlV::CellCtrlV() { model_->SetPosition(Cell::CellNull::NullPosition); }

ICellView* VGrid::CellCtrlV::View() const { return &NullCellView::Instance(); }

void VGrid::CellCtrlV::Set(const ICellCtrl& source) {
  model_->SetPosition(source.Position());
  model_->Shape().SetType(source.ShapeType());
  // The fortune mark and, below, the command are cleared instead of copied, so nothing from an
  // earlier run stays in a reused cell.
  CellCtrl::SetFortuneType(TemptFortuneType::Undefined);
  isRouteStop_ = source.IsRouteStop();
  isAvailable_ = source.IsAvailable();
  isCaptured_ = source.IsCaptured();
  model_->HaveSpawn = source.HaveSpawn();
  moveBlocked_ = source.IsMoveBlocked();
  matchBlocked_ = source.IsMatchBlocked();
  swapBlocked_ = source.IsSwapBlocked();
  gravity_ = source.Gravity();
  // Only a monster's capture is recorded, and the source is asked about it only when it is
  // captured at all.
  isCapturedByMonster_ = isCaptured_ && source.IsCapturedBy(CellEffectType::Monster);
  const auto& route = source.Route();
  if (model_->Route != route) model_->Route = route;
  CellCtrl::SetCommand(nullptr);
}

// The piece takes its match block and command along; position, gravity, capture, route and the
// move and swap blocks belong to the cell and stay.
void VGrid::CellCtrlV::SwapShapes(ICellCtrl& other) {
  auto type = model_->Shape().Type();
  model_->Shape().SetType(other.ShapeType());
  other.SetShapeType(type);
  bool matchBlocked = IsMatchBlocked();
  SetIsMatchBlocked(other.IsMatchBlocked());
  other.SetIsMatchBlocked(matchBlocked);
  auto* command = Command();
  SetCommand(other.Command());
  other.SetCommand(command);
}

VGrid::CellCtrlV::CellCtrlVNull::CellCtrlVNull() = default;
VGrid::CellCtrlV::CellCtrlVNull::CellCtrlVNull(GridPosition position) { model_->SetPosition(position); }

void VGrid::Init(const BaseGrid& grid) {
  rowCount_ = grid.RowCount();
  columnCount_ = grid.ColumnCount();
  cells_.clear();
  storage_.clear();
  const auto size = static_cast<std::size_t>(rowCount_) * static_cast<std::size_t>(columnCount_);
  // cells_ points into storage_, which works because a deque does not move its elements when it
  // grows at the end. The order is row by row: with 5 columns, row 2, column 1 is index 11.
  for (std::size_t i = 0; i < size; ++i) cells_.push_back(&storage_.emplace_back());
  defaultGravity_ = grid.GravityDefault();
  ShareTablesOf(grid);
}

void VGrid::Fill(const BaseGrid& source) {
  for (int32_t row = 0; row < rowCount_; ++row)
    for (int32_t column = 0; column < columnCount_; ++column) {
      auto* cell = Get(row, column);
      auto* from = source.Get(row, column);
      // Set comes second, so its cleared mark and command are what remains.
      cell->SetShapeType(from->ShapeType());
      cell->Set(*from);
    }
}

ICellCtrl* VGrid::GetNull() const {
  // One null cell serves every grid; its overridden setters do nothing, so callers cannot mark it
  // for one another.
  static CellCtrlV::CellCtrlVNull null;
  return &null;
}

std::unique_ptr<ICellCtrl> VGrid::CreateNull(const GridPosition& position) const {
  return std::make_unique<CellCtrlV::CellCtrlVNull>(position);
}

void VGrid::TakeOneCrossMatchableResourceTypes(const GridPosition& position,
                                               framework::OrderedSet<ShapeType>& types) const {
  types.clear();
  for (auto n : {GridNeighbor::NeighborType::Left, GridNeighbor::NeighborType::Right,
                 GridNeighbor::NeighborType::Bottom, GridNeighbor::NeighborType::Top})
    TryPutMatchableResourceType(position, n, types);
}

void VGrid::TryPutMatchableResourceType(const GridPosition& position, GridNeighbor::NeighborType neighbor,
                                        framework::OrderedSet<ShapeType>& types) const {
  auto* cell = TryGetNeighbor(position, neighbor);
  // Adds to the set without clearing it, and a type found on two sides is kept once.
  if (cell->IsMatchable() && ShapeUtils::IsDefinedNonSpecial(cell->ShapeType())) types.insert(cell->ShapeType());
}

void VGrid::TakeRangeCrossFortuneHitSameShapeTypes(const GridPosition& position, int32_t region,
                                                   framework::OrderedSet<ShapeType>& types) const {
  types.clear();
  auto give = [&](int32_t row, int32_t column) {
    // Cells off the board, generic cells and cells without a hit all count as Undefined, so an arm
    // made up only of these agrees on Undefined and adds it.
    if (!IsValidPosition(row, column)) return ShapeType::Undefined;
    const auto* cell = Get(row, column);
    if (cell->IsGeneric() || cell->FortuneType() != TemptFortuneType::Hit) return ShapeType::Undefined;
    return cell->ShapeType();
  };
  const int32_t r = position.Row;
  const int32_t c = position.Column;
  // Each arm from the far end towards the cell: below, above, left, right.
  const std::array<std::pair<int32_t, int32_t>, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  for (const auto& [dr, dc] : steps) {
    // With region 0 the cell at the position itself would pass as an arm.
    if (region <= 0) break;
    const ShapeType first = give(r + dr * region, c + dc * region);
    bool same = true;
    // With region 2 at row 4, the first arm compares row 2 with row 3: two hits of one type add
    // that type, while a hit next to a cell without one adds nothing.
    for (int32_t i = region - 1; i >= 1 && same; --i) same = give(r + dr * i, c + dc * i) == first;
    if (same) types.insert(first);
  }
}
