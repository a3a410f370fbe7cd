/*
 * Carries out the sprite operations for one renderer and for a composite of parts. Shared logic
 * sits in SpriteViewExtensions, which works through the virtual getters and setters of
 * ISpriteView, and the views call into it for pixel sizes and alpha. The composite loops over its
 * parts where the whole picture must change, and its resets send each part back to that part's own
 * initial values.
 */
#include "framework/views/SpriteViews.h"

#include <algorithm>

namespace framework {

// ---- SpriteView

void SpriteView::Init(engine::SpriteRenderer* renderer, SpritePtr sprite) {
  // The renderer must not be null, as the next line uses it at once. Colour, size and sorting stay
  // as they are.
  spriteRenderer = renderer;
  renderer->SetSprite(std::move(sprite));
}

float SpriteView::PixelWidth() const { return SpriteViewExtensions::GetPixelWidth(*this); }
float SpriteView::PixelHeight() const { return SpriteViewExtensions::GetPixelHeight(*this); }
float SpriteView::PixelsPerUnit() const {
  const SpritePtr& s = spriteRenderer->GetSprite();
  // With no sprite the answer is 100, so a caller that divides by it does not divide by zero.
  return s ? s->PixelsPerUnit() : 100.0f;
}
engine::Vector2 SpriteView::BoundsSize() const {
  const engine::Rect b = spriteRenderer->Bounds();
  return {b.width, b.height};
}
// A Simple renderer answers with the sprite's width in texture pixels; other modes answer with the
// renderer's Size.
float SpriteView::DrawModeWidth() const { return IsDrawModeSimple() ? PixelWidth() : spriteRenderer->Size().x; }
float SpriteView::DrawModeHeight() const { return IsDrawModeSimple() ? PixelHeight() : spriteRenderer->Size().y; }
void SpriteView::SetDrawModeWidth(float value) {
  // Ignored unless the mode is Sliced. The current height is passed back because SetSize takes
  // both dimensions.
  if (IsDrawModeSliced()) spriteRenderer->SetSize({value, spriteRenderer->Size().y});
}
void SpriteView::SetDrawModeHeight(float value) {
  if (IsDrawModeSliced()) spriteRenderer->SetSize({spriteRenderer->Size().x, value});
}
float SpriteView::ColorAlpha() const { return SpriteViewExtensions::GetColorAlpha(*this); }
void SpriteView::SetColorAlpha(float value) { SpriteViewExtensions::SetColorAlpha(*this, value); }
void SpriteView::ResetColor() { SpriteViewExtensions::ResetColor(*this); }

// Restores sorting, colour and size; the steps here leave the sprite and the material as last set.
void SpriteView::ResetInternals() {
  View::ResetInternals();
  ResetSortingLayerID();
  ResetSortingOrder();
  ResetColor();
  ResetSize();
}

// ---- CompositeSpriteView

SpriteView& CompositeSpriteView::Main() const {
  // Only the first entry is checked, as it alone stands for the whole picture.
  if (SpriteViews.empty() || !SpriteViews.front())
    throw engine::MissingObjectError("The composite sprite view has no parts.");
  return *SpriteViews.front();
}

void CompositeSpriteView::SetSortingLayerID(int value) {
  if (sortingGroup) sortingGroup->SetSortingLayerID(value);
  for (SpriteView* part : SpriteViews) part->SetSortingLayerID(value);
}

void CompositeSpriteView::SetSortingOrder(int value) {
  if (sortingGroup) sortingGroup->SetSortingOrder(value);
  // Without a main part there is nothing to measure the shift from, so only the group has been
  // changed.
  if (SpriteViews.empty() || !SpriteViews.front()) return;
  // The parts keep their layering; the main part lands on `value`.
  const int shift = value - SpriteViews.front()->SortingOrder();
  // The shift is worked out before the loop because the loop changes the main part's order. Parts
  // at 5, 7 and 4 set to 20 give a shift of 15 and end at 20, 22 and 19.
  for (SpriteView* part : SpriteViews) part->SetSortingOrder(part->SortingOrder() + shift);
}

void CompositeSpriteView::ResetSortingLayerID() {
  if (sortingGroup) sortingGroup->SetSortingLayerID(InitialSortingLayerID);
  for (SpriteView* part : SpriteViews) part->ResetSortingLayerID();
}

void CompositeSpriteView::ResetSortingOrder() {
  // Only the group takes the composite's InitialSortingOrder. SortingOrder() afterwards reports
  // the main part's own initial order.
  if (sortingGroup) sortingGroup->SetSortingOrder(InitialSortingOrder);
  for (SpriteView* part : SpriteViews) part->ResetSortingOrder();
}

// Resets both levels, the composite and then its parts, so an offset at either one is removed.
// AdditionalSpriteViews are not included.
void CompositeSpriteView::ResetLocalPosition() {
  SortingOrderView::ResetLocalPosition();
  for (SpriteView* part : SpriteViews) part->ResetLocalPosition();
}
void CompositeSpriteView::ResetLocalEulerAngles() {
  SortingOrderView::ResetLocalEulerAngles();
  for (SpriteView* part : SpriteViews) part->ResetLocalEulerAngles();
}
void CompositeSpriteView::ResetLocalScale() {
  SortingOrderView::ResetLocalScale();
  for (SpriteView* part : SpriteViews) part->ResetLocalScale();
}

void CompositeSpriteView::ResetInternals() {
  // This already resets the sorting of group and parts through the virtual resets; the loops then
  // restore the rest of each part.
  SortingOrderView::ResetInternals();
  for (SpriteView* part : SpriteViews) part->ResetInternals();
  for (SpriteView* part : AdditionalSpriteViews) part->ResetInternals();
}

float CompositeSpriteView::PixelWidth() const { return SpriteViewExtensions::GetPixelWidth(*this); }
float CompositeSpriteView::PixelHeight() const { return SpriteViewExtensions::GetPixelHeight(*this); }
float CompositeSpriteView::ColorAlpha() const { return SpriteViewExtensions::GetColorAlpha(*this); }

void CompositeSpriteView::SetColorAlpha(float value) {
  for (SpriteView* part : SpriteViews) part->SetColorAlpha(value);
}
void CompositeSpriteView::ResetColor() {
  for (SpriteView* part : SpriteViews) part->ResetColor();
}
void CompositeSpriteView::SetCompositeColor(engine::Color value) {
  for (SpriteView* part : SpriteViews) part->SetColor(value);
}

// Starts from the stored value, so it can raise the top order but not lower it: with 10 stored and
// parts at 2 and 5 the result stays 10.
void CompositeSpriteView::DetermineInititalTopSortingOrder() {
  for (SpriteView* part : SpriteViews)
    initialTopSortingOrder_ = std::max(initialTopSortingOrder_, part->SortingOrder());
}

void CompositeSpriteView::Start() {
  SortingOrderView::Start();
  // Uses the orders the parts have at this moment; a later SetSortingOrder does not update the
  // result.
  DetermineInititalTopSortingOrder();
}

// ---- SpriteViewExtensions

namespace SpriteViewExtensions {
// Width of the sprite's texture rectangle, or 0 when the view has no sprite.
float GetPixelWidth(const ISpriteView& view) {
  const SpritePtr s = view.Sprite();
  return s ? s->TextureRect().width : 0.0f;
}
float GetPixelHeight(const ISpriteView& view) {
  const SpritePtr s = view.Sprite();
  return s ? s->TextureRect().height : 0.0f;
}
float GetColorAlpha(const ISpriteView& view) { return view.Color().a; }
// Must be built on Color and SetColor: SpriteView::SetColorAlpha calls this function, so calling
// the member from here would recurse without end.
void SetColorAlpha(ISpriteView& view, float value) {
  engine::Color c = view.Color();
  c.a = value;
  view.SetColor(c);
}
void ResetColor(ISpriteView& view) { view.SetColor(view.InitialColor()); }
void HideByAlpha(ISpriteView& view) { view.SetColorAlpha(0); }
void ShowByAlpha(ISpriteView& view) { view.SetColorAlpha(1); }
void SetActiveByAlpha(ISpriteView& view, bool active) { view.SetColorAlpha(active ? 1.0f : 0.0f); }

engine::Tween ColorAlphaTo(ISpriteView& view, float endValue, float duration, float delay, bool isRelative) {
  // The lambdas keep this pointer, so the view must outlive the tween. They use the virtual alpha
  // methods: a composite reads its main part and writes to all the parts.
  ISpriteView* target = &view;
  return engine::Tweens::To([target] { return target->ColorAlpha(); }, [target](float a) { target->SetColorAlpha(a); },
                            endValue, duration, view.SceneObject())
      .SetDelay(delay)
      .SetRelative(isRelative);
}

void SetGraphics(ISpriteView& view, SpritePtr sprite, Direction direction) {
  view.SetSprite(std::move(sprite));
  view.SetDirection(direction);
}
}  // namespace SpriteViewExtensions

}  // namespace framework
