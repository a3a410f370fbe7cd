#pragma once
// A horizontal scroll strip whose edges fade in shades while there is more
// content beyond them; ScrollHelper names a tab panel's content rectangle.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"

namespace framework {

class ScrollHelper : public engine::Behaviour {
 public:
  // ---- editor-set
  engine::Ref<engine::RectTransform> content;
};

class ShadeScrollView : public View {
 public:
  // ---- editor-set
  engine::Ref<engine::ScrollRect> scrollRect;
  ImageView* leftShadeImageView = nullptr;
  ImageView* rightShadeImageView = nullptr;

  // Follows the strip's scroll position.
  void Awake() override;
  void MeasurePanelScroll(ScrollHelper& scrollHelper, bool setNewContent, bool resetContentOffset);
  // Nudges the content's grid so it lays out again, then measures a frame later.
  void UpdateBorderShade();
  void OnScrollOffsetChanged(engine::Vector2 offset);
  float ShadeImageFadeFactor() const { return shadeImageFadeFactor_; }

 private:
  void Measure();
  float shadeImageFadeFactor_ = 0;
};

}  // namespace framework
