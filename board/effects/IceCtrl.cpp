/*
 * Runs the two effects that hold a piece: ice, which passes through numbered states, and pins,
 * which are either on or off. Each changes its own state first and then calls UpdateBlock on the
 * shared helper. DetermineCaptured reads that state to say what is held, SetCapturedBlockFlags
 * says which actions the hold forbids, and the Show methods pass the change to the grid view. An
 * effect that has ended queues its own removal.
 */
#include "board/effects/IceCtrl.h"

#include "board/Grid.h"
#include "board/ICellCtrl.h"
#include "framework/utilities/Enum.h"
#include "board/CellsMatch.h"

namespace {
// A template's "state" parameter, or the fallback when there is none.
template <typename E>
E StateParameter(const CellEffectTemplate* cellTemplate, E fallback) {
  // No template and a template without "state" both give the fallback; text that is present always
  // goes to ParseEnum.
  if (!cellTemplate) return fallback;
  const auto* text = cellTemplate->Parameters.TryGet("state");
  return text ? framework::ParseEnum<E>(*text) : fallback;
}
}  // namespace

// ---- IceCtrl --------------------------------------------------------------------

void IceCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                   const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  blockHelper_ = std::make_unique<BlockCtrlHelper>(*this);
  // The template wins over the effect. Without a template, Par1 must hold exactly an IceState, or
  // any_cast throws std::bad_any_cast. With neither, the ice stays in its initial Broken state and
  // no removal is queued here.
  if (cellTemplate) Block(StateParameter(cellTemplate, IceState::NotBroken));
  else if (effect) Block(std::any_cast<IceState>(effect->Par1));
}

::IceBlockType IceCtrl::IceBlockType() const {
  // States are numbered from whole to broken, so a rising number means weaker ice. New ice goes
  // from the initial Broken to a lower number and therefore reports IncBlock.
  if (prevState_ < curState_) return ::IceBlockType::DecBlock;
  if (curState_ < prevState_) return ::IceBlockType::IncBlock;
  return ::IceBlockType::SameBlock;
}

void IceCtrl::Block(IceState state) {
  // Both states must be set before UpdateBlock, because DetermineCaptured, IceBlockType and the
  // Show methods read them.
  prevState_ = curState_;
  curState_ = state;
  UpdateBlock();
  if (curState_ == IceState::Broken) EnqueueRemove();
}

void IceCtrl::DecBlock() {
  if (curState_ == IceState::Broken) return;
  Block(static_cast<IceState>(static_cast<int32_t>(curState_) + 1));
  // The step that breaks the ice does not count as damage; only ice that survives the hit reports
  // it.
  if (curState_ != IceState::Broken) OnDamaged();
}

void IceCtrl::IncBlock() {
  // Whole ice is the upper limit, so a further increase changes nothing and sends no event.
  if (curState_ == IceState::NotBroken) return;
  Block(static_cast<IceState>(static_cast<int32_t>(curState_) - 1));
  OnIncreased();
}

void IceCtrl::TryApplyEffect(const CellEffect& effect) {
  // Applying ice to a cell that is already iced thickens it by one step.
  if (effect.Type == CellEffectType::Ice) IncBlock();
}

void IceCtrl::OnMatchCollapsed(const CellsMatch& match) {
  if (!IsCapturing()) return;
  auto& grid = Manager()->Grid();
  auto& cell = OwnerCellCtrl();
  // One match takes off one step at most, however many of its cells are adjacent and even if both
  // tests hold.
  if (grid.IsCrossNeighborForMatch(cell, match) || grid.IsCrossNeighborForMatchSuper(cell, match)) DecBlock();
}

void IceCtrl::UnBlock() {
  // Jumps straight to Broken from any thickness. The guard keeps a second call from queueing a
  // second removal.
  if (curState_ != IceState::Broken) Block(IceState::Broken);
}

ICellEffectHolder* IceCtrl::DetermineCaptured() { return curState_ == IceState::Broken ? nullptr : Owner(); }

void IceCtrl::SetCapturedBlockFlags(bool value) {
  captured_->MoveBlock().SetValue(value);
  captured_->MatchBlock().SetValue(value);
  captured_->SwapBlock().SetValue(value);
}

void IceCtrl::ShowBlock(std::function<void()> soundAction) {
  Manager()->GridView().BlockCellIce(OwnerCellCtrl(), Tag(), Id(), IceBlockType(), curState_, prevState_,
                                     std::move(soundAction));
}

void IceCtrl::ShowUnBlock(std::function<void()> soundAction) {
  Manager()->GridView().UnBlockCellIce(OwnerCellCtrl(), Tag(), Id(), IceBlockType(), curState_,
                                       std::move(soundAction));
}

void IceCtrl::OnTap() { Manager()->PlaySound(framework::TypeAudio::TRY_STEP_SOUND); }

void IceCtrl::OnRemoveOwner() {
  // The helper goes first, while the effect is still attached to its owner through the base class.
  blockHelper_->OnRemoveOwner();
  BaseCellEffectCtrl::OnRemoveOwner();
}

// ---- PinnedCtrl -----------------------------------------------------------------

void PinnedCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                      const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  blockHelper_ = std::make_unique<BlockCtrlHelper>(*this);
  pinnedState_ = StateParameter(cellTemplate, PinnedState::Removable);
  // Must be set before UpdateBlock, which would otherwise find no pin and queue the new effect for
  // removal.
  IsPinned = true;
  UpdateBlock();
}

void PinnedCtrl::UpdateBlock() {
  blockHelper_->UpdateBlock();
  // A permanent pin over an emptied cell holds nothing for a while but stays.
  if (!IsPinned) EnqueueRemove();
}

void PinnedCtrl::OnMatchCollapsed(const CellsMatch& match) {
  if (pinnedState_ != PinnedState::Removable) {
    // Its piece is gone: let go of the empty cell until a new piece is in.
    if (IsCapturing() && OwnerCellCtrl().IsEmpty()) UpdateBlock();
    return;
  }
  // A removable pin opens only when its own cell is in the match; unlike ice, a match next to it
  // does nothing.
  if (!match.CellCtrls().contains(&OwnerCellCtrl())) return;
  IsPinned = false;
  UpdateBlock();
}

void PinnedCtrl::UnBlock() {
  // Does not look at pinnedState_, so this also releases a pin that matches cannot remove.
  IsPinned = false;
  UpdateBlock();
}

// An emptied cell is not held: the refill must be able to fill it, and the
// pin takes the piece that is there at the end of the turn.
ICellEffectHolder* PinnedCtrl::DetermineCaptured() { return IsPinned && !OwnerCellCtrl().IsEmpty() ? Owner() : nullptr; }

void PinnedCtrl::SetCapturedBlockFlags(bool value) {
  // MatchBlock is left alone, which is how a pinned piece can still match while it can neither
  // move nor swap.
  captured_->MoveBlock().SetValue(value);
  captured_->SwapBlock().SetValue(value);
}

void PinnedCtrl::ShowBlock(std::function<void()> soundAction) {
  Manager()->GridView().PinCell(OwnerCellCtrl(), Tag(), Id(), std::move(soundAction));
}

void PinnedCtrl::ShowUnBlock(std::function<void()> soundAction) {
  Manager()->GridView().UnpinCell(OwnerCellCtrl(), Tag(), Id(), std::move(soundAction));
}

void PinnedCtrl::OnTap() {
  auto* manager = Manager();
  // The callback holds the manager and not this effect, so it does not depend on the pin still
  // existing when it runs.
  Manager()->GridView().TapBlockPinnedCell(CapturedCellCtrl(), Tag(), Id(), [manager] {
    manager->PlaySound(framework::TypeAudio::TRY_STEP_SOUND);
  });
}

void PinnedCtrl::OnRemoveOwner() {
  blockHelper_->OnRemoveOwner();
  BaseCellEffectCtrl::OnRemoveOwner();
}
