/*
 * Finds the swap that completes a line of three by trying the four neighbours of the piece to be
 * moved.
 */
#include "devtools/BotMove.h"

#include <algorithm>

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"

namespace devtools {

std::vector<ICellCtrl*> SwapOfPossibleMove(const GridCtrl& ctrl, const std::vector<ICellCtrl*>& move) {
  if (move.size() != 3) return move;
  const GridPosition a = move[0]->Position(), b = move[1]->Position(), m = move[2]->Position();
  const GridPosition around[] = {{m.Row + 1, m.Column}, {m.Row - 1, m.Column}, {m.Row, m.Column + 1},
                                 {m.Row, m.Column - 1}};
  for (const auto& n : around) {
    // A pair with a gap, say columns 3 and 5, already spans 2, so without this skip one of its own
    // cells would pass as the third.
    if (n == a || n == b) continue;
    const bool row = a.Row == b.Row && b.Row == n.Row;
    const bool column = a.Column == b.Column && b.Column == n.Column;
    if (!row && !column) continue;
    auto lo = row ? std::min({a.Column, b.Column, n.Column}) : std::min({a.Row, b.Row, n.Row});
    auto hi = row ? std::max({a.Column, b.Column, n.Column}) : std::max({a.Row, b.Row, n.Row});
    // With the pair at (2,3) and (2,4) and the mover at (1,5), neighbour (2,5) gives columns 3 to
    // 5, a span of 2, and the mover swaps with the piece there.
    if (hi - lo == 2) return {move[2], ctrl.Model().Get(n.Row, n.Column)};
  }
  return {};
}

}  // namespace devtools
