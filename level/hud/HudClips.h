#pragma once
// The HUD widgets' animation clips, made in code: a few keyed curves on the
// widget's own object or a child, with the lengths the widgets are timed by.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/motion/AnimationClip.h"

namespace hud {

using ClipKeys = std::initializer_list<std::pair<float, float>>;

// A clip of `length` seconds with no curve yet.
std::shared_ptr<engine::AnimationClip> NewClip(const std::string& name, float length, bool loop = false);
// Keys on the uniform local scale of the object at `path` ("" is the animated one).
void AddScaleCurve(engine::AnimationClip& clip, const std::string& path, ClipKeys keys);
// Keys on one built-in property ("Transform" localPosition.y, "Image" color.a ...).
void AddCurve(engine::AnimationClip& clip, const std::string& path, const std::string& component,
              const std::string& property, ClipKeys keys);

}  // namespace hud
