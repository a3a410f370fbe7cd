// The board always offers a move: a freshly filled board without one gets a
// move planted by instant exchanges; during play the mix button shuffles,
// and a shuffle that leaves none plants one by animated swaps. Every
// exchange only places pieces so that one swap then makes a line; none
// makes a ready line of three.

#include "board/ICellCtrl.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "level/LevelGameCtrl.h"
#include "match/CellsMatchCtrl.h"

namespace {
// Keeps the board playable by rearranging pieces in two stages. The first finds cells that lack
// one piece for a template and brings that piece in; the second gathers three pieces of one type
// and moves them to the places a template asks for. MakeFutureMatch does this with instant swaps,
// while the mix button's routines wait for each animated swap. Both use the same group and pair
// helpers, which hand back their position so that the next call goes on from there. Sets are
// copied into lists so that a loop can erase from the set it walks.
std::vector<ICellCtrl*> Listed(const CellCtrlSet& cells) { return {cells.begin(), cells.end()}; }
}  // namespace

// True where the generator has no preset piece for the position. The searches use it to leave
// preset pieces where they are.
bool LevelGameCtrl::CheckNotSettingsShapeFunc(int32_t row, int32_t column) const {
  return gridCtrl_->ShapeGenerator().TryGetSettingShapeType(row, column) == ShapeType::Undefined;
}

// Accepts null and answers false, so the result of GetPosibleSwapShapes can be passed in
// unchecked.
bool LevelGameCtrl::CheckSuitableCellForFutureMatchForMix(const ICellCtrl* cellCtrl) {
  return cellCtrl && !cellCtrl->IsUndefined() && cellCtrl->IsMixable();
}

// Returns the first cell whose exchange with cellFrom brings no match at either end. Both
// directions are tested, because each piece arrives among new neighbours. Null means that no cell
// qualifies.
ICellCtrl* LevelGameCtrl::GetPosibleSwapShapes(ICellCtrl& cellFrom, const CellCtrlSet& swapableCells) {
  for (ICellCtrl* dest : swapableCells) {
    if (dest == &cellFrom) continue;
    if (matchCtrl_.CheckPosibleMatch(cellFrom, dest->ShapeType())) continue;
    if (matchCtrl_.CheckPosibleMatch(*dest, cellFrom.ShapeType())) continue;
    return dest;
  }
  return nullptr;
}

// Walks on from startCell, or from the board's beginning when it is null, and stops at the cell
// that brings its type to three. For red A, blue B, red C, red D it returns D with A, C and D in
// cellsForMatch. The tally by type lives with the caller and survives between calls, so a further
// red cell ends the next walk at once; only cells seen in the current walk are added to
// cellsForMatch.
ICellCtrl* LevelGameCtrl::GetGroupShapesForMatch(ICellCtrl* startCell, CellCtrlSet& cellsForMatch,
                                                 framework::OrderedMap<ShapeType, CellCtrlSet>& shapesTypeToCellCtrls) {
  CellCtrlSet seen;
  const ICellCtrl& from = startCell ? *startCell : static_cast<const ICellCtrl&>(CellCtrl::Null);
  for (ICellCtrl* cell = gridCtrl_->GetFirstFreeSimpleShapes(from); !cell->IsUndefined();
       cell = gridCtrl_->GetFirstFreeSimpleShapes(*cell)) {
    auto& ofType = shapesTypeToCellCtrls[cell->ShapeType()];
    ofType.insert(cell);
    seen.insert(cell);
    if (ofType.size() > 2) {
      for (ICellCtrl* c : ofType)
        if (seen.contains(c)) cellsForMatch.insert(c);
      return cell;
    }
  }
  return nullptr;
}

// Takes one step through both lists. False means that a list has run out; true with null cells
// means that the step was used up without an exchange, because the piece is already there, the
// types are equal or the exchange would make a match at once. Callers therefore have to test both
// the result and the cells.
bool LevelGameCtrl::MakePairShapesForSwap(std::vector<ICellCtrl*>::const_iterator& iDest,
                                          std::vector<ICellCtrl*>::const_iterator destEnd,
                                          std::vector<ICellCtrl*>::const_iterator& iSource,
                                          std::vector<ICellCtrl*>::const_iterator sourceEnd, ICellCtrl*& cellCtrl1,
                                          ICellCtrl*& cellCtrl2) {
  cellCtrl1 = nullptr;
  cellCtrl2 = nullptr;
  if (iDest == destEnd || iSource == sourceEnd) return false;
  ICellCtrl* dest = *iDest++;
  // The source is the next cell whose position has no preset piece.
  ICellCtrl* source = nullptr;
  while (iSource != sourceEnd) {
    ICellCtrl* candidate = *iSource++;
    const auto p = candidate->Position();
    if (CheckNotSettingsShapeFunc(p.Row, p.Column)) {
      source = candidate;
      break;
    }
  }
  if (!source) return false;
  if (source == dest) return true;
  if (matchCtrl_.CheckPosibleMatch(*dest, source->ShapeType()) ||
      matchCtrl_.CheckPosibleMatch(*source, dest->ShapeType()))
    return true;
  if (source->ShapeType() != dest->ShapeType()) {
    cellCtrl1 = source;
    cellCtrl2 = dest;
  }
  return true;
}

// The first cell with room for a template becomes the base and leaves the set, so its own piece is
// not moved away. The rest of the group serve as sources first, then other cells of the type. The
// result is false if no step could be taken, and the caller then tries another group.
bool LevelGameCtrl::TryMakeFutureMatch(CellCtrlSet& cellsForFutureMatch, const CellCtrlSet& likeCellsForMatch) {
  for (ICellCtrl* cell : Listed(cellsForFutureMatch)) {
    CellCtrlSet dest;
    if (!finderTemplateCtrl_->CheckPlaceForTemplateMatch(*cell, dest, cellsForFutureMatch)) continue;
    cellsForFutureMatch.erase(cell);
    std::vector<ICellCtrl*> sources = Listed(cellsForFutureMatch);
    for (ICellCtrl* like : likeCellsForMatch)
      if (!cellsForFutureMatch.contains(like) && like != cell) sources.push_back(like);
    const std::vector<ICellCtrl*> dests = Listed(dest);
    auto iDest = dests.cbegin();
    auto iSource = sources.cbegin();
    bool stepped = false;
    ICellCtrl* a = nullptr;
    ICellCtrl* b = nullptr;
    while (MakePairShapesForSwap(iDest, dests.cend(), iSource, sources.cend(), a, b)) {
      stepped = true;
      if (a && b) {
        ICellCtrl* pair[] = {a, b};
        gridCtrl_->SwapShapesInstantly(pair);
      }
    }
    // The walked set changed under the walk: it ends here either way.
    return stepped;
  }
  return false;
}

// Only chooses the base and the places to fill, and leaves the exchanges to the caller, which has
// to await each one. baseCell is written only when the result is true.
bool LevelGameCtrl::TryMakeFutureMatch2(CellCtrlSet& cellsForFutureMatch, CellCtrlSet& outCellsForSwapDest,
                                        ICellCtrl*& baseCell) {
  outCellsForSwapDest.clear();
  for (ICellCtrl* cell : Listed(cellsForFutureMatch)) {
    if (!finderTemplateCtrl_->CheckPlaceForTemplateMatch(*cell, outCellsForSwapDest, cellsForFutureMatch)) continue;
    cellsForFutureMatch.erase(cell);
    baseCell = cell;
    return true;
  }
  return false;
}

void LevelGameCtrl::MakeFutureMatch() {
  CellCtrlSet cellsForMatch;
  CellCtrlSet swapableCellsDest;
  const ICellCtrl* start = &CellCtrl::Null;
  while (true) {
    cellsForMatch.clear();
    swapableCellsDest.clear();
    ICellCtrl* next = finderTemplateCtrl_->GetFirstCellsForTemplate(cellsForMatch, *start, swapableCellsDest);
    if (next->IsUndefined()) break;
    // The search goes on from this cell in the next pass, so each continue below moves forward
    // instead of finding the same cells again.
    start = next;
    auto check = [this](int32_t row, int32_t column) { return CheckNotSettingsShapeFunc(row, column); };
    ICellCtrl* cellFrom = gridCtrl_->TryGetFirsSimpleShapeEx(next->ShapeType(), *next, &cellsForMatch, check);
    if (cellFrom->IsUndefined()) continue;
    ICellCtrl* target = GetPosibleSwapShapes(*cellFrom, swapableCellsDest);
    if (!target) continue;
    ICellCtrl* pair[] = {cellFrom, target};
    gridCtrl_->SwapShapesInstantly(pair);
    return;
  }
  // No single exchange was possible, so the second stage builds a match from a whole group. It
  // ends without a change when the groups run out.
  cellsForMatch.clear();
  framework::OrderedMap<ShapeType, CellCtrlSet> byType;
  ICellCtrl* group = nullptr;
  while (true) {
    group = GetGroupShapesForMatch(group, cellsForMatch, byType);
    if (!group) return;
    if (TryMakeFutureMatch(cellsForMatch, byType[group->ShapeType()])) return;
  }
}

void LevelGameCtrl::OnClickMixButton() {
  soundMng_->PlaySound(framework::TypeAudio::CLICK_BUTTON_SOUND);
  StartRoutine(ShuffleShapes());
  UIManager().SetActiveMixButton(false);
}

// Input stays blocked until the shuffle and its check have finished, so the player cannot move
// pieces that are being rearranged. The board is examined for turns only after that.
engine::Routine LevelGameCtrl::ShuffleShapes() {
  SetHintMatchEnabled(false);
  if (Starter().Recognizer) Starter().Recognizer->ResetHits();
  SetBlockPhysicsRaycastInput(true);
  co_await gridHelper_->ShuffleShapes([this] { return CheckPosibleMatchAndMakeItForMix(); });
  SetBlockPhysicsRaycastInput(false);
  CheckContainsTurns();
}

// A move that already exists is kept as the hint and nothing is planted. Otherwise the old hint is
// cleared first, since its cells no longer form a move.
engine::Routine LevelGameCtrl::CheckPosibleMatchAndMakeItForMix() {
  auto found = matchCtrl_.FindPossibleMatch();
  if (!found.empty()) {
    hintMatch_->HintMatchCellCtrls = std::move(found);
    co_await engine::NextFrame();
    co_return;
  }
  hintMatch_->HintMatchCellCtrls.reset();
  co_await MakeFutureMatchForMix();
  co_await engine::NextFrame();
}

// Follows the same two stages as MakeFutureMatch, but moves only mixable cells, waits for each
// swap and counts the attempts that fail.
engine::Routine LevelGameCtrl::MakeFutureMatchForMix() {
  CellCtrlSet cellsForMatch;
  CellCtrlSet swapableCellsDest;
  const ICellCtrl* start = &CellCtrl::Null;
  while (true) {
    cellsForMatch.clear();
    swapableCellsDest.clear();
    ICellCtrl* next = finderTemplateCtrl_->GetFirstCellsForTemplate(cellsForMatch, *start, swapableCellsDest);
    if (next->IsUndefined()) break;
    start = next;
    auto check = [this](int32_t row, int32_t column) { return CheckNotSettingsShapeFunc(row, column); };
    ICellCtrl* cellFrom = gridCtrl_->TryGetFirsSimpleShapeEx(next->ShapeType(), *next, &cellsForMatch, check);
    if (cellFrom->IsUndefined() || !CheckSuitableCellForFutureMatchForMix(cellFrom)) continue;
    ICellCtrl* target = GetPosibleSwapShapes(*cellFrom, swapableCellsDest);
    if (!CheckSuitableCellForFutureMatchForMix(target)) continue;
    // (Built apart: GCC 12 cannot keep a braced list alive across the await.)
    std::vector<ICellCtrl*> pair;
    pair.push_back(cellFrom);
    pair.push_back(target);
    co_await gridCtrl_->SwapShapes(std::move(pair));
    // The target now holds the piece that was missing. With two cells in the set it makes three,
    // which is enough to stop; with fewer the search goes on.
    cellsForMatch.insert(target);
    if (cellsForMatch.size() > 2) {
      gameStateCtrl_->FailedAttemptsToMakeAMatch = 0;
      co_await engine::WaitForSeconds(0.5f);
      co_return;
    }
  }
  cellsForMatch.clear();
  framework::OrderedMap<ShapeType, CellCtrlSet> byType;
  CellCtrlSet cellsForSwapDest;
  ICellCtrl* group = nullptr;
  while (true) {
    group = GetGroupShapesForMatch(group, cellsForMatch, byType);
    if (!group) break;
    ICellCtrl* baseCell = nullptr;
    if (!TryMakeFutureMatch2(cellsForMatch, cellsForSwapDest, baseCell)) continue;
    std::vector<ICellCtrl*> sources;
    // The base keeps its piece, so it must not be offered as a source.
    for (ICellCtrl* c : byType[group->ShapeType()])
      if (c != baseCell) sources.push_back(c);
    const std::vector<ICellCtrl*> dests = Listed(cellsForSwapDest);
    auto iDest = dests.cbegin();
    auto iSource = sources.cbegin();
    int exchanged = 0;
    ICellCtrl* a = nullptr;
    ICellCtrl* b = nullptr;
    while (MakePairShapesForSwap(iDest, dests.cend(), iSource, sources.cend(), a, b)) {
      // Skipping is enough to move on, as the helper has already advanced both iterators.
      if (!a || !b || !CheckSuitableCellForFutureMatchForMix(a) || !CheckSuitableCellForFutureMatchForMix(b)) continue;
      gameStateCtrl_->FailedAttemptsToMakeAMatch = 0;
      std::vector<ICellCtrl*> pair;
      pair.push_back(a);
      pair.push_back(b);
      co_await gridCtrl_->SwapShapes(std::move(pair));
      ++exchanged;
    }
    // Only real exchanges count here; if every pair was skipped, the next group is tried.
    if (exchanged > 0) co_return;
  }
  // Reached only when both stages have failed. A successful exchange sets the counter back to 0,
  // so it takes an unbroken run of failures to reach the limit and end the level.
  ++gameStateCtrl_->FailedAttemptsToMakeAMatch;
  if (gameStateCtrl_->FailedAttemptsToMakeAMatch >= GameStateCtrl::MaxFailedAttemptsToMakeAMatch) FinishFailMatches();
}
