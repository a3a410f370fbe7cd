#pragma once
// The match finder: turns cells into complete matches. After a move it looks
// at the touched cells, after a refill at the changed ones, and for boosts,
// tools and item effects it makes one forced match. It follows every special
// a match sets off through the selectors and chains the specials they hit.
// It also answers the possible-move questions. Scratch state is kept between
// calls: one instance per user (the level, the fortune's virtual board, the
// bot), never shared.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "board/IGrid.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "board/CellsMatch.h"
#include "match/HitSelectors.h"

class ISelectChecker;

namespace engine {
class RandomStream;
}

class CellsMatchCtrl {
 public:
  using Matches = std::vector<std::unique_ptr<CellsMatch>>;
  using WeddingTable = std::vector<std::pair<std::vector<ShapeType>, ShapeType>>;

  CellsMatchCtrl();
  ~CellsMatchCtrl();

  // Stores the grid and checker; the selector and pairing tables are built on
  // the first call, later calls point the selectors at the new grid.
  // The selectors draw from `random` (the game's stream unless given).
  void Init(const IGrid* grid, ISelectChecker* checker, engine::RandomStream* random = nullptr);

  const IGrid* Grid() const { return grid_; }
  void SetGrid(const IGrid* grid);
  ISelectChecker* Checker() const { return checker_; }
  void SetChecker(ISelectChecker* checker);

  // The rule matches formed at the given cells.
  void TakeMatchesTo(Matches& matches, bool swap, std::span<ICellCtrl* const> cells) {
    TakeMatchesTo(matches, swap, cells, true);
  }
  void TakeMatchesTo(Matches& matches, bool swap, std::span<ICellCtrl* const> cells, bool needDetectWedding);
  void TakeMatchesTo(Matches& matches, bool swap, const CellCtrlSet& cells, bool needDetectWedding);
  // One forced match (Boost or Effect) over the given cells.
  void GenerateMatchTo(Matches& matches, CellsMatchType type, std::span<ICellCtrl* const> cells);
  std::unique_ptr<CellsMatch> GenerateMatch(CellsMatchType type, std::span<ICellCtrl* const> cells,
                                            ICellCtrl* sourceMovedCell, ShapeType weddingType);

  // The combined type of two neighbouring specials, or Undefined.
  ShapeType TryApplySpecialWedding(std::span<ICellCtrl* const> cells) const;
  ShapeType TryApplySpecialWedding(const ICellCtrl& first, const ICellCtrl& second) const;

  // ---- possible moves (random picks from the look-ahead stream)
  // The cells of one possible move, or empty when the board has none.
  std::vector<ICellCtrl*> FindPossibleMatch();
  bool CheckPosibleMatch(const ICellCtrl& baseCell, ShapeType newType) const;
  bool IsCellAtGuidedPath(const ICellCtrl& cell) const;

  const WeddingTable& WeddingTypes() const { return typesToSpecialWeddingType_; }
  BaseSpecialSelector* SelectorOf(ShapeType type) const;

 private:
  // A move as board indices: the three pieces and the three future cells.
  struct Move {
    std::array<int32_t, 3> Pieces{};
    std::array<int32_t, 3> Future{};
  };

  void BuildTables();
  void PutMatchTo(Matches& matches, bool swap, ICellCtrl* cell);
  // The run through p along the axis, into ctrls_.
  void MeasureRun(ICellCtrl* p, bool horizontal);
  static void SortByPosition(std::vector<ICellCtrl*>& cells);
  // The possible-move search reads a flat copy of the board's answers.
  void TakeSnapshot();
  int32_t IndexOf(int32_t row, int32_t column) const {
    return row < 0 || column < 0 || row >= rows_ || column >= columns_ ? -1 : row * columns_ + column;
  }
  bool Available(int32_t i) const { return i >= 0 && (flags_[static_cast<std::size_t>(i)] & kAvailable); }
  bool EqualSwapable(int32_t i, ShapeType type) const {
    return i >= 0 && types_[static_cast<std::size_t>(i)] == type && (flags_[static_cast<std::size_t>(i)] & kFree);
  }
  bool TryMoveFrom(int32_t row, int32_t column, Move& move) const;
  // The gap cell beside (row, column) towards (dr, dc) and the first equal piece around it, or -1.
  int32_t GapTest(int32_t row, int32_t column, int32_t dr, int32_t dc, int32_t& gap) const;
  std::vector<ICellCtrl*> CellsOf(const std::array<int32_t, 3>& indices) const;

  static constexpr uint8_t kAvailable = 1;  // available for a swap
  static constexpr uint8_t kFree = 2;       // neither match- nor swap-blocked
  static constexpr uint8_t kMatchable = 4;
  static constexpr uint8_t kSuper = 8;

  const IGrid* grid_ = nullptr;
  ISelectChecker* checker_ = nullptr;
  engine::RandomStream* random_ = nullptr;
  framework::OrderedMap<ShapeType, std::unique_ptr<BaseSpecialSelector>> typeToSpecialSelector_;
  WeddingTable typesToSpecialWeddingType_;
  CellSet examinedCtrls_;
  std::deque<ICellCtrl*> processCtrlQueue_;
  std::vector<ICellCtrl*> ctrls_;
  CellSet matchCtrls_;
  std::vector<ICellCtrl*> ordered_;
  std::vector<ICellCtrl*> passOrder_;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
  std::vector<ShapeType> types_;
  std::vector<uint8_t> flags_;
  std::vector<Move> guidedMoves_;
  std::vector<Move> plainMoves_;
  std::vector<ICellCtrl*> supers_;
};

// Would a piece of a type put into a cell stand in a line of three? Only the
// match-block counts here (the shuffle asks).
class GridCtrl;
class CellsMatchUtils {
 public:
  static bool BeMatchAround(const GridCtrl& gridCtrl, const ICellCtrl& baseCell, ShapeType newType);
  static bool BeMatchInLine(const GridCtrl& gridCtrl, const ICellCtrl& baseCell, ShapeType newType,
                            GridNeighbor::NeighborType direct);
  static bool BeMatchInCenter(const GridCtrl& gridCtrl, const ICellCtrl& baseCell, ShapeType newType,
                              bool verticalCheck);
};
