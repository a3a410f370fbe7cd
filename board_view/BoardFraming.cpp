/*
 * Works out the camera centre and half height that fit a rectangle on the screen, then applies
 * them to the camera from the backdrop's bounds.
 */
#include "board_view/BoardFraming.h"

#include <algorithm>

#include "board_view/DrawnGridView.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"

namespace board_view {

CameraFrame FrameBoard(const engine::Rect& board, float aspect, float margin) {
  CameraFrame frame;
  frame.Centre = {board.x + board.width / 2, board.y + board.height / 2};
  // The clamp keeps at least a tenth of the screen free, so the division below never meets zero.
  // An 8 by 8 board at aspect 0.5 and margin 0.04 needs 16 / 0.92 = 17.4 units of height.
  const float free = 1 - 2 * std::clamp(margin, 0.0f, 0.45f);
  const float safeAspect = aspect > 1e-6f ? aspect : 1;
  // The taller of: the board's height, or its width on this screen's shape.
  const float height = std::max(board.height, board.width / safeAspect) / free;
  frame.OrthographicSize = std::max(height / 2, 1e-3f);
  return frame;
}

void BoardFraming::Frame() {
  engine::Camera* camera = Camera.Get();
  DrawnGridView* board = Board.Get();
  if (!camera || !board || !board->SpriteRenderer()) return;
  const CameraFrame frame = FrameBoard(board->SpriteRenderer()->Bounds(), camera->Aspect(), Margin);
  auto& t = camera->GetTransform();
  t.SetPosition({frame.Centre.x, frame.Centre.y, t.Position().z});
  camera->SetOrthographicSize(frame.OrthographicSize);
}

}  // namespace board_view
