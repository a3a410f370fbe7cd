/*
 * Declares one effect that blocks a neighbour, one that only marks a monster as stopped, and one
 * that blocks its own piece. Monster and dynamite forward turn ends and shifts to blockHelper_ and
 * differ in what they report as captured and which flags they set. The hat needs no helper, since
 * its presence is what the monster checks.
 */
#pragma once
// Monsters turn after every default-mode step and grab the piece on the side
// they face; a hat (Disabled) or ice on the monster stops that. Dynamite
// blocks its own piece from matching and swapping.

#include <array>
#include <memory>

#include "board/GridNeighbor.h"

#include "board/IBlockCtrl.h"
#include "engine/Routine.h"

// Holds at most one neighbour at a time. The side and the step counter change only in OnStep; the
// other events merely check the hold again.
class MonsterCtrl final : public ShapeCtrl, public IBlockCtrl {
  GAME_BLOCK_CTRL_MEMBERS
  static constexpr std::array<GridNeighbor::NeighborType, 4> TurnOrder{
      GridNeighbor::NeighborType::Left, GridNeighbor::NeighborType::Bottom, GridNeighbor::NeighborType::Right,
      GridNeighbor::NeighborType::Top};

  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
  void OnStep(bool defaultTurnMode) override;
  void OnTurnMatchesProcessed(bool defaultTurnMode) override;
  // Start and completion of a shift are both passed on, because pieces change cells in between and
  // the held neighbour may be a different one afterwards.
  void OnShiftStarted(bool) override { blockHelper_->OnShiftStarted(); }
  void OnShiftCompleted(bool) override;
  ICellEffectHolder* DetermineCaptured() override;
  void SetOwnerBlockFlags(bool value) override;
  void SetCapturedBlockFlags(bool value) override;
  void ShowBlock(std::function<void()> soundAction) override;
  void ShowUnBlock(std::function<void()> soundAction) override;
  // Leaves the side and the counter as they are, so the turning order goes on from the same place.
  void UnBlock() override { blockHelper_->UnBlock(); }
  void UpdateBlock() override { blockHelper_->UpdateBlock(); }
  void OnTap() override;
  void OnRemoveOwner() override;

  GridNeighbor::NeighborType Neighbor() const { return neighbor_; }
  // Not a running total: it wraps to stay within 0 to 3, so after five counted steps it is 1.
  int32_t StepsCount() const { return stepsCount_; }
  // Iced or in a hat: the monster neither turns nor grabs.
  bool IsStopped() const;

 private:
  // The side of the last counted turn, kept while the monster is stopped.
  GridNeighbor::NeighborType neighbor_ = GridNeighbor::NeighborType::Not;
  // Index in TurnOrder of the next side, not of the one faced now; after the first step it is 1
  // while the monster faces Left.
  int32_t stepsCount_ = 0;
  engine::RoutineHandle showBlockRoutine_;
};

// Has no block of its own and needs only the drawing done in Init.
class DisabledCtrl final : public ShapeCtrl {
 public:
  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
};

class DynamiteCtrl final : public ShapeCtrl, public IBlockCtrl {
  GAME_BLOCK_CTRL_MEMBERS
  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
  // Always null: the blocking comes from SetOwnerBlockFlags, and so the captured flags and both
  // Show methods have nothing to do.
  ICellEffectHolder* DetermineCaptured() override { return nullptr; }
  void SetOwnerBlockFlags(bool value) override;
  void SetCapturedBlockFlags(bool) override {}
  void ShowBlock(std::function<void()>) override {}
  void ShowUnBlock(std::function<void()>) override {}
  void OnTurnMatchesProcessed(bool defaultTurnMode) override { blockHelper_->OnTurnMatchesProcessed(defaultTurnMode); }
  void OnShiftStarted(bool) override { blockHelper_->OnShiftStarted(); }
  void OnShiftCompleted(bool) override { blockHelper_->OnShiftCompleted(); }
  void UnBlock() override { blockHelper_->UnBlock(); }
  void UpdateBlock() override { blockHelper_->UpdateBlock(); }
  void OnTap() override;
  void OnRemoveOwner() override;
};
