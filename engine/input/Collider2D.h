#pragma once
// 2-D colliders for point queries (what a touch on the board hit). Sizes
// and offsets are local units; the collider follows its object's
// position, rotation and scale.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 o) { offset_ = o; }
  virtual bool OverlapPoint(Vector2 world) const = 0;
  virtual Rect Bounds() const = 0;

  // Enabled colliders of active objects, in the order they were enabled.
  static const std::vector<Collider2D*>& All();
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 offset_{};
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 s) { size_ = s; }
  bool OverlapPoint(Vector2 world) const override;
  Rect Bounds() const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  bool OverlapPoint(Vector2 world) const override;
  Rect Bounds() const override;

 private:
  float radius_ = 0.5f;
};

class Physics2D {
 public:
  // The colliders containing a world point, last enabled first.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 world);
  static Collider2D* OverlapPoint(Vector2 world);
};

}  // namespace engine
