#pragma once
// The small builders every HUD object tree uses: the layout helpers (its
// rectangles are placed from their parent's bottom-left corner), and an
// image that lets pointer presses through.

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/layout/Layout.h"

namespace hud {

using namespace framework::layout;

inline engine::Image* AddImage(engine::GameObject& go, const char* sprite,
                               engine::ImageType type = engine::ImageType::Simple) {
  auto* image = go.AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite(sprite));
  image->SetType(type);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace hud
