#pragma once
// The model of one place of a level part's board.

#include <cstdint>
#include <memory>
#include <string>

#include "board/CellEffectStack.h"
#include "board/GravityDirect.h"
#include "board/Shape.h"
#include "framework/services/ObjectNumber.h"
#include "framework/utilities/Enum.h"

class Cell : public ICellEffectHolder {
 public:
  class RouteBase {
   public:
    enum class RoteType : int32_t {
      Forward = 0,
      Left = 1,
      Right = 2,
      ForwardAndLeft = 3,
      ForwardAndRight = 4,
      LeftAndRight = 5,
      Any = 6,
      Stop = 7,
      Teleport = 8,
      Undefined = 9,
    };

    ::GravityDirect GravityDirect = ::GravityDirect::Undefined;
    RoteType Type = RoteType::Undefined;
  };
  class CellNull;

  Cell() : shape_(std::make_unique<::Shape>()) { shape_->Cell = this; }
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;
  ~Cell() override = default;

  ::GravityDirect Gravity = ::GravityDirect::Undefined;
  bool HaveSpawn = false;
  // Created the first time the cell becomes a stop cell, then kept.
  std::shared_ptr<RouteBase> Route;
  bool IsAvailable = false;

  GridPosition Position() const override { return position_; }
  void SetPosition(const GridPosition& p) { position_ = p; }
  framework::ComulativeBool& MoveBlock() override { return moveBlock_; }
  framework::ComulativeBool& MatchBlock() override { return matchBlock_; }
  framework::ComulativeBool& SwapBlock() override { return swapBlock_; }
  CellEffectStack& EffectStack() override { return effectStack_; }
  const CellEffectStack& EffectStack() const override { return effectStack_; }

  ::Shape& Shape() const { return *shape_; }
  // Puts the piece into this cell and hands back the one it held.
  std::unique_ptr<::Shape> ExchangeShape(std::unique_ptr<::Shape> shape);
  // The two cells exchange their pieces.
  void SwapShapeWith(Cell& other) {
    std::swap(shape_, other.shape_);
    shape_->Cell = this;
    other.shape_->Cell = &other;
  }

  bool IsMoveBlocked() const { return moveBlock_.Value() || shape_->IsMoveBlocked(); }
  bool IsMatchBlocked() const { return matchBlock_.Value() || shape_->IsMatchBlocked(); }
  bool IsSwapBlocked() const { return swapBlock_.Value() || shape_->IsSwapBlocked(); }
  bool IsMixable() const;
  bool AnyEffectStackContains(CellEffectType type) const override;
  bool IsCapturedBy(CellEffectType) const override { return false; }

  // Place and availability; an unavailable cell raises its three flags once.
  void Init(int32_t row, int32_t column, bool isAvailable);
  // Lowers the three flags that Init raised for an unavailable cell.
  void ClearUnavailableBlocks();

  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const;

 private:
  GridPosition position_{0, 0};
  framework::ComulativeBool moveBlock_{true};
  framework::ComulativeBool matchBlock_{true};
  framework::ComulativeBool swapBlock_{true};
  CellEffectStack effectStack_;
  std::unique_ptr<::Shape> shape_;
  bool unavailableBlocked_ = false;
};

class Cell::CellNull final : public Cell {
 public:
  static constexpr GridPosition NullPosition{-100, -100};
  CellNull() { SetPosition(NullPosition); }
};

GAME_ENUM_NAMES(Cell::RouteBase::RoteType, Forward, Left, Right, ForwardAndLeft, ForwardAndRight, LeftAndRight, Any,
                Stop, Teleport, Undefined)
