#include "board/effects/SnowmanCtrl.h"

#include "board/Grid.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "framework/utilities/UtilitiesCore.h"

void SnowmanCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                       const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  blockHelper_ = std::make_unique<BlockCtrlHelper>(*this);
  freezingPeriod_ = DefaultFreezingPeriod;
  if (!cellTemplate && effect && effect->Par3.has_value()) freezingPeriod_ = std::any_cast<int32_t>(effect->Par3);
  stepsToFreeze_ = freezingPeriod_;
}

void SnowmanStrongCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                             const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  SnowmanCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  freezeWithIceState_ = IceState::NotBroken;
  hitsToMelt_ = 2;
}

void SnowmanCtrl::OnTurnMatchesProcessed(bool defaultTurnMode) {
  blockHelper_->OnTurnMatchesProcessed(defaultTurnMode);
  if (!defaultTurnMode) return;
  if (onIceDestroyCooldown_ > 0) {
    --onIceDestroyCooldown_;
    return;
  }
  if (--stepsToFreeze_ <= 0) {
    Freeze();
    stepsToFreeze_ = freezingPeriod_;
  }
}

void SnowmanCtrl::UpdateView() {
  auto* manager = Manager();
  const auto* removed = manager->TypeToRemovedCtrlCount().TryGet(CellEffectType::Ice);
  const auto* damaged = manager->TypeToDamagedCtrlCount().TryGet(CellEffectType::Ice);
  if ((removed ? *removed : 0) + (damaged ? *damaged : 0) > 0) onIceDestroyCooldown_ = DefaultOnIceDestroyedCooldown;
}

void SnowmanCtrl::SetOwnerBlockFlags(bool value) {
  Owner()->MoveBlock().SetValue(value);
  Owner()->MatchBlock().SetValue(value);
  Owner()->SwapBlock().SetValue(value);
}

void SnowmanCtrl::OnTap() { Manager()->PlaySound(framework::TypeAudio::TRY_STEP_SOUND); }

void SnowmanCtrl::OnRemoveOwner() {
  blockHelper_->OnRemoveOwner();
  BaseCellEffectCtrl::OnRemoveOwner();
}

bool SnowmanCtrl::CheckFunc(ICellEffectManager& manager, ICellEffectHolder*, ICellEffectHolder* target) {
  auto* cell = manager.Grid().Get(target->Position());
  return !cell->IsEmpty() && !target->AnyEffectStackContains(CellEffectType::Ice);
}

void SnowmanCtrl::Freeze() {
  auto candidates = GetTargetCellsForFreezing();
  framework::Utilities::Shuffle(candidates);
  if (candidates.empty()) return;
  auto* manager = Manager();
  auto check = [manager](ICellEffectHolder* initiator, ICellEffectHolder* target) {
    return CheckFunc(*manager, initiator, target);
  };
  auto* target = &candidates.front()->Model();
  if (candidates.front()->EffectStack().Contains(CellEffectType::Ice))
    manager->TryApplyEffect(CellEffectType::Ice, Owner(), target, check);
  else
    manager->EnqueueInstantiateCtrl(CellEffectType::Ice, Owner(), target, check, freezeWithIceState_);
}

std::vector<GridPosition> SnowmanCtrl::FindNeighborPositionsForFreezing(int32_t n) const {
  const auto p = Owner()->Position();
  const int32_t r = p.Row;
  const int32_t c = p.Column;
  std::vector<GridPosition> out{{r + n, c - n}, {r + n, c + n}, {r - n, c + n}, {r - n, c - n}};
  for (int32_t k = c - n + 1; k <= c + n - 1; ++k) {
    out.emplace_back(r + n, k);
    out.emplace_back(r - n, k);
  }
  for (int32_t k = r + n - 1; k >= r - n + 1; --k) {
    out.emplace_back(k, c + n);
    out.emplace_back(k, c - n);
  }
  return out;
}

std::vector<ICellCtrl*> SnowmanCtrl::GetTargetCellsForFreezing() const {
  auto& grid = Manager()->Grid();
  std::vector<ICellCtrl*> out;
  for (int32_t n = 1; n <= 5 && out.empty(); ++n)
    for (const auto& p : FindNeighborPositionsForFreezing(n)) {
      auto* cell = grid.TryGet(p.Row, p.Column);
      if (CheckBeforeAddToList(*cell)) out.push_back(cell);
    }
  return out;
}

bool SnowmanCtrl::CheckBeforeAddToList(ICellCtrl& cell) const {
  if (cell.IsUndefined() || cell.IsEmpty()) return false;
  auto ices = cell.EffectStack().Get(CellEffectType::Ice);
  if (!ices.empty() && static_cast<IceCtrl*>(ices.front())->IsFullState()) return false;
  return !ShapeUtils::IsSnowman(cell.ShapeType());
}
