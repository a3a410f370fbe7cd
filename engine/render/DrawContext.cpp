/*
 * Builds and inverts the plane mappings that carry a transform's local points outwards, and sends
 * meshes through them to the device. Affine2::Of gives local to world, DrawContext::LocalToScreen
 * adds the space's own mapping, and DrawMesh applies the result to the vertices.
 */
#include "engine/render/DrawContext.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

bool Affine2::Invert(Affine2& out) const {
  const float det = ax.x * ay.y - ay.x * ax.y;
  // A plane squashed flat, for instance by a zero scale on one axis, has no inverse; `out` is then
  // left untouched.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  out.ax = {ay.y * inv, -ax.y * inv};
  out.ay = {-ay.x * inv, ax.x * inv};
  // Uses the inverted axes just stored, so it must come after them.
  out.origin = -(out.ax * origin.x + out.ay * origin.y);
  return true;
}

Affine2 Affine2::Of(const Transform& t) {
  // Each node's own plane, composed up the chain (one walk, no point
  // transforms: this runs for every drawn object every frame).
  Affine2 a;
  for (const Transform* n = &t; n; n = n->Parent()) {
    const Vector3 p = n->LocalPosition(), s = n->LocalScale();
    const Quaternion q = n->LocalRotation();
    Affine2 local;
    local.origin = p.XY();
    // A quaternion without a vector part turns nothing, so the scale alone gives the axes.
    if (q.x == 0 && q.y == 0 && q.z == 0) {
      local.ax = {s.x, 0};
      local.ay = {0, s.y};
    } else {
      // Rotation happens in 3-D and z is dropped afterwards, so a tilt about x or y shortens the
      // drawn axis.
      local.ax = q.Rotate({s.x, 0, 0}).XY();
      local.ay = q.Rotate({0, s.y, 0}).XY();
    }
    // The child applies first, then its parent: a child at x = 1 under a parent at x = 10 with
    // scale 2 ends at 10 + 2 × 1 = 12.
    a = a.Then(local);
  }
  return a;
}

void DrawContext::DrawMesh(const Texture* texture, const SpriteMesh& mesh, const Affine2& toScreen, Color color) {
  if (mesh.indices.empty()) return;
  color.a *= alpha_;
  if (color.a <= 0) return;
  // The scratch buffer keeps its capacity between meshes.
  scratch_.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
    scratch_[i] = {toScreen.Apply(mesh.vertices[i].position), color, mesh.vertices[i].uv};
  device_.AddTriangles(texture, scratch_.data(), static_cast<int>(scratch_.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

}  // namespace engine
