#pragma once
// A guided piece cannot match until it stands on one of its targets; a booster
// blocker shields its cell from boosts and tools.

#include <vector>

#include "board/CellEffects.h"
#include "framework/collections/OrderedMap.h"

class GuidedCtrl final : public ShapeCtrl {
 public:
  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
  void OnGridFilled() override;
  void OnGridRefilled() override { CheckCollapse(); }
  void CheckCollapse();
  bool IsOwnerImmunityToBooster(const int* boosterType) const override;
  // Lowers the match block it raised, so the emptied piece object is clean again.
  void OnRemoveOwner() override;

  // The cells the piece is shown as targets: the named ones, else every
  // available stop cell of the current gravity.
  std::vector<ICellCtrl*> TargetCells() const;
  bool IsUnblocked() const { return unblocked_; }
  const framework::OrderedSet<GridPosition>& CollapsePositions() const { return collapsePositions_; }

 private:
  framework::OrderedSet<GridPosition> collapsePositions_;
  // The stop cells the piece was shown when the board was filled.
  std::vector<ICellCtrl*> shownTargets_;
  bool targetsKnown_ = false;
  bool unblocked_ = false;
};

class BoosterBlockerCtrl final : public BackboneCtrl {
 public:
  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
  bool IsOwnerImmunityToBooster(const int*) const override { return true; }
};
