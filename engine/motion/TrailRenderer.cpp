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
  const auto n = static_cast<std::size_t>(std::max(2, maxPoints));
  points_.assign(n, {});
  born_.assign(n, 0);
}

TrailRenderer::~TrailRenderer() { OnDisable(); }

void TrailRenderer::OnEnable() { L().Add(this); }
void TrailRenderer::OnDisable() { L().Remove(this); }

void TrailRenderer::Clear() { count_ = 0; }

std::size_t TrailRenderer::Slot(int index) const {
  const int n = static_cast<int>(points_.size());
  return static_cast<std::size_t>(((head_ - index) % n + n) % n);
}

Vector3 TrailRenderer::Point(int index) const {
  return index >= 0 && index < count_ ? points_[Slot(index)] : Vector3{};
}
float TrailRenderer::PointAge(int index) const {
  return index >= 0 && index < count_ ? static_cast<float>(clock_ - born_[Slot(index)]) : 0.0f;
}
float TrailRenderer::WidthAt(int index) const {
  const float f = time > 0 ? std::clamp(PointAge(index) / time, 0.0f, 1.0f) : 0.0f;
  return startWidth + (endWidth - startWidth) * f;
}
Color TrailRenderer::ColorAt(int index) const {
  return colorGradient.Evaluate(time > 0 ? std::clamp(PointAge(index) / time, 0.0f, 1.0f) : 0.0f);
}

void TrailRenderer::Sample(double dt) {
  clock_ += dt;
  while (count_ > 0 && clock_ - born_[Slot(count_ - 1)] + 1e-6 >= time) --count_;
  if (!emitting) return;
  const Vector3 p = GetTransform().Position();
  if (count_ > 0 && Vector3::Distance(p, points_[Slot(0)]) < minVertexDistance) return;
  head_ = (head_ + 1) % static_cast<int>(points_.size());
  points_[static_cast<std::size_t>(head_)] = p;
  born_[static_cast<std::size_t>(head_)] = clock_;
  count_ = std::min(count_ + 1, static_cast<int>(points_.size()));
}

void TrailRenderer::StepAll(double scaledDelta, double unscaledDelta) {
  L().ForEach([&](TrailRenderer& t) {
    if (t.Enabled()) t.Sample(t.useUnscaledTime ? unscaledDelta : scaledDelta);
  });
}

}  // namespace engine
