/*
 * Makes animation clips from short key lists, adding curves one by one to a clip from NewClip.
 */
#include "level/hud/HudClips.h"

namespace hud {

std::shared_ptr<engine::AnimationClip> NewClip(const std::string& name, float length, bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  return clip;
}

void AddCurve(engine::AnimationClip& clip, const std::string& path, const std::string& component,
              const std::string& property, ClipKeys keys) {
  engine::FloatCurve curve;
  curve.path = path;
  curve.component = component;
  curve.property = property;
  // Keys are kept in the order given, neither sorted nor checked.
  for (const auto& [time, value] : keys) curve.keys.push_back({time, value});
  clip.curves.push_back(std::move(curve));
}

void AddScaleCurve(engine::AnimationClip& clip, const std::string& path, ClipKeys keys) {
  // Both axes get the same keys, so one call adds two curves; z has none.
  for (const char* axis : {"localScale.x", "localScale.y"}) AddCurve(clip, path, "Transform", axis, keys);
}

}  // namespace hud
