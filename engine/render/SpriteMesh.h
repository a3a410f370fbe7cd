#pragma once
// Geometry of sprites and images in local space: simple, nine-slice,
// tiled and filled quads with their texture coordinates. Sprite renderers
// and UI images share it; DrawContext maps it to the screen.

#include <vector>

#include "engine/Math.h"

namespace engine {

class Sprite;

struct MeshVertex {
  Vector2 position;
  Vector2 uv;
};

struct SpriteMesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // An axis-aligned quad from `min` to `max` with uv at those corners.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax);
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Texture coordinates of a sprite's region: u across, v down the picture.
struct SpriteUv {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  static SpriteUv Of(const Sprite* sprite);
  // uv of a point given as fractions of the rectangle (y up).
  Vector2 At(float fx, float fy) const { return {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy}; }
};

void AppendSimple(SpriteMesh& mesh, Rect local, const Sprite* sprite, bool flipX = false, bool flipY = false);
// Borders scale by `unitsPerPixel`; when they do not fit they shrink in
// proportion. Neighbouring slices share their edge coordinates, so no gap
// opens at any size.
void AppendSliced(SpriteMesh& mesh, Rect local, const Sprite& sprite, float unitsPerPixel, bool fillCenter = true);
// Tiles of the sprite's own size (in units), the last row and column cut;
// at most kMaxTiles per axis.
void AppendTiled(SpriteMesh& mesh, Rect local, const Sprite& sprite, float unitsPerPixel);
// The part of the rectangle that `amount` (0..1) of the fill covers.
// Origins: horizontal 0 left / 1 right; vertical 0 bottom / 1 top; radial 90
// the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; radial
// 180 and 360 the side 0 bottom, 1 left, 2 top, 3 right.
void AppendFilled(SpriteMesh& mesh, Rect local, const Sprite* sprite, FillMethod method, int origin, float amount,
                  bool clockwise);

inline constexpr int kMaxTiles = 256;

}  // namespace engine
