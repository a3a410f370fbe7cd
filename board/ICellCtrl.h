/*
 * Puts one face on a board cell: ICellCtrl is what callers see, CellCtrl answers from a Cell
 * model, and CellCtrlNull overrides the answers for a missing cell. State is split in two: blocks,
 * gravity, shape, route and spawn live in the model, while the view, the fortune type and the move
 * command are kept by the controller and stay when SetModel swaps the model. Piece pictures are
 * held by the view, so reading one goes from controller to view to picture.
 */
#pragma once
// What the rest of the game asks of a board cell. Wherever there is no cell
// (outside the board, no neighbour) the board answers with the shared null
// cell `CellCtrl::Null`, recognised by identity, so callers never test for an
// absent reference. The null cell answers every change with nothing.

#include <memory>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/GravityDirect.h"
#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "framework/services/ObjectNumber.h"
#include "board/TemptFortuneType.h"

class ICellView;
class IShapeView;
class IBlockCtrl;
class MonsterCtrl;

// The simulated refill move ending in a cell (GridMovesGenerator::Command).
struct GridMovesCommand;

// Derived questions such as IsBlocked have bodies here, built on the pure ones, so overriding a
// pure one changes their answers too.
class ICellCtrl {
 public:
  virtual ~ICellCtrl() = default;

  // Const covers the controller only: the model comes back writable.
  virtual ::Cell& Model() const = 0;
  virtual ICellView* View() const = 0;
  virtual void SetView(ICellView* view) = 0;
  virtual GridPosition Position() const = 0;
  virtual CellEffectStack& EffectStack() const = 0;
  virtual bool IsBlocked() const { return IsMoveBlocked() || IsMatchBlocked() || IsSwapBlocked(); }
  virtual bool IsMoveBlocked() const = 0;
  virtual void SetIsMoveBlocked(bool value) = 0;
  virtual bool IsMatchBlocked() const = 0;
  virtual void SetIsMatchBlocked(bool value) = 0;
  virtual bool IsSwapBlocked() const = 0;
  virtual void SetIsSwapBlocked(bool value) = 0;
  virtual ::GravityDirect Gravity() const = 0;
  virtual void SetGravity(::GravityDirect gravity) = 0;
  virtual ::Shape& Shape() const = 0;
  virtual CellEffectStack& ShapeEffectStack() const = 0;
  virtual ::ShapeType ShapeType() const = 0;
  virtual void SetShapeType(::ShapeType type) = 0;
  virtual ::ShapeGroup ShapeGroup() const = 0;
  virtual bool IsUndefined() const { return ShapeType() == ::ShapeType::Undefined; }
  virtual bool IsEmpty() const { return ShapeType() == ::ShapeType::Empty; }
  virtual bool IsGeneric() const { return ShapeType() == ::ShapeType::Generic; }
  virtual bool IsSwapable() const { return !IsSwapBlocked(); }
  // An empty cell has no piece to match, yet it can still be swapable, as IsSwapable looks at the
  // swap block alone.
  virtual bool IsMatchable() const { return !IsMatchBlocked() && !IsEmpty(); }
  virtual const std::vector<IBlockCtrl*>& ShapeBlockCtrls() const = 0;
  // Replaces the whole list; UpdateShapeBlockCtrls adds or removes one entry.
  virtual void SetShapeBlockCtrls(std::vector<IBlockCtrl*> ctrls) = 0;
  // The last monster that holds the piece; callers ask only when IsCapturedBy(Monster).
  virtual MonsterCtrl& ShapeLastBlockMonsterCtrl() const = 0;
  virtual bool IsCaptured() const = 0;
  virtual bool IsShapeFromPopCtrl() const = 0;
  virtual void SetIsShapeFromPopCtrl(bool value) = 0;
  virtual bool IsMixable() const = 0;
  virtual bool HaveSpawn() const = 0;
  virtual void SetHaveSpawn(bool value) = 0;
  // May hold null; IsRouteStop tests for that before it reads the type.
  virtual const std::shared_ptr<Cell::RouteBase>& Route() const = 0;
  virtual void SetRoute(std::shared_ptr<Cell::RouteBase> route) = 0;
  virtual bool IsRouteStop() const = 0;
  virtual bool IsAvailable() const = 0;
  virtual TemptFortuneType FortuneType() const = 0;
  virtual void SetFortuneType(TemptFortuneType type) = 0;
  virtual GridMovesCommand* Command() const = 0;
  virtual void SetCommand(GridMovesCommand* command) = 0;
  virtual bool ContainsShapeView() const = 0;
  virtual IShapeView* ShapeView() const = 0;
  virtual void SetShapeView(IShapeView* view) = 0;
  virtual IShapeView* JoinShapeView() const = 0;
  virtual void SetJoinShapeView(IShapeView* view) = 0;
  virtual void Set(const ICellCtrl& cellCtrl) = 0;
  virtual void SwapShapes(ICellCtrl& cellCtrl) = 0;
  virtual void UpdateShapeBlockCtrls(IBlockCtrl* blockCtrl, bool value) = 0;
  virtual bool AnyEffectStackContains(CellEffectType effectType) const = 0;
  virtual bool IsCapturedBy(CellEffectType effectType) const = 0;

  virtual std::string ToString() const = 0;
};

// Answers from model_, which points either at the inline model or at the owned one. The accessors
// do not test it for null.
class CellCtrl : public ICellCtrl {
 public:
  class CellCtrlNull;
  // The shared null cell (compare by address).
  static CellCtrlNull Null;

  // With a model of its own, kept inside the controller.
  CellCtrl() : model_(&inlineModel_) {}
  // The model must not be null, since later calls dereference it unchecked. ownedModel_ is
  // declared before model_, so it is already filled when get() runs.
  explicit CellCtrl(std::unique_ptr<::Cell> model) : ownedModel_(std::move(model)), model_(ownedModel_.get()) {}
  // A copied model_ would point into the source object's inline model, so copying is ruled out,
  // and moving with it.
  CellCtrl(const CellCtrl&) = delete;
  CellCtrl& operator=(const CellCtrl&) = delete;

  ::Cell& Model() const override { return *model_; }
  // Frees the earlier owned model, so references taken from Model(), Shape() or EffectStack() go
  // stale. An inline model is left in place, just no longer used.
  void SetModel(std::unique_ptr<::Cell> model) {
    ownedModel_ = std::move(model);
    model_ = ownedModel_.get();
  }
  // Null until SetView; the null cell overrides this and never returns null.
  ICellView* View() const override { return view_; }
  void SetView(ICellView* view) override { view_ = view; }
  GridPosition Position() const override { return model_->Position(); }
  CellEffectStack& EffectStack() const override { return model_->EffectStack(); }
  bool IsMoveBlocked() const override { return model_->IsMoveBlocked(); }
  // The flags are read from the model and cannot be written through a plain CellCtrl: the three
  // block setters throw.
  void SetIsMoveBlocked(bool) override;
  bool IsMatchBlocked() const override { return model_->IsMatchBlocked(); }
  void SetIsMatchBlocked(bool) override;
  bool IsSwapBlocked() const override { return model_->IsSwapBlocked(); }
  void SetIsSwapBlocked(bool) override;
  ::GravityDirect Gravity() const override { return model_->Gravity; }
  void SetGravity(::GravityDirect gravity) override { model_->Gravity = gravity; }
  ::Shape& Shape() const override { return model_->Shape(); }
  // The piece's stack; EffectStack() above is the cell's own.
  CellEffectStack& ShapeEffectStack() const override { return model_->Shape().EffectStack(); }
  ::ShapeType ShapeType() const override { return model_->Shape().Type(); }
  void SetShapeType(::ShapeType type) override { model_->Shape().SetType(type); }
  ::ShapeGroup ShapeGroup() const override { return model_->Shape().Group(); }
  // This is the live list: calling UpdateShapeBlockCtrls during a walk over it can invalidate the
  // iterators.
  const std::vector<IBlockCtrl*>& ShapeBlockCtrls() const override { return model_->Shape().BlockCtrls; }
  void SetShapeBlockCtrls(std::vector<IBlockCtrl*> ctrls) override { model_->Shape().BlockCtrls = std::move(ctrls); }
  MonsterCtrl& ShapeLastBlockMonsterCtrl() const override;
  bool IsCaptured() const override { return model_->Shape().IsCaptured(); }
  bool IsShapeFromPopCtrl() const override { return model_->Shape().IsFromPopCtrl; }
  void SetIsShapeFromPopCtrl(bool value) override { model_->Shape().IsFromPopCtrl = value; }
  bool IsMixable() const override { return model_->IsMixable(); }
  bool HaveSpawn() const override { return model_->HaveSpawn; }
  void SetHaveSpawn(bool value) override { model_->HaveSpawn = value; }
  const std::shared_ptr<Cell::RouteBase>& Route() const override { return model_->Route; }
  void SetRoute(std::shared_ptr<Cell::RouteBase> route) override { model_->Route = std::move(route); }
  bool IsRouteStop() const override {
    return model_->Route && model_->Route->Type == Cell::RouteBase::RoteType::Stop;
  }
  bool IsAvailable() const override { return model_->IsAvailable; }
  TemptFortuneType FortuneType() const override { return fortuneType_; }
  void SetFortuneType(TemptFortuneType type) override { fortuneType_ = type; }
  GridMovesCommand* Command() const override { return command_; }
  void SetCommand(GridMovesCommand* command) override { command_ = command; }
  bool ContainsShapeView() const override;
  IShapeView* ShapeView() const override;
  void SetShapeView(IShapeView* view) override;
  IShapeView* JoinShapeView() const override;
  void SetJoinShapeView(IShapeView* view) override;
  // Not part of ICellCtrl, so calling it takes a CellCtrl.
  bool ContainsHighlightView() const;
  void Set(const ICellCtrl&) override;
  void SwapShapes(ICellCtrl&) override;
  void UpdateShapeBlockCtrls(IBlockCtrl* blockCtrl, bool value) override;
  // Asks the model, while IsCapturedBy asks the piece alone.
  bool AnyEffectStackContains(CellEffectType effectType) const override {
    return model_->AnyEffectStackContains(effectType);
  }
  bool IsCapturedBy(CellEffectType effectType) const override { return model_->Shape().IsCapturedBy(effectType); }
  // Virtual, which lets the null cell ignore it.
  virtual void EmptyShape() { model_->Shape().Empty(); }

  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const override;

 protected:
  ::Cell inlineModel_;
  // Empty while the inline model is in use; otherwise it owns what model_ points at.
  std::unique_ptr<::Cell> ownedModel_;
  ::Cell* model_;

 private:
  // Not owned: destroying the controller leaves the view alone.
  ICellView* view_ = nullptr;
  TemptFortuneType fortuneType_ = TemptFortuneType::Undefined;
  // Borrowed: stored and handed back but never freed here, and null until SetCommand.
  GridMovesCommand* command_ = nullptr;
};

// A cell that is not there: blocked, not swapable, not matchable, of type
// Undefined. Every change asked of it is ignored.
class CellCtrl::CellCtrlNull final : public CellCtrl {
 public:
  CellCtrlNull();
  // Lets a missing place still tell where it is. It is a separate object, so comparing its address
  // with CellCtrl::Null fails; IsUndefined() is true for both.
  explicit CellCtrlNull(GridPosition position);

  // A real view object, so code may call through it without a null test, but its picture getters
  // throw.
  ICellView* View() const override;
  void SetView(ICellView*) override {}
  // With all three blocks on, the inherited IsBlocked() is true and IsSwapable() and IsMatchable()
  // are false.
  bool IsMoveBlocked() const override { return true; }
  void SetIsMoveBlocked(bool) override {}
  bool IsMatchBlocked() const override { return true; }
  void SetIsMatchBlocked(bool) override {}
  bool IsSwapBlocked() const override { return true; }
  void SetIsSwapBlocked(bool) override {}
  ::GravityDirect Gravity() const override { return ::GravityDirect::Undefined; }
  void SetGravity(::GravityDirect) override {}
  ::ShapeType ShapeType() const override { return ::ShapeType::Undefined; }
  void SetShapeType(::ShapeType) override {}
  ::ShapeGroup ShapeGroup() const override { return ::ShapeGroup::Undefined; }
  bool IsUndefined() const override { return true; }
  // Missing is not the same as empty: a search for empty cells must not stop here.
  bool IsEmpty() const override { return false; }
  bool IsCaptured() const override { return false; }
  void SetShapeBlockCtrls(std::vector<IBlockCtrl*>) override {}
  void SetIsShapeFromPopCtrl(bool) override {}
  bool IsMixable() const override { return false; }
  bool HaveSpawn() const override { return false; }
  void SetHaveSpawn(bool) override {}
  void SetRoute(std::shared_ptr<Cell::RouteBase>) override {}
  bool IsRouteStop() const override { return false; }
  bool IsAvailable() const override { return false; }
  void SetFortuneType(TemptFortuneType) override {}
  void SetCommand(GridMovesCommand*) override {}
  // ShapeView() is not overridden and would reach the throwing getter of NullCellView, so this is
  // the question to ask first.
  bool ContainsShapeView() const override { return false; }
  void SetShapeView(IShapeView*) override {}
  void SetJoinShapeView(IShapeView*) override {}
  void UpdateShapeBlockCtrls(IBlockCtrl*, bool) override {}
  bool AnyEffectStackContains(CellEffectType) const override { return false; }
  bool IsCapturedBy(CellEffectType) const override { return false; }
  void EmptyShape() override {}
};
