#pragma once
// A pointer press and release in the middle of a view's screen rectangle,
// one frame each.

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace test_support {

inline void TapMiddle(engine::Transform& transform) {
  // An input pass lays the canvases over the screen first (a run that does
  // not draw lays them out only then).
  engine::EventSystem::GetInstance().RaycastUI({0, 0});
  engine::Vector3 corners[4];
  static_cast<engine::RectTransform&>(transform).GetWorldCorners(corners);
  const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  engine::Input::EnqueuePointerDown(at);
  engine::Engine::GetInstance().StepFrames(1);
  engine::Input::EnqueuePointerUp(at);
  engine::Engine::GetInstance().StepFrames(1);
}

}  // namespace test_support
