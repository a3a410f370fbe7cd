/*
 * Puts sorting layer and order behind one interface, whether a renderer, a canvas or plain fields
 * hold them. The Initial fields are what resets return to, and changing one moves nothing until
 * the next reset, except in PlainSortingOrderView, where they are the live values.
 * StackSortingOrderHelper saves a view's current values before it writes new ones, so pushes and
 * pops must be paired on the same view.
 */
#pragma once
// Sorting layers and orders of views: the base of renderer-backed views
// (SortingOrderView), a view without a renderer (PlainSortingOrderView),
// self-sorting screen panels (CanvasView), the null sorting order, and the
// stack of sorting values that lets callers lift a view in turn and drop it
// back in reverse order.

#include <vector>

#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/ViewErrors.h"
#include "framework/views/ViewInterfaces.h"

namespace framework {

// Leaves the live layer and order to subclasses; ResetInternals reaches their storage through the
// virtual resets.
class SortingOrderView : public View, public virtual ISortingOrderView {
 public:
  int InitialSortingLayerID = 0;
  int InitialSortingOrder = 0;

  int InitialTopSortingOrder() const override { return InitialSortingOrder; }
  // The top order is simply InitialSortingOrder here, so there is no separate value to set.
  // CompositeSpriteView stores one and overrides this.
  void SetInitialTopSortingOrder(int) override { throw InvalidOperationException(); }
  void ResetInternals() override;
};

// The setters overwrite the initial values themselves. A value set here therefore survives
// ResetInternals, and the two resets have nothing to restore.
class PlainSortingOrderView : public SortingOrderView {
 public:
  engine::Ref<engine::SpriteRenderer> ParentRenderer;

  int SortingLayerID() const override { return InitialSortingLayerID; }
  void SetSortingLayerID(int value) override { InitialSortingLayerID = value; }
  int SortingOrder() const override { return InitialSortingOrder; }
  void SetSortingOrder(int value) override { InitialSortingOrder = value; }
  void ResetSortingLayerID() override {}
  void ResetSortingOrder() override {}
};

// Repeats the initial fields of SortingOrderView because its base is RectTransformView. The canvas
// must be assigned before the sorting calls, which dereference it unchecked.
class CanvasView : public RectTransformView, public virtual ISortingOrderView {
 public:
  int InitialSortingLayerID = 0;
  int InitialSortingOrder = 0;
  engine::Ref<engine::Canvas> canvas;

  engine::Canvas* Canvas() const { return canvas.Get(); }

  int SortingLayerID() const override { return canvas->SortingLayerID(); }
  void SetSortingLayerID(int value) override { canvas->SetSortingLayerID(value); }
  int SortingOrder() const override { return canvas->SortingOrder(); }
  void SetSortingOrder(int value) override { canvas->SetSortingOrder(value); }
  int InitialTopSortingOrder() const override { return InitialSortingOrder; }
  void SetInitialTopSortingOrder(int) override { throw InvalidOperationException(); }
  void ResetSortingLayerID() override { canvas->SetSortingLayerID(InitialSortingLayerID); }
  void ResetSortingOrder() override { canvas->SetSortingOrder(InitialSortingOrder); }
  void ResetInternals() override;
};

class LayoutCanvasView : public CanvasView {
 public:
  engine::Ref<LayoutRectTransformViewElement> LayoutElement;
};

// Accepts every call without affecting a view, so callers need no null test. The one instance is
// shared and does store what it is given: a value written by one caller is read by the next.
class NullSortingOrder final : public ISortingOrder {
 public:
  static ISortingOrder& Instance();

  int SortingLayerID() const override { return sortingLayerID_; }
  void SetSortingLayerID(int value) override { sortingLayerID_ = value; }
  int SortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int value) override { sortingOrder_ = value; }
  int InitialTopSortingOrder() const override { return initialTopSortingOrder_; }
  void SetInitialTopSortingOrder(int value) override { initialTopSortingOrder_ = value; }
  // The resets clear layer and order but leave the initial top order as last set.
  void ResetSortingLayerID() override { sortingLayerID_ = 0; }
  void ResetSortingOrder() override { sortingOrder_ = 0; }

 private:
  NullSortingOrder() = default;
  int sortingLayerID_ = 0, sortingOrder_ = 0, initialTopSortingOrder_ = 0;
};

// V must offer the sorting getters, setters and resets plus GetSortingValueData and
// SetSortingValueData. The helper does not remember its target, so one helper serves one view.
template <typename V, typename T>
class StackSortingOrderHelper {
 public:
  struct SortingValue {
    int SortingLayer;
    int SortingOrder;
    T Data;
  };

  void PushSortingValue(V& target, int sortingLayer, int sortingOrder, T data) {
    // Must run before the setters below, or the new values would be saved in place of the old. A
    // view at layer 0, order 5 that is pushed to layer 2, order 100 stores 0 and 5.
    sortingValueStack_.push_back({target.SortingLayerID(), target.SortingOrder(), target.GetSortingValueData()});
    target.SetSortingLayerID(sortingLayer);
    target.SetSortingOrder(sortingOrder);
    target.SetSortingValueData(data);
  }

  void PopSortingValue(V& target, T data) {
    const std::size_t n = sortingValueStack_.size();
    // A pop without a matching push is allowed: it returns the view to its initial sorting and
    // applies the caller's data.
    if (n == 0) {
      target.ResetSortingOrder();
      target.ResetSortingLayerID();
      target.SetSortingValueData(data);
      return;
    }
    const SortingValue top = sortingValueStack_.back();
    sortingValueStack_.pop_back();
    target.SetSortingLayerID(top.SortingLayer);
    target.SetSortingOrder(top.SortingOrder);
    // The bottom entry restores its layer and order but takes the caller's data. After pushes A
    // and B, the first pop brings back A with A's data, the second the original sorting with
    // `data`.
    target.SetSortingValueData(n > 1 ? top.Data : data);
  }

  std::size_t Count() const { return sortingValueStack_.size(); }

 private:
  std::vector<SortingValue> sortingValueStack_;
};

template <typename T>
class StackSortingOrderCanvasView : public CanvasView, public virtual IStackSortingOrderView<T> {
 public:
  void PushSortingValue(int sortingLayer, int sortingOrder, T data) override {
    helper_.PushSortingValue(*this, sortingLayer, sortingOrder, data);
  }
  void PopSortingValue(T data) override { helper_.PopSortingValue(*this, data); }
  std::size_t StackedCount() const { return helper_.Count(); }

 private:
  // The helper uses its view type only by reference, so it can be a member while this class is
  // still incomplete.
  StackSortingOrderHelper<StackSortingOrderCanvasView<T>, T> helper_;
};

}  // namespace framework
