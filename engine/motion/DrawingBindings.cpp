#include "engine/motion/DrawingBindings.h"

#include <functional>
#include <memory>

#include "engine/Resources.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::detail {
namespace {

template <typename T>
void AddColor(FloatBinders& floats, const std::string& component) {
  const std::pair<const char*, float Color::*> channels[] = {
      {"color.r", &Color::r}, {"color.g", &Color::g}, {"color.b", &Color::b}, {"color.a", &Color::a}};
  for (const auto& [property, channel] : channels)
    floats[{component, property}] = AnimationBindings::FloatBinderOf<T>([channel = channel](T& t, float v) {
      Color c = t.GetColor();
      c.*channel = v;
      t.SetColor(c);
    });
}

// A sprite swap: the clip sets a name every frame, so the sprite is looked
// up only when the name changes; a name that finds no sprite (warned by the
// lookup) leaves the sprite shown.
template <typename T>
AnimationBindings::ReferenceBinder SpriteOf() {
  return [](GameObject& go) -> std::optional<BoundReference> {
    T* c = go.GetComponent<T>();
    if (!c) return std::nullopt;
    return BoundReference{c->LifeToken(), [c, last = std::string(), tried = false](const std::string& path) mutable {
                            if (tried && path == last) return;
                            last = path, tried = true;
                            if (auto sprite = Resources::LoadSprite(path)) c->SetSprite(std::move(sprite));
                          }};
  };
}

}  // namespace

void AddDrawingBindings(FloatBinders& floats, ReferenceBinders& references) {
  AddColor<SpriteRenderer>(floats, "SpriteRenderer");
  AddColor<Image>(floats, "Image");
  AddColor<Text>(floats, "Text");
  floats[{"CanvasGroup", "alpha"}] = AnimationBindings::FloatBinderOf<CanvasGroup>([](CanvasGroup& g, float a) { g.SetAlpha(a); });
  references[{"SpriteRenderer", "sprite"}] = SpriteOf<SpriteRenderer>();
  references[{"Image", "sprite"}] = SpriteOf<Image>();
}

}  // namespace engine::detail
