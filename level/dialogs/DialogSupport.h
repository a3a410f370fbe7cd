#pragma once
// Small helpers the level's dialogs share.

#include <functional>
#include <memory>

#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/render/Texture.h"
#include "items/ItemSprites.h"

namespace level_dialogs {

// Runs `action` after `seconds` of real (unscaled) time; at once for none.
inline engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
  if (seconds > 0) co_await engine::WaitForSecondsRealtime(seconds);
  action();
}

// An item store's named picture as the screen draws it ("Sprites/" + name).
inline std::shared_ptr<engine::Sprite> ScreenSprite(const SpriteRef& sprite) {
  return sprite ? engine::Resources::LoadSprite("Sprites/" + sprite->Name) : nullptr;
}

}  // namespace level_dialogs
