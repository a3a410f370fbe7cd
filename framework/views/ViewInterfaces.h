/*
 * Abstract contracts through which callers drive a view without knowing its concrete class. Every
 * base here is inherited virtually, so a class that takes several of these interfaces still holds
 * one IView and one ISortingOrder, and a single override answers through each of them. The Reset
 * methods take no argument, so the value to go back to must be held by the implementing view. The
 * combined interfaces add no methods; they only let one pointer serve for both sorting and sprite
 * calls.
 */
#pragma once
// The narrower view interfaces built on IView: screen-space rectangles and
// texts, sorting values (and their stack), sprites and composite sprites.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/views/View.h"

namespace framework {

using MaterialPtr = std::shared_ptr<engine::Material>;

using SpritePtr = std::shared_ptr<engine::Sprite>;

class IRectTransformView : public virtual IView {
 public:
  virtual engine::RectTransform* RectTransform() const = 0;
  virtual engine::Vector2 OffsetMin() const = 0;
  virtual void SetOffsetMin(engine::Vector2 value) = 0;
  virtual engine::Vector2 OffsetMax() const = 0;
  virtual void SetOffsetMax(engine::Vector2 value) = 0;
  virtual engine::Vector2 AnchorMin() const = 0;
  virtual void SetAnchorMin(engine::Vector2 value) = 0;
  virtual engine::Vector2 AnchorMax() const = 0;
  virtual void SetAnchorMax(engine::Vector2 value) = 0;
  virtual engine::Vector2 Pivot() const = 0;
  virtual void SetPivot(engine::Vector2 value) = 0;
  // Equals the size only while both anchors meet in one point. With stretched anchors it is added
  // to the anchored area, so -12 gives a rectangle 12 narrower than that area.
  virtual engine::Vector2 SizeDelta() const = 0;
  virtual void SetSizeDelta(engine::Vector2 value) = 0;
  virtual engine::Rect BoundsRect() const = 0;
  virtual engine::Rect LossyBoundsRect() const = 0;
  virtual engine::Vector2 BoundsSize() const = 0;
  virtual engine::Vector2 LossySizeDelta() const = 0;
  virtual engine::Vector2 LossyBoundsSize() const = 0;
  virtual engine::Vector2 BoundsExtents() const = 0;
  virtual engine::Vector2 LossyBoundsExtents() const = 0;
  virtual engine::Vector3 BoundsCenterPosition() const = 0;
  virtual engine::Vector3 BoundsMinPosition() const = 0;
  virtual engine::Vector3 BoundsMaxPosition() const = 0;
  virtual float Width() const = 0;
  virtual void SetWidth(float value) = 0;
  virtual float Height() const = 0;
  virtual void SetHeight(float value) = 0;
  virtual float LossyWidth() const = 0;
  // Of the Lossy values only width and height have setters here; the rectangles, sizes and extents
  // are read only.
  virtual void SetLossyWidth(float value) = 0;
  virtual float LossyHeight() const = 0;
  virtual void SetLossyHeight(float value) = 0;
  virtual void ResetAnchoredPosition() = 0;
  virtual engine::Rect DefineChildrenLossyBoundsRect() const = 0;
};

class ITextView : public virtual IRectTransformView {
 public:
  virtual const std::string& Text() const = 0;
  virtual void SetText(const std::string& value) = 0;
  virtual engine::Color TextColor() const = 0;
  virtual void SetTextColor(engine::Color value) = 0;
  virtual float ColorAlpha() const = 0;
  virtual void SetColorAlpha(float value) = 0;
  virtual engine::TextAnchor Alignment() const = 0;
  virtual void SetAlignment(engine::TextAnchor value) = 0;
  virtual void ResetTextColor() = 0;
};

// Does not derive from IView, so an object that is no view can carry sorting values too. That is
// why it needs a virtual destructor of its own.
class ISortingOrder {
 public:
  virtual ~ISortingOrder() = default;
  virtual int SortingLayerID() const = 0;
  virtual void SetSortingLayerID(int value) = 0;
  virtual int SortingOrder() const = 0;
  virtual void SetSortingOrder(int value) = 0;
  virtual int InitialTopSortingOrder() const = 0;
  virtual void SetInitialTopSortingOrder(int value) = 0;
  virtual void ResetSortingLayerID() = 0;
  virtual void ResetSortingOrder() = 0;
};

class ISortingOrderView : public virtual ISortingOrder, public virtual IView {};

// T travels by value in both directions, so it must be copyable or movable. A pop returns nothing:
// a caller that still needs the data reads GetSortingValueData first.
template <typename T>
class IStackSortingOrder : public virtual ISortingOrder {
 public:
  virtual void PushSortingValue(int sortingLayer, int sortingOrder, T data) = 0;
  virtual T GetSortingValueData() const = 0;
  virtual void PopSortingValue(T data) = 0;
  virtual void SetSortingValueData(T data) = 0;
};

// Not derived from ISortingOrderView, so a pointer to this type does not convert to that one,
// although both offer ISortingOrder and IView.
template <typename T>
class IStackSortingOrderView : public virtual IStackSortingOrder<T>, public virtual IView {};

class ISpriteView : public virtual IView {
 public:
  virtual engine::Color InitialColor() const = 0;
  virtual SpritePtr Sprite() const = 0;
  virtual void SetSprite(SpritePtr value) = 0;
  virtual float PixelWidth() const = 0;
  virtual float PixelHeight() const = 0;
  virtual float PixelsPerUnit() const = 0;
  virtual engine::Vector2 BoundsSize() const = 0;
  virtual engine::Vector2 BoundsExtents() const = 0;
  virtual float DrawModeWidth() const = 0;
  virtual void SetDrawModeWidth(float value) = 0;
  virtual float DrawModeHeight() const = 0;
  virtual void SetDrawModeHeight(float value) = 0;
  virtual bool IsDrawModeSimple() const = 0;
  virtual bool IsDrawModeSliced() const = 0;
  virtual MaterialPtr Material() const = 0;
  virtual void SetMaterial(MaterialPtr value) = 0;
  virtual engine::Color Color() const = 0;
  virtual void SetColor(engine::Color value) = 0;
  virtual float ColorAlpha() const = 0;
  virtual void SetColorAlpha(float value) = 0;
  virtual void ResetColor() = 0;
};

// Only pointers to the class are used below, so this declaration is enough and the concrete view's
// header is not needed here.
class SpriteView;

class ICompositeSpriteView : public virtual ISpriteView {
 public:
  // The list itself cannot be changed through this reference, but the views in it can. The
  // pointers do not own their views.
  virtual const std::vector<SpriteView*>& GetSpriteViews() const = 0;
  virtual const std::vector<SpriteView*>& GetAdditionalSpriteViews() const = 0;
};

class ISortingOrderSpriteView : public virtual ISortingOrderView, public virtual ISpriteView {};
class ISortingOrderCompositeSpriteView : public virtual ISortingOrderView, public virtual ICompositeSpriteView {};

}  // namespace framework
