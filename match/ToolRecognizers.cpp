/*
 * Runs a tool from marking its cells, through the taps, to its effect on the board. The base class
 * drives the flow: OnInitialState marks cells, OnHitsState collects taps until maxCount is reached
 * and the finger is up, and OnTurnProcessing clears the marks, waits and calls ProcessHits.
 * Subclasses supply the rules for suitable cells, the number of taps and the effect. Init must
 * precede use, since it sets the tool type and the item that is reported as spent. Reset clears
 * the flags of one use but keeps what Init set.
 */
#include "match/ToolRecognizers.h"

#include "board/CellEffectStack.h"
#include "board/GridCtrl.h"
#include "board/IBlockCtrl.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "board/effects/MonsterCtrl.h"
#include "board/GridView.h"
#include "engine/Input.h"
#include "level/AbstractScenario.h"
#include "level/ILevelGameCtrl.h"

// ---- shared

BaseToolRecognizer::BaseToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, ILevelGameCtrl& handler)
    : BaseRecognizer(TurnStarter::TurnMode::Tool, gridCtrl, matchCtrl),
      handler(handler),
      highlightDuration(gridCtrl.View().HighlightHitCellDuration * HighlightDurationMod),
      level(handler) {}

void BaseToolRecognizer::Init(const ToolItem& toolItem) {
  toolType = toolItem.Type;
  item = ItemUtils::GenerateItem(toolType, 1);
}

bool BaseToolRecognizer::IsSuitableHit(const ICellCtrl& hit) const {
  return hit.IsAvailable() && !hit.EffectStack().IsOwnerImmunityToBooster(nullptr) &&
         !hit.ShapeEffectStack().IsOwnerImmunityToBooster(nullptr);
}

bool BaseToolRecognizer::PassesRules(const ICellCtrl& hit) const {
  // The qualified call bypasses virtual dispatch. Subclasses call PassesRules from their own
  // IsSuitableHit, so a plain call would recurse without end.
  if (!BaseToolRecognizer::IsSuitableHit(hit)) return false;
  if (invalidShapeTypes.contains(hit.ShapeType()) || ShapeUtils::IsSuper(hit.ShapeType())) return false;
  for (auto type : invalidCellEffectTypes)
    if (hit.AnyEffectStackContains(type)) return false;
  for (auto type : invalidCapturingCellEffectTypes)
    if (hit.IsCapturedBy(type)) return false;
  return true;
}

void BaseToolRecognizer::InitChangeRules() {
  invalidShapeTypes = {ShapeType::Dynamite, ShapeType::Monster, ShapeType::Gul, ShapeType::Crystal, ShapeType::Empty};
  invalidCellEffectTypes = {CellEffectType::Ice};
  invalidCapturingCellEffectTypes = {CellEffectType::Monster};
}

bool BaseToolRecognizer::OnInitialState() {
  // The flag limits the marking to once per use, however often this state is polled; Reset lifts
  // it. The virtual IsSuitableHit decides, so the marks follow the rules of the current tool.
  if (!initHighlightRegistered) {
    highlighted_.clear();
    gridCtrl.Model().ForEachCell([this](ICellCtrl& cell) {
      if (!IsSuitableHit(cell)) return;
      highlighted_.push_back(&cell);
      gridCtrl.View().BoostGetResourcesTapHighlightCell(cell);
    });
    initHighlightRegistered = true;
  }
  return true;
}

bool BaseToolRecognizer::OnHitsState() {
  if (!initHitRegistered && engine::Input::PointerDown()) {
    const std::size_t before = hits.size();
    // The press is recorded only when the set of hits has really grown, so initHit always refers
    // to a cell that was just added.
    if (TryAddHit(nullptr, nullptr) && hits.size() > before) {
      initHitRegistered = true;
      for (auto* hit : hits) initHit = hit;  // the newest (the set only steps forward)
      gridCtrl.View().HitCell(*initHit);
      OnSuitableHitAdded(*initHit);
    }
    ResetLastRaycastedGridPosition();
  }
  // The press ends when the finger is lifted (in the same frame for a quick tap).
  if (initHitRegistered && engine::Input::PointerUp()) initHitRegistered = false;
  // For a tool with two taps, the first release leaves one hit and the state goes on. The second
  // press makes two, but the state ends only when that press is lifted.
  return !initHitRegistered && static_cast<int32_t>(hits.size()) >= maxCount;
}

void BaseToolRecognizer::OnSuitableHitAdded(ICellCtrl& hit) {
  // One use is one item, spent by the tap that completes it; until then the
  // tool can still be cancelled.
  if (static_cast<int32_t>(hits.size()) >= maxCount) {
    // Set before the handler is told, so CanBeCancelled already answers false during that call.
    // For the wand this happens at the second tap, and the first leaves the item unspent.
    cancelIsDisabled = true;
    handler.OnBoosterItemUseSuccess(item);
  }
  PlayHitSuccessSound();
  level.Scenario().OnToolHit(toolType, hit);
}

void BaseToolRecognizer::PlayHitSuccessSound() {
  gridCtrl.PlayToolSound(static_cast<int32_t>(toolType), 0);
}

// The controller is held by reference across the suspensions, so it has to outlive the routine.
engine::Routine BaseToolRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  for (auto* cell : highlighted_) gridCtrl.View().UnhighlightCell(*cell);
  highlighted_.clear();
  if (initHit) gridCtrl.View().UnhitCell(*initHit);
  // The pause is the view's hit highlight time multiplied by 1.5, so 0.2 seconds would become 0.3.
  co_await engine::WaitForSeconds(highlightDuration);
  // Copied before ResetHits, so ProcessHits works on its own list, still in tap order.
  const std::vector<ICellCtrl*> cells(hits.begin(), hits.end());
  ResetHits();
  ProcessHits(levelGameCtrl, cells);
  co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
}

void BaseToolRecognizer::OnRaycastNonAvailableHit() {
  // Both this recognizer and the handler must agree. Once the last tap was accepted, touching an
  // unavailable cell no longer cancels anything.
  if (!CanBeCancelled() || !handler.BoosterCanBeCancelled(ItemType::Tool, toolType)) return;
  Cancel();
  handler.OnBoosterCancelled(ItemType::Tool, toolType);
}

// The marks are removed here because Reset clears only the flags; it does not touch the
// highlighted cells in the view.
void BaseToolRecognizer::Cancel() {
  for (auto* cell : highlighted_) gridCtrl.View().UnhighlightCell(*cell);
  highlighted_.clear();
  ResetHits();
  Reset();
}

void BaseToolRecognizer::ResetHit(ICellCtrl& hit) { gridCtrl.View().UnhitCell(hit); }

void BaseToolRecognizer::Reset() {
  BaseRecognizer::Reset();
  cancelIsDisabled = false;
  initHighlightRegistered = false;
  initHitRegistered = false;
  initHit = nullptr;
}

// ---- feather

ShapeChangeToolRecognizer::ShapeChangeToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                                     ILevelGameCtrl& handler)
    : BaseToolRecognizer(gridCtrl, matchCtrl, handler) {
  // The base constructor cannot make this call, because the function is still pure virtual there.
  // Here it reaches this class's own rules, and the same holds for the other tools below.
  InitSuitableRules();
}

void ShapeChangeToolRecognizer::InitSuitableRules() { InitChangeRules(); }

void ShapeChangeToolRecognizer::Init(const ToolItem& toolItem) {
  BaseToolRecognizer::Init(toolItem);
  maxCount = 1;
  shapeTypeAfterChange = ShapeType::Gul;
}

bool ShapeChangeToolRecognizer::IsSuitableHit(const ICellCtrl& hit) const { return PassesRules(hit); }

// Makes no match of its own: the piece is replaced in place and its cell is put into
// UpdateCellCtrls.
void ShapeChangeToolRecognizer::ProcessHits(ILevelGameCtrl&, const std::vector<ICellCtrl*>& cells) {
  for (auto* cell : cells) {
    gridCtrl.ReplaceShape(*cell, shapeTypeAfterChange);
    gridCtrl.Model().UpdateCellCtrls.insert(cell);
  }
}

// ---- magic wand

MagicWandToolRecognizer::MagicWandToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                                 ILevelGameCtrl& handler)
    : BaseToolRecognizer(gridCtrl, matchCtrl, handler) {
  InitSuitableRules();
}

void MagicWandToolRecognizer::InitSuitableRules() { InitChangeRules(); }

void MagicWandToolRecognizer::Init(const ToolItem& toolItem) {
  BaseToolRecognizer::Init(toolItem);
  maxCount = 2;
}

bool MagicWandToolRecognizer::IsSuitableSecond(const ICellCtrl& first, const ICellCtrl& hit) const {
  // Requiring a different type also rules out the first cell itself, so a second tap on it is
  // refused.
  return PassesRules(hit) && hit.ShapeType() != first.ShapeType();
}

bool MagicWandToolRecognizer::IsSuitableHit(const ICellCtrl& hit) const {
  // With one hit stored, cells are judged as the second tap, against the first piece. The marks on
  // the board were set while no hit existed, so they show the cells suitable for a first tap.
  if (!hits.empty()) return IsSuitableSecond(**hits.begin(), hit);
  if (!PassesRules(hit)) return false;
  bool paired = false;
  // The walk covers the whole board even after a partner is found; only the comparison is cut
  // short. Marking asks this for each cell, so 81 cells mean 81 walks of 81 cells.
  gridCtrl.Model().ForEachCell([&](ICellCtrl& other) { paired = paired || IsSuitableSecond(hit, other); });
  return paired;
}

void MagicWandToolRecognizer::PlayHitSuccessSound() {
  // The new hit is already in the set when this runs, so the first tap plays sound 0 and the
  // second sound 1.
  gridCtrl.PlayToolSound(static_cast<int32_t>(toolType), hits.size() >= 2 ? 1 : 0);
}

void MagicWandToolRecognizer::ProcessHits(ILevelGameCtrl&, const std::vector<ICellCtrl*>& cells) {
  if (cells.size() != 2) return;
  // Order decides the roles: the first tapped piece gives its type and the second receives it.
  // Both cells are put up for update, although only the second changed.
  gridCtrl.ReplaceShape(*cells[1], cells[0]->ShapeType());
  gridCtrl.Model().UpdateCellCtrls.insert(cells[0]);
  gridCtrl.Model().UpdateCellCtrls.insert(cells[1]);
}

// ---- collect

CollectShapesToolRecognizer::CollectShapesToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                                         ILevelGameCtrl& handler)
    : BaseToolRecognizer(gridCtrl, matchCtrl, handler) {
  InitSuitableRules();
}

// Unlike the rules for changing a piece, these accept Gul and Crystal but refuse pinned pieces.
void CollectShapesToolRecognizer::InitSuitableRules() {
  invalidShapeTypes = {ShapeType::Dynamite, ShapeType::Monster, ShapeType::Empty};
  invalidCellEffectTypes = {CellEffectType::Ice, CellEffectType::Pinned};
  invalidCapturingCellEffectTypes = {CellEffectType::Monster};
}

void CollectShapesToolRecognizer::Reset() {
  BaseToolRecognizer::Reset();
  mode = CollectMode::CollectShapes;
}

void CollectShapesToolRecognizer::OnSuitableHitAdded(ICellCtrl& hit) {
  BaseToolRecognizer::OnSuitableHitAdded(hit);
  mode = CollectMode::CollectShapes;
}

void CollectShapesToolRecognizer::ProcessHits(ILevelGameCtrl&, const std::vector<ICellCtrl*>& cells) {
  if (!cells.empty()) matchCtrl.GenerateMatchTo(matches, CellsMatchType::Boost, cells);
}

// ---- net

ShapeDisableToolRecognizer::ShapeDisableToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                                       ILevelGameCtrl& handler)
    : BaseToolRecognizer(gridCtrl, matchCtrl, handler) {
  InitSuitableRules();
}

void ShapeDisableToolRecognizer::InitSuitableRules() {
  validShapeTypes = {ShapeType::Dynamite, ShapeType::Monster};
  // Refusing Disabled keeps the net from being spent on a piece that already carries the effect.
  invalidCellEffectTypes = {CellEffectType::Ice, CellEffectType::Disabled};
  invalidCapturingCellEffectTypes = {CellEffectType::Monster};
}

bool ShapeDisableToolRecognizer::IsSuitableHit(const ICellCtrl& hit) const {
  return validShapeTypes.contains(hit.ShapeType()) && PassesRules(hit);
}

void ShapeDisableToolRecognizer::ProcessHits(ILevelGameCtrl&, const std::vector<ICellCtrl*>& cells) {
  for (auto* cell : cells) {
    gridCtrl.AddEffect(CellEffectType::Disabled, *cell);
    // A piece without a monster effect, such as plain dynamite, gives an empty list and is only
    // disabled. For a monster, the first entry is also unblocked.
    const auto monsters = cell->ShapeEffectStack().Get(CellEffectType::Monster);
    if (!monsters.empty())
      if (auto* monster = dynamic_cast<MonsterCtrl*>(monsters.front())) monster->UnBlock();
  }
}

// ---- dynamite stick

DynamiteStickToolRecognizer::DynamiteStickToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                                         ILevelGameCtrl& handler)
    : BaseToolRecognizer(gridCtrl, matchCtrl, handler) {
  InitSuitableRules();
}

void DynamiteStickToolRecognizer::InitSuitableRules() {
  validShapeTypes = {ShapeType::Dynamite, ShapeType::Monster};
  validCellEffectTypes = {CellEffectType::Ice, CellEffectType::Pinned};
  validCapturingCellEffectTypes = {};
}

bool DynamiteStickToolRecognizer::IsSuitableHit(const ICellCtrl& hit) const {
  // Uses the base test instead of PassesRules, since super pieces and ice are not grounds for
  // refusal here. An ordinary piece under ice is accepted for its ice; the same piece without ice
  // or pins is refused.
  if (!BaseToolRecognizer::IsSuitableHit(hit)) return false;
  if (validShapeTypes.contains(hit.ShapeType())) return true;
  for (auto type : validCellEffectTypes)
    if (hit.AnyEffectStackContains(type)) return true;
  return false;
}

void DynamiteStickToolRecognizer::ProcessHits(ILevelGameCtrl& levelGameCtrl, const std::vector<ICellCtrl*>& cells) {
  std::vector<ICellCtrl*> blowUp;
  for (auto* cell : cells)
    if (validShapeTypes.contains(cell->ShapeType())) blowUp.push_back(cell);
  // This notice and the one at the end form a pair under the same condition, sent when no match is
  // generated. A pinned ordinary piece takes this path; an iced monster is both released and put
  // into the match.
  if (blowUp.empty()) levelGameCtrl.Scenario().OnTurnMatchesProcessing(Mode);
  std::vector<IBlockCtrl*> released;
  for (auto* cell : cells)
    for (auto* block : cell->ShapeBlockCtrls()) {
      const auto type = block->EffectCtrl().Type();
      // A block can turn up more than once while the cells are walked, and the search makes sure
      // that each is unblocked a single time.
      if ((type == CellEffectType::Ice || type == CellEffectType::Pinned) &&
          std::find(released.begin(), released.end(), block) == released.end())
        released.push_back(block);
    }
  // Unblocking changes the capture lists, so they are read first.
  for (auto* block : released) block->UnBlock();
  // The removals are worked off before the match is generated, so the match follows the clean-up
  // of released ice and pins.
  gridCtrl.ProcessEffectRemoveQueue();
  gridCtrl.UpdateRemovedCellEffectCtrls();
  // Ice or pins alone leave nothing to collapse: the turn refills.
  if (!blowUp.empty()) matchCtrl.GenerateMatchTo(matches, CellsMatchType::Boost, blowUp);
  else levelGameCtrl.Scenario().OnTurnMatchesProcessed(Mode);
}
