/*
 * Collects the cells a player touches and turns them into a turn. A screen position goes through
 * Query to a cell, TryRaycast fires the tap reactions and filters the cell, and TryAddHit puts it
 * among the hits. The swap recognizer moves its click state from Init to Confirmed or Reset as the
 * hits come in, and its turn processing then tries the swap on the model, looks for matches and
 * either spends a move or undoes the swap. The hits, the matches and the last raycast position are
 * shared by these steps.
 */
#include "match/BaseRecognizer.h"

#include "board/CellEffectStack.h"
#include "board/GridCtrl.h"
#include "board/GridNeighbor.h"
#include "board/ICellCtrl.h"
#include "board/effects/MonsterCtrl.h"
#include "board/GridView.h"
#include "engine/Input.h"
#include "level/ILevelGameCtrl.h"
#include "match/LevelStats.h"

bool BaseRecognizer::TryAddHit(ICellCtrl& hit, const HitAction& onHitAddedAction,
                               const HitAction& onHitNotAddedAction) {
  if (IsSuitableHit(hit) && !hits.contains(&hit)) {
    hits.insert(&hit);
    if (onHitAddedAction) onHitAddedAction(hit);
    return true;
  }
  // Runs for an unsuitable cell and also for one that is already a hit.
  if (onHitNotAddedAction) onHitNotAddedAction(hit);
  return false;
}

bool BaseRecognizer::TryAddHit(const HitAction& onRaycastedHitAddedAction,
                               const HitAction& onRaycastedHitNotAddedAction) {
  ICellCtrl* cell = nullptr;
  if (!TryRaycast(cell)) return false;
  // The qualified name bypasses virtual dispatch, so an override of the one-cell version is not
  // used on this path.
  return BaseRecognizer::TryAddHit(*cell, onRaycastedHitAddedAction, onRaycastedHitNotAddedAction);
}

engine::Routine BaseRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  // Without matches the refill gets the empty list to fill; with matches the routine only lets a
  // frame pass and leaves them for the caller.
  if (matches.empty()) {
    co_await levelGameCtrl.RefillGrid(matches);
  } else {
    co_await engine::NextFrame();
  }
}

// Returning true marks the tap as consumed, so TryRaycast reports no cell and the monster does not
// become a hit.
bool BaseRecognizer::OnRaycastBlockMonster(ICellCtrl& cellCtrl) {
  cellCtrl.ShapeLastBlockMonsterCtrl().OnTap();
  return true;
}

bool BaseRecognizer::OnRaycastMonster(ICellCtrl& cellCtrl) {
  gridCtrl.View().TapMonsterCell(cellCtrl);
  return true;
}

void BaseRecognizer::ResetHit(ICellCtrl& hit) { gridCtrl.View().UnhighlightHitCell(hit); }

void BaseRecognizer::ResetHits() {
  for (auto* hit : hits) ResetHit(*hit);
  hits.clear();
  ResetLastRaycastedGridPosition();
}

// A bare lookup: it checks neither the interface nor availability and fires no taps. On a miss the
// output is the null cell, not a null pointer.
bool BaseRecognizer::IsRaycast(ICellCtrl*& cellCtrl) const {
  ICellCtrl* found = Query ? Query(engine::Input::PointerPosition()) : nullptr;
  cellCtrl = found ? found : &CellCtrl::Null;
  return found != nullptr;
}

bool BaseRecognizer::TryRaycast(ICellCtrl*& cellCtrl) { return TryRaycast(engine::Input::PointerPosition(), cellCtrl); }

bool BaseRecognizer::TryRaycast(engine::Vector2 position, ICellCtrl*& cellCtrl) {
  cellCtrl = &CellCtrl::Null;
  if (IsRaycastUI()) return false;
  ICellCtrl* found = Query ? Query(position) : nullptr;
  if (found == nullptr || !found->IsAvailable()) {
    OnRaycastNonAvailableHit();
    return false;
  }
  // A pointer resting on one cell asks again and again; the cell is reported each time, but its
  // tap reactions do not repeat.
  if (found->Position() == lastRaycastedGridPosition) {
    cellCtrl = found;
    return true;
  }
  lastRaycastedGridPosition = found->Position();
  bool consumed = false;
  if (found->IsCapturedBy(CellEffectType::Monster)) {
    consumed = OnRaycastBlockMonster(*found);
  } else if (found->ShapeType() == ShapeType::Monster && !found->EffectStack().Contains(CellEffectType::Ice)) {
    consumed = OnRaycastMonster(*found);
  }
  // The effects are told of the tap even when a monster has consumed it.
  found->EffectStack().OnTap();
  found->ShapeEffectStack().OnTap();
  if (consumed) return false;
  cellCtrl = found;
  return true;
}

// ---- swap

SwapRecognizer::SwapRecognizer(TurnStarter::TurnMode mode, GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl)
    : BaseRecognizer(mode, gridCtrl, matchCtrl),
      highlightDuration(gridCtrl.View().HighlightHitCellDuration * HighlightDurationMod) {}

bool SwapRecognizer::IsSuitableHit(const ICellCtrl& hit) const { return hit.IsAvailable() && hit.IsSwapable(); }

bool SwapRecognizer::TryAddHit(ICellCtrl& hit, const HitAction&, const HitAction&) {
  if (!IsSuitableHit(hit) || hits.contains(&hit)) return false;
  hits.insert(&hit);
  gridCtrl.View().HighlightHitCell(hit);
  return true;
}

bool SwapRecognizer::TryAddHit(const HitAction&, const HitAction&) {
  ICellCtrl* cell = nullptr;
  if (!TryRaycast(cell)) return false;
  return TryAddHit(*cell, nullptr, nullptr);
}

bool SwapRecognizer::OnInitialState() {
  if (engine::Input::PointerDown() && TryAddHit(nullptr, nullptr)) clickState = ClickState::Init;
  // Cleared whether or not a press landed, so the next raycast on the same cell counts as a new
  // touch.
  ResetLastRaycastedGridPosition();
  return clickState == ClickState::Init;
}

bool SwapRecognizer::OnHitsState() {
  if (engine::Input::PointerHeld() && TryAddHit(nullptr, nullptr) && hits.size() == 2) {
    clickState = ClickState::Confirmed;
    return true;
  }
  // A second press that did not complete a pair above ends the hits state. On a suitable cell it
  // confirms, even if that is the first cell again, which leaves one hit; elsewhere it resets.
  if (engine::Input::PointerDown() && clickState == ClickState::Init) {
    ICellCtrl* cell = nullptr;
    if (IsRaycast(cell) && IsSuitableHit(*cell)) {
      TryAddHit(*cell, nullptr, nullptr);
      clickState = ClickState::Confirmed;
    } else {
      clickState = ClickState::Reset;
    }
    return true;
  }
  return false;
}

engine::Routine SwapRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  co_await engine::WaitForSeconds(highlightDuration);
  // Copied before ResetHits empties the set, since the rest of the turn works on these cells.
  std::vector<ICellCtrl*> list(hits.begin(), hits.end());
  ResetHits();
  bool takeMatches = false;
  bool swapped = false;
  if (clickState == ClickState::Confirmed) {
    if (list.size() == 1) {
      takeMatches = true;
    } else if (list.size() == 2 && GridNeighbor::IsCrossNeighbors(list.front()->Position(), list.back()->Position())) {
      takeMatches = true;
      swapped = true;
      // The model is swapped before the search so that matches are found on the resulting board.
      // The pieces are moved on screen later, by SwapShapes with swapModels false.
      gridCtrl.Model().SwapShapes(*list.front(), *list.back());
    }
    if (takeMatches) matchCtrl.TakeMatchesTo(matches, true, list, true);
    if (!matches.empty() && matches.front()->WeddingType() != ShapeType::Undefined) {
      // The wedding animation replaces the swap animation.
      swapped = false;
      co_await gridCtrl.WedShapes(list, matches.front()->WeddingType());
    } else if (swapped) {
      co_await SwapShapes(list, false);
    }
  }
  if (!matches.empty()) {
    levelGameCtrl.Stats().IncTotalMovesSpent();
    levelGameCtrl.DecAvailableMoves();
  } else {
    levelGameCtrl.PlayTryStepSound();
    // No match came of it, so the pieces travel back, this time with the model included.
    if (swapped) co_await SwapShapes(list, true);
    levelGameCtrl.OnPlayerStepOver(Mode, true);
  }
  co_await BaseProcessing(levelGameCtrl);
}

engine::Routine SwapRecognizer::SwapShapes(std::vector<ICellCtrl*> processHits, bool swapModels) {
  for (auto* cell : processHits) cell->ShapeEffectStack().OnShiftStarted(false);
  co_await gridCtrl.SwapShapes(processHits, -1.0f, 1.0f, swapModels);
  for (auto* cell : processHits) cell->ShapeEffectStack().OnShiftCompleted(false);
}

void SwapRecognizer::Reset() {
  BaseRecognizer::Reset();
  clickState = ClickState::Reset;
}
