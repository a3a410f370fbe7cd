/*
 * Restores initial sorting values after the base view's reset and provides the single shared
 * NullSortingOrder.
 */
#include "framework/views/SortingViews.h"

namespace framework {

void SortingOrderView::ResetInternals() {
  View::ResetInternals();
  ResetSortingLayerID();
  ResetSortingOrder();
}

void CanvasView::ResetInternals() {
  View::ResetInternals();
  // The qualified calls skip virtual dispatch, so a subclass's override of these resets does not
  // run here.
  CanvasView::ResetSortingLayerID();
  CanvasView::ResetSortingOrder();
}

ISortingOrder& NullSortingOrder::Instance() {
  static NullSortingOrder instance;
  return instance;
}

}  // namespace framework
