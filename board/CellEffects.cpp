/*
 * Passes board events from a holder's stack to its blocker controllers, gives those controllers
 * their common identity and bookkeeping, and runs the cycle by which a blocker captures another
 * holder and lets it go. The stack keeps bare pointers and deletes nothing; by default a
 * controller that loses its owner asks the manager to remove it. BlockCtrlHelper works through the
 * IBlockCtrl it is given, which stores the captured holder. Init must run before a controller is
 * used, as its owner and manager are null until then.
 */
#include "board/CellEffects.h"

#include <algorithm>

#include "board/Grid.h"
#include "board/IBlockCtrl.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "framework/services/DebugUtilities.h"
#include "framework/utilities/Enum.h"

// ---- CellEffectStack ------------------------------------------------------------

BaseCellEffectCtrl* CellEffectStack::Pop() {
  if (ctrls_.empty()) return nullptr;
  auto* front = ctrls_.front();
  ctrls_.erase(ctrls_.begin());
  return front;
}

bool CellEffectStack::Remove(BaseCellEffectCtrl* ctrl) {
  auto it = std::find(ctrls_.begin(), ctrls_.end(), ctrl);
  if (it == ctrls_.end()) return false;
  ctrls_.erase(it);
  return true;
}

bool CellEffectStack::Contains(CellEffectType type) const {
  return std::any_of(ctrls_.begin(), ctrls_.end(), [&](const BaseCellEffectCtrl* c) { return c->Type() == type; });
}

CellEffectStack::Ctrls CellEffectStack::Get(CellEffectType type) const {
  Ctrls out;
  for (auto* c : ctrls_)
    if (c->Type() == type) out.push_back(c);
  return out;
}

// The controllers may change the stack while they hear an event: walk a copy.
void CellEffectStack::OnTap() {
  for (auto* c : Ctrls(ctrls_)) c->OnTap();
}
void CellEffectStack::OnShiftStarted(bool refill) {
  for (auto* c : Ctrls(ctrls_)) c->OnShiftStarted(refill);
}
void CellEffectStack::OnShiftCompleted(bool refill) {
  for (auto* c : Ctrls(ctrls_)) c->OnShiftCompleted(refill);
}
void CellEffectStack::TryApplyEffect(const CellEffect& effect) {
  for (auto* c : Ctrls(ctrls_)) c->TryApplyEffect(effect);
}

// One shielding controller is enough, and an empty stack shields nothing.
bool CellEffectStack::IsOwnerImmunityTo(ShapeType type) const {
  return std::any_of(ctrls_.begin(), ctrls_.end(), [&](const BaseCellEffectCtrl* c) { return c->IsOwnerImmunityTo(type); });
}

bool CellEffectStack::IsOwnerImmunityToBooster(const int* boosterType) const {
  return std::any_of(ctrls_.begin(), ctrls_.end(),
                     [&](const BaseCellEffectCtrl* c) { return c->IsOwnerImmunityToBooster(boosterType); });
}

void CellEffectStack::OnRemoveOwner() {
  // The list is taken out before anyone is told, so a controller that looks at the stack finds it
  // empty, and changes made to it cannot disturb the loop.
  auto ctrls = std::move(ctrls_);
  ctrls_.clear();
  for (auto* c : ctrls) c->OnRemoveOwner();
}

// ---- BaseCellEffectCtrl ---------------------------------------------------------

ICellCtrl& BaseCellEffectCtrl::OwnerCellCtrl() const { return *manager_->Grid().Get(owner_->Position()); }

// The template and the effect are not used here. A subclass that overrides this to read them must
// still call it, since the owner, manager and type are private and set nowhere else.
void BaseCellEffectCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                              const CellEffectTemplate*, const CellEffect*) {
  id_ = id;
  type_ = type;
  tag_ = std::string(framework::EnumToString(type));
  owner_ = owner;
  manager_ = manager;
}

void BaseCellEffectCtrl::EnqueueRemove() { manager_->EnqueueRemoveCtrl(this); }
void BaseCellEffectCtrl::OnDamaged() { manager_->TypeToDamagedCtrlCount()[type_] += 1; }
void BaseCellEffectCtrl::OnIncreased() { manager_->TypeToIncreasedCtrlCount()[type_] += 1; }

std::string BaseCellEffectCtrl::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag<BaseCellEffectCtrl>(this, sb);
  sb += " ";
  sb += owner_ ? owner_->Position().ToString() : GridPosition::Invalid.ToString();
  sb += "}";
  return sb;
}

bool ShapeCtrl::IsOwnerImmunityTo(ShapeType type) const {
  // A super piece gets no shield from this test but falls through to the next one, so a monster's
  // hold still protects it.
  if (ShapeUtils::IsSuper(type) && !ShapeUtils::IsSuper(OwnerCellCtrl().ShapeType())) return true;
  return Owner()->IsCapturedBy(CellEffectType::Monster);
}

// ---- BlockCtrlHelper ------------------------------------------------------------

BlockCtrlHelper::BlockCtrlHelper(IBlockCtrl& blockCtrl) : blockCtrl_(&blockCtrl) {
  blockCtrl_->SetOwnerBlockFlags(true);
}

ICellCtrl& BlockCtrlHelper::CapturedCellCtrl() const {
  auto* captured = blockCtrl_->Captured();
  // With nothing captured the caller gets the null cell, so the result is a valid reference either
  // way.
  if (!captured) return CellCtrl::Null;
  return *blockCtrl_->EffectCtrl().Manager()->Grid().Get(captured->Position());
}

bool BlockCtrlHelper::IsCapturing() const { return !blockCtrl_->CapturedCellCtrl().IsUndefined(); }

void BlockCtrlHelper::UpdateBlock() {
  // The old target is released first, so DetermineCaptured chooses with nothing held. It may find
  // no target, which is why IsCapturing is asked again before blocking.
  if (IsCapturing()) UnBlockInternal(true);
  blockCtrl_->SetCaptured(blockCtrl_->DetermineCaptured());
  if (IsCapturing()) BlockInternal(true);
}

void BlockCtrlHelper::UnBlock() {
  if (IsCapturing()) UnBlockInternal(false);
}

void BlockCtrlHelper::OnTurnMatchesProcessed(bool) {
  // An existing hold is kept from turn to turn; only a blocker that holds nothing looks for a
  // target.
  if (!IsCapturing()) UpdateBlock();
}

void BlockCtrlHelper::OnShiftStarted() {
  // During a shift the blocker holds nothing and its owner's flags are off. OnShiftCompleted turns
  // the flags on again and looks for a new target.
  UnBlock();
  blockCtrl_->SetOwnerBlockFlags(false);
}

void BlockCtrlHelper::OnShiftCompleted() {
  blockCtrl_->SetOwnerBlockFlags(true);
  if (!IsCapturing()) UpdateBlock();
}

void BlockCtrlHelper::OnRemoveOwner() {
  UnBlock();
  blockCtrl_->SetOwnerBlockFlags(false);
}

void BlockCtrlHelper::BlockInternal(bool updateBlock) {
  // UpdateBlock stores the new target before this call, because the steps here act on the captured
  // holder.
  blockCtrl_->SetCapturedBlockFlags(true);
  blockCtrl_->CapturedCellCtrl().UpdateShapeBlockCtrls(blockCtrl_, true);
  // The view may sound it later: the action holds the manager, not this helper.
  auto* manager = blockCtrl_->EffectCtrl().Manager();
  const bool ice = blockCtrl_->EffectCtrl().Type() == CellEffectType::Ice;
  (void)updateBlock;  // both block sounds are the same
  blockCtrl_->ShowBlock([manager, ice] {
    if (ice) manager->PlaySound(framework::TypeAudio::BLOCK_ICE_SOUND);
  });
}

void BlockCtrlHelper::UnBlockInternal(bool updateBlock) {
  blockCtrl_->SetCapturedBlockFlags(false);
  auto& captured = blockCtrl_->CapturedCellCtrl();
  captured.UpdateShapeBlockCtrls(blockCtrl_, false);
  auto* manager = blockCtrl_->EffectCtrl().Manager();
  // A change of target sounds only for ice, while a full release always sounds. For a non-ice
  // blocker, UpdateBlock passes true, which gives false here and no sound; UnBlock passes false,
  // which gives true.
  const bool sound = !updateBlock || blockCtrl_->EffectCtrl().Type() == CellEffectType::Ice;
  blockCtrl_->ShowUnBlock([manager, sound] {
    if (sound) manager->PlaySound(framework::TypeAudio::UNBLOCK_SOUND);
  });
  blockCtrl_->EffectCtrl().Manager()->Grid().UpdateCellCtrls.insert(&captured);
  // Cleared last, because the flags, the cell and the view above still have to be reached for the
  // holder being released.
  blockCtrl_->SetCaptured(nullptr);
}

void BlockCtrlHelper::PlayBlockUpdateSound() const {
  if (blockCtrl_->EffectCtrl().Type() == CellEffectType::Ice)
    blockCtrl_->EffectCtrl().Manager()->PlaySound(framework::TypeAudio::BLOCK_ICE_SOUND);
}
void BlockCtrlHelper::PlayBlockSound() const { PlayBlockUpdateSound(); }
void BlockCtrlHelper::PlayUnblockUpdateSound() const {
  if (blockCtrl_->EffectCtrl().Type() == CellEffectType::Ice)
    blockCtrl_->EffectCtrl().Manager()->PlaySound(framework::TypeAudio::UNBLOCK_SOUND);
}
// Sounds for any blocker type, unlike the update variant, which is the same split that
// UnBlockInternal makes.
void BlockCtrlHelper::PlayUnblockSound() const {
  blockCtrl_->EffectCtrl().Manager()->PlaySound(framework::TypeAudio::UNBLOCK_SOUND);
}

std::string BlockCtrlHelper::ToString() const {
  return blockCtrl_->EffectCtrl().ToString() + " captured=" + blockCtrl_->CapturedCellCtrl().Position().ToString() +
         "}";
}
