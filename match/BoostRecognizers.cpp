/*
 * Gathers the target cells of the two board boosts in stages. OnInitialState marks usable cells
 * and waits for a press and its release, OnHitsState widens the pressed cell to its full target
 * set through AddMatchHits, and OnTurnProcessing hands the result to the base recognizer. The
 * stages share hits, initHit and postHighlightDuration, and initHit must be set before
 * AddMatchHits dereferences it. Ice and pins produce no match here: their action is kept across
 * Reset and carried out in OnReseted.
 */
#include "match/BoostRecognizers.h"

#include "board/CellEffectStack.h"
#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "board/GridView.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "level/AbstractScenario.h"
#include "level/ILevelGameCtrl.h"

namespace {
// Immunity on either stack is enough. The null argument names no particular boost, unlike the
// dynamite's own test in IsSuitableCell.
bool ImmuneToBoosters(const ICellCtrl& cell) {
  return cell.EffectStack().IsOwnerImmunityToBooster(nullptr) || cell.ShapeEffectStack().IsOwnerImmunityToBooster(nullptr);
}
bool HoldsIceOrPin(const ICellCtrl& cell) {
  return cell.EffectStack().Contains(CellEffectType::Ice) || cell.EffectStack().Contains(CellEffectType::Pinned);
}
}  // namespace

// ---- shared

BaseBoostRecognizer::BaseBoostRecognizer(TurnStarter::TurnMode mode, GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                         IBoosterRecognizerHandler& handler, BoostsManager::BoostType boostType)
    : BaseRecognizer(mode, gridCtrl, matchCtrl),
      handler(handler),
      boostType_(boostType),
      item_(ItemUtils::GenerateItem(boostType, 1)) {}

// Polled until it returns true, which happens in the frame of the release. The two flags make the
// marking and the spending happen once per arming, however many frames the press is held.
bool BaseBoostRecognizer::OnInitialState() {
  if (!initHighlightRegistered) {
    HighlightGrid();
    initHighlightRegistered = true;
  }
  if (initHitRegistered) {
    postHighlightDuration += engine::Time::DeltaTime();
  } else {
    if (engine::Input::PointerDown() && TryAddHit(nullptr, nullptr)) {
      initHitRegistered = true;
      // Spent at the press, before anything on the board changes.
      handler.OnBoosterItemUseSuccess(item_);
      // The first element is the pressed cell only if hits was empty before the press, which is
      // why Cancel and OnTurnProcessing both call ResetHits.
      initHit = *hits.begin();
      gridCtrl.View().HitCell(*initHit);
    }
    ResetLastRaycastedGridPosition();
    if (!initHitRegistered) return false;
    // A quick tap can go down and up within one frame.
    if (!engine::Input::PointerUp()) return false;
    postHighlightDuration += engine::Time::DeltaTime();
  }
  if (!engine::Input::PointerUp()) return false;
  UnhighlightGrid();
  gridCtrl.View().UnhitCell(*initHit);
  // Takes the release frame back out, so only the earlier held frames count. With frames of 0.02
  // s, two held frames and the release add 0.06 and leave 0.04; a tap within one frame leaves 0.
  postHighlightDuration -= engine::Time::DeltaTime();
  return true;
}

// Both this recognizer and the handler must agree to the cancel. The state is cleared before the
// handler is told.
void BaseBoostRecognizer::OnRaycastNonAvailableHit() {
  if (!CanBeCancelled() || !handler.BoosterCanBeCancelled(item_.Type, boostType_)) return;
  Cancel();
  handler.OnBoosterCancelled(item_.Type, boostType_);
}

void BaseBoostRecognizer::Cancel() {
  UnhighlightGrid();
  ResetHits();
  Reset();
}

void BaseBoostRecognizer::Reset() {
  BaseRecognizer::Reset();
  initHighlightRegistered = false;
  initHitRegistered = false;
  initHit = nullptr;
  postHighlightDuration = 0.0f;
}

// Cells are chosen by the derived IsSuitableHit. Marks from an earlier call must be removed first,
// because clearing the list forgets them without touching the view.
void BaseBoostRecognizer::HighlightGrid() {
  highlighted_.clear();
  gridCtrl.Model().ForEachCell([this](ICellCtrl& cell) {
    if (!IsSuitableHit(cell)) return;
    highlighted_.push_back(&cell);
    gridCtrl.View().BoostGetResourcesTapHighlightCell(cell);
  });
}

void BaseBoostRecognizer::UnhighlightGrid() {
  for (auto* cell : highlighted_) gridCtrl.View().UnhighlightCell(*cell);
  highlighted_.clear();
}

void BaseBoostRecognizer::AddUseHit(ICellCtrl& cell) {
  hits.insert(&cell);
  gridCtrl.View().BoostGetResourcesUseHighlightCell(cell);
}

// ---- get resources

const Item& BoostGetResourcesRecognizer::GetItem() {
  static const Item item = ItemUtils::GenerateItem(BoostType, 1);
  return item;
}

BoostGetResourcesRecognizer::BoostGetResourcesRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                                         IBoosterRecognizerHandler& handler)
    : BaseBoostRecognizer(TurnStarter::TurnMode::BoostGetResources, gridCtrl, matchCtrl, handler, BoostType) {}

bool BoostGetResourcesRecognizer::IsSuitableHit(const ICellCtrl& hit) const {
  return hit.IsAvailable() && hit.IsSwapable() && !hit.IsEmpty() && !ShapeUtils::IsSuper(hit.ShapeGroup()) &&
         !ImmuneToBoosters(hit);
}

// Needs no highlight time, so the targets are collected on the first call and the held time is
// dropped.
bool BoostGetResourcesRecognizer::OnHitsState() {
  postHighlightDuration = 0.0f;
  AddMatchHits();
  return true;
}

void BoostGetResourcesRecognizer::AddMatchHits() {
  const ShapeType type = initHit->ShapeType();
  gridCtrl.Model().ForEachCell([&](ICellCtrl& cell) {
    if (cell.ShapeType() == type && IsSuitableHit(cell)) AddUseHit(cell);
  });
}

engine::Routine BoostGetResourcesRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  // Copied first because ResetHits empties the set the match is built from.
  const std::vector<ICellCtrl*> list(hits.begin(), hits.end());
  ResetHits();
  matchCtrl.GenerateMatchTo(matches, CellsMatchType::Boost, list);
  co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
}

// ---- dynamite

const Item& BoostDynamiteRecognizer::GetItem() {
  static const Item item = ItemUtils::GenerateItem(BoostType, 1);
  return item;
}

BoostDynamiteRecognizer::BoostDynamiteRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                                 IBoosterRecognizerHandler& handler)
    : BaseBoostRecognizer(TurnStarter::TurnMode::BoostDynamite, gridCtrl, matchCtrl, handler, BoostType),
      highlightDuration(gridCtrl.View().HighlightHitCellDuration * HighlightDurationMod) {}

// Ice or a pin makes a cell usable whatever its shape. The shape's effects are asked about the
// dynamite in particular, the cell's effects about no specific boost.
bool BoostDynamiteRecognizer::IsSuitableCell(const ICellCtrl& cell) {
  if (!IsHitShapeType(cell.ShapeType()) && !HoldsIceOrPin(cell)) return false;
  const int dynamite = static_cast<int>(BoostType);
  return !cell.EffectStack().IsOwnerImmunityToBooster(nullptr) &&
         !cell.ShapeEffectStack().IsOwnerImmunityToBooster(&dynamite);
}

bool BoostDynamiteRecognizer::IsSuitableHit(const ICellCtrl& hit) const { return hit.IsAvailable() && IsSuitableCell(hit); }

bool BoostDynamiteRecognizer::OnHitsState() {
  postHighlightDuration += engine::Time::DeltaTime();
  // Time held during the press counts too: with a limit of 0.6 s and 0.5 s held, a little over 0.1
  // s remains. Zeroing the timer afterwards gives the use marks their own full period in
  // OnTurnProcessing.
  if (postHighlightDuration <= highlightDuration) return false;
  postHighlightDuration = 0.0f;
  AddMatchHits();
  return true;
}

void BoostDynamiteRecognizer::AddMatchHits() {
  const auto& pressed = initHit->EffectStack();
  // Ice wins over a pin on the same cell.
  if (pressed.Contains(CellEffectType::Ice) || pressed.Contains(CellEffectType::Pinned)) {
    const CellEffectType kind = pressed.Contains(CellEffectType::Ice) ? CellEffectType::Ice : CellEffectType::Pinned;
    action = kind == CellEffectType::Ice ? BoostDynamiteAction::BreakAllIce : BoostDynamiteAction::BreakAllPins;
    gridCtrl.Model().ForEachCell([&](ICellCtrl& cell) {
      if (cell.EffectStack().Contains(kind)) AddUseHit(cell);
    });
    return;
  }
  const ShapeType type = initHit->ShapeType();
  gridCtrl.Model().ForEachCell([&](ICellCtrl& cell) {
    // Iced and pinned pieces of the same type are left out, since those cells belong to the other
    // two actions.
    if (cell.ShapeType() == type && !HoldsIceOrPin(cell) && !ImmuneToBoosters(cell)) AddUseHit(cell);
  });
}

engine::Routine BoostDynamiteRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  // The use marks show for the whole highlight time.
  if (postHighlightDuration < highlightDuration)
    co_await engine::WaitForSeconds(highlightDuration - postHighlightDuration);
  const std::vector<ICellCtrl*> list(hits.begin(), hits.end());
  ResetHits();
  // For ice and pins the hits only served to show the use marks.
  if (action == BoostDynamiteAction::RemoveShape) matchCtrl.GenerateMatchTo(matches, CellsMatchType::Boost, list);
  co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
}

void BoostDynamiteRecognizer::Reset() {
  BaseBoostRecognizer::Reset();
  // Must be saved before action returns to its default, because OnReseted reads it afterwards. A
  // second Reset in between would replace it with RemoveShape and the ice or pin effect would be
  // lost.
  prevAction = action;
  action = BoostDynamiteAction::RemoveShape;
}

// Relies on Reset having run first. The scenario is told of the boost for all three actions, after
// any effect has been activated.
void BoostDynamiteRecognizer::OnReseted(ILevelGameCtrl& levelGameCtrl) {
  if (prevAction == BoostDynamiteAction::BreakAllPins) levelGameCtrl.ActivateEffect(ItemEffectType::BreakAllPins, 1, {});
  if (prevAction == BoostDynamiteAction::BreakAllIce) levelGameCtrl.ActivateEffect(ItemEffectType::BreakAllIce, 1, {});
  levelGameCtrl.Scenario().OnBoostUsed(BoostType);
}
