/*
 * Shows and fades the two edge shades of a horizontal scroll view according to how its content
 * compares with the viewport. A change of content goes through UpdateBorderShade, which puts the
 * measuring off until after the frame; scroll events only turn the offset into alphas. The two
 * paths meet in shadeImageFadeFactor_, which the measuring writes and the scroll handler reads.
 */
#include "framework/fitters/ShadeScrollView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "framework/fitters/Fitters.h"
#include "framework/utilities/UtilitiesRoutines.h"

namespace framework {

namespace {
constexpr float kLayoutNudge = 0.01f;
}

void ShadeScrollView::Awake() {
  if (scrollRect) scrollRect->OnValueChanged().AddListener([this](engine::Vector2 offset) { OnScrollOffsetChanged(offset); });
}

void ShadeScrollView::MeasurePanelScroll(ScrollHelper& scrollHelper, bool setNewContent, bool resetContentOffset) {
  if (!scrollRect) return;
  // The content is swapped before the offset is reset, so the reset applies to the new content; it
  // sets x to 0 and keeps y.
  if (setNewContent) scrollRect->SetContent(scrollHelper.content.Get());
  if (resetContentOffset) scrollRect->SetNormalizedPosition({0, scrollRect->NormalizedPosition().y});
  UpdateBorderShade();
}

void ShadeScrollView::UpdateBorderShade() {
  if (!scrollRect) return;
  engine::GridLayoutGroup* grid = nullptr;
  if (engine::RectTransform* content = scrollRect->Content())
    grid = content->GetGameObject().GetComponent<engine::GridLayoutGroup>();
  // The nudge only makes the grid lay out again; it is taken back after the
  // frame so that repeated calls do not widen the spacing for good.
  if (grid) grid->SetSpacing(grid->Spacing() + engine::Vector2{kLayoutNudge, 0});
  // The grid may be gone by the time the callback runs, so it holds a Ref and tests it; with no
  // grid the measuring still takes place.
  engine::Ref<engine::GridLayoutGroup> nudged = grid;
  Utilities::InvokeAfterFrame(*this, [this, nudged] {
    if (nudged) nudged->SetSpacing(nudged->Spacing() - engine::Vector2{kLayoutNudge, 0});
    Measure();
  });
}

void ShadeScrollView::Measure() {
  if (!scrollRect) return;
  engine::RectTransform* content = scrollRect->Content();
  engine::RectTransform* viewport = scrollRect->Viewport();
  if (!viewport) viewport = static_cast<engine::RectTransform*>(&scrollRect->GetGameObject().GetTransform());
  if (!content || !viewport) return;
  const float contentWidth = content->GetRect().width;
  const float viewportWidth = viewport->GetRect().width;
  // A viewport of zero width counts as not wider, which hides the shades. Content of 600 in a
  // viewport of 400 is wider, 400 in 400 is not.
  const bool wider = viewportWidth > 0 && contentWidth > viewportWidth;
  if (wider) {
    shadeImageFadeFactor_ = ScrollShade::FadeFactor(contentWidth, viewportWidth);
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Elastic);
  } else {
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  }
  for (ImageView* shade : {leftShadeImageView, rightShadeImageView}) {
    if (!shade) continue;
    if (wider) shade->Show();
    else shade->Hide();
  }
}

void ShadeScrollView::OnScrollOffsetChanged(engine::Vector2 offset) {
  const engine::Vector2 alphas = ScrollShade::ShadeAlphas(offset.x, shadeImageFadeFactor_);
  if (leftShadeImageView) leftShadeImageView->SetColorAlpha(alphas.x);
  if (rightShadeImageView) rightShadeImageView->SetColorAlpha(alphas.y);
}

}  // namespace framework
