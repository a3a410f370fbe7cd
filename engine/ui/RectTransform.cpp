/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle around the pivot and a
 * local position in the parent. The setters store their inputs and end in Apply, which reads the
 * parent's rectangle, places this node and goes on to its children. A local position set from
 * outside runs the other way and is turned back into an anchored position. Layout can also happen
 * late: a read first checks that the node was laid out under its present parent.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* RectTransform::CreateObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::CreateWithTransform(std::move(name), std::make_unique<RectTransform>(), parent);
  static_cast<RectTransform&>(go->GetTransform()).Apply(true);
  return go;
}

Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<RectTransform*>(Parent())) {
    const_cast<RectTransform*>(p)->EnsureLayout();
    return p->rect_;
  }
  return {};
}

// The point in the parent that the anchored position is measured from: the pivot's place between
// the two anchors. With a parent from x -100 and 200 wide, anchors 0.25 and 0.75 and pivot 0.5, it
// is -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::Apply(bool forceChildren) {
  const Rect pr = ParentRect();
  // A 200 wide parent with anchors 0.25 and 0.75 and a size delta of 10 gives 110.
  const Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  const Rect next{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const Vector2 at = AnchorReference(pr) + anchoredPosition_;
  // While this is set OnLocalPositionSet returns early, so a position derived from the anchors
  // does not overwrite anchoredPosition_.
  applying_ = true;
  const float z = LocalPosition().z;
  SetLocalPosition({at.x, at.y, z});
  applying_ = false;
  laidOutUnder_ = Parent();
  laidOut_ = true;
  if (next == rect_ && !forceChildren) return;
  rect_ = next;
  for (Transform* child : Children())
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Apply();
}

void RectTransform::EnsureLayout() {
  if (!laidOut_ || laidOutUnder_ != Parent()) Apply(true);
}

void RectTransform::OnLocalPositionSet() {
  if (applying_) return;
  anchoredPosition_ = LocalPosition().XY() - AnchorReference(ParentRect());
}

void RectTransform::OnParentSet() { Apply(true); }

void RectTransform::SetAnchorMin(Vector2 a) {
  anchorMin_ = a;
  Apply();
}
void RectTransform::SetAnchorMax(Vector2 a) {
  anchorMax_ = a;
  Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}
void RectTransform::SetPivot(Vector2 p) {
  pivot_ = p;
  Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 p) {
  anchoredPosition_ = p;
  Apply();
}
void RectTransform::SetSizeDelta(Vector2 s) {
  sizeDelta_ = s;
  Apply();
}

Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Read before sizeDelta_ changes, since the opposite corner must stay put.
  const Vector2 max = OffsetMax();
  sizeDelta_ = max - v;
  anchoredPosition_ = v + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
  Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 min = OffsetMin();
  sizeDelta_ = v - min;
  anchoredPosition_ = min + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect pr = ParentRect();
  if (axis == 0) sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  Apply();
}

Rect RectTransform::GetRect() {
  EnsureLayout();
  return rect_;
}

void RectTransform::GetWorldCorners(Vector3 (&c)[4]) {
  const Rect r = GetRect();
  c[0] = TransformPoint({r.XMin(), r.YMin(), 0});
  c[1] = TransformPoint({r.XMin(), r.YMax(), 0});
  c[2] = TransformPoint({r.XMax(), r.YMax(), 0});
  c[3] = TransformPoint({r.XMax(), r.YMin(), 0});
}

}  // namespace engine
