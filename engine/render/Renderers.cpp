/*
 * Turns sprites and batches of quads into triangles for the draw context and works out the world
 * boxes they cover. A sprite's mesh is rebuilt from its rectangle on each draw, while a quad batch
 * keeps what was added until it is cleared and reaches the screen through a scratch copy. The
 * layer order is one list shared by the whole program.
 */
#include "engine/render/Renderers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"

namespace engine {
namespace {
std::vector<int>& LayerOrder() {
  static std::vector<int> order;
  return order;
}
}  // namespace

void SortingLayers::SetOrder(std::vector<int> layerIds) { LayerOrder() = std::move(layerIds); }

// Listed layers get their index minus 2^40, which is below any int, so they sort before unlisted
// ids, which rank as themselves. With the order {7, 3}, layer 7 gives -2^40, layer 3 gives -2^40 +
// 1 and an unlisted -5 stays -5. An id listed twice takes its first place.
long long SortingLayers::Rank(int layerId) {
  const auto& order = LayerOrder();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == layerId) return static_cast<long long>(i) - (1LL << 40);
  return layerId;
}

// Takes all four corners because under rotation any of them can be the extreme: a unit square
// turned 45 degrees has a box about 1.41 wide.
Rect WorldBox(const Transform& t, Rect r) {
  const Affine2 a = Affine2::Of(t);
  const Vector2 c[4] = {a.Apply({r.XMin(), r.YMin()}), a.Apply({r.XMin(), r.YMax()}), a.Apply({r.XMax(), r.YMax()}),
                        a.Apply({r.XMax(), r.YMin()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// ---- SpriteRenderer

Vector2 SpriteRenderer::Size() const {
  if (drawMode_ == SpriteDrawMode::Simple) return sprite_ ? sprite_->Size() : Vector2{};
  return size_;
}

Rect SpriteRenderer::LocalRect() const {
  if (!sprite_) return {};
  if (drawMode_ == SpriteDrawMode::Simple) return sprite_->LocalBounds();
  // The pivot is a fraction of the size: 4 × 2 units with the pivot at (0.5, 0.5) gives a
  // rectangle from (-2, -1) to (2, 1).
  const Vector2 p = sprite_->Pivot();
  return {-p.x * size_.x, -p.y * size_.y, size_.x, size_.y};
}

Rect SpriteRenderer::Bounds() const {
  if (!sprite_) return {GetTransform().Position().x, GetTransform().Position().y, 0, 0};
  return WorldBox(GetTransform(), LocalRect());
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite_) return;
  mesh_.Clear();
  const Rect r = LocalRect();
  const float unitsPerPixel = 1.0f / sprite_->PixelsPerUnit();
  switch (drawMode_) {
    case SpriteDrawMode::Simple: AppendSimple(mesh_, r, sprite_.get(), flipX_, flipY_); break;
    case SpriteDrawMode::Sliced: AppendSliced(mesh_, r, *sprite_, unitsPerPixel); break;
    case SpriteDrawMode::Tiled: AppendTiled(mesh_, r, *sprite_, unitsPerPixel); break;
  }
  Affine2 toScreen = ctx.LocalToScreen(GetTransform());
  // AppendSimple has already swapped the texture edges of a simple sprite, so turning it here as
  // well would flip it twice.
  if (drawMode_ != SpriteDrawMode::Simple && (flipX_ || flipY_)) {
    // Mirror the whole drawn rectangle about the pivot.
    if (flipX_) toScreen.ax = -toScreen.ax;
    if (flipY_) toScreen.ay = -toScreen.ay;
  }
  ctx.DrawMesh(sprite_->GetTexture().get(), mesh_, toScreen, color_);
}

// ---- QuadBatchRenderer

void QuadBatchRenderer::Reserve(int quads) {
  // A negative count would turn into a huge size_t and make reserve throw.
  const auto n = static_cast<std::size_t>(std::max(quads, 0));
  mesh_.vertices.reserve(n * 4);
  mesh_.indices.reserve(n * 6);
  colors_.reserve(n * 4);
  scratch_.reserve(n * 4);
}

void QuadBatchRenderer::AddQuad(Vector2 c, Vector2 size, float degrees, Color color) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  // Half the quad's turned width and height: size (4, 2) at 90 degrees gives ux = (0, 2) and uy =
  // (-1, 0).
  const Vector2 ux = Vector2{std::cos(a), std::sin(a)} * (size.x / 2);
  const Vector2 uy = Vector2{-std::sin(a), std::cos(a)} * (size.y / 2);
  const Vector2 corners[4] = {c - ux - uy, c - ux + uy, c + ux + uy, c + ux - uy};
  const Color colors[4] = {color, color, color, color};
  AddQuad(corners, colors);
}

void QuadBatchRenderer::AddQuad(const Vector2 (&p)[4], const Color (&c)[4], float u0, float u1) {
  const SpriteUv uv = SpriteUv::Of(sprite_.get());
  // u0 and u1 are fractions of the sprite's own region: in a region from 0.25 to 0.75, a u1 of 0.5
  // becomes 0.5.
  const float ua = uv.u0 + (uv.u1 - uv.u0) * u0, ub = uv.u0 + (uv.u1 - uv.u0) * u1;
  const int base = static_cast<int>(mesh_.vertices.size());
  mesh_.vertices.push_back({p[0], {ua, uv.v1}});
  mesh_.vertices.push_back({p[1], {ua, uv.v0}});
  mesh_.vertices.push_back({p[2], {ub, uv.v0}});
  mesh_.vertices.push_back({p[3], {ub, uv.v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) mesh_.indices.push_back(base + i);
  // Draw reads colors_ by vertex index, so both lists must grow and be cleared together.
  for (const Color& k : c) colors_.push_back(k);
}

Rect QuadBatchRenderer::Bounds() const {
  if (mesh_.vertices.empty()) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& v : mesh_.vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  const Rect local{x0, y0, x1 - x0, y1 - y0};
  return worldSpace_ ? local : WorldBox(GetTransform(), local);
}

void QuadBatchRenderer::Draw(DrawContext& ctx) {
  if (mesh_.indices.empty()) return;
  const Affine2 toScreen = worldSpace_ ? ctx.SpaceToScreen() : ctx.LocalToScreen(GetTransform());
  // The stored mesh stays untransformed and unfaded, so the same batch can be drawn again with
  // another context.
  scratch_.resize(mesh_.vertices.size());
  for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
    Color c = colors_[i];
    c.a *= ctx.Alpha();
    scratch_[i] = {toScreen.Apply(mesh_.vertices[i].position), c, mesh_.vertices[i].uv};
  }
  ctx.Device().AddTriangles(sprite_ ? sprite_->GetTexture().get() : nullptr, scratch_.data(),
                            static_cast<int>(scratch_.size()), mesh_.indices.data(),
                            static_cast<int>(mesh_.indices.size()));
}

// ---- SpriteMask

Rect SpriteMask::Bounds() const {
  return WorldBox(GetTransform(), sprite_ ? sprite_->LocalBounds() : Rect{-0.5f, -0.5f, 1, 1});
}

}  // namespace engine
