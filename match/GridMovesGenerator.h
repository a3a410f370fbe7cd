#pragma once
// The refill simulation: copies the board into a virtual grid and lets every
// piece fall under the default gravity, frame by frame, until nothing moves.
// The result is a queue of frames of commands (move, spawn, stop) that the
// grid controller replays on the real board, and the virtual cells where the
// spawned placeholders came to rest.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "board/CellEffectType.h"
#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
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

  std::string ToString() const;
};
GAME_ENUM_NAMES(GridMovesCommand::TypeCommand, Swap, Spawn, Stop)

class GridMovesGenerator {
 public:
  using Command = GridMovesCommand;
  using Frame = std::deque<Command*>;

  explicit GridMovesGenerator(const Grid& grid) : grid_(&grid) {}

  void InitVirtualGrid();
  void MakeMoves();
  // The virtual cells holding a placeholder, in the gravity's visiting order.
  const std::vector<ICellCtrl*>& GetSpawnVirtualCellCtrls();

  VGrid& VirtualGrid() { return virtualGrid_; }
  std::deque<Frame>& FramesCommandQueue() { return frames_; }
  const framework::OrderedSet<GridPosition>& ShiftedPositions() const { return shiftedPositions_; }

  // The cells of the virtual grid in the order the gravity's iterator visits them.
  static std::vector<GridPosition> IterationOrder(GravityDirect gravity, int32_t rows, int32_t columns);

 private:
  void FillVirtualGrid();
  void MakeFrame();
  ICellCtrl* GetNeighborCellForSwap(ICellCtrl& cellTo);
  bool IsMovePossible(ICellCtrl& cellFrom, ICellCtrl& cellTo);
  Command* NewCommand();
  void UpdateEmpty(ICellCtrl* cell);
  const std::vector<GridPosition>& Order();

  const Grid* grid_;
  VGrid virtualGrid_;
  std::deque<Frame> frames_;
  framework::OrderedSet<GridPosition> shiftedPositions_;
  bool haveMovement_ = false;
  Frame currentCommandQueue_;
  CellCtrlSet processedCells_;
  CellCtrlSet emptyCells_;
  CellCtrlSet prevShiftingCells_;
  CellCtrlSet shiftingCells_;
  std::vector<ICellCtrl*> tmpCellCtrls_;
  // Commands of the current simulation (reused between refills).
  std::vector<std::unique_ptr<Command>> commands_;
  std::size_t usedCommands_ = 0;
  GravityDirect orderGravity_ = GravityDirect::Undefined;
  std::vector<GridPosition> order_;
};
