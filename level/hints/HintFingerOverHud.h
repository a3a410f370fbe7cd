#pragma once
// The finger drawn above the HUD. The finger lives in the board's world,
// and the HUD's overlay canvas draws after every world sprite, so a finger
// on a HUD button would sit under it. This picture on a canvas of its own,
// sorted above the HUD, follows the finger every frame (place, size,
// transparency, visibility) while the finger's own sprite stays undrawn.

#include "engine/Behaviour.h"
#include "engine/Object.h"

class HintFingerCtrl;
namespace engine {
class Camera;
class Canvas;
class Image;
class Transform;
}  // namespace engine

class HintFingerOverHud final : public engine::Behaviour {
 public:
  // Made under the HUD canvas's root, at that order among its canvases.
  static HintFingerOverHud* Build(engine::Transform& canvasRoot, int sortingOrder, HintFingerCtrl& finger,
                                  engine::Camera* camera);

  void LateUpdate() override { Follow(); }
  // Puts the picture where the finger is now.
  void Follow();

  engine::Image* Picture() const { return image_.Get(); }
  engine::Canvas* OwnCanvas() const { return canvas_.Get(); }

 private:
  engine::Ref<HintFingerCtrl> finger_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Canvas> canvas_;
};
