/*
 * Keeps the list of enabled cameras and converts between world units and bottom-left-based screen
 * pixels. Enabling and disabling edit the list that Main searches. The conversions all build on
 * WorldViewRect and PixelsPerUnit, which read the screen size afresh, so no cached mapping can go
 * stale.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

const std::vector<Camera*>& Camera::AllCameras() { return Cameras(); }

// The list is in enabling order, so a camera disabled and enabled again moves behind the others.
Camera* Camera::Main() {
  for (Camera* c : Cameras())
    if (c->CompareTag(kMainCameraTag)) return c;
  return Cameras().empty() ? nullptr : Cameras().front();
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

float Camera::Aspect() const {
  return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1));
}

// With a height of 600 and a size of 5, ten units fill the height, giving 60 pixels per unit.
float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::Height()) / (2 * orthographicSize_); }

Rect Camera::WorldViewRect() const {
  const Vector3 p = GetTransform().Position();
  const float h = 2 * orthographicSize_, w = h * Aspect();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 s = WorldToScreen().Apply(world.XY());
  return {s.x, s.y, world.z - GetTransform().Position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Rect v = WorldViewRect();
  const float k = 1.0f / PixelsPerUnit();
  return {v.x + screen.x * k, v.y + screen.y * k, GetTransform().Position().z + screen.z};
}

Affine2 Camera::WorldToScreen() const {
  const Rect v = WorldViewRect();
  const float k = PixelsPerUnit();
  // For a camera at (0, 0) with size 5 on an 800 by 600 screen, k is 60 and the view starts at
  // (-6.67, -5), so the world origin lands at pixel (400, 300).
  return {{-v.x * k, -v.y * k}, {k, 0}, {0, k}};
}

}  // namespace engine
