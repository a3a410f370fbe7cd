#pragma once
// World-space drawing components. Every renderer has a sorting layer (an
// integer id, kept as given) and an order within it; the frame draws by
// sorting layer, then order, then hierarchy (see DrawSystem).

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/Texture.h"

namespace engine {

// Optional order of the sorting layer ids; without one, layers sort by id.
class SortingLayers {
 public:
  static void SetOrder(std::vector<int> layerIds);
  // Position of a layer in the order (unknown ids after the listed ones,
  // by id).
  static long long Rank(int layerId);
};

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Behaviour {
 public:
  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id) { sortingLayer_ = id; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  MaskInteraction GetMaskInteraction() const { return mask_; }
  void SetMaskInteraction(MaskInteraction m) { mask_ = m; }
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = m ? std::move(m) : Material::Default(); }

  // Axis-aligned world box of what it draws.
  virtual Rect Bounds() const = 0;
  virtual void Draw(DrawContext& context) = 0;

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  MaskInteraction mask_ = MaskInteraction::None;
  std::shared_ptr<Material> material_ = Material::Default();
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
  // Size in local units for sliced and tiled drawing; a simple sprite has
  // its own size.
  Vector2 Size() const;
  void SetSize(Vector2 size) { size_ = size; }
  // The drawn rectangle around the pivot, local units.
  Rect LocalRect() const;

  Rect Bounds() const override;
  void Draw(DrawContext& context) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{1, 1};
  SpriteMesh mesh_;
};

// A batch of quads drawn as one sorted unit: particles and trails fill it
// each frame. Positions are world units when WorldSpace() (the default),
// else local to the object.
class QuadBatchRenderer : public Renderer {
 public:
  // One texture for the whole batch; none draws plain colour.
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  bool WorldSpace() const { return worldSpace_; }
  void SetWorldSpace(bool w) { worldSpace_ = w; }

  void Clear() { mesh_.Clear(), colors_.clear(); }
  // Reserve once (particle buffers allocate nothing while playing).
  void Reserve(int quads);
  // A centred quad turned by `degrees`, over the whole sprite.
  void AddQuad(Vector2 center, Vector2 size, float degrees, Color color);
  // Any four corners (bottom-left, top-left, top-right, bottom-right), each
  // with its own colour and the u coordinates u0 → u1 along the strip (trails).
  void AddQuad(const Vector2 (&corners)[4], const Color (&colors)[4], float u0 = 0, float u1 = 1);
  int QuadCount() const { return static_cast<int>(mesh_.vertices.size() / 4); }

  Rect Bounds() const override;
  void Draw(DrawContext& context) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  bool worldSpace_ = true;
  SpriteMesh mesh_;
  std::vector<Color> colors_;  // one per vertex
  std::vector<Vertex2D> scratch_;
};

// Draws its subtree's renderers as one unit at its own layer and order;
// inside, they sort among themselves.
class SortingGroup final : public Behaviour {
 public:
  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id) { sortingLayer_ = id; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

// Shows or hides renderers that interact with masks, over the mask sprite's
// rectangle. Masks act within their sorting group (or, outside any group,
// on renderers outside groups).
class SpriteMask final : public Behaviour {
 public:
  SpriteMask() = default;
  explicit SpriteMask(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // World box of the mask (a unit square without a sprite).
  Rect Bounds() const;

 private:
  std::shared_ptr<Sprite> sprite_;
};

// World box of a local rectangle under `t`.
Rect WorldBox(const Transform& t, Rect local);

}  // namespace engine
