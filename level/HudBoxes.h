#pragma once
// The small builders every HUD object tree uses: a rectangle placed by its
// pivot in canvas units from its parent's bottom-left corner, and an image
// on it that lets pointer presses through.

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hud {

inline engine::RectTransform& RectOf(engine::GameObject& go) {
  return static_cast<engine::RectTransform&>(go.GetTransform());
}

inline engine::GameObject* Box(const std::string& name, engine::Transform& parent, engine::Vector2 at,
                               engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f}) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name, &parent);
  auto& rt = RectOf(*go);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  return go;
}

inline engine::Image* AddImage(engine::GameObject& go, const char* sprite,
                               engine::ImageType type = engine::ImageType::Simple) {
  auto* image = go.AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite(sprite));
  image->SetType(type);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace hud
