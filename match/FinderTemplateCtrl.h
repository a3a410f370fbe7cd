#pragma once
// Finds pairs of equal pieces and the cells into which a third one would have
// to be brought for a move; the level uses it to plant a move when the board
// has none.

#include "board/GridNeighbor.h"
#include "board/IGrid.h"
#include "board/ShapeType.h"

class GridCtrl;

class FinderTemplateCtrl {
 public:
  explicit FinderTemplateCtrl(const GridCtrl& gridCtrl) : gridCtrl_(&gridCtrl) {}

  // Not undefined, on the playing field, not captured and swapable.
  static bool CheckCellForAvailability(const ICellCtrl& cell);
  // Of the type and neither match- nor swap-blocked.
  static bool CheckCellForEqualSwapableShape(const ICellCtrl& cell, ShapeType type);

  // The base cell of the first pair a pair template fits (walking the free
  // simple pieces from startCell), or the null cell.
  ICellCtrl* GetFirstCellsForTemplate(CellCtrlSet& cellsForMatch, const ICellCtrl& startCell,
                                      CellCtrlSet& swapableCellsDest) const;
  // Where pieces of the group would have to go to line up around startCell.
  bool CheckPlaceForTemplateMatch(const ICellCtrl& startCell, CellCtrlSet& cellsForSwapDest,
                                  const CellCtrlSet& groupCellsForMatch) const;

 private:
  using NT = GridNeighbor::NeighborType;
  ICellCtrl* At(const GridPosition& p) const;
  ICellCtrl* Next(const GridPosition& p, NT direction) const;
  bool TryPairTemplate(int number, ICellCtrl& b, CellCtrlSet& cellsForMatch, CellCtrlSet& dest) const;
  bool TryGetCellForSwapInLine(const ICellCtrl& start, NT first, NT second, CellCtrlSet& dest,
                               const CellCtrlSet& group) const;
  bool TryGetCellForSwapInLine2(const ICellCtrl& start, NT a, NT s1, NT s2, CellCtrlSet& dest,
                                const CellCtrlSet& group) const;

  const GridCtrl* gridCtrl_;
};
