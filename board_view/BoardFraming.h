#pragma once
// Keeps a camera on the drawn board: the board's backdrop in the middle of
// the screen, as large as the screen allows with a margin round it. The
// screen is read every frame, so a resized window keeps the board framed.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace board_view {

class DrawnGridView;

// Where a camera stands and how much it shows to frame a rectangle.
struct CameraFrame {
  engine::Vector2 Centre{};
  float OrthographicSize = 1;  // half the height shown
};

// Frames `board` (world units) on a screen of that width-to-height aspect,
// leaving `margin` of the shown width (height) free on each side.
CameraFrame FrameBoard(const engine::Rect& board, float aspect, float margin);

class BoardFraming final : public engine::Behaviour {
 public:
  // Free room on each side, a share of the screen's width (or height).
  static constexpr float Margin = 0.04f;

  engine::Ref<engine::Camera> Camera;
  engine::Ref<DrawnGridView> Board;

  // Puts the camera where it frames the board (nothing without either).
  void Frame();
  void LateUpdate() override { Frame(); }
};

}  // namespace board_view
