#pragma once
// What a component sees while it draws: the device, the mapping from its
// space (world through the camera, or an overlay canvas's pixels) to the
// screen, the alpha of enclosing canvas groups and the current clip.

#include <optional>

#include "engine/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteMesh.h"

namespace engine {

class Transform;

// p ↦ origin + ax·p.x + ay·p.y
struct Affine2 {
  Vector2 origin{}, ax{1, 0}, ay{0, 1};
  Vector2 Apply(Vector2 p) const { return origin + ax * p.x + ay * p.y; }
  Vector2 ApplyVector(Vector2 v) const { return ax * v.x + ay * v.y; }
  Affine2 Then(const Affine2& outer) const {
    return {outer.Apply(origin), outer.ApplyVector(ax), outer.ApplyVector(ay)};
  }
  bool Invert(Affine2& out) const;
  // A node's local plane (x, y) in world space, through its whole chain.
  static Affine2 Of(const Transform& t);
};

class DrawContext {
 public:
  DrawContext(RenderDevice& device, Affine2 spaceToScreen) : device_(device), spaceToScreen_(spaceToScreen) {}
  RenderDevice& Device() { return device_; }
  const Affine2& SpaceToScreen() const { return spaceToScreen_; }
  void SetSpaceToScreen(const Affine2& a) { spaceToScreen_ = a; }
  // Local plane of `t` to screen pixels.
  Affine2 LocalToScreen(const Transform& t) const { return Affine2::Of(t).Then(spaceToScreen_); }

  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  const std::optional<Rect>& Clip() const { return clip_; }
  void SetClip(const std::optional<Rect>& clip) {
    clip_ = clip;
    device_.SetClip(clip);
  }

  // The mesh through `toScreen`, tinted by `color` (times the group alpha).
  void DrawMesh(const Texture* texture, const SpriteMesh& mesh, const Affine2& toScreen, Color color);

 private:
  RenderDevice& device_;
  Affine2 spaceToScreen_;
  float alpha_ = 1;
  std::optional<Rect> clip_;
  std::vector<Vertex2D> scratch_;
};

}  // namespace engine
