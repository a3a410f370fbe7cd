/*
 * Builds the triangles of a sprite drawn plain, nine-sliced, tiled or partly filled within a
 * rectangle. Each builder appends to the mesh it is given, so indices are offset by the vertices
 * already there and several shapes can share one mesh. Positions run upwards while texture v runs
 * downwards, so the bottom edge of a shape takes the sprite's v1.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Texture.h"

namespace engine {

// uvMin belongs to the min corner and need not be the smaller value, which is how flips are passed
// in. A second quad in a mesh gets the indices 4, 5, 6, 4, 6, 7.
void SpriteMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}});
  vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}});
  vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}});
  vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

SpriteUv SpriteUv::Of(const Sprite* s) {
  if (!s) return {};
  return {s->U0(), s->V0(), s->U1(), s->V1()};
}

void AppendSimple(SpriteMesh& mesh, Rect r, const Sprite* sprite, bool flipX, bool flipY) {
  const SpriteUv uv = SpriteUv::Of(sprite);
  Vector2 a = uv.At(0, 0), b = uv.At(1, 1);
  if (flipX) std::swap(a.x, b.x);
  if (flipY) std::swap(a.y, b.y);
  mesh.AddQuad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, a, b);
}

void AppendSliced(SpriteMesh& mesh, Rect r, const Sprite& sprite, float unitsPerPixel, bool fillCenter) {
  const SpriteBorder& bd = sprite.Border();
  const auto tw = static_cast<float>(sprite.GetTexture()->Width());
  const auto th = static_cast<float>(sprite.GetTexture()->Height());
  const float w = std::max(r.width, 0.0f), h = std::max(r.height, 0.0f);
  float l = bd.left * unitsPerPixel, rt = bd.right * unitsPerPixel;
  float b = bd.bottom * unitsPerPixel, t = bd.top * unitsPerPixel;
  // Borders wider than the rectangle shrink in proportion: 8 and 12 units in a width of 10 become
  // 4 and 6, and the middle column gets no width. The texture coordinates below keep the full
  // borders, so the corners are squeezed, not cropped.
  if (l + rt > w && l + rt > 0) {
    const float k = w / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > h && b + t > 0) {
    const float k = h / (b + t);
    b *= k;
    t *= k;
  }
  const SpriteUv uv = SpriteUv::Of(&sprite);
  const float xs[4] = {r.x, r.x + l, r.x + w - rt, r.x + w};
  const float ys[4] = {r.y, r.y + b, r.y + h - t, r.y + h};
  // Inner edges sit a thousandth of a texel inside their slice's far side,
  // so that renderers which truncate texture coordinates pick the right texel.
  const Rect tr = sprite.TextureRect();
  const float us[4] = {uv.u0, (tr.x + bd.left + 1e-3f) / tw, (tr.XMax() - bd.right + 1e-3f) / tw, uv.u1};
  const float vs[4] = {uv.v1, (tr.YMax() - bd.bottom + 1e-3f) / th, (tr.y + bd.top + 1e-3f) / th, uv.v0};
  // One 4 × 4 grid of shared corners: the slices meet exactly.
  const int base = static_cast<int>(mesh.vertices.size());
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({{xs[i], ys[j]}, {us[i], vs[j]}});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (!fillCenter && i == 1 && j == 1) continue;
      // Rows of the grid are 4 vertices apart: the centre cell (i = 1, j = 1) uses base + 5, 6, 9
      // and 10.
      const int v00 = base + j * 4 + i, v10 = v00 + 1, v01 = v00 + 4, v11 = v01 + 1;
      for (int k : {v00, v01, v11, v00, v11, v10}) mesh.indices.push_back(k);
    }
}

void AppendTiled(SpriteMesh& mesh, Rect r, const Sprite& sprite, float unitsPerPixel) {
  const Rect tr = sprite.TextureRect();
  const float tileW = tr.width * unitsPerPixel, tileH = tr.height * unitsPerPixel;
  if (tileW <= 0 || tileH <= 0 || r.width <= 0 || r.height <= 0) return;
  // The small subtraction keeps rounding from adding a sliver: 3.00003 tiles count as 3, while 2.5
  // still count as 3 with the last one cut. The cap holds for each axis on its own.
  const int nx = std::min(static_cast<int>(std::ceil(r.width / tileW - 1e-4f)), kMaxTiles);
  const int ny = std::min(static_cast<int>(std::ceil(r.height / tileH - 1e-4f)), kMaxTiles);
  const SpriteUv uv = SpriteUv::Of(&sprite);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // Each tile is placed from its index, not from the previous tile, so rounding errors do not
      // add up along the row.
      const float x0 = r.x + static_cast<float>(i) * tileW, y0 = r.y + static_cast<float>(j) * tileH;
      const float x1 = std::min(x0 + tileW, r.XMax()), y1 = std::min(y0 + tileH, r.YMax());
      // A cut tile shows just that part of the sprite at full scale: half a tile's width ends at u
      // fraction 0.5.
      mesh.AddQuad({x0, y0}, {x1, y1}, uv.At(0, 0), uv.At((x1 - x0) / tileW, (y1 - y0) / tileH));
    }
}

namespace {
// Where a ray from c at angle a leaves the rectangle.
Vector2 RayExit(Rect r, Vector2 c, float a) {
  const float dx = std::cos(a), dy = std::sin(a);
  float t = 1e30f;
  // Rays often run along an edge, and rounding tilts them slightly: from the middle of the bottom
  // edge at angle pi, the sine is about -9e-8. Without the threshold that ray would leave through
  // the bottom at t = 0 and collapse onto c.
  if (dx > 1e-6f) t = std::min(t, (r.XMax() - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.XMin() - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.YMax() - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.YMin() - c.y) / dy);
  if (t > 1e29f) t = 0;
  return {std::clamp(c.x + dx * t, r.XMin(), r.XMax()), std::clamp(c.y + dy * t, r.YMin(), r.YMax())};
}

// Draws the swept area as a fan around c, with a ray at each end and one through each corner of
// the rectangle in between. Without the corner rays, the outer edge would cut straight across the
// corners.
void AppendWedge(SpriteMesh& mesh, Rect r, const SpriteUv& uv, Vector2 c, float start, float sweep) {
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  const float dir = sweep < 0 ? -1.0f : 1.0f;
  const float span = std::fabs(sweep);
  if (span <= 1e-6f) return;
  std::vector<float> offsets = {0, span};
  for (Vector2 k : {Vector2{r.XMin(), r.YMin()}, Vector2{r.XMin(), r.YMax()}, Vector2{r.XMax(), r.YMax()},
                    Vector2{r.XMax(), r.YMin()}}) {
    // A corner that is the centre itself, as in a quarter fill, has no direction from c.
    if (Approximately(k, c, 1e-6f)) continue;
    // The angle from start to the corner, measured in the sweep's direction. The added turns keep
    // fmod's input positive. Clockwise from pi/2, a corner at pi/4 gives pi/4.
    float d = std::fmod((std::atan2(k.y - c.y, k.x - c.x) - start) * dir + 4 * kTau, kTau);
    if (d > 1e-6f && d < span - 1e-6f) offsets.push_back(d);
  }
  // Corners were found in rectangle order, but the fan joins neighbouring rays, so they must be in
  // sweep order.
  std::sort(offsets.begin(), offsets.end());
  auto uvOf = [&](Vector2 p) {
    // Texture coordinates follow the position in the full rectangle, so a fill uncovers the
    // picture instead of stretching it.
    return uv.At(r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0);
  };
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({c, uvOf(c)});
  for (float d : offsets) {
    const Vector2 p = RayExit(r, c, start + dir * d);
    mesh.vertices.push_back({p, uvOf(p)});
  }
  for (int i = 1; i + 1 < static_cast<int>(offsets.size()) + 1; ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + i);
    mesh.indices.push_back(base + i + 1);
  }
}
}  // namespace

void AppendFilled(SpriteMesh& mesh, Rect r, const Sprite* sprite, FillMethod method, int origin, float amount,
                  bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const SpriteUv uv = SpriteUv::Of(sprite);
  constexpr float kPi = std::numbers::pi_v<float>;
  // Wraps any origin into 0 to 3, negatives included: -1 becomes 3 and 5 becomes 1.
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case FillMethod::Horizontal: {
      const float w = r.width * amount;
      const float x0 = origin == 1 ? r.XMax() - w : r.x;
      // With width 10, amount 0.3 and origin 1, the quad covers the right 3 units and the u
      // fractions 0.7 to 1. The lower limit avoids dividing by a zero width.
      const float f0 = (x0 - r.x) / std::max(r.width, 1e-6f), f1 = f0 + amount;
      mesh.AddQuad({x0, r.y}, {x0 + w, r.YMax()}, uv.At(f0, 0), uv.At(f1, 1));
      return;
    }
    case FillMethod::Vertical: {
      const float h = r.height * amount;
      const float y0 = origin == 1 ? r.YMax() - h : r.y;
      const float f0 = (y0 - r.y) / std::max(r.height, 1e-6f), f1 = f0 + amount;
      mesh.AddQuad({r.x, y0}, {r.XMax(), y0 + h}, uv.At(0, f0), uv.At(1, f1));
      return;
    }
    default: break;
  }
  // Angles grow counter-clockwise, so a clockwise sweep is negative.
  const float sign = clockwise ? -1.0f : 1.0f;
  if (method == FillMethod::Radial90) {
    const Vector2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    // Clockwise from the corner's counter-clockwise edge.
    const float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};
    // Both directions cover the same quarter from opposite edges: at the bottom-left corner,
    // clockwise starts upwards at pi/2 and counter-clockwise starts to the right at 0.
    const float start = clockwise ? starts[origin] : starts[origin] - kPi / 2;
    AppendWedge(mesh, r, uv, corners[origin], start, sign * amount * kPi / 2);
    return;
  }
  const Vector2 mids[4] = {{r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()},
                           {r.XMax(), r.Center().y}};
  if (method == FillMethod::Radial180) {
    const float starts[4] = {kPi, kPi / 2, 0, -kPi / 2};
    const float start = clockwise ? starts[origin] : starts[origin] + kPi;
    AppendWedge(mesh, r, uv, mids[origin], start, sign * amount * kPi);
    return;
  }
  // Radial 360: from the centre, starting towards the origin side.
  const float starts[4] = {-kPi / 2, kPi, kPi / 2, 0};
  // Clockwise from the bottom (origin 0), an amount of 0.5 sweeps from -pi/2 to -3pi/2 and fills
  // the left half.
  AppendWedge(mesh, r, uv, r.Center(), starts[origin], sign * amount * 2 * kPi);
}

}  // namespace engine
