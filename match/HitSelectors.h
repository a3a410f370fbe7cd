#pragma once
// Which cells every special piece hits: one selector per special type (plain
// and paired). A selector appends to the special's hit lists (list 0 holds
// the partner of a pairing on entry, each further list is one stage of the
// blow-up) and never removes anything; the match then turns repeated and
// already taken cells into null cells and chains the specials it finds.

#include <memory>
#include <span>
#include <vector>

#include "board/GridNeighbor.h"
#include "board/IGrid.h"
#include "board/ShapeType.h"
#include "board/CellSet.h"
#include "board/CellsMatch.h"

class ISelectChecker;

namespace engine {
class RandomStream;
}

class BaseSpecialSelector {
 public:
  BaseSpecialSelector(const IGrid* grid, ISelectChecker* checker, engine::RandomStream* random)
      : Grid(grid), Checker(checker), Random(random) {}
  virtual ~BaseSpecialSelector() = default;

  const IGrid* Grid;
  ISelectChecker* Checker;
  // The stream for the random picks (the game's, or the look-ahead one).
  engine::RandomStream* Random;
  // The match being completed; it keeps the null cells a selector hands out.
  CellsMatch* Match = nullptr;

  virtual void PutChildren(const CellsMatchSpecialData& specialData, CellsMatch::HitLists& allChildren,
                           const CellSet& examinedCtrls) = 0;
  // As if made anew for another board: the null cells it kept go too.
  void Rebind(const IGrid* grid, ISelectChecker* checker, engine::RandomStream* random) {
    Grid = grid;
    Checker = checker;
    Random = random;
    Match = nullptr;
    ownNulls_.clear();
  }

  // The propeller's extra target: builders first, then the level's goals,
  // then a blocked cell, then any plain piece; a null cell at the special's
  // position when nothing is left.
  ICellCtrl* GetProfitCellCtrl(const CellsMatchSpecialData& specialData, const CellsMatch::HitLists& allChildren,
                               const CellSet& examinedCtrls);

 protected:
  using Directions = std::span<const GridNeighbor::NeighborType>;
  // Appends the cells to the list (skipping what it holds already).
  static void Append(CellsMatch::HitList& list, const CellCtrlSet& cells);
  static CellCtrlSet Union(const CellsMatch::HitLists& lists, std::size_t count);
  CellCtrlSet Singles(const GridPosition& p, Directions directions, const CellCtrlSet* except) const;
  // Each ray runs from the neighbour to the edge of the board.
  void PutRays(const GridPosition& p, Directions directions, CellCtrlSet& into, const CellCtrlSet* except) const;
  void PutRowRay(const GridPosition& p, CellCtrlSet& into, const CellCtrlSet* except) const;
  void PutColumnRay(const GridPosition& p, CellCtrlSet& into, const CellCtrlSet* except) const;
  void PutSingles(const GridPosition& p, Directions directions, CellCtrlSet& into, const CellCtrlSet* except) const;
  void PutCell(const GridPosition& p, CellCtrlSet& into, const CellCtrlSet* except) const;
  // List 1 of the firework pairings: the cross (diamond) or around (square)
  // start, then the cross singles of every cell of it and of the partner.
  void PutFireworkArea(const CellsMatchSpecialData& special, CellsMatch::HitLists& lists, bool square) const;
  void PutRailsPropeller(const CellsMatchSpecialData& special, CellsMatch::HitLists& lists, const CellSet& examined,
                         bool rows);
  ICellCtrl* KeepNull(std::unique_ptr<ICellCtrl> cell);

 private:
  std::vector<std::unique_ptr<ICellCtrl>> ownNulls_;
};

#define GAME_SPECIAL_SELECTOR(Name)                                                                     \
  class Name final : public BaseSpecialSelector {                                                      \
   public:                                                                                             \
    using BaseSpecialSelector::BaseSpecialSelector;                                                    \
    void PutChildren(const CellsMatchSpecialData& specialData, CellsMatch::HitLists& allChildren,      \
                     const CellSet& examinedCtrls) override;                                       \
  };

GAME_SPECIAL_SELECTOR(DynamiteSelector)
GAME_SPECIAL_SELECTOR(FireworkSelector)
GAME_SPECIAL_SELECTOR(ScotchHSelector)
GAME_SPECIAL_SELECTOR(ScotchVSelector)
GAME_SPECIAL_SELECTOR(RailsHSelector)
GAME_SPECIAL_SELECTOR(RailsVSelector)
GAME_SPECIAL_SELECTOR(PropellerSelector)
GAME_SPECIAL_SELECTOR(ScotchHScotchVSelector)
GAME_SPECIAL_SELECTOR(ScotchHRailsHSelector)
GAME_SPECIAL_SELECTOR(ScotchHRailsVSelector)
GAME_SPECIAL_SELECTOR(ScotchVRailsHSelector)
GAME_SPECIAL_SELECTOR(ScotchVRailsVSelector)
GAME_SPECIAL_SELECTOR(RailsHRailsVSelector)
GAME_SPECIAL_SELECTOR(RailsHPropellerSelector)
GAME_SPECIAL_SELECTOR(RailsVPropellerSelector)
GAME_SPECIAL_SELECTOR(PropellerPropellerSelector)
GAME_SPECIAL_SELECTOR(PropellerFireworkSelector)
GAME_SPECIAL_SELECTOR(FireworkFireworkSelector)
#undef GAME_SPECIAL_SELECTOR

class BaseScotchPropellerSelector : public BaseSpecialSelector {
 public:
  using BaseSpecialSelector::BaseSpecialSelector;
  void PutChildren(const CellsMatchSpecialData& specialData, CellsMatch::HitLists& allChildren,
                   const CellSet& examinedCtrls) override;
  virtual Directions DefineScotchNeighbors() const = 0;
};

class BaseScotchFireworkSelector : public BaseSpecialSelector {
 public:
  using BaseSpecialSelector::BaseSpecialSelector;
  void PutChildren(const CellsMatchSpecialData& specialData, CellsMatch::HitLists& allChildren,
                   const CellSet& examinedCtrls) override;
  virtual Directions DefineScotchNeighbors() const = 0;
};

class ScotchHPropellerSelector final : public BaseScotchPropellerSelector {
 public:
  using BaseScotchPropellerSelector::BaseScotchPropellerSelector;
  Directions DefineScotchNeighbors() const override { return GridNeighbor::HorizontalNeighborTypes; }
};
class ScotchVPropellerSelector final : public BaseScotchPropellerSelector {
 public:
  using BaseScotchPropellerSelector::BaseScotchPropellerSelector;
  Directions DefineScotchNeighbors() const override { return GridNeighbor::VerticalNeighborTypes; }
};
class ScotchHFireworkSelector final : public BaseScotchFireworkSelector {
 public:
  using BaseScotchFireworkSelector::BaseScotchFireworkSelector;
  Directions DefineScotchNeighbors() const override { return GridNeighbor::HorizontalNeighborTypes; }
};
class ScotchVFireworkSelector final : public BaseScotchFireworkSelector {
 public:
  using BaseScotchFireworkSelector::BaseScotchFireworkSelector;
  Directions DefineScotchNeighbors() const override { return GridNeighbor::VerticalNeighborTypes; }
};

class RailsFireworkSelector final : public BaseSpecialSelector {
 public:
  RailsFireworkSelector(const IGrid* grid, ISelectChecker* checker, engine::RandomStream* random,
                        ::ShapeType shapeType)
      : BaseSpecialSelector(grid, checker, random), shapeType_(shapeType) {}
  void PutChildren(const CellsMatchSpecialData& specialData, CellsMatch::HitLists& allChildren,
                   const CellSet& examinedCtrls) override;

 private:
  ::ShapeType shapeType_;
};
