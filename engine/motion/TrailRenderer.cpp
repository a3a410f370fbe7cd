/*
 * Records the object's path as timestamped points in a fixed ring and draws them as a strip of
 * quads. The frame loop's late update runs StepAll, which has each enabled trail drop expired
 * points and then add one if the object has moved far enough. Index 0 is the newest point and
 * higher indices go back in time; width and colour follow from a point's age when drawn.
 */
#include "engine/motion/TrailRenderer.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/motion/LiveList.h"

namespace engine {
namespace {
detail::LiveList<TrailRenderer>& L() {
  static detail::LiveList<TrailRenderer> live(FrameStage::LateUpdate, &TrailRenderer::StepAll);
  return live;
}
}  // namespace

TrailRenderer::TrailRenderer(int maxPoints) {
  L();
  // A quad needs two points; n points make n - 1 quads, so the reserve covers a full ring.
  const auto n = static_cast<std::size_t>(std::max(2, maxPoints));
  points_.assign(n, {});
  born_.assign(n, 0);
  Reserve(static_cast<int>(n));
}

TrailRenderer::~TrailRenderer() { OnDisable(); }

void TrailRenderer::OnEnable() { L().Add(this); }
void TrailRenderer::OnDisable() { L().Remove(this); }

void TrailRenderer::Clear() { count_ = 0; }

std::size_t TrailRenderer::Slot(int index) const {
  const int n = static_cast<int>(points_.size());
  // The remainder of a negative number is negative in C++, hence the added n: head_ 1, index 3 and
  // 8 slots give -2, then 6.
  return static_cast<std::size_t>(((head_ - index) % n + n) % n);
}

Vector3 TrailRenderer::Point(int index) const {
  // Draw relies on the zero vector for a bad index: on an empty trail it asks for point -1.
  return index >= 0 && index < count_ ? points_[Slot(index)] : Vector3{};
}
float TrailRenderer::PointAge(int index) const {
  return index >= 0 && index < count_ ? static_cast<float>(clock_ - born_[Slot(index)]) : 0.0f;
}
float TrailRenderer::WidthAt(int index) const {
  const float f = time > 0 ? std::clamp(PointAge(index) / time, 0.0f, 1.0f) : 0.0f;
  // Widths 1 to 0 over a time of 2 give 0.75 at age 0.5.
  return startWidth + (endWidth - startWidth) * f;
}
Color TrailRenderer::ColorAt(int index) const {
  return colorGradient.Evaluate(time > 0 ? std::clamp(PointAge(index) / time, 0.0f, 1.0f) : 0.0f);
}

void TrailRenderer::Sample(double dt) {
  // The clock runs even when not emitting, so an idle trail still fades. Birth times rise towards
  // the head, so expiry can stop at the first young point from the tail.
  clock_ += dt;
  while (count_ > 0 && clock_ - born_[Slot(count_ - 1)] + 1e-6 >= time) --count_;
  if (!emitting) return;
  const Vector3 p = GetTransform().Position();
  if (count_ > 0 && Vector3::Distance(p, points_[Slot(0)]) < minVertexDistance) return;
  head_ = (head_ + 1) % static_cast<int>(points_.size());
  points_[static_cast<std::size_t>(head_)] = p;
  born_[static_cast<std::size_t>(head_)] = clock_;
  // Once the ring is full, the new point has overwritten the oldest one.
  count_ = std::min(count_ + 1, static_cast<int>(points_.size()));
}

void TrailRenderer::Draw(DrawContext& context) {
  QuadBatchRenderer::Clear();
  // Each point's edge lies across the strip's direction there, so
  // neighbouring quads share their edges and the strip has no cracks.
  auto across = [this](int i) {
    // Runs from the older neighbour to the newer one, with an end point standing in for its
    // missing neighbour. The result is turned a quarter: (1, 0) gives (0, 1), which is also the
    // fallback when the points coincide.
    const Vector2 d = Point(std::max(i - 1, 0)).XY() - Point(std::min(i + 1, count_ - 1)).XY();
    const float len = d.Magnitude();
    return len > 1e-6f ? Vector2{-d.y / len, d.x / len} : Vector2{0, 1};
  };
  const float last = static_cast<float>(std::max(count_ - 1, 1));
  Vector2 nearEdge = across(0);
  for (int i = 0; i + 1 < count_; ++i) {
    const Vector2 farEdge = across(i + 1);
    const Vector2 a = Point(i).XY(), b = Point(i + 1).XY();
    const Vector2 ha = nearEdge * (WidthAt(i) / 2), hb = farEdge * (WidthAt(i + 1) / 2);
    // The corners go round the quad, so the colours below pair up as two near and two far.
    const Vector2 corners[4] = {a - ha, a + ha, b + hb, b - hb};
    const Color ca = ColorAt(i), cb = ColorAt(i + 1);
    const Color colors[4] = {ca, ca, cb, cb};
    AddQuad(corners, colors, static_cast<float>(i) / last, static_cast<float>(i + 1) / last);
    nearEdge = farEdge;
  }
  QuadBatchRenderer::Draw(context);
}

void TrailRenderer::StepAll(double scaledDelta, double unscaledDelta) {
  L().ForEach([&](TrailRenderer& t) {
    if (t.Enabled()) t.Sample(t.useUnscaledTime ? unscaledDelta : scaledDelta);
  });
}

}  // namespace engine
