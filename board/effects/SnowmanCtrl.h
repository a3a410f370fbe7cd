#pragma once
// A snowman blocks its own piece and, at the end of every default-mode turn
// in which no ice was hit, counts down and freezes one cell near it. Matches
// beside it melt it: one for a snowman, two for a strong one.

#include <vector>

#include "board/IBlockCtrl.h"
#include "board/effects/IceCtrl.h"

class SnowmanCtrl : public ShapeCtrl, public IBlockCtrl {
  GAME_BLOCK_CTRL_MEMBERS
  static constexpr int32_t DefaultFreezingPeriod = 1;
  static constexpr int32_t DefaultFreezingCount = 1;
  static constexpr int32_t DefaultOnIceDestroyedCooldown = 1;

  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
  void OnTurnMatchesProcessed(bool defaultTurnMode) override;
  void UpdateView() override;
  bool IsOwnerImmunityTo(ShapeType) const override { return true; }
  ICellEffectHolder* DetermineCaptured() override { return nullptr; }
  void SetOwnerBlockFlags(bool value) override;
  void SetCapturedBlockFlags(bool) override {}
  void ShowBlock(std::function<void()>) override {}
  void ShowUnBlock(std::function<void()>) override {}
  void UnBlock() override { blockHelper_->UnBlock(); }
  void UpdateBlock() override { blockHelper_->UpdateBlock(); }
  void OnTap() override;
  void OnRemoveOwner() override;

  static bool CheckFunc(ICellEffectManager& manager, ICellEffectHolder* initiator, ICellEffectHolder* target);
  // The positions at Chebyshev distance n around the snowman, in search order.
  std::vector<GridPosition> FindNeighborPositionsForFreezing(int32_t n) const;
  std::vector<ICellCtrl*> GetTargetCellsForFreezing() const;
  bool CheckBeforeAddToList(ICellCtrl& cell) const;

  // One match beside it; true when that melted it (the board then takes its piece away).
  bool TakeMatchBeside() { return hitsToMelt_ > 0 && --hitsToMelt_ == 0; }
  int32_t HitsToMelt() const { return hitsToMelt_; }

  int32_t StepsToFreeze() const { return stepsToFreeze_; }
  int32_t OnIceDestroyCooldown() const { return onIceDestroyCooldown_; }
  IceState FreezeWithIceState() const { return freezeWithIceState_; }

 protected:
  void Freeze();

  int32_t freezingPeriod_ = DefaultFreezingPeriod;
  int32_t stepsToFreeze_ = DefaultFreezingPeriod;
  int32_t onIceDestroyCooldown_ = 0;
  IceState freezeWithIceState_ = IceState::HalfBroken;
  int32_t hitsToMelt_ = 1;
};

class SnowmanStrongCtrl final : public SnowmanCtrl {
 public:
  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
};
