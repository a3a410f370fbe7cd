#pragma once
// The four sprites of a button or item widget by state.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Widgets.h"

namespace framework {

struct SpriteState {
  std::shared_ptr<engine::Sprite> Normal, Highlighted, Pressed, Disabled;

  // The engine button's sprite swap: the last three states.
  engine::SpriteState ConvertToEngineSpriteState() const { return {Highlighted, Pressed, Disabled}; }
};

}  // namespace framework
