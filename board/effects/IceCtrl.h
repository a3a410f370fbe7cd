/*
 * Declares two effects that block through what they capture, not through flags on their owner.
 * Game events reach them as overrides, which change the state and then go through blockHelper_.
 * Ice has a graded state and reacts to matches beside it, while a pin has a flag and reacts to its
 * own cell.
 */
#pragma once
// Ice freezes its cell completely; pins hold the piece in place but let it match.

#include <memory>

#include "board/IBlockCtrl.h"
#include "board/GridView.h"

class IceCtrl final : public BackboneCtrl, public IBlockCtrl {
  GAME_BLOCK_CTRL_MEMBERS
  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;

  IceState State() const { return curState_; }
  bool IsFullState() const { return curState_ == IceState::NotBroken; }
  bool IsVoidState() const { return curState_ == IceState::Broken; }
  ::IceBlockType IceBlockType() const;

  // Every change of ice state goes through here, so that the previous state, the held piece and
  // the removal stay in step.
  void Block(IceState state);
  void DecBlock();
  void IncBlock();

  void TryApplyEffect(const CellEffect& effect) override;
  void OnMatchCollapsed(const CellsMatch& match) override;
  void UnBlock() override;
  void UpdateBlock() override { blockHelper_->UpdateBlock(); }
  ICellEffectHolder* DetermineCaptured() override;
  // Empty on purpose: ice captures its own owner, so the captured flags already cover it.
  void SetOwnerBlockFlags(bool) override {}
  void SetCapturedBlockFlags(bool value) override;
  void ShowBlock(std::function<void()> soundAction) override;
  void ShowUnBlock(std::function<void()> soundAction) override;
  void OnTap() override;
  // Holds for every shape type and does not depend on how thick the ice is.
  bool IsOwnerImmunityTo(ShapeType) const override { return true; }
  void OnRemoveOwner() override;

 private:
  // Both start as Broken, so the first Block call counts as an increase from nothing.
  IceState prevState_ = IceState::Broken;
  IceState curState_ = IceState::Broken;
};

class PinnedCtrl final : public BackboneCtrl, public IBlockCtrl {
  GAME_BLOCK_CTRL_MEMBERS
  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;

  // Clearing this alone releases nothing; UpdateBlock has to follow, as it does in UnBlock.
  bool IsPinned = false;
  PinnedState State() const { return pinnedState_; }

  void UpdateBlock() override;
  void OnMatchCollapsed(const CellsMatch& match) override;
  void UnBlock() override;
  void OnTurnMatchesProcessed(bool defaultTurnMode) override { blockHelper_->OnTurnMatchesProcessed(defaultTurnMode); }
  void OnGridFilled() override {
    // Takes hold of a piece that arrived after the pin found its cell empty; a pin that already
    // holds one is left as it is.
    if (!IsCapturing()) UpdateBlock();
  }
  ICellEffectHolder* DetermineCaptured() override;
  void SetOwnerBlockFlags(bool) override {}
  void SetCapturedBlockFlags(bool value) override;
  void ShowBlock(std::function<void()> soundAction) override;
  void ShowUnBlock(std::function<void()> soundAction) override;
  void OnTap() override;
  void OnRemoveOwner() override;

 private:
  // Decides whether a match can open the pin; it has no influence on UnBlock.
  PinnedState pinnedState_ = PinnedState::Removable;
};
