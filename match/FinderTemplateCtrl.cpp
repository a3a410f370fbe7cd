/*
 * Searches the grid for three-in-line patterns that are one swap short and reports which cells the
 * missing pieces would have to occupy. One entry point walks the free simple pieces and fits pair
 * templates, collecting cells for a third piece; the other starts from a single cell and looks for
 * places for two partners. Both work on positions and look cells up one by one, changing nothing
 * on the board. Results go into sets supplied by the caller, which are cleared only once a pattern
 * is accepted far enough to be recorded.
 */
#include "match/FinderTemplateCtrl.h"

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"

// The undefined test comes first, so a lookup that lands off the board is turned down before its
// other properties are asked for.
bool FinderTemplateCtrl::CheckCellForAvailability(const ICellCtrl& cell) {
  return !cell.IsUndefined() && cell.IsAvailable() && !cell.IsCaptured() && cell.IsSwapable();
}

bool FinderTemplateCtrl::CheckCellForEqualSwapableShape(const ICellCtrl& cell, ShapeType type) {
  return cell.ShapeType() == type && !cell.IsMatchBlocked() && !cell.IsSwapBlocked();
}

// Callers here dereference the result at once, without a null check, so the lookup has to answer
// every position with a cell object, including positions beyond the edge.
ICellCtrl* FinderTemplateCtrl::At(const GridPosition& p) const { return gridCtrl_->Model().TryGet(p); }

// By position, so a step from a cell off the board still lands where it should.
ICellCtrl* FinderTemplateCtrl::Next(const GridPosition& p, NT direction) const {
  return At(GridNeighbor::GetNeighborPosition(p, direction));
}

ICellCtrl* FinderTemplateCtrl::GetFirstCellsForTemplate(CellCtrlSet& cellsForMatch, const ICellCtrl& startCell,
                                                        CellCtrlSet& swapableCellsDest) const {
  // Each step continues from the cell just tried, and the walk ends when an undefined cell comes
  // back.
  for (auto* cell = gridCtrl_->GetFirstFreeSimpleShapes(startCell); !cell->IsUndefined();
       cell = gridCtrl_->GetFirstFreeSimpleShapes(*cell)) {
    // The order sets the preference for one base cell: a horizontal pair, a vertical pair, then
    // pairs with a gap, horizontal before vertical. When nothing fits, cellsForMatch may still
    // hold a pair that found no third cell, so only the returned cell tells success.
    for (int number : {3, 2, 1, 4})
      if (TryPairTemplate(number, *cell, cellsForMatch, swapableCellsDest)) return cell;
  }
  return &CellCtrl::Null;
}

bool FinderTemplateCtrl::TryPairTemplate(int number, ICellCtrl& b, CellCtrlSet& cellsForMatch,
                                         CellCtrlSet& dest) const {
  const auto p = b.Position();
  const auto type = b.ShapeType();
  // The pair itself stays where it is, so only match blocking rules a partner out; swap blocking
  // is not asked about.
  auto same = [&](const ICellCtrl& c) { return c.ShapeType() == type && !c.IsMatchBlocked(); };
  auto addIfAvailable = [&](const GridPosition& at) {
    auto* c = At(at);
    if (CheckCellForAvailability(*c)) dest.insert(c);
  };
  // Called only after the partner has been accepted. It wipes whatever an earlier template left,
  // so the sets describe a single pair.
  auto begin = [&](ICellCtrl* partner) {
    cellsForMatch.clear();
    dest.clear();
    cellsForMatch.insert(&b);
    cellsForMatch.insert(partner);
  };
  // The cell between the two partners is where the line gets closed. It must be on the field,
  // uncaptured and hold something, in place of the swapable test used elsewhere.
  auto middleFits = [](const ICellCtrl& m) {
    return !m.IsUndefined() && m.IsAvailable() && !m.IsCaptured() && !m.IsEmpty();
  };
  switch (number) {
    case 3: {
      // Looks only to the right, as case 2 looks only upwards: a pair lying the other way is found
      // when its other piece is the base cell.
      auto* r = At(p.GetRight());
      if (!same(*r)) return false;
      begin(r);
      const auto l = p.GetLeft();
      // The cell beside the pair is where the third piece would land, so it has to be available
      // itself before its own neighbours count. With the pair in columns 3 and 4, the landing cell
      // is column 2 and the sources are above it, below it and in column 1. The right side mirrors
      // this with columns 5 and 6.
      if (CheckCellForAvailability(*At(l))) {
        addIfAvailable(l.GetUpper());
        addIfAvailable(l.GetLower());
        addIfAvailable(l.GetLeft());
      }
      const auto r2 = r->Position().GetRight();
      if (CheckCellForAvailability(*At(r2))) {
        addIfAvailable(r2.GetUpper());
        addIfAvailable(r2.GetLower());
        addIfAvailable(r2.GetRight());
      }
      break;
    }
    case 2: {
      auto* t = At(p.GetUpper());
      if (!same(*t)) return false;
      begin(t);
      const auto t2 = t->Position().GetUpper();
      if (CheckCellForAvailability(*At(t2))) {
        addIfAvailable(t2.GetLeft());
        addIfAvailable(t2.GetRight());
        addIfAvailable(t2.GetUpper());
      }
      const auto d = p.GetLower();
      if (CheckCellForAvailability(*At(d))) {
        addIfAvailable(d.GetLeft());
        addIfAvailable(d.GetRight());
        addIfAvailable(d.GetLower());
      }
      break;
    }
    case 1: {
      auto* m = At(p.GetRight());
      auto* c = At({p.Row, p.Column + 2});
      if (!same(*c) || !middleFits(*m)) return false;
      begin(c);
      addIfAvailable(m->Position().GetUpper());
      addIfAvailable(m->Position().GetLower());
      // The outer ends work as well as the cells beside the gap. With the pair in columns 3 and 5,
      // a third piece in column 2 leaves 2, 3 and 5, and swapping 4 with 5 completes columns 2 to
      // 4.
      addIfAvailable(p.GetLeft());
      addIfAvailable(c->Position().GetRight());
      break;
    }
    default: {
      auto* m = At(p.GetUpper());
      auto* c = At({p.Row + 2, p.Column});
      if (!same(*c) || !middleFits(*m)) return false;
      begin(c);
      addIfAvailable(m->Position().GetLeft());
      addIfAvailable(m->Position().GetRight());
      addIfAvailable(p.GetLower());
      addIfAvailable(c->Position().GetUpper());
      break;
    }
  }
  // One source cell is enough. A pair with none is rejected, although the sets were already
  // touched.
  return !dest.empty();
}

// The first pattern that fits fills the set and ends the search, so the order of the calls is the
// order of preference.
bool FinderTemplateCtrl::CheckPlaceForTemplateMatch(const ICellCtrl& startCell, CellCtrlSet& cellsForSwapDest,
                                                    const CellCtrlSet& group) const {
  auto& d = cellsForSwapDest;
  // Place templates 2, 1, 3, 4.
  if (TryGetCellForSwapInLine2(startCell, NT::Top, NT::Right, NT::Left, d, group) ||
      TryGetCellForSwapInLine2(startCell, NT::Bottom, NT::Right, NT::Left, d, group))
    return true;
  if (TryGetCellForSwapInLine(startCell, NT::Right, NT::Left, d, group) ||
      TryGetCellForSwapInLine(startCell, NT::Top, NT::Bottom, d, group))
    return true;
  if (TryGetCellForSwapInLine(startCell, NT::Bottom, NT::Top, d, group) ||
      TryGetCellForSwapInLine(startCell, NT::Left, NT::Right, d, group))
    return true;
  return TryGetCellForSwapInLine2(startCell, NT::Right, NT::Top, NT::Bottom, d, group) ||
         TryGetCellForSwapInLine2(startCell, NT::Left, NT::Top, NT::Bottom, d, group);
}

// Stays on one line through start, with p1 as the gap. Going right from column 2, the gap is 3 and
// partners are wanted in 4 and 5, so moving start into 3 completes the line. If 5 is unavailable,
// partners in 4 and 1 do instead: the piece from 4 moves into 3.
bool FinderTemplateCtrl::TryGetCellForSwapInLine(const ICellCtrl& start, NT first, NT second, CellCtrlSet& dest,
                                                 const CellCtrlSet& group) const {
  const auto p1 = GridNeighbor::GetNeighborPosition(start.Position(), first);
  if (!CheckCellForAvailability(*At(p1))) return false;
  const auto p2 = GridNeighbor::GetNeighborPosition(p1, first);
  auto* c2 = At(p2);
  // A cell the group already occupies cannot serve as the nearer partner's place. The farther cell
  // c3 may belong to the group; it is then merely left out of the set.
  if (!CheckCellForAvailability(*c2) || group.contains(c2)) return false;
  auto* c3 = Next(p2, first);
  if (CheckCellForAvailability(*c3)) {
    dest.clear();
    dest.insert(c2);
    if (!group.contains(c3)) dest.insert(c3);
    return true;
  }
  auto* back = Next(start.Position(), second);
  if (!CheckCellForAvailability(*back) || group.contains(back)) return false;
  dest.clear();
  dest.insert(c2);
  dest.insert(back);
  return true;
}

bool FinderTemplateCtrl::TryGetCellForSwapInLine2(const ICellCtrl& start, NT a, NT s1, NT s2, CellCtrlSet& dest,
                                                  const CellCtrlSet& group) const {
  const auto cPos = GridNeighbor::GetNeighborPosition(start.Position(), a);
  const bool cAvailable = CheckCellForAvailability(*At(cPos));
  // Cells already in the group are left out, so true can come with one entry or even an empty set,
  // when the group holds both.
  auto succeed = [&](ICellCtrl* p, ICellCtrl* q) {
    dest.clear();
    if (!group.contains(p)) dest.insert(p);
    if (!group.contains(q)) dest.insert(q);
    return true;
  };
  // 0: side not tried; 1: its first cell unavailable; 2: first available, second not.
  int state1 = 0, state2 = 0;
  // Tests a line through the cell ahead of start: that cell, then p and q on one side of it. With
  // start in column 4 and a pointing up, the right side is columns 5 and 6 of the row above, and
  // start would swap upwards to finish the line. The state is written only on failure.
  auto side = [&](NT s, int& state) -> bool {
    const auto pPos = GridNeighbor::GetNeighborPosition(cPos, s);
    auto* p = At(pPos);
    auto* q = Next(pPos, s);
    const bool pOk = CheckCellForAvailability(*p);
    const bool qOk = CheckCellForAvailability(*q);
    if (pOk && qOk) return succeed(p, q);
    state = pOk ? 2 : 1;
    return false;
  };
  if (cAvailable && side(s1, state1)) return true;
  if (cAvailable && side(s2, state2)) return true;
  auto* cS1 = Next(cPos, s1);
  auto* cS2 = Next(cPos, s2);
  const auto rPos = GridNeighbor::GetNeighborPosition(start.Position(), s1);
  auto* r = At(rPos);
  if (CheckCellForAvailability(*r) && (state1 == 2 || (!cAvailable && CheckCellForAvailability(*cS1)))) {
    auto* q = Next(rPos, s2);
    if (CheckCellForAvailability(*q)) return succeed(cS1, q);
  }
  const auto r2Pos = GridNeighbor::GetNeighborPosition(start.Position(), s2);
  if (!CheckCellForAvailability(*At(r2Pos))) return false;
  ICellCtrl* p = nullptr;
  if (state2 == 2) p = cS2;
  else if (!cAvailable && CheckCellForAvailability(*cS1)) p = cS1;
  else return false;
  auto* q = Next(r2Pos, s2);
  if (!CheckCellForAvailability(*q)) return false;
  return succeed(p, q);
}
