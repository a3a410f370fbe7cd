/*
 * Keeps a list of the enabled colliders and answers which of them contain a world point. Enabling
 * adds a collider at the end and disabling removes it; the queries walk the list backwards, so the
 * most recently enabled collider wins.
 */
#include "engine/input/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderers.h"

namespace engine {
namespace {
std::vector<Collider2D*>& Registry() {
  static std::vector<Collider2D*> all;
  return all;
}
}  // namespace

const std::vector<Collider2D*>& Collider2D::All() { return Registry(); }
void Collider2D::OnEnable() {
  EventSystem::GetInstance();  // pointer routing starts with the first collider
  Registry().push_back(this);
}
void Collider2D::OnDisable() { std::erase(Registry(), this); }

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
  Affine2 inverse;
  // A transform that cannot be inverted, such as one scaled to zero, contains no point.
  if (!Affine2::Of(GetTransform()).Invert(inverse)) return false;
  const Vector2 p = inverse.Apply(world) - Offset();
  // The test runs in local space, so rotation and scale need no handling here. Edges count as
  // inside: a 2 by 1 box accepts (1, 0.5).
  return std::fabs(p.x) <= size_.x / 2 && std::fabs(p.y) <= size_.y / 2;
}

Rect BoxCollider2D::Bounds() const {
  return WorldBox(GetTransform(), {Offset().x - size_.x / 2, Offset().y - size_.y / 2, size_.x, size_.y});
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
  const Vector3 s = GetTransform().LossyScale();
  // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale (2,
  // -3) becomes 1.5.
  const float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  const Vector2 c = Affine2::Of(GetTransform()).Apply(Offset());
  return (world - c).Magnitude() <= r;
}

Rect CircleCollider2D::Bounds() const {
  const Vector3 s = GetTransform().LossyScale();
  // Same radius rule as OverlapPoint, so the box encloses exactly the circle that is tested.
  const float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  const Vector2 c = Affine2::Of(GetTransform()).Apply(Offset());
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
  std::vector<Collider2D*> out;
  const auto& all = Registry();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->OverlapPoint(world)) out.push_back(*it);
  return out;
}

// Gives the same collider as the first entry of OverlapPointAll, but stops at the first hit.
Collider2D* Physics2D::OverlapPoint(Vector2 world) {
  const auto& all = Registry();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->OverlapPoint(world)) return *it;
  return nullptr;
}

}  // namespace engine
