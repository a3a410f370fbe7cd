/*
 * Finds runs of three or more equal pieces and extends them with whatever their specials hit.
 * TakeMatchesTo first tries to combine two swapped specials, then grows a run from each cell
 * through PutMatchTo; both ways end in GenerateMatch, which works through the match's queue of
 * specials with the selectors from BuildTables. examinedCtrls_ is the shared memory of a pass: a
 * cell in it is claimed and starts no further match. The move search is separate and reads a flat
 * snapshot of the board. Init has to come first, since it supplies the grid and the tables.
 */
#include "match/CellsMatchCtrl.h"

#include <algorithm>

#include "board/CellEffectStack.h"
#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "engine/Random.h"
#include "framework/utilities/Extensions.h"

using NT = GridNeighbor::NeighborType;
using ST = ShapeType;

namespace {
// The group of every type, read once from the shape table (the move search asks often).
ShapeGroup FastGroup(ShapeType type) {
  // A function-local static is initialised once, on the first call, and shared by all instances of
  // the finder.
  static const auto table = [] {
    std::array<ShapeGroup, static_cast<std::size_t>(ShapeType::Empty) + 1> t{};
    for (const auto& [shape, group] : ShapeUtils::GroupByType())
      if (static_cast<std::size_t>(shape) < t.size()) t[static_cast<std::size_t>(shape)] = group;
    return t;
  }();
  // A negative value turns into a huge index in this cast, so one bounds test catches both ends
  // and sends such types to DefineGroup.
  const auto i = static_cast<std::size_t>(type);
  return i < table.size() ? table[i] : ShapeUtils::DefineGroup(type);
}
}  // namespace

CellsMatchCtrl::CellsMatchCtrl() = default;
CellsMatchCtrl::~CellsMatchCtrl() = default;

void CellsMatchCtrl::Init(const IGrid* grid, ISelectChecker* checker, engine::RandomStream* random) {
  grid_ = grid;
  checker_ = checker;
  // A null stream falls back to the shared one. This is decided on each Init, so a later call
  // without a stream drops the one given earlier.
  random_ = random ? random : &engine::Random::Shared();
  // The fortune's board asks again at every refill: the selectors are made
  // once and pointed at the new board, which is all a fresh set would differ in.
  if (typeToSpecialSelector_.empty()) {
    BuildTables();
    return;
  }
  for (auto& [type, selector] : typeToSpecialSelector_) selector->Rebind(grid_, checker_, random_);
}

// The selectors hold their own grid pointer, so it has to change together with grid_; otherwise
// runs would be measured on one board and special hits chosen on another. The tables and the
// random stream stay as they are.
void CellsMatchCtrl::SetGrid(const IGrid* grid) {
  grid_ = grid;
  for (auto& [type, selector] : typeToSpecialSelector_) selector->Grid = grid;
}

void CellsMatchCtrl::SetChecker(ISelectChecker* checker) {
  checker_ = checker;
  for (auto& [type, selector] : typeToSpecialSelector_) selector->Checker = checker;
}

// Gives null for a type without a selector, so callers have to test the result. The table keeps
// ownership.
BaseSpecialSelector* CellsMatchCtrl::SelectorOf(ShapeType type) const {
  const auto* selector = typeToSpecialSelector_.TryGet(type);
  return selector ? selector->get() : nullptr;
}

void CellsMatchCtrl::BuildTables() {
  typeToSpecialSelector_.clear();
  // The second argument is a null pointer that only carries the selector class for template
  // deduction; it is never dereferenced.
  auto add = [&]<typename S>(ST type, S*) {
    typeToSpecialSelector_.insert_or_assign(type, std::make_unique<S>(grid_, checker_, random_));
  };
  add(ST::Dynamite, static_cast<DynamiteSelector*>(nullptr));
  add(ST::ScotchH, static_cast<ScotchHSelector*>(nullptr));
  add(ST::ScotchV, static_cast<ScotchVSelector*>(nullptr));
  add(ST::RailsH, static_cast<RailsHSelector*>(nullptr));
  add(ST::RailsV, static_cast<RailsVSelector*>(nullptr));
  add(ST::Propeller, static_cast<PropellerSelector*>(nullptr));
  add(ST::Firework, static_cast<FireworkSelector*>(nullptr));
  add(ST::ScotchHScotchV, static_cast<ScotchHScotchVSelector*>(nullptr));
  add(ST::ScotchHRailsH, static_cast<ScotchHRailsHSelector*>(nullptr));
  add(ST::ScotchHRailsV, static_cast<ScotchHRailsVSelector*>(nullptr));
  add(ST::ScotchVRailsH, static_cast<ScotchVRailsHSelector*>(nullptr));
  add(ST::ScotchVRailsV, static_cast<ScotchVRailsVSelector*>(nullptr));
  add(ST::ScotchHPropeller, static_cast<ScotchHPropellerSelector*>(nullptr));
  add(ST::ScotchHFirework, static_cast<ScotchHFireworkSelector*>(nullptr));
  add(ST::ScotchVPropeller, static_cast<ScotchVPropellerSelector*>(nullptr));
  add(ST::ScotchVFirework, static_cast<ScotchVFireworkSelector*>(nullptr));
  add(ST::RailsHRailsV, static_cast<RailsHRailsVSelector*>(nullptr));
  add(ST::RailsHPropeller, static_cast<RailsHPropellerSelector*>(nullptr));
  // This selector serves two combined types and takes the type as an extra constructor argument,
  // so it cannot go through add, which passes three.
  typeToSpecialSelector_.insert_or_assign(
      ST::RailsHFirework, std::make_unique<RailsFireworkSelector>(grid_, checker_, random_, ST::RailsHFirework));
  add(ST::RailsVPropeller, static_cast<RailsVPropellerSelector*>(nullptr));
  typeToSpecialSelector_.insert_or_assign(
      ST::RailsVFirework, std::make_unique<RailsFireworkSelector>(grid_, checker_, random_, ST::RailsVFirework));
  add(ST::PropellerPropeller, static_cast<PropellerPropellerSelector*>(nullptr));
  add(ST::PropellerFirework, static_cast<PropellerFireworkSelector*>(nullptr));
  add(ST::FireworkFirework, static_cast<FireworkFireworkSelector*>(nullptr));

  // A key lists the distinct types of a pair, in no particular order. A key with one type
  // therefore stands for two equal specials: two ScotchH pieces give ScotchHScotchV, the same
  // result as ScotchH with ScotchV.
  typesToSpecialWeddingType_ = {
      {{ST::ScotchH}, ST::ScotchHScotchV},
      {{ST::ScotchH, ST::ScotchV}, ST::ScotchHScotchV},
      {{ST::ScotchH, ST::RailsH}, ST::ScotchHRailsH},
      {{ST::ScotchH, ST::RailsV}, ST::ScotchHRailsV},
      {{ST::ScotchV, ST::RailsH}, ST::ScotchVRailsH},
      {{ST::ScotchV, ST::RailsV}, ST::ScotchVRailsV},
      {{ST::ScotchH, ST::Propeller}, ST::ScotchHPropeller},
      {{ST::ScotchH, ST::Firework}, ST::ScotchHFirework},
      {{ST::ScotchV}, ST::ScotchHScotchV},
      {{ST::ScotchV, ST::Propeller}, ST::ScotchVPropeller},
      {{ST::ScotchV, ST::Firework}, ST::ScotchVFirework},
      {{ST::RailsH}, ST::RailsHRailsV},
      {{ST::RailsH, ST::RailsV}, ST::RailsHRailsV},
      {{ST::RailsH, ST::Propeller}, ST::RailsHPropeller},
      {{ST::RailsH, ST::Firework}, ST::RailsHFirework},
      {{ST::RailsV}, ST::RailsHRailsV},
      {{ST::RailsV, ST::Propeller}, ST::RailsVPropeller},
      {{ST::RailsV, ST::Firework}, ST::RailsVFirework},
      {{ST::Propeller}, ST::PropellerPropeller},
      {{ST::Propeller, ST::Firework}, ST::PropellerFirework},
      {{ST::Firework}, ST::FireworkFirework},
  };
}

// ---- pairing ----------------------------------------------------------------------

ShapeType CellsMatchCtrl::TryApplySpecialWedding(std::span<ICellCtrl* const> cells) const {
  // Any count other than two means there is no pair. The test also guards front and back against
  // an empty span.
  if (cells.size() != 2) return ST::Undefined;
  return TryApplySpecialWedding(*cells.front(), *cells.back());
}

ShapeType CellsMatchCtrl::TryApplySpecialWedding(const ICellCtrl& first, const ICellCtrl& second) const {
  if (!ShapeUtils::IsSpecial(first.ShapeGroup()) || !ShapeUtils::IsSpecial(second.ShapeGroup())) return ST::Undefined;
  // Only specials that touch along a row or column combine; diagonal neighbours do not.
  if (!GridNeighbor::IsCrossNeighbors(first.Position(), second.Position())) return ST::Undefined;
  const ST pair[2] = {first.ShapeType(), second.ShapeType()};
  auto in = [](ST t, std::span<const ST> list) { return std::find(list.begin(), list.end(), t) != list.end(); };
  // Key and pair have to contain each other, which compares them as sets. For RailsH with
  // Propeller, the key {RailsH} lies within the pair, but Propeller is missing from the key, so it
  // fails; {RailsH, Propeller} passes both tests. For two RailsH, the key {RailsH, RailsV} fails
  // because RailsV is not in the pair.
  for (const auto& [key, combined] : typesToSpecialWeddingType_) {
    const bool keyInPair = std::all_of(key.begin(), key.end(), [&](ST t) { return in(t, pair); });
    const bool pairInKey = in(pair[0], key) && in(pair[1], key);
    if (keyInPair && pairInKey) return combined;
  }
  return ST::Undefined;
}

// ---- passes ---------------------------------------------------------------------

namespace {
// Stable and free of allocations; the lists are a handful of cells.
template <typename Less>
void InsertionSort(std::vector<ICellCtrl*>& cells, Less less) {
  for (std::size_t i = 1; i < cells.size(); ++i) {
    ICellCtrl* cell = cells[i];
    std::size_t j = i;
    // The strict comparison stops at an equal element, and that keeps equal cells in their
    // incoming order.
    for (; j > 0 && less(cell, cells[j - 1]); --j) cells[j] = cells[j - 1];
    cells[j] = cell;
  }
}
}  // namespace

void CellsMatchCtrl::SortByPosition(std::vector<ICellCtrl*>& cells) {
  InsertionSort(cells, [](const ICellCtrl* a, const ICellCtrl* b) { return a->Position() < b->Position(); });
}

void CellsMatchCtrl::TakeMatchesTo(Matches& matches, bool swap, const CellCtrlSet& cells, bool needDetectWedding) {
  // The set is copied into a list because the main overload takes a span, which needs contiguous
  // storage.
  std::vector<ICellCtrl*> list(cells.begin(), cells.end());
  TakeMatchesTo(matches, swap, list, needDetectWedding);
}

void CellsMatchCtrl::TakeMatchesTo(Matches& matches, bool swap, std::span<ICellCtrl* const> cells,
                                   bool needDetectWedding) {
  // The caller's list and the scratch state are emptied first, so results and claims from an
  // earlier pass cannot leak into this one.
  matches.clear();
  processCtrlQueue_.clear();
  examinedCtrls_.clear();
  // Pairing needs a real swap. Any result but Undefined proves that there are exactly two cells,
  // which makes cells[1] below valid.
  const ST wedding = swap && needDetectWedding ? TryApplySpecialWedding(cells) : ST::Undefined;
  if (wedding != ST::Undefined) {
    // The second cell is claimed before GenerateMatch hands the examined set to the selectors. The
    // early return then keeps the two specials from also going off one by one.
    examinedCtrls_.insert(cells[1]);
    matches.push_back(GenerateMatch(CellsMatchType::Rule, cells, nullptr, wedding));
    return;
  }
  passOrder_.assign(cells.begin(), cells.end());
  // Supers go last, so ordinary runs claim their cells first; within each half the board position
  // decides. This makes the result independent of the order in which the caller lists the cells.
  InsertionSort(passOrder_, [](const ICellCtrl* a, const ICellCtrl* b) {
    const bool aSuper = a->ShapeGroup() == ShapeGroup::Super;
    const bool bSuper = b->ShapeGroup() == ShapeGroup::Super;
    if (aSuper != bSuper) return bSuper;
    return a->Position() < b->Position();
  });
  // PutMatchTo skips claimed cells, so two given cells in the same run yield one match, not two.
  for (auto* cell : passOrder_) PutMatchTo(matches, swap, cell);
}

// Walks outwards from p in both directions and stops at the first cell that is undefined, claimed,
// of another type or match-blocked. p itself is not tested, which lets a claimed cell serve as the
// start of a crossing run. The result begins with p followed by each side outwards, so it is not
// in board order.
void CellsMatchCtrl::MeasureRun(ICellCtrl* p, bool horizontal) {
  ctrls_.clear();
  ctrls_.push_back(p);
  const ST type = p->ShapeType();
  auto walk = [&](NT direction) {
    auto* cell = grid_->TryGetNeighbor(p->Position(), direction);
    while (!cell->IsUndefined() && !examinedCtrls_.contains(cell) && cell->ShapeType() == type &&
           !cell->IsMatchBlocked()) {
      ctrls_.push_back(cell);
      cell = grid_->TryGetNeighbor(cell->Position(), direction);
    }
  };
  walk(horizontal ? NT::Left : NT::Bottom);
  walk(horizontal ? NT::Right : NT::Top);
}

void CellsMatchCtrl::PutMatchTo(Matches& matches, bool swap, ICellCtrl* cell) {
  if (!cell->IsMatchable() || examinedCtrls_.contains(cell)) return;
  matchCtrls_.clear();
  // A swapped super, or a cell with the Guided effect even without a swap, is a match by itself
  // and needs no run.
  if ((swap && cell->ShapeGroup() == ShapeGroup::Super) ||
      cell->ShapeEffectStack().Contains(CellEffectType::Guided)) {
    matchCtrls_.insert(cell);
    examinedCtrls_.insert(cell);
  } else if (!ShapeUtils::IsSuper(cell->ShapeType())) {
    bool crossHorizontal = false;
    MeasureRun(cell, true);
    // The row is tried first and the column only if the row is too short. crossHorizontal then
    // holds the other axis, the one in which the found run may be crossed.
    if (ctrls_.size() < 3) {
      MeasureRun(cell, false);
      crossHorizontal = true;
    }
    if (ctrls_.size() < 3) return;
    // Sorting fixes the order in which cells are tried for a crossing run, because MeasureRun
    // starts its list with the given cell.
    SortByPosition(ctrls_);
    processCtrlQueue_.clear();
    for (auto* c : ctrls_) {
      processCtrlQueue_.push_back(c);
      matchCtrls_.insert(c);
      examinedCtrls_.insert(c);
    }
    while (!processCtrlQueue_.empty()) {
      auto* next = processCtrlQueue_.front();
      processCtrlQueue_.pop_front();
      // Looks for a run across the first one. With equal pieces at (2,3), (2,4), (2,5), (3,3) and
      // (4,3), the row gives three cells, and measuring the column from (2,3) gives three again,
      // so the match has five cells.
      MeasureRun(next, crossHorizontal);
      if (ctrls_.size() < 3) continue;
      // Clearing the queue ends the loop after the first crossing run. The cells of that run are
      // not queued, so the match does not branch any further.
      processCtrlQueue_.clear();
      for (auto* c : ctrls_) {
        matchCtrls_.insert(c);
        examinedCtrls_.insert(c);
      }
    }
  }
  // Still empty for a super that was neither swapped nor Guided: such a cell starts no match by
  // itself.
  if (matchCtrls_.empty()) return;
  ordered_.assign(matchCtrls_.begin(), matchCtrls_.end());
  SortByPosition(ordered_);
  matches.push_back(GenerateMatch(CellsMatchType::Rule, ordered_, swap ? cell : nullptr, ST::Undefined));
}

// Builds the match and then follows its specials until the queue is empty. It does not reset
// examinedCtrls_, so the caller has to prepare that set; the selectors receive it along with each
// special's hit lists.
std::unique_ptr<CellsMatch> CellsMatchCtrl::GenerateMatch(CellsMatchType type, std::span<ICellCtrl* const> cells,
                                                          ICellCtrl* sourceMovedCell, ShapeType weddingType) {
  auto match = std::make_unique<CellsMatch>(type);
  match->SetWeddingType(weddingType);
  match->SetSourceMovedCell(sourceMovedCell);
  match->DefineTypeAndGroup(cells);
  match->AddMatchCellCtrls(cells);
  // The cells have to be added before this step, since the source specials are taken from the
  // match.
  match->TryEnqueueSourceSpecials(*grid_, examinedCtrls_);
  CellsMatchSpecialData entry;
  while (match->TryDequeueSpecial(entry)) {
    auto& lists = match->AddSpecial(entry);
    // A special without a selector is still registered by AddSpecial, but it gets no hits here.
    if (auto* selector = SelectorOf(entry.ShapeType)) {
      selector->Match = match.get();
      selector->PutChildren(entry, lists, examinedCtrls_);
      // The selectors outlive the match, which passes to the caller, so the pointer is cleared
      // before it can dangle.
      selector->Match = nullptr;
      match->RegisterSpecialChildren(entry, *grid_, examinedCtrls_);
    }
  }
  return match;
}

// No run length or equal type is required here: even a single cell makes a match. The given cells
// are claimed up front, so the selectors see them as examined.
void CellsMatchCtrl::GenerateMatchTo(Matches& matches, CellsMatchType type, std::span<ICellCtrl* const> cells) {
  matches.clear();
  processCtrlQueue_.clear();
  examinedCtrls_.clear();
  std::vector<ICellCtrl*> ordered(cells.begin(), cells.end());
  SortByPosition(ordered);
  for (auto* cell : ordered) examinedCtrls_.insert(cell);
  matches.push_back(GenerateMatch(type, ordered, nullptr, ST::Undefined));
}

// ---- possible moves ---------------------------------------------------------------


void CellsMatchCtrl::TakeSnapshot() {
  // The snapshot is a copy and does not follow later board changes, so it has to be taken anew for
  // each search. IndexOf and CellsOf also depend on the sizes stored here.
  rows_ = grid_->RowCount();
  columns_ = grid_->ColumnCount();
  const auto count = static_cast<std::size_t>(rows_ * columns_);
  types_.resize(count);
  flags_.resize(count);
  for (int32_t r = 0; r < rows_; ++r)
    for (int32_t c = 0; c < columns_; ++c) {
      const auto* cell = grid_->Get(r, c);
      // Cells are stored row by row: with 9 columns, row 2 and column 4 give index 22.
      const auto i = static_cast<std::size_t>(r * columns_ + c);
      // Undefined, empty and generic read from the type: fewer calls per cell.
      const ShapeType type = cell->ShapeType();
      types_[i] = type;
      const bool undefined = type == ShapeType::Undefined;
      const bool matchBlocked = cell->IsMatchBlocked();
      const bool swapBlocked = cell->IsSwapBlocked();
      uint8_t f = 0;
      // The flags answer different questions. A match-blocked cell can still be available as a
      // swap target, while kFree asks for both blocks to be absent and does not look at capture.
      if (!undefined && !swapBlocked && cell->IsAvailable() && !cell->IsCaptured()) f |= kAvailable;
      if (!matchBlocked && !swapBlocked) f |= kFree;
      // Supers count as matchable too; the search separates them by kSuper.
      if (!matchBlocked && type != ShapeType::Empty && type != ShapeType::Generic && !undefined) f |= kMatchable;
      if (!undefined && FastGroup(type) == ShapeGroup::Super) f |= kSuper;
      flags_[i] = f;
    }
}

// Tests whether an equal piece could be swapped into the cell next to a pair. From (4,4) with step
// (0,-1) the gap is (4,3), and the cells tried are (5,3), (3,3) and (4,2), in that order. gap is
// written only on success.
int32_t CellsMatchCtrl::GapTest(int32_t row, int32_t column, int32_t dr, int32_t dc, int32_t& gap) const {
  const int32_t gr = row + dr, gc = column + dc;
  const int32_t g = IndexOf(gr, gc);
  if (!Available(g)) return -1;
  const ShapeType type = types_[static_cast<std::size_t>(IndexOf(row, column))];
  // Top, Right, Bottom, Left around the gap, without the way back.
  static constexpr int32_t kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (const auto& step : kSteps) {
    // The way back leads to the origin, which has the wanted type and would otherwise be found as
    // its own third piece.
    if (step[0] == -dr && step[1] == -dc) continue;
    const int32_t n = IndexOf(gr + step[0], gc + step[1]);
    if (EqualSwapable(n, type)) {
      gap = g;
      return n;
    }
  }
  return -1;
}

// Looks only right and up, because a pair is met from its left or lower cell when the whole board
// is scanned. It stops at the first move found. In Pieces the third entry is the piece that moves,
// and in Future the third is its destination.
bool CellsMatchCtrl::TryMoveFrom(int32_t row, int32_t column, Move& move) const {
  const int32_t x = IndexOf(row, column);
  const ShapeType t = types_[static_cast<std::size_t>(x)];
  int32_t gap = -1;
  const int32_t r = IndexOf(row, column + 1);
  if (EqualSwapable(r, t)) {
    // Tries the gap left of the pair, then the one to its right. For a pair at (4,4) and (4,5)
    // with an equal piece at (5,3), Pieces is (4,4), (4,5), (5,3) and Future is (4,4), (4,5),
    // (4,3).
    int32_t found = GapTest(row, column, 0, -1, gap);
    if (found < 0) found = GapTest(row, column + 1, 0, 1, gap);
    if (found >= 0) {
      move = {{x, r, found}, {x, r, gap}};
      return true;
    }
  }
  const int32_t top = IndexOf(row + 1, column);
  if (EqualSwapable(top, t)) {
    int32_t found = GapTest(row, column, -1, 0, gap);
    if (found < 0) found = GapTest(row + 1, column, 1, 0, gap);
    if (found >= 0) {
      move = {{x, top, found}, {x, top, gap}};
      return true;
    }
  }
  // Here the gap lies between two equal pieces: with (2,1) and (2,3) equal, a third at (3,2) or
  // (1,2) can move into (2,2).
  if (Available(r)) {
    const int32_t r2 = IndexOf(row, column + 2);
    if (EqualSwapable(r2, t)) {
      int32_t p = IndexOf(row + 1, column + 1);
      if (!EqualSwapable(p, t)) p = IndexOf(row - 1, column + 1);
      if (EqualSwapable(p, t)) {
        move = {{x, r2, p}, {x, r2, r}};
        return true;
      }
    }
  }
  // The same test turned upright: the gap is the cell above, and the third piece comes from its
  // left or right.
  if (Available(top)) {
    const int32_t t2 = IndexOf(row + 2, column);
    if (EqualSwapable(t2, t)) {
      int32_t p = IndexOf(row + 1, column - 1);
      if (!EqualSwapable(p, t)) p = IndexOf(row + 1, column + 1);
      if (EqualSwapable(p, t)) {
        move = {{x, t2, p}, {x, t2, top}};
        return true;
      }
    }
  }
  return false;
}

std::vector<ICellCtrl*> CellsMatchCtrl::CellsOf(const std::array<int32_t, 3>& indices) const {
  std::vector<ICellCtrl*> out;
  out.reserve(indices.size());
  // Reverses the row-by-row index: with 9 columns, 22 becomes row 2, column 4.
  for (auto i : indices) out.push_back(grid_->Get(i / columns_, i % columns_));
  return out;
}

bool CellsMatchCtrl::IsCellAtGuidedPath(const ICellCtrl& cell) const {
  // Looks at the neighbour on the side opposite to the cell's gravity. A cell without such a
  // direction is on no path.
  const NT from = framework::Extensions::GetReverseNeighbor(cell.Gravity());
  if (from == NT::Not) return false;
  return grid_->TryGetNeighbor(cell.Position(), from)->ShapeGroup() == ShapeGroup::Guided;
}

// Prefers moves in a fixed order: the first one touching one or two plates, then a random one on a
// guided path, then a random plain one, then supers. The result has three cells for a move, two
// for a super pair, one for a lone super, and none if nothing is possible.
std::vector<ICellCtrl*> CellsMatchCtrl::FindPossibleMatch() {
  // The picks draw from the look-ahead stream instead of random_, the stream handed to the
  // selectors.
  auto& random = engine::Random::LookAhead();
  guidedMoves_.clear();
  plainMoves_.clear();
  supers_.clear();
  TakeSnapshot();
  for (int32_t row = 0; row < rows_; ++row)
    for (int32_t column = 0; column < columns_; ++column) {
      const auto i = static_cast<std::size_t>(row * columns_ + column);
      if (!(flags_[i] & kMatchable)) continue;
      if (flags_[i] & kSuper) {
        supers_.push_back(grid_->Get(row, column));
        // Supers are set aside for the end and never start a line of three.
        continue;
      }
      Move move;
      if (!TryMoveFrom(row, column, move)) continue;
      int plates = 0;
      bool guided = false;
      bool onPath = false;
      for (auto f : move.Future) {
        const auto* cell = grid_->Get(f / columns_, f % columns_);
        if (cell->EffectStack().Contains(CellEffectType::Plate)) ++plates;
        if (FastGroup(types_[static_cast<std::size_t>(f)]) == ShapeGroup::Guided) guided = true;
        const NT from = framework::Extensions::GetReverseNeighbor(cell->Gravity());
        // The same test as IsCellAtGuidedPath, answered from the snapshot. IndexOf gives -1 for a
        // neighbour off the board, which must not be used as an index.
        if (from != NT::Not) {
          const auto p = GridNeighbor::GetNeighborPosition(f / columns_, f % columns_, from);
          const int32_t n = IndexOf(p.Row, p.Column);
          if (n >= 0 && FastGroup(types_[static_cast<std::size_t>(n)]) == ShapeGroup::Guided) onPath = true;
        }
      }
      // Returns at once, without a random draw, so scan order decides between such moves. This
      // comes before the guided test, so a plated move wins even if a future cell holds a Guided
      // piece. With zero or three plates the move is treated like any other.
      if (plates > 0 && plates < 3) return CellsOf(move.Pieces);
      if (guided) continue;
      (onPath ? guidedMoves_ : plainMoves_).push_back(move);
    }
  auto pickMove = [&](const std::vector<Move>& moves) {
    return CellsOf(moves[static_cast<std::size_t>(random.Range(0, static_cast<int>(moves.size())))].Pieces);
  };
  if (!guidedMoves_.empty()) return pickMove(guidedMoves_);
  if (!plainMoves_.empty()) return pickMove(plainMoves_);
  if (supers_.empty()) return {};
  // Each pair of supers is tried once, and the first that can combine wins. If none can, a single
  // super is picked at random.
  for (std::size_t i = 0; i < supers_.size(); ++i)
    for (std::size_t j = i + 1; j < supers_.size(); ++j)
      if (TryApplySpecialWedding(*supers_[i], *supers_[j]) != ST::Undefined) return {supers_[i], supers_[j]};
  return {supers_[static_cast<std::size_t>(random.Range(0, static_cast<int>(supers_.size())))]};
}

// Tests the six ways in which newType at baseCell could complete a line of three: two cells on one
// side, or one on either side, along row and column. With newType in columns 3 and 5, a base in
// column 4 succeeds. It reads the live grid, so no snapshot is needed, and ignores the base cell's
// current type.
bool CellsMatchCtrl::CheckPosibleMatch(const ICellCtrl& baseCell, ShapeType newType) const {
  const auto p = baseCell.Position();
  auto counts = [&](int32_t dr, int32_t dc) {
    const auto* c = grid_->TryGet(p.Row + dr, p.Column + dc);
    return !c->IsUndefined() && c->ShapeType() == newType && !c->IsBlocked();
  };
  return (counts(0, -2) && counts(0, -1)) || (counts(0, -1) && counts(0, 1)) || (counts(0, 1) && counts(0, 2)) ||
         (counts(2, 0) && counts(1, 0)) || (counts(1, 0) && counts(-1, 0)) || (counts(-1, 0) && counts(-2, 0));
}

// ---- CellsMatchUtils ---------------------------------------------------------------

namespace {
bool IsOfTypeForMatch(const ICellCtrl& cell, ST type) { return cell.ShapeType() == type && !cell.IsMatchBlocked(); }
}  // namespace

bool CellsMatchUtils::BeMatchInLine(const GridCtrl& gridCtrl, const ICellCtrl& baseCell, ShapeType newType,
                                    NT direct) {
  const auto* first = gridCtrl.TryGetNeighbor(baseCell, direct);
  // The second step starts from the first neighbour, so it is taken only once that neighbour is
  // known to fit.
  if (!IsOfTypeForMatch(*first, newType)) return false;
  return IsOfTypeForMatch(*gridCtrl.TryGetNeighbor(*first, direct), newType);
}

bool CellsMatchUtils::BeMatchInCenter(const GridCtrl& gridCtrl, const ICellCtrl& baseCell, ShapeType newType,
                                      bool verticalCheck) {
  const NT a = verticalCheck ? NT::Top : NT::Right;
  const NT b = verticalCheck ? NT::Bottom : NT::Left;
  return IsOfTypeForMatch(*gridCtrl.TryGetNeighbor(baseCell, a), newType) &&
         IsOfTypeForMatch(*gridCtrl.TryGetNeighbor(baseCell, b), newType);
}

// Two cells in each of four directions plus the two centre cases cover every line of three through
// the cell.
bool CellsMatchUtils::BeMatchAround(const GridCtrl& gridCtrl, const ICellCtrl& baseCell, ShapeType newType) {
  return BeMatchInLine(gridCtrl, baseCell, newType, NT::Left) || BeMatchInLine(gridCtrl, baseCell, newType, NT::Right) ||
         BeMatchInLine(gridCtrl, baseCell, newType, NT::Top) ||
         BeMatchInLine(gridCtrl, baseCell, newType, NT::Bottom) ||
         BeMatchInCenter(gridCtrl, baseCell, newType, true) || BeMatchInCenter(gridCtrl, baseCell, newType, false);
}
