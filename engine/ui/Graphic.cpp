/*
 * Gives UI graphics their rectangle, canvas and hit test, and builds the mesh for Image. Each draw
 * rebuilds the mesh from the current rectangle, active sprite and image type, so setters need no
 * change tracking.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

engine::Rect Graphic::LocalRect() const {
  auto* rt = GetRectTransform();
  return rt ? rt->GetRect() : engine::Rect{};
}

Canvas* Graphic::GetCanvas() const {
  auto* c = GetComponentInParent<Canvas>();
  return c ? c->SortingCanvas() : nullptr;
}

bool Graphic::ContainsScreenPoint(Vector2 screen, const Affine2& spaceToScreen) const {
  auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
  if (!rt) return false;
  // The point is taken back into local space, so a rotated or scaled rectangle is tested exactly
  // rather than by its screen box. A mapping without an inverse, such as zero scale, can't be hit.
  Affine2 toScreen = Affine2::Of(*rt).Then(spaceToScreen), inverse;
  if (!toScreen.Invert(inverse)) return false;
  const Vector2 local = inverse.Apply(screen);
  const engine::Rect r = rt->GetRect();
  // Edges count as inside, so a point on the shared edge of two touching rectangles hits both.
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

float Image::PixelsPerUnit() const {
  const auto& s = ActiveSprite();
  // A sprite at 200 pixels per unit gives 2, so its 300-pixel width is preferred at 150 canvas
  // units.
  return s ? s->PixelsPerUnit() / 100.0f : 1.0f;
}

Vector2 Image::PreferredSize() const {
  const auto& s = ActiveSprite();
  if (!s) return {};
  const SpriteBorder& b = s->Border();
  const bool bordered = type_ == ImageType::Sliced || type_ == ImageType::Tiled;
  const Vector2 px = bordered ? Vector2{b.left + b.right, b.bottom + b.top}
                              : Vector2{s->TextureRect().width, s->TextureRect().height};
  return px / PixelsPerUnit();
}

float Image::PreferredWidth() { return PreferredSize().x; }
float Image::PreferredHeight() { return PreferredSize().y; }

void Image::SetNativeSize() {
  const auto& s = ActiveSprite();
  if (!s) return;
  auto* rt = GetRectTransform();
  if (!rt) return;
  rt->SetSizeDelta({s->TextureRect().width / PixelsPerUnit(), s->TextureRect().height / PixelsPerUnit()});
}

void Image::DrawUI(DrawContext& ctx) {
  auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
  if (!rt) return;
  const engine::Rect r = rt->GetRect();
  const Sprite* s = ActiveSprite().get();
  // The mesh is a member reused between draws, so old geometry has to go first.
  mesh_.Clear();
  const float unitsPerPixel = 1.0f / PixelsPerUnit();
  switch (type_) {
    case ImageType::Simple: AppendSimple(mesh_, r, s); break;
    case ImageType::Sliced:
      // Slicing without borders has nothing to keep fixed, so it draws as a simple image. The
      // sliced and tiled builders take a reference and need a sprite; the simple and filled ones
      // accept null.
      if (s && !s->Border().IsZero()) AppendSliced(mesh_, r, *s, unitsPerPixel, fillCenter_);
      else AppendSimple(mesh_, r, s);
      break;
    case ImageType::Tiled:
      if (s) AppendTiled(mesh_, r, *s, unitsPerPixel);
      else AppendSimple(mesh_, r, s);
      break;
    case ImageType::Filled: AppendFilled(mesh_, r, s, fillMethod_, fillOrigin_, fillAmount_, clockwise_); break;
  }
  ctx.DrawMesh(s ? s->GetTexture().get() : nullptr, mesh_, ctx.LocalToScreen(*rt), DrawColor());
}

}  // namespace engine
