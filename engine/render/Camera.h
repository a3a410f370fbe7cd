#pragma once
// The orthographic camera: it looks down the z axis at its position and
// shows 2 × OrthographicSize world units from bottom to top of the screen,
// as wide as the screen's aspect asks. Screen points are pixels with the
// origin at the bottom-left corner.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Camera final : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  // The first enabled camera tagged "MainCamera", else the first enabled
  // one; none when there is no camera.
  static Camera* Main();
  static const std::vector<Camera*>& AllCameras();

  // Our cameras are orthographic (the one projection a 2-D game needs).
  bool Orthographic() const { return true; }
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-6f ? size : 1e-6f; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

  // The screen is read at every call, so a resize needs nothing more.
  float Aspect() const;
  float PixelsPerUnit() const;  // screen pixels per world unit
  Rect WorldViewRect() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Affine2 WorldToScreen() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  Color background_{0.1f, 0.1f, 0.12f, 1};
};

}  // namespace engine
