#pragma once
// The transform of a screen-space object: a rectangle placed by anchors
// (fractions of the parent's rectangle), a pivot (fraction of its own), an
// anchored position and a size delta (offsets in pixels of the canvas).
// The anchors and offsets are the truth; the local position follows them,
// and children follow at once when this rectangle changes.

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  // A new active object with a RectTransform.
  static GameObject* CreateObject(std::string name, Transform* parent = nullptr);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 a);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 p);
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 p);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 s);
  // Lower-left and upper-right corners relative to their anchors.
  Vector2 OffsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Size along an axis (0 x, 1 y) from the current anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in its own local space (its origin is the pivot).
  Rect GetRect();
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 (&corners)[4]);
  // Lays out again if the parent changed since the last layout.
  void EnsureLayout();

 protected:
  void OnLocalPositionSet() override;
  void OnParentSet() override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Places this node in its parent and, when its rectangle changed, its
  // children.
  void Apply(bool forceChildren = false);

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{}, sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};
  const Transform* laidOutUnder_ = nullptr;
  bool laidOut_ = false;
  bool applying_ = false;
};

}  // namespace engine
