/*
 * Mirrors a world sprite onto an interface image. Build creates the canvas, the picture and the
 * follower and switches off the sprite's renderer; Follow then copies the renderer's bounds,
 * sprite and colour on each LateUpdate. The references are checked on every run, since the finger,
 * the camera or the picture may be gone by then.
 */
#include "level/hints/HintFingerOverHud.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "level/hints/HintFingerCtrl.h"

HintFingerOverHud* HintFingerOverHud::Build(engine::Transform& canvasRoot, int sortingOrder, HintFingerCtrl& finger,
                                            engine::Camera* camera) {
  engine::GameObject* go = engine::RectTransform::CreateObject("HintFingerOverHud", &canvasRoot);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  engine::GameObject* pictureGo = engine::RectTransform::CreateObject("Finger", &go->GetTransform());
  auto* image = pictureGo->AddComponent<engine::Image>(finger.Sprite());
  image->SetRaycastTarget(false);  // the finger only shows; taps go to what is under it
  pictureGo->SetActive(false);
  // Sits on the canvas object, not on the picture: Follow deactivates the picture, and a behaviour
  // on an inactive object would get no more LateUpdate calls.
  auto* follower = go->AddComponent<HintFingerOverHud>();
  follower->finger_ = &finger;
  follower->camera_ = camera;
  follower->image_ = image;
  follower->canvas_ = canvas;
  // Drawn here only; the sprite in the board's world keeps moving as the model.
  if (engine::SpriteRenderer* renderer = finger.SpriteRenderer()) renderer->SetEnabled(false);
  return follower;
}

void HintFingerOverHud::Follow() {
  engine::Image* image = image_.Get();
  if (!image) return;
  HintFingerCtrl* finger = finger_.Get();
  engine::SpriteRenderer* renderer = finger ? finger->SpriteRenderer() : nullptr;
  // Reads the object's active state, not the renderer's enabled flag, which Build has turned off.
  const bool shown = renderer && finger->GetGameObject().ActiveInHierarchy();
  if (image->GetGameObject().ActiveSelf() != shown) image->GetGameObject().SetActive(shown);
  if (!shown) return;
  const engine::Rect world = renderer->Bounds();
  engine::Vector3 a{world.XMin(), world.YMin(), 0}, b{world.XMax(), world.YMax(), 0};
  if (engine::Camera* camera = camera_.Get()) {
    a = camera->WorldToScreenPoint(a);
    b = camera->WorldToScreenPoint(b);
  }
  auto& rect = static_cast<engine::RectTransform&>(image->GetTransform());
  // Dividing by the canvas scale turns screen size into local units: 100 pixels at scale 2 make
  // 50. The floor prevents a division by zero.
  const float unit = std::max(rect.LossyScale().x, 1e-6f);
  // With a centred pivot, the midpoint of the two projected corners can be set as the position.
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({std::fabs(b.x - a.x) / unit, std::fabs(b.y - a.y) / unit});
  rect.SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
  if (image->GetSprite() != renderer->GetSprite()) image->SetSprite(renderer->GetSprite());
  image->SetColor(renderer->GetColor());
}
