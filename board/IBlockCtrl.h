#pragma once
// Blockers that hold a cell or a piece captured, and the helper through which
// every one of them captures and releases (counted block flags, capture list,
// decoration, re-examination of the released cell).

#include <functional>
#include <memory>
#include <string>

#include "board/CellEffects.h"

class ICellCtrl;

class IBlockCtrl {
 public:
  virtual ~IBlockCtrl() = default;
  virtual ICellEffectHolder* Captured() const = 0;
  virtual void SetCaptured(ICellEffectHolder* captured) = 0;
  virtual ICellCtrl& CapturedCellCtrl() const = 0;
  virtual bool IsCapturing() const = 0;
  virtual ICellEffectHolder* DetermineCaptured() = 0;
  virtual void UnBlock() = 0;
  virtual void UpdateBlock() = 0;
  virtual void ShowBlock(std::function<void()> soundAction) = 0;
  virtual void ShowUnBlock(std::function<void()> soundAction) = 0;
  virtual void SetOwnerBlockFlags(bool value) = 0;
  virtual void SetCapturedBlockFlags(bool value) = 0;
  // The controller side of this blocker.
  virtual BaseCellEffectCtrl& EffectCtrl() = 0;
  virtual const BaseCellEffectCtrl& EffectCtrl() const = 0;
};

class BlockCtrlHelper {
 public:
  // Raises the owner's flags at once.
  explicit BlockCtrlHelper(IBlockCtrl& blockCtrl);

  IBlockCtrl& BlockCtrl() const { return *blockCtrl_; }
  ICellCtrl& CapturedCellCtrl() const;
  bool IsCapturing() const;

  void UpdateBlock();
  void UnBlock();
  void OnTurnMatchesProcessed(bool defaultTurnMode);
  void OnShiftStarted();
  void OnShiftCompleted();
  void OnRemoveOwner();

  void PlayBlockUpdateSound() const;
  void PlayBlockSound() const;
  void PlayUnblockUpdateSound() const;
  void PlayUnblockSound() const;

  std::string ToString() const;

 private:
  void BlockInternal(bool updateBlock);
  void UnBlockInternal(bool updateBlock);

  IBlockCtrl* blockCtrl_;
};

// The boilerplate every blocking controller shares: its captured holder and helper.
#define GAME_BLOCK_CTRL_MEMBERS                                                          \
 public:                                                                                \
  ICellEffectHolder* Captured() const override { return captured_; }                     \
  void SetCaptured(ICellEffectHolder* captured) override { captured_ = captured; }       \
  ICellCtrl& CapturedCellCtrl() const override { return blockHelper_->CapturedCellCtrl(); } \
  bool IsCapturing() const override { return blockHelper_->IsCapturing(); }              \
  BaseCellEffectCtrl& EffectCtrl() override { return *this; }                            \
  const BaseCellEffectCtrl& EffectCtrl() const override { return *this; }                \
                                                                                         \
 protected:                                                                             \
  ICellEffectHolder* captured_ = nullptr;                                                \
  std::unique_ptr<BlockCtrlHelper> blockHelper_;                                         \
                                                                                         \
 public:
