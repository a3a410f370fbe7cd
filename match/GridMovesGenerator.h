#pragma once
// The refill simulation: copies the board into a virtual grid and lets every
// piece fall under the default gravity, frame by frame, until nothing moves.
// The result is a queue of frames of commands (move, spawn, stop) that the
// grid controller replays on the real board, and the virtual cells where the
// spawned placeholders came to rest.

#include <cstdint>
#include <deque>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "board/CellEffectType.h"
#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "framework/services/ObjectNumber.h"
#include "match/VGrid.h"

class Grid;

struct GridMovesCommand {
  enum class TypeCommand : int32_t { Swap = 0, Spawn = 1, Stop = 2 };

  int32_t RowFrom = 0;
  int32_t ColumnFrom = 0;
  int32_t RowTo = 0;
  int32_t ColumnTo = 0;
  TypeCommand Type = TypeCommand::Swap;
  ::ShapeType ShapeType = ::ShapeType::Undefined;
  bool ShapeFromPopCtrl = false;
  framework::OrderedMap<CellEffectType, CellEffectTemplate> CellEffectTypeToTemplate;

  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const;
};
GAME_ENUM_NAMES(GridMovesCommand::TypeCommand, Swap, Spawn, Stop)

class GridMovesGenerator {
 public:
  using Command = GridMovesCommand;
  using Frame = std::vector<Command*>;

  explicit GridMovesGenerator(const Grid& grid) : grid_(&grid) {}

  void InitVirtualGrid();
  void MakeMoves();
  // The virtual cells holding a placeholder, in the gravity's visiting order.
  const std::vector<ICellCtrl*>& GetSpawnVirtualCellCtrls();

  VGrid& VirtualGrid() { return virtualGrid_; }
  // The frames not played yet, oldest first.
  std::span<const Frame> FramesCommandQueue() const {
    return {frames_.data() + nextFrame_, frameCount_ - nextFrame_};
  }
  // Takes the oldest frame left; null when none is.
  const Frame* TakeFrame() { return nextFrame_ < frameCount_ ? &frames_[nextFrame_++] : nullptr; }
  const framework::OrderedSet<GridPosition>& ShiftedPositions() const { return shiftedPositions_; }

  // The cells of the virtual grid in the order the gravity's iterator visits them.
  static std::vector<GridPosition> IterationOrder(GravityDirect gravity, int32_t rows, int32_t columns);

 private:
  void FillVirtualGrid();
  // The board a later round judges the straight supply on: the settled virtual one.
  void TakeSettledBoard();
  // Walks against the gravity from `to` over the board the round judges on:
  // true when a piece stands straight above through empty cells; `top` is the
  // last cell reached.
  bool IsSuppliedStraight(GridPosition to, GridPosition& top) const;
  bool HasHoleWaitingForSupply() const;
  void MakeFrame();
  ICellCtrl* GetNeighborCellForSwap(ICellCtrl& cellTo);
  bool IsMovePossible(ICellCtrl& cellFrom, ICellCtrl& cellTo);
  Command* NewCommand();
  void UpdateEmpty(ICellCtrl* cell);
  const std::vector<GridPosition>& Order();

  const Grid* grid_;
  VGrid virtualGrid_;
  std::vector<Frame> frames_;  // reused between refills; the first frameCount_ hold this one's
  std::size_t frameCount_ = 0;
  std::size_t nextFrame_ = 0;
  framework::OrderedSet<GridPosition> shiftedPositions_;
  bool haveMovement_ = false;
  Frame* currentCommandQueue_ = nullptr;
  // Cell sets by cell index: a flag per cell, and the members in the order they joined.
  struct IndexSet {
    std::vector<char> in;
    std::vector<ICellCtrl*> order;
    void Reset(std::size_t size) {
      in.assign(size, 0);
      order.clear();
    }
    bool Contains(std::size_t i) const { return in[i] != 0; }
    void Insert(std::size_t i, ICellCtrl* cell) {
      if (!in[i]) {
        in[i] = 1;
        order.push_back(cell);
      }
    }
    void Erase(std::size_t i) { in[i] = 0; }
  };
  std::size_t IndexOf(const ICellCtrl& cell) const {
    return static_cast<std::size_t>(cell.Position().Row * virtualGrid_.ColumnCount() + cell.Position().Column);
  }
  IndexSet processedCells_;
  std::vector<char> emptyCells_;  // kept up to date; read when a round has settled
  bool settledRound_ = false;  // the first round reads the real board, later ones settled_
  std::vector<char> settled_;
  IndexSet prevShiftingCells_;
  IndexSet shiftingCells_;
  std::vector<ICellCtrl*> tmpCellCtrls_;
  // Commands of the current simulation (reused between refills).
  std::vector<std::unique_ptr<Command>> commands_;
  std::size_t usedCommands_ = 0;
  GravityDirect orderGravity_ = GravityDirect::Undefined;
  std::vector<GridPosition> order_;
};
