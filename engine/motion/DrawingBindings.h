#pragma once
// The clip bindings of the drawing components, built into the registry
// beside the transform's.

#include <map>
#include <string>
#include <utility>

#include "engine/motion/AnimationClip.h"

namespace engine::detail {

using FloatBinders = std::map<std::pair<std::string, std::string>, AnimationBindings::FloatBinder>;
using ReferenceBinders = std::map<std::pair<std::string, std::string>, AnimationBindings::ReferenceBinder>;

// "SpriteRenderer", "Image" and "Text": "color.r" … "color.a";
// "CanvasGroup": "alpha"; "SpriteRenderer" and "Image": the reference
// "sprite" (a sprite's resource path).
void AddDrawingBindings(FloatBinders& floats, ReferenceBinders& references);

}  // namespace engine::detail
