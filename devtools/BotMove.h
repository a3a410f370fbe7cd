#pragma once
// How the level-playing bot turns a possible move into a swap.

#include <vector>

class GridCtrl;
class ICellCtrl;

namespace devtools {

// A possible move names the two pieces in line and the one to move last:
// the mover goes to the neighbour that makes the line of three. Other moves
// (two specials) are swapped as they stand; empty when there is no swap.
std::vector<ICellCtrl*> SwapOfPossibleMove(const GridCtrl& ctrl, const std::vector<ICellCtrl*>& move);

}  // namespace devtools
