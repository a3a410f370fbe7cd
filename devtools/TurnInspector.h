#pragma once
// Every turn that could be made on a level's board (a tap on each cell, a
// swap of each pair of cross neighbours), each tried on its own virtual copy
// of the board with the level's match engine; the turns that make a match
// come back with a few features the bot ranks them by. No state: the real
// board is only read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/GridPosition.h"
#include "board/BaseGrid.h"
#include "framework/collections/OrderedMap.h"
#include "match/CellsMatchCtrl.h"

class DiggedCtrl;
class GridCtrl;
class ICellCtrl;
class IGrid;
class ISelectChecker;

namespace devtools {

class TurnInspector {
 public:
  class Turn {
   public:
    explicit Turn(std::vector<GridPosition> hitPositions) : hitPositions_(std::move(hitPositions)) {}

    // One position: a tap; two: a swap of the first with the second.
    std::span<const GridPosition> HitPositions() const { return hitPositions_; }

    int32_t LongestMatch = 0;
    bool IsCollectResource = false;
    int32_t CollectedResources = 0;
    bool IsCrushTargetIce = false;
    int32_t CrushedIce = 0;
    bool IsPlaceTargetPlate = false;
    int32_t AffectedPlates = 0;
    bool IsGulProfit = false;

    void Clear();

    // The same cells, in either order: a swap of A with B is the swap of B
    // with A, and a tap on A is not a swap that involves A.
    bool operator==(const Turn& other) const;
    std::size_t GetHashCode() const;

   private:
    std::vector<GridPosition> hitPositions_;
  };

  struct TurnHash {
    std::size_t operator()(const Turn& turn) const { return turn.GetHashCode(); }
  };
  using TurnSet = framework::OrderedSet<Turn, TurnHash>;

  // Buried objects are the board controller's: this one counts them.
  static std::vector<Turn> GetProfitTurns(const GridCtrl& gridCtrl, ISelectChecker* selectChecker);
  // The same over any board model (the tests' virtual grids), with the
  // buried objects of the board if it has any.
  static std::vector<Turn> GetProfitTurns(const BaseGrid& grid, ISelectChecker* selectChecker,
                                          const std::vector<std::unique_ptr<DiggedCtrl>>* buried = nullptr);

  static TurnSet CalcTurns(int32_t rowCount, int32_t columnCount);
  static void CalcAndAddAllTurns(const GridPosition& position, TurnSet& turns, int32_t rowCount, int32_t columnCount);
  static std::optional<Turn> CalcTurn(const GridPosition& position, GridNeighbor::NeighborType neighbor,
                                      int32_t rowCount, int32_t columnCount);
  static bool CheckHit(const ICellCtrl& cell);
  // `grid` is the real board: effects are read there, pieces from the matches.
  // Goal pieces, cleared cloud cells of a cloud goal and cells of a buried
  // goal object still locked all count as collected.
  static void TuneTurn(Turn& turn, const CellsMatchCtrl::Matches& matches, const IGrid& grid,
                       ISelectChecker* selectChecker, const std::vector<std::unique_ptr<DiggedCtrl>>* buried = nullptr);
};

}  // namespace devtools
