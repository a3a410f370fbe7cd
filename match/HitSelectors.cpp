/*
 * Works out which cells a special piece, or a pair of them, hits, as a sequence of lists. The
 * first list must exist before PutChildren runs: single specials append to it, while pairings
 * treat its cells as already hit and add further lists behind it. Many later lists leave out
 * earlier cells through an except set built by Union, so the moment that set is taken decides what
 * may repeat. Where a target is needed, GetProfitCellCtrl picks one outside the lists filled so
 * far, so it has to be called after them.
 */
#include "match/HitSelectors.h"

#include "board/CellEffectStack.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "engine/Random.h"
#include "match/ISelectChecker.h"

using NT = GridNeighbor::NeighborType;

namespace {
constexpr NT kTop[] = {NT::Top};
constexpr NT kBottom[] = {NT::Bottom};
constexpr NT kLeft[] = {NT::Left};
constexpr NT kRight[] = {NT::Right};
}  // namespace

// ---- helpers ---------------------------------------------------------------------

void BaseSpecialSelector::Append(CellsMatch::HitList& list, const CellCtrlSet& cells) {
  for (auto* cell : cells) list.push_back(cell);
}

// Only the first count lists are merged, and a cell found in several is kept once. A count past
// the end is harmless: Union(lists, 4) on three lists reads three.
CellCtrlSet BaseSpecialSelector::Union(const CellsMatch::HitLists& lists, std::size_t count) {
  CellCtrlSet out;
  for (std::size_t i = 0; i < count && i < lists.size(); ++i)
    for (auto* cell : lists[i]) out.insert(cell);
  return out;
}

CellCtrlSet BaseSpecialSelector::Singles(const GridPosition& p, Directions directions,
                                         const CellCtrlSet* except) const {
  CellCtrlSet out;
  PutSingles(p, directions, out, except);
  return out;
}

// The third argument of PutNeighbors sets this apart from PutRays: true here for single steps,
// false there for whole rays.
void BaseSpecialSelector::PutSingles(const GridPosition& p, Directions directions, CellCtrlSet& into,
                                     const CellCtrlSet* except) const {
  Grid->PutNeighbors(p, directions, true, into, except);
}

void BaseSpecialSelector::PutRays(const GridPosition& p, Directions directions, CellCtrlSet& into,
                                  const CellCtrlSet* except) const {
  Grid->PutNeighbors(p, directions, false, into, except);
}

void BaseSpecialSelector::PutRowRay(const GridPosition& p, CellCtrlSet& into, const CellCtrlSet* except) const {
  PutRays(p, kRight, into, except);
  PutRays(p, kLeft, into, except);
}

void BaseSpecialSelector::PutColumnRay(const GridPosition& p, CellCtrlSet& into, const CellCtrlSet* except) const {
  PutRays(p, kTop, into, except);
  PutRays(p, kBottom, into, except);
}

void BaseSpecialSelector::PutCell(const GridPosition& p, CellCtrlSet& into, const CellCtrlSet* except) const {
  auto* cell = Grid->TryGet(p.Row, p.Column);
  // RailsFireworkSelector asks for positions two steps away without checking the edge and relies
  // on the undefined test here to drop them.
  if (cell->IsUndefined() || (except && except->contains(cell))) return;
  into.insert(cell);
}

void BaseSpecialSelector::PutFireworkArea(const CellsMatchSpecialData& special, CellsMatch::HitLists& lists,
                                          bool square) const {
  const auto s = special.Position();
  const CellCtrlSet list0 = Union(lists, 1);
  CellCtrlSet list1;
  if (square) PutSingles(s, GridNeighbor::AroundNeighborTypes, list1, &list0);
  else PutSingles(s, GridNeighbor::CrossNeighborTypes, list1, &list0);
  // The spread runs over a copy because list1 grows inside the loop; walking list1 itself would
  // spread from the new cells too. The cells of the first list are added so that the area also
  // grows around them, though they are not listed again. With eight around and four cross
  // neighbours, an empty first list and open board on all sides, the square form gives 20 cells (5
  // by 5 without corners and centre) and the cross form gives 12.
  std::vector<ICellCtrl*> snapshot(list1.begin(), list1.end());
  snapshot.insert(snapshot.end(), lists[0].begin(), lists[0].end());
  CellCtrlSet except = list0;
  except.insert(special.CellCtrl);
  for (auto* cell : snapshot) PutSingles(cell->Position(), GridNeighbor::CrossNeighborTypes, list1, &except);
  lists.emplace_back();
  Append(lists.back(), list1);
}

ICellCtrl* BaseSpecialSelector::KeepNull(std::unique_ptr<ICellCtrl> cell) {
  // Lists hold raw pointers, so a created null cell needs an owner that outlives them. The match
  // takes it when there is one, otherwise the selector keeps it itself.
  if (Match) return Match->KeepNullCell(std::move(cell));
  ownNulls_.push_back(std::move(cell));
  return ownNulls_.back().get();
}

ICellCtrl* BaseSpecialSelector::GetProfitCellCtrl(const CellsMatchSpecialData& specialData,
                                                  const CellsMatch::HitLists& allChildren,
                                                  const CellSet& examinedCtrls) {
  // Cells already in any list or already examined are no candidates, so a target does not repeat a
  // hit of the same special.
  const CellCtrlSet listed = Union(allChildren, allChildren.size());
  std::vector<ICellCtrl*> candidates;
  for (int32_t row = 0; row < Grid->RowCount(); ++row)
    for (int32_t column = 0; column < Grid->ColumnCount(); ++column) {
      auto* cell = Grid->Get(row, column);
      if (cell->IsAvailable() && !examinedCtrls.contains(cell) && !listed.contains(cell)) candidates.push_back(cell);
    }
  // The checker's choices come before the random ones: first a cell for builders, then one for a
  // required resource. An unbreakable resource cell is refused, and the search goes on with the
  // random picks.
  if (Checker) {
    if (auto* cell = Checker->TrySelectForBuilders(candidates)) return cell;
    if (auto* cell = Checker->TrySelectProfitCellForRequiredResource(candidates, allChildren))
      if (!ShapeUtils::IsUnbreakable(cell->ShapeType())) return cell;
  }
  auto pick = [&](auto&& qualifies) -> ICellCtrl* {
    std::vector<ICellCtrl*> chosen;
    for (auto* cell : candidates)
      if (qualifies(*cell)) chosen.push_back(cell);
    // An empty choice returns null so that the next, weaker rule gets its turn, and Range is not
    // asked for an index into nothing.
    if (chosen.empty()) return nullptr;
    return chosen[static_cast<std::size_t>(Random->Range(0, static_cast<int>(chosen.size())))];
  };
  // Cells with ice, a pin or a monster are preferred; only if there are none does the next pick
  // take any filled cell that is not a super piece.
  if (auto* cell = pick([](const ICellCtrl& c) {
        return c.EffectStack().Contains(CellEffectType::Ice) || c.EffectStack().Contains(CellEffectType::Pinned) ||
               c.ShapeEffectStack().Contains(CellEffectType::Monster);
      }))
    return cell;
  if (auto* cell = pick([](const ICellCtrl& c) { return !c.IsEmpty() && !ShapeUtils::IsSuper(c.ShapeType()); }))
    return cell;
  // The last resort is a null cell created with the special's position, so callers can read the
  // target's position without a null check.
  return KeepNull(Grid->CreateNull(specialData.Position()));
}

// ---- single specials ------------------------------------------------------------

void DynamiteSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists, const CellSet&) {
  Append(lists[0], Singles(s.Position(), GridNeighbor::AroundNeighborTypes, nullptr));
}

// A firework on its own reaches as far as dynamite; the wider area of PutFireworkArea belongs to
// pairings.
void FireworkSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists, const CellSet&) {
  Append(lists[0], Singles(s.Position(), GridNeighbor::AroundNeighborTypes, nullptr));
}

void ScotchHSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists, const CellSet&) {
  CellCtrlSet out;
  PutRowRay(s.Position(), out, nullptr);
  Append(lists[0], out);
}

void ScotchVSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists, const CellSet&) {
  CellCtrlSet out;
  PutColumnRay(s.Position(), out, nullptr);
  Append(lists[0], out);
}

void RailsHSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists, const CellSet&) {
  CellCtrlSet out;
  // The rays start from the rows above and below, so the special's own row is not swept.
  PutRowRay(s.Position().GetUpper(), out, nullptr);
  PutRowRay(s.Position().GetLower(), out, nullptr);
  Append(lists[0], out);
}

void RailsVSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists, const CellSet&) {
  CellCtrlSet out;
  PutColumnRay(s.Position().GetRight(), out, nullptr);
  PutColumnRay(s.Position().GetLeft(), out, nullptr);
  Append(lists[0], out);
}

void PropellerSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                    const CellSet& examined) {
  Append(lists[0], Singles(s.Position(), GridNeighbor::CrossNeighborTypes, nullptr));
  // Chosen after the cross is listed, so the target cannot be one of those cells. It gets a list
  // of its own, behind the cross.
  auto* profit = GetProfitCellCtrl(s, lists, examined);
  lists.push_back({profit});
}

// ---- pairings --------------------------------------------------------------------

void ScotchHScotchVSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                         const CellSet&) {
  // Cells of the first list are left out, so the crossing rays add only new ones.
  const auto except = Union(lists, 1);
  CellCtrlSet out;
  PutRays(s.Position(), GridNeighbor::CrossNeighborTypes, out, &except);
  lists.emplace_back();
  Append(lists.back(), out);
}

namespace {
enum class Line { Row, Column };
}

// A scotch line through the special, then a rails stage beside it.
static void ScotchRails(const IGrid& grid, const CellsMatchSpecialData& s, CellsMatch::HitLists& lists, Line scotch,
                        std::span<const NT> singles, Line rails) {
  const auto p = s.Position();
  // Both new lists leave out the first list but not each other. With a row scotch and column
  // rails, the cells directly left and right of the special can stand in both: the row ray reaches
  // them, and so do the cross singles.
  CellCtrlSet except;
  for (auto* c : lists[0]) except.insert(c);
  auto ray = [&](const GridPosition& from, Line line, CellCtrlSet& into) {
    if (line == Line::Row) {
      grid.PutNeighbors(from, kRight, false, into, &except);
      grid.PutNeighbors(from, kLeft, false, into, &except);
    } else {
      grid.PutNeighbors(from, kTop, false, into, &except);
      grid.PutNeighbors(from, kBottom, false, into, &except);
    }
  };
  CellCtrlSet list1;
  ray(p, scotch, list1);
  CellCtrlSet list2;
  grid.PutNeighbors(p, singles, true, list2, &except);
  // Horizontal rails run in the rows above and below the special, vertical ones in the columns to
  // its right and left.
  ray(rails == Line::Row ? p.GetUpper() : p.GetRight(), rails, list2);
  ray(rails == Line::Row ? p.GetLower() : p.GetLeft(), rails, list2);
  lists.emplace_back(list1.begin(), list1.end());
  lists.emplace_back(list2.begin(), list2.end());
}

void ScotchHRailsHSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                        const CellSet&) {
  ScotchRails(*Grid, s, lists, Line::Row, GridNeighbor::VerticalNeighborTypes, Line::Row);
}

void ScotchHRailsVSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                        const CellSet&) {
  ScotchRails(*Grid, s, lists, Line::Row, GridNeighbor::CrossNeighborTypes, Line::Column);
}

void ScotchVRailsHSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                        const CellSet&) {
  ScotchRails(*Grid, s, lists, Line::Column, GridNeighbor::CrossNeighborTypes, Line::Row);
}

void ScotchVRailsVSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                        const CellSet&) {
  ScotchRails(*Grid, s, lists, Line::Column, GridNeighbor::HorizontalNeighborTypes, Line::Column);
}

void BaseScotchPropellerSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                              const CellSet& examined) {
  const auto except = Union(lists, 1);
  lists.emplace_back();
  Append(lists.back(), Singles(s.Position(), GridNeighbor::CrossNeighborTypes, &except));
  // The cross is already listed here, so the target lies outside it.
  auto* profit = GetProfitCellCtrl(s, lists, examined);
  lists.push_back({profit});
  CellCtrlSet rays;
  // The scotch line starts from the target, not from the special. Nothing is excepted, so it may
  // list cells that earlier lists hold. If only the null fallback was found, the line runs from
  // the special's position.
  PutRays(profit->Position(), DefineScotchNeighbors(), rays, nullptr);
  lists.emplace_back();
  Append(lists.back(), rays);
}

void BaseScotchFireworkSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                             const CellSet&) {
  PutFireworkArea(s, lists, false);
  // Taken after the area has become the second list, so the rays add only what lies beyond the
  // area.
  const auto except = Union(lists, 2);
  CellCtrlSet rays;
  PutRays(s.Position(), DefineScotchNeighbors(), rays, &except);
  lists.emplace_back();
  Append(lists.back(), rays);
}

void RailsHRailsVSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                       const CellSet&) {
  const auto p = s.Position();
  // One set collects all four lines, so a crossing cell counts once: the one a row up and a column
  // to the right lies on both the upper row and the right column. The first list is not excepted
  // and may be repeated.
  CellCtrlSet list1;
  PutRowRay(p.GetUpper(), list1, nullptr);
  PutRowRay(p.GetLower(), list1, nullptr);
  PutColumnRay(p.GetRight(), list1, nullptr);
  PutColumnRay(p.GetLeft(), list1, nullptr);
  lists.emplace_back();
  Append(lists.back(), list1);
}

// Rails with a propeller: the cross around the pair, both rails beside it
// (rows for horizontal rails, columns for vertical ones), then the
// propeller's target and the cross around that.
void BaseSpecialSelector::PutRailsPropeller(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                            const CellSet& examined, bool rows) {
  const auto p = s.Position();
  lists.emplace_back();
  {
    // The new list is already in place but still empty; a count of 1 reads only the list before
    // it.
    const auto except0 = Union(lists, 1);
    Append(lists.back(), Singles(p, GridNeighbor::CrossNeighborTypes, &except0));
  }
  {
    const auto except01 = Union(lists, 2);
    CellCtrlSet rails;
    if (rows) {
      PutRowRay(p.GetUpper(), rails, &except01);
      PutRowRay(p.GetLower(), rails, &except01);
    } else {
      PutColumnRay(p.GetRight(), rails, &except01);
      PutColumnRay(p.GetLeft(), rails, &except01);
    }
    lists.emplace_back();
    Append(lists.back(), rails);
  }
  // By now the cross and the rails are both listed, so the propeller flies to a cell that neither
  // of them hits.
  auto* profit = GetProfitCellCtrl(s, lists, examined);
  lists.push_back({profit});
  // Four lists are excepted, the target's own included, so the last cross adds only cells not hit
  // before.
  const auto except03 = Union(lists, 4);
  lists.emplace_back();
  Append(lists.back(), Singles(profit->Position(), GridNeighbor::CrossNeighborTypes, &except03));
}

void RailsHPropellerSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                          const CellSet& examined) {
  PutRailsPropeller(s, lists, examined, true);
}

void RailsVPropellerSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                          const CellSet& examined) {
  PutRailsPropeller(s, lists, examined, false);
}

void RailsFireworkSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                        const CellSet&) {
  const auto p = s.Position();
  // The special joins the first list itself, so each except set below leaves it out.
  lists[0].push_back(s.CellCtrl);
  const bool horizontal = shapeType_ == ::ShapeType::RailsHFirework;
  {
    const auto except0 = Union(lists, 1);
    CellCtrlSet list1 = Singles(p, GridNeighbor::AroundNeighborTypes, &except0);
    if (horizontal) {
      // Stretches the ring by one cell at both ends along the rails. For a special in column 4,
      // the ring covers columns 3 to 5 and these add columns 2 and 6 of the same row.
      PutCell({p.Row, p.Column - 2}, list1, &except0);
      PutCell({p.Row, p.Column + 2}, list1, &except0);
    } else {
      PutCell({p.Row + 2, p.Column}, list1, &except0);
      PutCell({p.Row - 2, p.Column}, list1, &except0);
    }
    lists.emplace_back();
    Append(lists.back(), list1);
  }
  // The ring already holds the parts of the rails next to the special, so the third list gets only
  // the rest of both lines.
  const auto except01 = Union(lists, 2);
  CellCtrlSet list2;
  if (horizontal) {
    PutRowRay(p.GetUpper(), list2, &except01);
    PutRowRay(p.GetLower(), list2, &except01);
  } else {
    PutColumnRay(p.GetLeft(), list2, &except01);
    PutColumnRay(p.GetRight(), list2, &except01);
  }
  lists.emplace_back();
  Append(lists.back(), list2);
}

void PropellerPropellerSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                             const CellSet& examined) {
  const auto except0 = Union(lists, 1);
  lists.emplace_back();
  Append(lists.back(), Singles(s.Position(), GridNeighbor::CrossNeighborTypes, &except0));
  auto* profit = GetProfitCellCtrl(s, lists, examined);
  lists.push_back({profit});
  lists.emplace_back();
  // Unlike the cross after rails with a propeller, this one excepts nothing, so it can name cells
  // of the first cross again.
  Append(lists.back(), Singles(profit->Position(), GridNeighbor::CrossNeighborTypes, nullptr));
}

void PropellerFireworkSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                            const CellSet& examined) {
  // The area must be listed before the target is picked, or the propeller could choose a cell the
  // area already hits.
  PutFireworkArea(s, lists, false);
  auto* profit = GetProfitCellCtrl(s, lists, examined);
  lists.push_back({profit});
}

void FireworkFireworkSelector::PutChildren(const CellsMatchSpecialData& s, CellsMatch::HitLists& lists,
                                           const CellSet&) {
  // Two fireworks use the square form, which starts from all around neighbours and so also covers
  // cells that the cross form leaves out.
  PutFireworkArea(s, lists, true);
}
