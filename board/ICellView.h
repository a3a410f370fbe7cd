#pragma once
// What the board model asks of one cell's view and of the piece pictures it
// holds. The drawn board and the headless one both implement these.

#include <memory>
#include <optional>
#include <string>

#include "board/ShapeType.h"
#include "engine/Math.h"

// A piece picture (owned by the board view's pools; the model only passes it on).
class IShapeView {
 public:
  virtual ~IShapeView() = default;
  virtual ShapeType Type() const = 0;
};

class ICellView {
 public:
  virtual ~ICellView() = default;
  virtual bool ColliderEnabled() const = 0;
  virtual void SetColliderEnabled(bool enabled) = 0;
  virtual bool ContainsHighlightView() const = 0;
  virtual bool ContainsShapeView() const = 0;
  virtual IShapeView* ShapeView() const = 0;
  virtual void SetShapeView(IShapeView* view) = 0;
  virtual IShapeView* JoinShapeView() const = 0;
  virtual void SetJoinShapeView(IShapeView* view) = 0;
  virtual bool ContainsTopSpriteView(const std::string& tag, int id) const = 0;
  virtual bool ContainsBottomSpriteView(const std::string& tag, int id) const = 0;
  // Where the cell is drawn, in world points; none without drawing.
  virtual std::optional<engine::Vector3> WorldCentre() { return std::nullopt; }
};

// The view of the null cell and of every virtual cell: draws nothing, holds
// nothing. Its getters of pictures raise; setters do nothing.
class NullCellView final : public ICellView {
 public:
  static NullCellView& Instance();

  bool ColliderEnabled() const override { return false; }
  void SetColliderEnabled(bool) override {}
  bool ContainsHighlightView() const override { return false; }
  bool ContainsShapeView() const override { return false; }
  IShapeView* ShapeView() const override;
  void SetShapeView(IShapeView*) override {}
  IShapeView* JoinShapeView() const override;
  void SetJoinShapeView(IShapeView*) override {}
  bool ContainsTopSpriteView(const std::string&, int) const override { return false; }
  bool ContainsBottomSpriteView(const std::string&, int) const override { return false; }

 private:
  NullCellView() = default;
};
