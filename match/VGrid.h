#pragma once
// The refill simulation's copy of the board: virtual cells that hold only what
// the fall needs (piece type, block flags, gravity, capture, route, spawn).

#include <deque>
#include <memory>
#include <vector>

#include "board/BaseGrid.h"
#include "board/ICellCtrl.h"

class VGrid final : public BaseGrid {
 public:
  class CellCtrlV : public CellCtrl {
   public:
    class CellCtrlVNull;
    CellCtrlV();

    ICellView* View() const override;
    bool IsMoveBlocked() const override { return moveBlocked_; }
    void SetIsMoveBlocked(bool v) override { moveBlocked_ = v; }
    bool IsMatchBlocked() const override { return matchBlocked_; }
    void SetIsMatchBlocked(bool v) override { matchBlocked_ = v; }
    bool IsSwapBlocked() const override { return swapBlocked_; }
    void SetIsSwapBlocked(bool v) override { swapBlocked_ = v; }
    ::GravityDirect Gravity() const override { return gravity_; }
    void SetGravity(::GravityDirect g) override { gravity_ = g; }
    bool IsMatchable() const override { return CellCtrl::IsMatchable() && !IsGeneric(); }
    bool IsCaptured() const override { return isCaptured_; }
    bool IsRouteStop() const override { return isRouteStop_; }
    bool IsAvailable() const override { return isAvailable_; }
    void Set(const ICellCtrl& cellCtrl) override;
    void SwapShapes(ICellCtrl& cellCtrl) override;
    bool IsCapturedBy(CellEffectType) const override { return isCapturedByMonster_; }
    // The simulation's hot test, without the virtual calls: an empty, available cell.
    bool IsEmptyAvailable() const { return isAvailable_ && model_->Shape().Type() == ::ShapeType::Empty; }

   private:
    bool moveBlocked_ = false;
    bool matchBlocked_ = false;
    bool swapBlocked_ = false;
    ::GravityDirect gravity_ = ::GravityDirect::Undefined;
    bool isCaptured_ = false;
    bool isCapturedByMonster_ = false;
    bool isRouteStop_ = false;
    bool isAvailable_ = false;
  };

  // Sized like the grid; its gravity stored directly and its tables shared.
  void Init(const BaseGrid& grid);
  void Fill(const BaseGrid& source) override;
  ICellCtrl* Get(int32_t row, int32_t column) const override {
    return cells_[static_cast<std::size_t>(row * columnCount_ + column)];
  }
  ICellCtrl* GetNull() const override;
  std::unique_ptr<ICellCtrl> CreateNull(const GridPosition& position) const override;

  // The plain matchable types touching the cell (Left, Right, Bottom, Top).
  void TakeOneCrossMatchableResourceTypes(const GridPosition& position, framework::OrderedSet<ShapeType>& types) const;
  void TryPutMatchableResourceType(const GridPosition& position, GridNeighbor::NeighborType neighbor,
                                   framework::OrderedSet<ShapeType>& types) const;
  // For each of the four arms of `region` cells around the position: the one
  // type every cell of the arm gives (a type chosen by an earlier hit of the
  // same refill), Undefined where they disagree or none was a hit.
  void TakeRangeCrossFortuneHitSameShapeTypes(const GridPosition& position, int32_t region,
                                              framework::OrderedSet<ShapeType>& types) const;

 private:
  std::deque<CellCtrlV> storage_;
};

class VGrid::CellCtrlV::CellCtrlVNull final : public VGrid::CellCtrlV {
 public:
  CellCtrlVNull();
  explicit CellCtrlVNull(GridPosition position);
  bool IsMoveBlocked() const override { return true; }
  bool IsMatchBlocked() const override { return true; }
  bool IsSwapBlocked() const override { return true; }
  ::ShapeType ShapeType() const override { return ::ShapeType::Undefined; }
  void SetShapeType(::ShapeType) override {}
  ::ShapeGroup ShapeGroup() const override { return ::ShapeGroup::Undefined; }
  bool IsUndefined() const override { return true; }
  bool IsEmpty() const override { return false; }
  bool HaveSpawn() const override { return false; }
  void SetHaveSpawn(bool) override {}
  bool IsRouteStop() const override { return false; }
  bool IsAvailable() const override { return false; }
  void EmptyShape() override {}
  void SetCommand(GridMovesCommand*) override {}
  void SetRoute(std::shared_ptr<Cell::RouteBase>) override {}
  void SetGravity(::GravityDirect) override {}
  void SetFortuneType(TemptFortuneType) override {}
  void SetIsMatchBlocked(bool) override {}
  void SetIsMoveBlocked(bool) override {}
  void SetIsSwapBlocked(bool) override {}
  void SetShapeBlockCtrls(std::vector<IBlockCtrl*>) override {}
  void SetIsShapeFromPopCtrl(bool) override {}
  void UpdateShapeBlockCtrls(IBlockCtrl*, bool) override {}
  void Set(const ICellCtrl&) override {}
  void SwapShapes(ICellCtrl&) override {}
};
