/*
 * Works out rectangle geometry, text, image and check box state for the on-screen views. Geometry
 * goes through RT(), which finds and caches the rectangle node and throws if the view has none,
 * and the size setters end in SetSizeDelta. World rectangles come from LossyRectOf, which also
 * serves the merging of child bounds. The check box derives its colours from two states, checked
 * and available; its Start has to run first, because it computes the tinted colours that both
 * setters use.
 */
#include "framework/views/ScreenViews.h"

#include <algorithm>

#include "framework/fitters/Fitters.h"

namespace framework {

engine::Color MultiplyColor(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// ---- RectTransformView

engine::RectTransform* RectTransformView::RectTransform() const {
  if (!rectTransform) {
    auto* rt = dynamic_cast<engine::RectTransform*>(&GetGameObject().GetTransform());
    // The getter is const but fills the cache, hence the cast. If the node is no rectangle, null
    // is stored and the next call looks again.
    const_cast<RectTransformView*>(this)->rectTransform = rt;
  }
  return rectTransform.Get();
}

engine::RectTransform& RectTransformView::RT() const {
  engine::RectTransform* rt = RectTransform();
  if (!rt) throw engine::MissingObjectError("The view has no rectangle node.");
  return *rt;
}

engine::Vector3 RectTransformView::AnchoredPosition() const {
  const engine::Vector2 p = RT().AnchoredPosition();
  return {p.x, p.y, 0};
}
void RectTransformView::SetAnchoredPosition(engine::Vector3 value) { RT().SetAnchoredPosition({value.x, value.y}); }

engine::Rect RectTransformView::LossyRectOf(engine::RectTransform& node) {
  const engine::Rect r = node.GetRect();
  const engine::Vector3 a = node.TransformPoint({r.XMin(), r.YMin(), 0});
  const engine::Vector3 b = node.TransformPoint({r.XMax(), r.YMax(), 0});
  // A negative scale swaps the corners, so they are sorted first: a.x = 5 and b.x = 1 give x0 = 1
  // and width 4, not -4.
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

engine::Rect RectTransformView::LossyBoundsRect() const { return LossyRectOf(RT()); }

engine::Vector2 RectTransformView::BoundsSize() const {
  const engine::Rect r = RT().GetRect();
  return {r.width, r.height};
}
engine::Vector2 RectTransformView::LossySizeDelta() const {
  const engine::Vector3 s = LossyScale();
  const engine::Vector2 d = SizeDelta();
  return {d.x * s.x, d.y * s.y};
}
engine::Vector2 RectTransformView::LossyBoundsSize() const {
  const engine::Vector3 s = LossyScale();
  const engine::Vector2 b = BoundsSize();
  return {b.x * s.x, b.y * s.y};
}
engine::Vector3 RectTransformView::BoundsCenterPosition() const {
  const engine::Vector2 pivot = Pivot();
  const engine::Vector2 size = BoundsSize();
  const engine::Vector3 s = LossyScale();
  // Position() is where the pivot lies, so the centre is offset from it: pivot 0, width 100 and
  // scale 2 give 0.5 * 100 * 2 = 100 along x, while pivot 0.5 gives no offset.
  return Position() + engine::Vector3{(0.5f - pivot.x) * size.x * s.x, (0.5f - pivot.y) * size.y * s.y, 0};
}
engine::Vector3 RectTransformView::BoundsMinPosition() const {
  const engine::Rect r = LossyBoundsRect();
  return {r.XMin(), r.YMin(), 0};
}
engine::Vector3 RectTransformView::BoundsMaxPosition() const {
  const engine::Rect r = LossyBoundsRect();
  return {r.XMax(), r.YMax(), 0};
}
void RectTransformView::SetWidth(float value) { SetSizeDelta({value, SizeDelta().y}); }
void RectTransformView::SetHeight(float value) { SetSizeDelta({SizeDelta().x, value}); }
// Converts back to the node's own units: 200 at a lossy scale of 2 stores 100. The scale must not
// be zero.
void RectTransformView::SetLossyWidth(float value) { SetSizeDelta({value / LossyScale().x, SizeDelta().y}); }
void RectTransformView::SetLossyHeight(float value) { SetSizeDelta({SizeDelta().x, value / LossyScale().y}); }

namespace {
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::min(a.XMin(), b.XMin()), y0 = std::min(a.YMin(), b.YMin());
  return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}
// Grows the result by the rectangles below the node, depth first; the node's own rectangle is not
// added.
void Widen(engine::Rect& result, engine::Transform& node) {
  for (engine::Transform* child : node.Children()) {
    auto* rt = dynamic_cast<engine::RectTransform*>(child);
    if (!rt) continue;  // nothing below a plain node counts
    result = Union(result, RectTransformView::LossyRectOf(*rt));
    Widen(result, *rt);
  }
}
}  // namespace

engine::Rect RectTransformView::DefineChildrenLossyBoundsRect() const {
  // Seeded with the first rectangle child, because a union with a zero rectangle would pull in the
  // origin: a child spanning 10 to 20 would come out as 0 to 20. Widen meets that child again,
  // which changes nothing. Without rectangle children the default rectangle is returned.
  engine::Rect result;
  for (engine::Transform* child : Transform()->Children()) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(child)) {
      result = LossyRectOf(*rt);
      break;
    }
  }
  Widen(result, *Transform());
  return result;
}

// ---- texts

void TextView::SetText(const std::string& value) { TextBoxFitter::SetFittedText(*TargetText, value); }

void TextView::SetColorAlpha(float value) {
  engine::Color c = TextColor();
  c.a = value;
  SetTextColor(c);
}

void TextView::ResetInternals() {
  View::ResetInternals();
  ResetTextColor();
}

void OutlineTextView::ResetInternals() {
  TextView::ResetInternals();
  ResetOutlineColor();
}

// ---- images

float ImageView::PixelWidth() const {
  const SpritePtr& s = image->GetSprite();
  return s ? s->TextureRect().width : 0.0f;
}
float ImageView::PixelHeight() const {
  const SpritePtr& s = image->GetSprite();
  return s ? s->TextureRect().height : 0.0f;
}
float ImageView::DrawModeWidth() const { return IsDrawModeSimple() ? PixelWidth() : Width(); }
float ImageView::DrawModeHeight() const { return IsDrawModeSimple() ? PixelHeight() : Height(); }
void ImageView::SetDrawModeWidth(float value) {
  // Ignored outside sliced mode. In simple mode DrawModeWidth() reads the sprite's pixels, so a
  // size written here would not show up in it.
  if (IsDrawModeSliced()) SetSizeDelta({value, SizeDelta().y});
}
void ImageView::SetDrawModeHeight(float value) {
  if (IsDrawModeSliced()) SetSizeDelta({SizeDelta().x, value});
}
void ImageView::SetColorAlpha(float value) {
  engine::Color c = Color();
  c.a = value;
  SetColor(c);
}
void ImageView::ResetInternals() {
  View::ResetInternals();
  ResetColor();
}

// ---- check box

bool ImageCheckerView::IsChecked() const {
  // The state has no field of its own: the box is checked while its mark is active and enabled, so
  // whatever shows or hides the mark changes the state as well.
  engine::Image* mark = checkMarkImageView ? checkMarkImageView->Image() : nullptr;
  return mark && mark->IsActiveAndEnabled();
}

void ImageCheckerView::Start() {
  ImageView::Start();
  tintedColor_ = MultiplyColor(Color(), tintColor);
  checkMarkImageView->Hide();
  checkMarkTintedColor_ = MultiplyColor(checkMarkImageView->Color(), tintColor);
  isAvailable_ = true;
}

void ImageCheckerView::SetChecked(bool value, bool broadcast) {
  // Setting the present state again does nothing, so related objects and checkers are not touched
  // either.
  if (IsChecked() == value) return;
  checkMarkImageView->SetActive(value);
  // The box is tinted when it is checked or unavailable, the mark only when unavailable.
  SetColor(!isAvailable_ || value ? tintedColor_ : initialColor);
  checkMarkImageView->SetColor(isAvailable_ ? checkMarkImageView->InitialColor() : checkMarkTintedColor_);
  for (const auto& related : relatedObjects)
    if (related) related->SetActive(!value);
  // Checking one box unchecks its related ones. They are called without broadcast, so the change
  // does not travel on through their own lists.
  if (value && broadcast)
    for (const auto& checker : relatedCheckers)
      if (checker) checker->SetChecked(false, false);
}

void ImageCheckerView::SetAvailable(bool value) {
  // Needed for the alpha step below: a repeated call would dim or brighten the related graphics a
  // second time.
  if (isAvailable_ == value) return;
  isAvailable_ = value;
  SetColor(!value || IsChecked() ? tintedColor_ : initialColor);
  checkMarkImageView->SetColor(value ? checkMarkImageView->InitialColor() : checkMarkTintedColor_);
  for (const auto& related : relatedObjects) {
    if (!related) continue;
    for (engine::Graphic* graphic : related->GetComponents<engine::Graphic>()) {
      engine::Color c = graphic->GetColor();
      // Undone by division instead of from a saved value: with a tint alpha of 0.5, 0.8 becomes
      // 0.4 and returns to 0.8. The tint alpha must be non-zero and stay the same between the two
      // calls.
      c.a = value ? c.a / tintColor.a : c.a * tintColor.a;
      graphic->SetColor(c);
    }
  }
}

// ---- layout element

float LayoutRectTransformViewElement::DefineLeftEdgeMinLossyOffset() const {
  // Lossy scale over local scale leaves the scale that comes from the parents, so the view's own
  // scale does not stretch the offset: offset 10, lossy 3 and local 1.5 give 20. The local scale
  // must not be zero.
  return leftEdgeMinOffset * rectTransformView->LossyScale().x / rectTransformView->LocalScale().x;
}
float LayoutRectTransformViewElement::DefineRightEdgeMinLossyOffset() const {
  return rightEdgeMinOffset * rectTransformView->LossyScale().x / rectTransformView->LocalScale().x;
}

}  // namespace framework
