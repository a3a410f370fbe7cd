#pragma once
// Layout groups place their RectTransform children; the frame applies them
// before drawing and before input, and ApplyLayout() does it at once.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
 public:
  virtual void ApplyLayout() = 0;
  const Padding& GetPadding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; }
  // Where the block of children sits in the free space: 0 upper left, 1
  // upper centre … 8 lower right (the nine text alignments' order).
  int ChildAlignment() const { return alignment_; }
  void SetChildAlignment(int a) { alignment_ = a; }

 private:
  Padding padding_;
  int alignment_ = 0;
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 CellSize() const { return cell_; }
  void SetCellSize(Vector2 c) { cell_ = c; }
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 s) { spacing_ = s; }
  Corner StartCorner() const { return corner_; }
  void SetStartCorner(Corner c) { corner_ = c; }
  Axis StartAxis() const { return axis_; }
  void SetStartAxis(Axis a) { axis_ = a; }
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint c) { constraint_ = c; }
  int ConstraintCount() const { return count_; }
  void SetConstraintCount(int n) { count_ = n < 1 ? 1 : n; }

  void ApplyLayout() override;

 private:
  Vector2 cell_{100, 100}, spacing_{};
  Corner corner_ = Corner::UpperLeft;
  Axis axis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int count_ = 2;
};

}  // namespace engine
