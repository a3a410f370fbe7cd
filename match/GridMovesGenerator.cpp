/*
 * Simulates a refill on a virtual copy of the board and records it as frames of commands.
 * InitVirtualGrid comes first; MakeMoves then copies the cells and runs MakeFrame until a frame
 * shifts nothing, each frame filling holes with spawned placeholders or neighbouring pieces.
 * Whether a piece may slide diagonally depends on the straight supply of the hole, judged on the
 * real board in the first round and on a settled snapshot afterwards. Frames and commands are
 * pooled, so what a caller takes from the queue holds only until the next MakeMoves.
 */
#include "match/GridMovesGenerator.h"

#include <algorithm>

#include "board/Grid.h"
#include "framework/services/DebugUtilities.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/Extensions.h"

using NT = GridNeighbor::NeighborType;

std::string GridMovesCommand::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " RowFrom=" + std::to_string(RowFrom) + " ColumnFrom=" + std::to_string(ColumnFrom) +
        " RowTo=" + std::to_string(RowTo) + " ColumnTo=" + std::to_string(ColumnTo) +
        " Type=" + std::string(framework::EnumToString(Type)) +
        " ShapeType=" + std::string(framework::EnumToString(ShapeType)) + "}";
  return sb;
}

namespace {
// The straight source comes first, so a slide is tried only when nothing can drop straight in. If
// both diagonals qualify, the earlier one wins: the left under bottom gravity, the right under top
// gravity.
std::array<NT, 3> SequenceFindNeighbor(GravityDirect gravity) {
  switch (gravity) {
    case GravityDirect::Top: return {NT::Bottom, NT::BottomAndRight, NT::BottomAndLeft};
    case GravityDirect::Left: return {NT::Right, NT::TopAndRight, NT::BottomAndRight};
    case GravityDirect::Right: return {NT::Left, NT::BottomAndLeft, NT::TopAndLeft};
    default: return {NT::Top, NT::TopAndLeft, NT::TopAndRight};
  }
}
}  // namespace

// The outer loop runs along the gravity axis, so a whole line across it is listed before the next.
// Left gravity with 2 rows and 3 columns gives (0,2), (1,2), (0,1), (1,1), (0,0), (1,0).
std::vector<GridPosition> GridMovesGenerator::IterationOrder(GravityDirect gravity, int32_t rows, int32_t columns) {
  std::vector<GridPosition> out;
  out.reserve(static_cast<std::size_t>(rows * columns));
  switch (gravity) {
    case GravityDirect::Top:
      for (int32_t r = rows - 1; r >= 0; --r)
        for (int32_t c = columns - 1; c >= 0; --c) out.emplace_back(r, c);
      break;
    case GravityDirect::Left:
      for (int32_t c = columns - 1; c >= 0; --c)
        for (int32_t r = 0; r < rows; ++r) out.emplace_back(r, c);
      break;
    case GravityDirect::Right:
      for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = rows - 1; r >= 0; --r) out.emplace_back(r, c);
      break;
    default:
      for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) out.emplace_back(r, c);
      break;
  }
  return out;
}

const std::vector<GridPosition>& GridMovesGenerator::Order() {
  const auto gravity = grid_->GravityDefault();
  if (gravity != orderGravity_ || order_.size() != static_cast<std::size_t>(grid_->RowCount() * grid_->ColumnCount())) {
    order_ = IterationOrder(gravity, grid_->RowCount(), grid_->ColumnCount());
    orderGravity_ = gravity;
  }
  return order_;
}

void GridMovesGenerator::InitVirtualGrid() { virtualGrid_.Init(*grid_); }

GridMovesGenerator::Command* GridMovesGenerator::NewCommand() {
  // The pool grows only when all its commands are in use. The commands sit behind unique_ptr, so
  // growth leaves their addresses alone and the pointers already queued in frames stay valid.
  if (usedCommands_ == commands_.size()) commands_.push_back(std::make_unique<Command>());
  auto* command = commands_[usedCommands_++].get();
  command->RowFrom = command->ColumnFrom = command->RowTo = command->ColumnTo = 0;
  command->Type = Command::TypeCommand::Swap;
  command->ShapeType = ShapeType::Undefined;
  command->ShapeFromPopCtrl = false;
  if (!command->CellEffectTypeToTemplate.empty()) command->CellEffectTypeToTemplate.clear();
  return command;
}

void GridMovesGenerator::UpdateEmpty(ICellCtrl* cell) {
  emptyCells_[IndexOf(*cell)] = static_cast<VGrid::CellCtrlV*>(cell)->IsEmptyAvailable();
}

void GridMovesGenerator::FillVirtualGrid() {
  const auto size = static_cast<std::size_t>(grid_->RowCount() * grid_->ColumnCount());
  // Sized before the loop, because UpdateEmpty writes by cell index without a range check.
  emptyCells_.assign(size, 0);
  for (int32_t row = 0; row < grid_->RowCount(); ++row)
    for (int32_t column = 0; column < grid_->ColumnCount(); ++column) {
      auto* cell = virtualGrid_.Get(row, column);
      cell->Set(*grid_->Get(row, column));
      UpdateEmpty(cell);
    }
  virtualGrid_.SetGravityDefault(grid_->GravityDefault());
  processedCells_.Reset(size);
  prevShiftingCells_.Reset(size);
  shiftingCells_.Reset(size);
}

void GridMovesGenerator::MakeMoves() {
  frameCount_ = 0;
  nextFrame_ = 0;
  usedCommands_ = 0;
  FillVirtualGrid();
  shiftedPositions_.clear();
  // The straight supply is judged on the board as a round began. A piece that
  // fell on still counts as supply for the holes it left behind, so a round
  // can settle with holes that slides would fill: another round, judged on
  // the settled board, fills them, until a round moves nothing. One refill
  // thus leaves no hole that the next refill would fill.
  settledRound_ = false;
  // The flag changes in the loop's step, after HasHoleWaitingForSupply has run, so that check
  // judges on the same board as the round it ends. Another round needs both a spawn or swap in
  // this one and such a hole; stops alone do not count.
  for (bool moved = true; moved; settledRound_ = true) {
    if (settledRound_) TakeSettledBoard();
    const std::size_t commandsBefore = usedCommands_;
    haveMovement_ = true;
    while (haveMovement_) MakeFrame();
    moved = std::any_of(commands_.begin() + static_cast<std::ptrdiff_t>(commandsBefore),
                        commands_.begin() + static_cast<std::ptrdiff_t>(usedCommands_),
                        [](const auto& c) { return c->Type != Command::TypeCommand::Stop; }) &&
            HasHoleWaitingForSupply();
  }
  shiftingCells_.Reset(shiftingCells_.in.size());
}

namespace {
constexpr char kSupplyStops = 1;  // unavailable or move-blocked: the straight walk ends
constexpr char kSupplyHolds = 2;  // holds a piece (or a placeholder)
// Both bits can be set: a move-blocked cell with a piece gives 3. IsSuppliedStraight tests the
// stop bit first, so such a piece supplies nothing.
char SupplyOf(const ICellCtrl& cell) {
  return static_cast<char>((!cell.IsAvailable() || cell.IsMoveBlocked() ? kSupplyStops : 0) |
                           (!cell.IsEmpty() ? kSupplyHolds : 0));
}
}  // namespace

void GridMovesGenerator::TakeSettledBoard() {
  settled_.resize(emptyCells_.size());
  for (int32_t row = 0; row < virtualGrid_.RowCount(); ++row)
    for (int32_t column = 0; column < virtualGrid_.ColumnCount(); ++column)
      settled_[static_cast<std::size_t>(row * virtualGrid_.ColumnCount() + column)] =
          SupplyOf(*virtualGrid_.Get(row, column));
}

// Under bottom gravity, with the hole in row 0, row 1 empty and a free piece in row 2, top ends at
// row 1 and the result is true. If row 2 is blocked or off the board, top is still row 1 but the
// result is false, and IsMovePossible looks for a slide from there.
bool GridMovesGenerator::IsSuppliedStraight(GridPosition to, GridPosition& top) const {
  const auto up = framework::Extensions::GetReverseNeighbor(grid_->GravityDefault());
  top = to;
  for (auto next = GridNeighbor::GetNeighborPosition(to, up); virtualGrid_.IsValidPosition(next.Row, next.Column);
       next = GridNeighbor::GetNeighborPosition(next, up)) {
    const char state =
        settledRound_ ? settled_[static_cast<std::size_t>(next.Row * virtualGrid_.ColumnCount() + next.Column)]
                      : SupplyOf(*grid_->Get(next.Row, next.Column));
    if (state & kSupplyStops) return false;
    if (state & kSupplyHolds) return true;
    top = next;
  }
  return false;
}

// A hole the round still judged supplied straight, though nothing came: the
// piece it counted on has fallen elsewhere, and a slide may fill it now.
bool GridMovesGenerator::HasHoleWaitingForSupply() const {
  for (std::size_t i = 0; i < emptyCells_.size(); ++i) {
    if (!emptyCells_[i]) continue;
    // Undoes the row-major index: with 8 columns, index 10 is row 1, column 2.
    const GridPosition p{static_cast<int32_t>(i) / virtualGrid_.ColumnCount(),
                         static_cast<int32_t>(i) % virtualGrid_.ColumnCount()};
    // MakeFrame does not fill captured holes, so they must not call for another round.
    if (virtualGrid_.Get(p.Row, p.Column)->IsCaptured()) continue;
    GridPosition top;
    if (IsSuppliedStraight(p, top)) return true;
  }
  return false;
}

void GridMovesGenerator::MakeFrame() {
  haveMovement_ = false;
  processedCells_.Reset(processedCells_.in.size());
  if (frames_.size() == frameCount_) frames_.emplace_back();
  currentCommandQueue_ = &frames_[frameCount_];
  currentCommandQueue_->clear();
  // The cells filled in the last frame become the previous set; those not filled again in this
  // frame get a Stop below.
  std::swap(prevShiftingCells_, shiftingCells_);
  shiftingCells_.Reset(shiftingCells_.in.size());

  // Under vertical gravity the order starts where pieces land, so a cell emptied by a swap is
  // visited later in the same frame. With a hole in row 0 under pieces in rows 1 and 2, bottom
  // gravity moves both pieces one row in one frame.
  for (const auto& p : Order()) {
    auto* cell = virtualGrid_.Get(p.Row, p.Column);
    if (!static_cast<VGrid::CellCtrlV*>(cell)->IsEmptyAvailable()) continue;
    const auto index = static_cast<std::size_t>(p.Row * virtualGrid_.ColumnCount() + p.Column);
    if (cell->IsUndefined() || processedCells_.Contains(index) || cell->IsCaptured()) continue;
    // A cell with a spawn fills itself and does not look at its neighbours.
    if (cell->HaveSpawn()) {
      cell->SetShapeType(ShapeType::Generic);
      cell->SetCommand(nullptr);
      emptyCells_[index] = 0;
      auto* command = NewCommand();
      command->Type = Command::TypeCommand::Spawn;
      command->RowTo = p.Row;
      command->ColumnTo = p.Column;
      cell->SetCommand(command);
      currentCommandQueue_->push_back(command);
    } else {
      auto* from = GetNeighborCellForSwap(*cell);
      // Without a source the hole stays open, and a later frame may fill it.
      if (from->IsUndefined()) continue;
      from->SwapShapes(*cell);
      UpdateEmpty(from);
      UpdateEmpty(cell);
      shiftedPositions_.insert(from->Position());
      auto* command = NewCommand();
      command->Type = Command::TypeCommand::Swap;
      command->RowFrom = from->Position().Row;
      command->ColumnFrom = from->Position().Column;
      command->RowTo = p.Row;
      command->ColumnTo = p.Column;
      currentCommandQueue_->push_back(command);
    }
    shiftingCells_.Insert(index, cell);
    prevShiftingCells_.Erase(index);
    processedCells_.Insert(index, cell);
  }
  haveMovement_ = !shiftingCells_.order.empty();
  for (auto* cell : prevShiftingCells_.order) {
    // Erase clears only the flag and leaves the cell in the order list, so the flag must be tested
    // here.
    if (!prevShiftingCells_.Contains(IndexOf(*cell))) continue;
    auto* command = NewCommand();
    command->Type = Command::TypeCommand::Stop;
    command->RowFrom = cell->Position().Row;
    command->ColumnFrom = cell->Position().Column;
    currentCommandQueue_->push_back(command);
  }
  prevShiftingCells_.Reset(prevShiftingCells_.in.size());
  // A frame without commands is not counted, and its slot is cleared and used again by the next
  // one.
  if (!currentCommandQueue_->empty()) ++frameCount_;
}

ICellCtrl* GridMovesGenerator::GetNeighborCellForSwap(ICellCtrl& cellTo) {
  for (auto kind : SequenceFindNeighbor(grid_->GravityDefault())) {
    auto* from = virtualGrid_.TryGetNeighbor(cellTo.Position(), kind);
    if (from->IsEmpty() || from->IsUndefined() || from->IsMoveBlocked()) continue;
    if (!IsMovePossible(*from, cellTo)) continue;
    return from;
  }
  return virtualGrid_.GetNull();
}

bool GridMovesGenerator::IsMovePossible(ICellCtrl& cellFrom, ICellCtrl& cellTo) {
  const auto from = cellFrom.Position();
  const auto to = cellTo.Position();
  // A shared row or column means a straight move, which needs no more checks; the rest concerns
  // slides.
  if (from.Row == to.Row || from.Column == to.Column) return true;

  // A piece that can still fall forward itself does not slide.
  auto* ahead = virtualGrid_.TryGetNeighbor(from, framework::Extensions::GetNeighbor(cellFrom.Gravity()));
  if (ahead->IsEmpty() && !ahead->IsUndefined() && ahead->IsAvailable()) return false;

  // A piece will arrive straight from above (on the board as the round began): no slide.
  GridPosition topPosition;
  if (IsSuppliedStraight(to, topPosition)) return false;
  const auto up = framework::Extensions::GetReverseNeighbor(grid_->GravityDefault());

  // The two cells diagonally upstream of the highest hole found above the target. They are the
  // preferred sources for the column.
  NT sideAKind = NT::TopAndLeft, sideBKind = NT::TopAndRight;
  switch (up) {
    case NT::Bottom: sideAKind = NT::BottomAndLeft, sideBKind = NT::BottomAndRight; break;
    case NT::Left: sideAKind = NT::TopAndLeft, sideBKind = NT::BottomAndLeft; break;
    case NT::Right: sideAKind = NT::TopAndRight, sideBKind = NT::BottomAndRight; break;
    default: break;
  }
  ICellCtrl* a = virtualGrid_.TryGetNeighbor(topPosition, sideAKind);
  ICellCtrl* b = virtualGrid_.TryGetNeighbor(topPosition, sideBKind);
  auto notOnDiagonalBlocks = [&] {
    return (cellFrom.IsAvailable() && !cellFrom.IsCaptured()) || (cellTo.IsAvailable() && !cellTo.IsCaptured());
  };
  if (&cellFrom == a || &cellFrom == b) return notOnDiagonalBlocks();

  // A source further down is considered only when neither of these cells can supply: both are
  // move-blocked, or one is and the other is empty.
  const bool blockedPair = (a->IsMoveBlocked() && b->IsMoveBlocked()) || (a->IsEmpty() && b->IsMoveBlocked()) ||
                           (a->IsMoveBlocked() && b->IsEmpty());
  if (!blockedPair) return false;

  const auto down = framework::Extensions::GetNeighbor(grid_->GravityDefault());
  // Searches both side columns downstream, level by level, and accepts cellFrom only at the first
  // level with a movable piece. Example under bottom gravity: column 1 is empty in rows 0 to 2 and
  // blocked in row 3, and its side cells are blocked in rows 3 and 2. For the hole (0,1), top is
  // (2,1); the search passes rows 3 and 2 and can accept a piece at (1,0).
  while (true) {
    const bool aFull = !a->IsMoveBlocked() && !a->IsEmpty();
    const bool bFull = !b->IsMoveBlocked() && !b->IsEmpty();
    const bool bothUndefined = a->IsUndefined() && b->IsUndefined();
    if ((aFull || bFull || bothUndefined) && !(a->IsEmpty() && b->IsUndefined()) &&
        !(b->IsEmpty() && a->IsUndefined()) && !(a->IsEmpty() && b->IsEmpty())) {
      if (&cellFrom == a || &cellFrom == b) return notOnDiagonalBlocks();
      return false;
    }
    if (bothUndefined) return false;
    a = virtualGrid_.TryGetNeighbor(a->Position(), down);
    b = virtualGrid_.TryGetNeighbor(b->Position(), down);
  }
}

const std::vector<ICellCtrl*>& GridMovesGenerator::GetSpawnVirtualCellCtrls() {
  // The list is reused, so a reference from an earlier call shows the new contents. Placeholders
  // are known by the Generic type that MakeFrame gives them.
  tmpCellCtrls_.clear();
  for (const auto& p : Order()) {
    auto* cell = virtualGrid_.Get(p.Row, p.Column);
    if (cell->IsGeneric()) tmpCellCtrls_.push_back(cell);
  }
  return tmpCellCtrls_;
}
