#pragma once
// A trail behind a moving object: it drops a point whenever its object has
// moved `minVertexDistance` since the last one and forgets points older than
// `time` seconds. Width and colour run from the newest point (start) to the
// oldest (end). The points live in a ring sized once. A trail is a renderer
// (sorting layer and order as every renderer): when the frame draws, it
// lays a strip of quads along its points. Trails sample their objects after
// LateUpdate, so the frame's moves are all in.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/motion/Gradient.h"
#include "engine/motion/LiveList.h"
#include "engine/render/Renderers.h"

namespace engine {

class TrailRenderer : public QuadBatchRenderer, public detail::LiveSlot {
 public:
  explicit TrailRenderer(int maxPoints = 256);
  ~TrailRenderer() override;

  float time = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0;
  Gradient colorGradient{Color::White(), Color{1, 1, 1, 0}};
  float minVertexDistance = 0.05f;
  bool emitting = true;
  bool useUnscaledTime = false;

  float StartWidth() const { return startWidth; }
  void SetStartWidth(float width) { startWidth = width; }
  // Forgets every point (hides QuadBatchRenderer::Clear, which the drawing
  // calls itself).
  void Clear();

  // Points from the newest (0) to the oldest.
  int PointCount() const { return count_; }
  Vector3 Point(int index) const;
  float PointAge(int index) const;
  float WidthAt(int index) const;
  Color ColorAt(int index) const;

  static void StepAll(double scaledDelta, double unscaledDelta);
  void Sample(double dt);

  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawContext& context) override;

 private:
  std::size_t Slot(int index) const;
  std::vector<Vector3> points_;
  std::vector<double> born_;
  int head_ = 0;  // slot of the newest point
  int count_ = 0;
  double clock_ = 0;
};

}  // namespace engine
