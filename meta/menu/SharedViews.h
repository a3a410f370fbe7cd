#pragma once
// Small views other screens share: a picture with a text, and the parallax
// layers that follow a scroll view.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/views/View.h"

namespace menus {

class ImageAndTextView : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> image;

  void SetText(const std::string& value);
  void SetImage(std::shared_ptr<engine::Sprite> sprite);
};

// One parallax layer: moves along y with the scroll, `speed` times the offset.
class ScrollableLayer : public engine::Behaviour {
 public:
  float speed = 0;

  void Start() override;
  void OnScrollProgressChanged(engine::Vector2 scroll, float parentOffset);
  engine::Vector3 KeptPosition() const { return position_; }

 private:
  engine::Vector3 position_{0, 0, 0};
};

class ScrollableLayersBatch : public engine::Behaviour {
 public:
  // ---- designer-set
  std::vector<engine::Ref<ScrollableLayer>> layers;
  engine::Ref<engine::RectTransform> parentTransform;  // the scrolled content
  engine::Ref<engine::RectTransform> viewportRect;     // the visible window

  // Bound to the scroll view's value change; the value itself is not used.
  void OnScrollProgressChanged(engine::Vector2 value);
};

}  // namespace menus
