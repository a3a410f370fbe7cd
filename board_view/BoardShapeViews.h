#pragma once
// The piece pictures of the drawn board: composite sprite views that know
// the shape type they show, pooled or made for one use (the pairings).

#include "board_view/ICellView.h"
#include "framework/views/PooledViews.h"

namespace board_view {

class PooledBoardShapeView final : public framework::PooledCompositeSpriteView, public IShapeView {
 public:
  ShapeType Type() const override { return type_; }
  void SetType(ShapeType type) { type_ = type; }

 private:
  ShapeType type_ = ShapeType::Undefined;
};

class SingleBoardShapeView final : public framework::SinglePooledCompositeSpriteView, public IShapeView {
 public:
  ShapeType Type() const override { return type_; }
  void SetType(ShapeType type) { type_ = type; }

 private:
  ShapeType type_ = ShapeType::Undefined;
};

// The drawn picture behind a piece handed around by the model (none for none).
inline framework::IPooledSortingOrderSpriteView* AsSpriteView(IShapeView* view) {
  return dynamic_cast<framework::IPooledSortingOrderSpriteView*>(view);
}
inline IShapeView* AsShapeView(framework::IPooledSortingOrderSpriteView* view) { return dynamic_cast<IShapeView*>(view); }

}  // namespace board_view
