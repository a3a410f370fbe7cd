#pragma once
// The pieces the map's quest, chest and daily dialog templates are made of:
// a view wired to its rectangle, panels, dark text for the light panels,
// buttons and the full-screen shade.

#include <string>

#include "engine/GameObject.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "shop/views/TemplateParts.h"

namespace meta_parts {

namespace parts = shop_views::parts;

inline constexpr engine::Color kInk{0.16f, 0.12f, 0.1f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.45f};

template <typename V>
V* AddView(engine::GameObject* go) {
  auto* view = go->AddComponent<V>();
  view->rectTransform = &parts::Rect(go);
  return view;
}

// A plain dark label (no outline), wrapped, for text on the light panel.
framework::TextView* InkText(engine::GameObject* go, int size, engine::TextAnchor alignment);
// A brown rim round a label, so a gold part reads on the light panel.
void PromptRim(framework::TextView* text);
// A sliced panel picture.
engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 anchor, engine::Vector2 offset, const char* sprite = "Sprites/UI/panel");
// A picture button that takes taps.
framework::ButtonView* Button(engine::GameObject* go, const char* sprite);
// A green button with a label.
framework::TextButtonView* LabelButton(engine::GameObject* go, const std::string& label);
// The dark shade over the whole screen that catches stray taps.
framework::ImageView* Shade(engine::Transform* parent);

}  // namespace meta_parts
