#pragma once
// Blocker plumbing shared by cells and pieces: the holder interface and the
// per-holder stack of effect controllers (newest first).

#include <vector>

#include "board/CellEffectType.h"
#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "framework/services/ComulativeBool.h"

class BaseCellEffectCtrl;
class CellEffectStack;
struct CellEffect;

// Anything a blocker can be bound to: a cell or a piece.
class ICellEffectHolder {
 public:
  virtual ~ICellEffectHolder() = default;
  virtual GridPosition Position() const = 0;
  virtual framework::ComulativeBool& MoveBlock() = 0;
  virtual framework::ComulativeBool& MatchBlock() = 0;
  virtual framework::ComulativeBool& SwapBlock() = 0;
  virtual CellEffectStack& EffectStack() = 0;
  virtual const CellEffectStack& EffectStack() const = 0;
  virtual bool AnyEffectStackContains(CellEffectType type) const = 0;
  virtual bool IsCapturedBy(CellEffectType effectType) const = 0;
};

class CellEffectStack {
 public:
  using Ctrls = std::vector<BaseCellEffectCtrl*>;

  void Push(BaseCellEffectCtrl* ctrl) { ctrls_.insert(ctrls_.begin(), ctrl); }
  BaseCellEffectCtrl* Pop();
  BaseCellEffectCtrl* Peek() const { return ctrls_.empty() ? nullptr : ctrls_.front(); }
  bool Remove(BaseCellEffectCtrl* ctrl);

  bool Contains(CellEffectType type) const;
  // The controllers of that type, front (newest) to back.
  Ctrls Get(CellEffectType type) const;
  const Ctrls& All() const { return ctrls_; }
  bool Empty() const { return ctrls_.empty(); }
  std::size_t Count() const { return ctrls_.size(); }

  void OnTap();
  void OnShiftStarted(bool refill);
  void OnShiftCompleted(bool refill);
  void TryApplyEffect(const CellEffect& effect);
  bool IsOwnerImmunityTo(ShapeType type) const;
  // `boosterType` is a boost type's number, or none for tools.
  bool IsOwnerImmunityToBooster(const int* boosterType) const;
  // Tells every controller that its owner left the board, then empties the stack.
  void OnRemoveOwner();

 private:
  Ctrls ctrls_;
};
