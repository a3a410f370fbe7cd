#pragma once
// What the HUD widgets' templates share: rectangles placed in their parent,
// images of the generated art, outlined bold labels and view wiring.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/layout/Layout.h"
#include "framework/views/ScreenViews.h"

namespace hud::build {

using namespace framework::layout;

inline engine::Image* Picture(engine::GameObject& go, const std::string& sprite,
                              engine::ImageType type = engine::ImageType::Simple, bool raycast = false) {
  auto* image = go.AddComponent<engine::Image>(engine::Resources::LoadSprite(sprite));
  image->SetType(type);
  image->SetRaycastTarget(raycast);
  return image;
}

// A bold label with a dark outline, readable over any art.
inline engine::Text* Label(engine::GameObject& go, const std::string& text, int size,
                           engine::Color color = engine::Color::White(),
                           engine::Color outline = {0.1f, 0.08f, 0.2f, 1}) {
  auto* t = go.AddComponent<engine::Text>();
  t->SetFont("Fonts/Grobold");
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetRaycastTarget(false);
  t->SetText(text);
  auto* line = go.AddComponent<engine::Outline>();
  line->SetEffectColor(outline);
  line->SetEffectDistance({1.5f, -1.5f});
  return t;
}

// The view on `go`, with the designer values it resets to taken from where it was built.
template <typename V>
V* AddView(engine::GameObject& go) {
  auto* view = go.AddComponent<V>();
  view->InitialLocalPosition = go.GetTransform().LocalPosition();
  view->InitialLocalScale = go.GetTransform().LocalScale();
  if constexpr (std::is_base_of_v<framework::RectTransformView, V>) {
    view->rectTransform = &RectOf(go);
    const engine::Vector2 at = RectOf(go).AnchoredPosition();
    view->InitialAnchoredPosition = {at.x, at.y, 0};
  }
  if constexpr (std::is_base_of_v<framework::ImageView, V>) {
    if (auto* image = go.GetComponent<engine::Image>()) {
      view->image = image;
      view->initialColor = image->GetColor();
    }
  }
  return view;
}

}  // namespace hud::build
