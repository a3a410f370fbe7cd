#pragma once
// A piece on the board. The shape object travels with the piece (swaps and
// falls move the object between cells), so everything bound to the piece goes
// with it.

#include <string>
#include <vector>

#include "board/CellEffectStack.h"
#include "board/ShapeType.h"
#include "framework/services/ComulativeBool.h"
#include "framework/services/ObjectNumber.h"

class Cell;
class IBlockCtrl;

class Shape final : public ICellEffectHolder {
 public:
  Shape() = default;
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  std::vector<IBlockCtrl*> BlockCtrls;  // controllers that hold this piece, in capture order
  bool IsFromPopCtrl = false;
  ::Cell* Cell = nullptr;  // set by the cell the piece is put into

  GridPosition Position() const override;
  framework::ComulativeBool& MoveBlock() override { return moveBlock_; }
  framework::ComulativeBool& MatchBlock() override { return matchBlock_; }
  framework::ComulativeBool& SwapBlock() override { return swapBlock_; }
  CellEffectStack& EffectStack() override { return effectStack_; }
  const CellEffectStack& EffectStack() const override { return effectStack_; }

  bool IsMoveBlocked() const { return moveBlock_.Value(); }
  bool IsMatchBlocked() const { return matchBlock_.Value(); }
  bool IsSwapBlocked() const { return swapBlock_.Value(); }

  ShapeType Type() const { return type_; }
  void SetType(ShapeType type) {
    type_ = type;
    group_ = ShapeGroup::Undefined;
  }
  ShapeGroup Group() const;

  bool IsCaptured() const { return !BlockCtrls.empty(); }
  bool IsCapturedBy(CellEffectType effectType) const override;
  bool IsMixable() const;
  bool AnyEffectStackContains(CellEffectType type) const override;

  void Empty() { SetType(ShapeType::Empty); }
  // Taken off the board: an empty piece whose own blockers hear of the removal.
  void OnRemove();

  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const;

 private:
  framework::ComulativeBool moveBlock_{true};
  framework::ComulativeBool matchBlock_{true};
  framework::ComulativeBool swapBlock_{true};
  CellEffectStack effectStack_;
  mutable ShapeGroup group_ = ShapeGroup::Undefined;
  ShapeType type_ = ShapeType::Undefined;
};
