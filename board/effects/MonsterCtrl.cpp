/*
 * Drives monsters that seize a neighbouring piece, the hat that stops them, and dynamite that
 * blocks its own piece. On a counted step the monster picks the next side and updates the block;
 * DetermineCaptured then names the piece on that side, and the flag methods restrict both pieces.
 * The end of a turn and shifts go to the same helper, so the answer must be right whenever it is
 * asked.
 */
#include "board/effects/MonsterCtrl.h"

#include "board/Grid.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "board/GridView.h"

// ---- MonsterCtrl ----------------------------------------------------------------

void MonsterCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                       const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  // Nothing is grabbed yet: the side stays Not until the first counted step.
  blockHelper_ = std::make_unique<BlockCtrlHelper>(*this);
}

bool MonsterCtrl::IsStopped() const {
  // Looks at all effect stacks of the owner, so ice or a hat is found whichever stack holds it.
  return Owner()->AnyEffectStackContains(CellEffectType::Ice) ||
         Owner()->AnyEffectStackContains(CellEffectType::Disabled);
}

void MonsterCtrl::OnStep(bool defaultTurnMode) {
  // A skipped step does not advance the counter, so a stopped monster later goes on with the side
  // that was due.
  if (!defaultTurnMode || IsStopped()) return;
  // The side is set before UpdateBlock because DetermineCaptured reads it. The counter runs 0, 1,
  // 2, 3 for Left, Bottom, Right, Top; after 3 it becomes (3 + 1) % 4 = 0, which is Left again.
  neighbor_ = TurnOrder[static_cast<std::size_t>(stepsCount_)];
  UpdateBlock();
  stepsCount_ = (stepsCount_ + 1) % 4;
}

void MonsterCtrl::OnTurnMatchesProcessed(bool defaultTurnMode) {
  blockHelper_->OnTurnMatchesProcessed(defaultTurnMode);
}

void MonsterCtrl::OnShiftCompleted(bool) { blockHelper_->OnShiftCompleted(); }

ICellEffectHolder* MonsterCtrl::DetermineCaptured() {
  // An iced monster does not grab either, also when the end of the turn looks again.
  if (IsStopped()) return nullptr;
  auto* cell = Manager()->Grid().TryGetNeighbor(Owner()->Position(), neighbor_);
  // A side without a usable cell shows as IsUndefined, not as a null pointer. Empty cells and both
  // kinds of snowman cannot be grabbed either.
  if (cell->IsUndefined() || cell->IsEmpty() || ShapeUtils::IsSnowman(cell->ShapeType())) return nullptr;
  return &cell->Shape();
}

// The monster itself only loses swapping; the piece it holds also loses moving and matching.
void MonsterCtrl::SetOwnerBlockFlags(bool value) { Owner()->SwapBlock().SetValue(value); }

void MonsterCtrl::SetCapturedBlockFlags(bool value) {
  captured_->MoveBlock().SetValue(value);
  captured_->MatchBlock().SetValue(value);
  captured_->SwapBlock().SetValue(value);
}

void MonsterCtrl::ShowBlock(std::function<void()> soundAction) {
  auto& view = Manager()->GridView();
  // The handle is kept so that ShowUnBlock can stop this animation if the piece is released before
  // it ends.
  showBlockRoutine_ = view.StartRoutine(view.BlockCellMonster(CapturedCellCtrl(), Tag(), Id(), neighbor_,
                                                              std::move(soundAction)));
}

void MonsterCtrl::ShowUnBlock(std::function<void()> soundAction) {
  showBlockRoutine_.Stop();
  auto& view = Manager()->GridView();
  auto& captured = CapturedCellCtrl();
  // The release is animated only if the grab sprite is really on the cell; the routine may have
  // been stopped before it put one there.
  if (captured.View() && captured.View()->ContainsTopSpriteView(Tag(), Id()))
    view.StartRoutine(view.UnBlockCellMonster(captured, Tag(), Id(), std::move(soundAction)));
}

void MonsterCtrl::OnTap() {
  auto& captured = CapturedCellCtrl();
  // Without a view or a grab sprite there is nothing to animate, and the sound is left out too.
  if (!captured.View() || !captured.View()->ContainsTopSpriteView(Tag(), Id())) return;
  auto* manager = Manager();
  manager->GridView().TapBlockMonsterCell(captured, Tag(), Id(), [manager] {
    manager->PlaySound(framework::TypeAudio::TRY_STEP_SOUND);
  });
}

void MonsterCtrl::OnRemoveOwner() {
  blockHelper_->OnRemoveOwner();
  BaseCellEffectCtrl::OnRemoveOwner();
}

// ---- DisabledCtrl ---------------------------------------------------------------

void DisabledCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                        const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  auto* m = Manager();
  // Changes only the picture. The monster stops because IsStopped finds the Disabled effect on its
  // owner.
  m->GridView().ConvertMonster(OwnerCellCtrl(), ShapeType::MonsterHat,
                               [m] { m->PlaySound(framework::TypeAudio::COLLAPSE_SPECIAL_SOUND); });
}

// ---- DynamiteCtrl ---------------------------------------------------------------

void DynamiteCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                        const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  blockHelper_ = std::make_unique<BlockCtrlHelper>(*this);
}

void DynamiteCtrl::SetOwnerBlockFlags(bool value) {
  // Dynamite captures nothing, so its block lies wholly on the owner. MoveBlock is untouched,
  // which leaves the piece free to fall.
  Owner()->MatchBlock().SetValue(value);
  Owner()->SwapBlock().SetValue(value);
}

void DynamiteCtrl::OnTap() { Manager()->PlaySound(framework::TypeAudio::TRY_STEP_SOUND); }

void DynamiteCtrl::OnRemoveOwner() {
  blockHelper_->OnRemoveOwner();
  BaseCellEffectCtrl::OnRemoveOwner();
}
