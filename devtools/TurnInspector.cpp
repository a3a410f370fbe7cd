/*
 * Finds the turns that would make a match and measures what each would bring. Candidates are
 * single cells and pairs of neighbours; each is tried on one shared copy of the board, with a
 * pair's shapes swapped for the trial and swapped back after it. Matches come from the copy, while
 * ice, plates, clouds and buried goals are read from the real grid. Turns without a match are
 * dropped, and the rest are returned unsorted.
 */
#include "devtools/TurnInspector.h"

#include <algorithm>

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/effects/DiggedCtrl.h"
#include "engine/Random.h"
#include "match/ISelectChecker.h"
#include "match/VGrid.h"

namespace devtools {

using Turn = TurnInspector::Turn;

// Resets the measurements only. The hit positions stay, so a copied candidate still says where to
// play.
void Turn::Clear() {
  LongestMatch = 0;
  IsCollectResource = false;
  CollectedResources = 0;
  IsCrushTargetIce = false;
  CrushedIce = 0;
  IsPlaceTargetPlate = false;
  AffectedPlates = 0;
  IsGulProfit = false;
}

// Order does not matter: swapping A with B is the same turn as B with A. Both directions are
// checked because of repeats: {A, A} lies within {A, B}, but not the reverse. The measurements are
// not compared.
bool Turn::operator==(const Turn& other) const {
  if (this == &other) return true;
  if (hitPositions_.size() != other.hitPositions_.size()) return false;
  auto among = [](const GridPosition& p, const std::vector<GridPosition>& in) {
    return std::find(in.begin(), in.end(), p) != in.end();
  };
  return std::all_of(hitPositions_.begin(), hitPositions_.end(), [&](const auto& p) { return among(p, other.hitPositions_); }) &&
         std::all_of(other.hitPositions_.begin(), other.hitPositions_.end(),
                     [&](const auto& p) { return among(p, hitPositions_); });
}

std::size_t Turn::GetHashCode() const {
  // A sum does not depend on order, so turns that differ only in order hash alike, as equality
  // requires. Unsigned arithmetic makes overflow wrap harmlessly.
  uint32_t sum = 0;
  for (const auto& p : hitPositions_) sum += static_cast<uint32_t>(p.GetHashCode());
  return sum;
}

std::optional<Turn> TurnInspector::CalcTurn(const GridPosition& position, GridNeighbor::NeighborType neighbor,
                                            int32_t rowCount, int32_t columnCount) {
  const GridPosition n = GridNeighbor::GetNeighborPosition(position, neighbor);
  // A neighbour beyond the edge gives no turn, so callers can try all directions from a border
  // cell.
  if (n.Row < 0 || n.Column < 0 || n.Row >= rowCount || n.Column >= columnCount) return std::nullopt;
  return Turn({position, n});
}

void TurnInspector::CalcAndAddAllTurns(const GridPosition& position, TurnSet& turns, int32_t rowCount,
                                       int32_t columnCount) {
  // An inner pair is met twice, once from each of its cells, and the set keeps one.
  for (auto direction : GridNeighbor::CrossNeighborTypes)
    if (auto turn = CalcTurn(position, direction, rowCount, columnCount)) turns.insert(*turn);
}

TurnInspector::TurnSet TurnInspector::CalcTurns(int32_t rowCount, int32_t columnCount) {
  TurnSet turns;
  // One-cell turns are included as well as swaps. An 8 by 8 board gives 64 of them and 112 pairs,
  // 176 candidates in all.
  for (int32_t r = 0; r < rowCount; ++r)
    for (int32_t c = 0; c < columnCount; ++c) turns.insert(Turn({GridPosition(r, c)}));
  for (int32_t r = 0; r < rowCount; ++r)
    for (int32_t c = 0; c < columnCount; ++c) CalcAndAddAllTurns(GridPosition(r, c), turns, rowCount, columnCount);
  return turns;
}

bool TurnInspector::CheckHit(const ICellCtrl& cell) {
  return cell.IsAvailable() && cell.IsSwapable() && cell.IsMatchable();
}

std::vector<Turn> TurnInspector::GetProfitTurns(const GridCtrl& gridCtrl, ISelectChecker* selectChecker) {
  return GetProfitTurns(gridCtrl.Model(), selectChecker, &gridCtrl.DiggedCtrls());
}

// buried may be null, and then no buried goals are counted. The other overload passes the board's
// own.
std::vector<Turn> TurnInspector::GetProfitTurns(const BaseGrid& grid, ISelectChecker* selectChecker,
                                                const std::vector<std::unique_ptr<DiggedCtrl>>* buried) {
  std::vector<Turn> profit;
  const TurnSet candidates = CalcTurns(grid.RowCount(), grid.ColumnCount());
  CellsMatchCtrl matchCtrl;
  // The selectors of a trial draw from a stream of their own: looking must
  // not change what the game draws next.
  engine::RandomStream random;
  CellsMatchCtrl::Matches matches;
  std::vector<ICellCtrl*> hits;
  // One copy of the board for all trials: the match search only reads it, and
  // a trial's swap is undone after it, so every candidate starts from the
  // board as it is (a fresh copy each time cost a third of a bot's turn).
  VGrid vGrid;
  vGrid.Init(grid);
  vGrid.Fill(grid);
  // Its tables are built once; a trial's scratch state is its own.
  matchCtrl.Init(&vGrid, selectChecker, &random);
  for (const Turn& candidate : candidates) {
    const auto positions = candidate.HitPositions();
    auto passes = [&](const GridPosition& p) { return CheckHit(*vGrid.Get(p.Row, p.Column)); };
    // All hit cells must pass, so one blocked cell rules out the whole swap.
    if (!std::all_of(positions.begin(), positions.end(), passes)) continue;
    hits.clear();
    for (const auto& p : positions) hits.push_back(vGrid.Get(p.Row, p.Column));
    // A one-cell turn is tried on the board as it stands, with nothing to swap.
    const bool swap = hits.size() == 2;
    if (swap) hits[0]->SwapShapes(*hits[1]);
    matches.clear();
    matchCtrl.TakeMatchesTo(matches, true, std::span<ICellCtrl* const>(hits), true);
    if (!matches.empty()) {
      Turn turn = candidate;
      turn.Clear();
      // Must run before the swap is undone: the matches point at cells of the copy, and their
      // shapes are read as they are after the move.
      TuneTurn(turn, matches, grid, selectChecker, buried);
      profit.push_back(std::move(turn));
    }
    // Runs whether or not a match was found. If it were skipped, every later candidate would be
    // judged on a changed board.
    if (swap) hits[0]->SwapShapes(*hits[1]);
  }
  return profit;
}

void TurnInspector::TuneTurn(Turn& turn, const CellsMatchCtrl::Matches& matches, const IGrid& grid,
                             ISelectChecker* selectChecker, const std::vector<std::unique_ptr<DiggedCtrl>>* buried) {
  // Without a checker nothing counts as required, so the goal-based values stay false or 0 while
  // the match length is still measured.
  auto canCollect = [&](ShapeType type) { return selectChecker && selectChecker->CanCollectRequired(type); };
  const bool ice = canCollect(ShapeType::Ice);
  const bool plate = canCollect(ShapeType::Plate);
  // A snow goal is its cloud cells, a buried goal the cells over it: neither
  // is a piece, and a turn judged by pieces alone never went for them.
  const bool cloud = canCollect(ShapeType::Cloud);
  std::vector<const DiggedCtrl*> lockedGoals;
  // Objects already unlocked, or of a type not required, are left out, so covering cells count
  // only while something is still to be freed.
  if (buried)
    for (const auto& object : *buried)
      if (object && !object->IsUnlocked && canCollect(object->Type)) lockedGoals.push_back(object.get());
  auto overLockedGoal = [&](const GridPosition& p) {
    return std::any_of(lockedGoals.begin(), lockedGoals.end(), [&](const DiggedCtrl* object) {
      const auto& cells = object->Cells();
      return std::any_of(cells.begin(), cells.end(), [&](const ICellCtrl* c) { return c->Position() == p; });
    });
  };
  // A set, so a cell shared by two matches is counted once below.
  CellCtrlSet matched;
  for (const auto& match : matches) {
    turn.LongestMatch = std::max(turn.LongestMatch, match->SourcesCount());
    for (ICellCtrl* cell : match->CellCtrls()) matched.insert(cell);
  }
  int32_t collected = 0, crushedIce = 0, affectedPlates = 0, guls = 0;
  for (ICellCtrl* cell : matched) {
    const GridPosition p = cell->Position();
    ICellCtrl* real = grid.TryGet(p.Row, p.Column);
    // This takes the shape from the copy, after the swap. The same cell can count again below for
    // what lies on it: a required piece on a required cloud adds 2.
    if (canCollect(cell->ShapeType())) {
      turn.IsCollectResource = true;
      ++collected;
    }
    if (real != grid.GetNull()) {
      const bool snow = cloud && real->EffectStack().Contains(CellEffectType::Cloud);
      // Snow and a buried goal in one cell add 1 together, not 2.
      if (snow || overLockedGoal(p)) {
        turn.IsCollectResource = true;
        ++collected;
      }
      if (ice && real->EffectStack().Contains(CellEffectType::Ice)) ++crushedIce;
      if (plate && real->EffectStack().Contains(CellEffectType::Plate)) turn.IsPlaceTargetPlate = true;
      if (plate && turn.IsPlaceTargetPlate && !real->EffectStack().Contains(CellEffectType::Plate)) ++affectedPlates;
    }
    if (cell->ShapeType() == ShapeType::Gul) ++guls;
  }
  // Says that ice is a goal at all; it is true even when this turn crushes none.
  turn.IsCrushTargetIce = ice;
  if (ice) {
    static constexpr GridNeighbor::NeighborType kAround[] = {
        GridNeighbor::NeighborType::Top, GridNeighbor::NeighborType::Bottom, GridNeighbor::NeighborType::Left,
        GridNeighbor::NeighborType::Right};
    // Ice beside a source adds to the matched ice and is counted once per touching source. Three
    // sources in a row, all on ice with none around, give 3 for themselves and 1 + 2 + 1 as
    // neighbours, 7 in total. It is a weight for comparing turns rather than a number of cells.
    for (const auto& match : matches)
      for (const ICellCtrl* source : match->Sources())
        for (auto direction : kAround) {
          const ICellCtrl* n = grid.TryGetNeighbor(source->Position(), direction);
          if (n->ShapeType() != ShapeType::Undefined && n->EffectStack().Contains(CellEffectType::Ice)) ++crushedIce;
        }
  }
  turn.CollectedResources = collected;
  turn.CrushedIce = crushedIce;
  turn.AffectedPlates = affectedPlates;
  // One matched Gul is not enough; at least two different cells must hold it.
  turn.IsGulProfit = guls >= 2;
}

}  // namespace devtools
