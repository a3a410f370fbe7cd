#pragma once
// What the rest of the game asks of a board cell. Wherever there is no cell
// (outside the board, no neighbour) the board answers with the shared null
// cell `CellCtrl::Null`, recognised by identity, so callers never test for an
// absent reference.

#include "board/GravityDirect.h"
#include "board/GridPosition.h"
#include "board/ShapeType.h"

class ICellCtrl {
 public:
  virtual ~ICellCtrl() = default;

  virtual GridPosition Position() const = 0;
  virtual bool IsMoveBlocked() const = 0;
  virtual bool IsMatchBlocked() const = 0;
  virtual bool IsSwapBlocked() const = 0;
  virtual bool IsBlocked() const { return IsMoveBlocked() || IsMatchBlocked() || IsSwapBlocked(); }
  virtual ::GravityDirect Gravity() const = 0;
  virtual ::ShapeType ShapeType() const = 0;
  virtual ::ShapeGroup ShapeGroup() const = 0;
  virtual bool IsUndefined() const { return ShapeType() == ::ShapeType::Undefined; }
  virtual bool IsEmpty() const { return ShapeType() == ::ShapeType::Empty; }
  virtual bool IsGeneric() const { return ShapeType() == ::ShapeType::Generic; }
  virtual bool IsSwapable() const { return !IsSwapBlocked(); }
  virtual bool IsMatchable() const { return !IsMatchBlocked() && !IsEmpty(); }
  virtual bool IsMixable() const = 0;
  virtual bool HaveSpawn() const = 0;
  virtual bool IsRouteStop() const = 0;
  virtual bool IsAvailable() const = 0;
};

// The cell controller. Its model-backed behaviour arrives with the board; for
// now it is the home of the shared null cell.
class CellCtrl : public ICellCtrl {
 public:
  class CellCtrlNull;
  static CellCtrlNull Null;
};

class CellCtrl::CellCtrlNull final : public CellCtrl {
 public:
  static constexpr GridPosition NullPosition{-100, -100};

  constexpr CellCtrlNull() = default;
  explicit constexpr CellCtrlNull(GridPosition position) : position_(position) {}
  CellCtrlNull(const CellCtrlNull&) = delete;
  CellCtrlNull& operator=(const CellCtrlNull&) = delete;

  GridPosition Position() const override { return position_; }
  bool IsMoveBlocked() const override { return true; }
  bool IsMatchBlocked() const override { return true; }
  bool IsSwapBlocked() const override { return true; }
  ::GravityDirect Gravity() const override { return ::GravityDirect::Undefined; }
  ::ShapeType ShapeType() const override { return ::ShapeType::Undefined; }
  ::ShapeGroup ShapeGroup() const override { return ::ShapeGroup::Undefined; }
  bool IsUndefined() const override { return true; }
  bool IsEmpty() const override { return false; }
  bool IsMixable() const override { return false; }
  bool HaveSpawn() const override { return false; }
  bool IsRouteStop() const override { return false; }
  bool IsAvailable() const override { return false; }

 private:
  GridPosition position_ = NullPosition;
};
