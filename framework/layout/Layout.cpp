/*
 * Box pins a rectangle of fixed size to one point of its parent, while Fill stretches with the
 * parent.
 */
#include "framework/layout/Layout.h"

namespace framework::layout {

engine::GameObject* Box(const std::string& name, engine::Transform* parent, Size size, At at, Anchor anchor,
                        Pivot pivot) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name, parent);
  auto& rt = RectOf(*go);
  // With both anchors on one point, the size delta is the size itself.
  rt.SetAnchors(anchor.Vec(), anchor.Vec());
  rt.SetPivot(pivot.Vec());
  rt.SetSizeDelta(size.Vec());
  rt.SetAnchoredPosition(at.Vec());
  return go;
}

engine::GameObject* Fill(const std::string& name, engine::Transform* parent, float inset) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name, parent);
  auto& rt = RectOf(*go);
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({inset, inset});
  // The upper offset counts from the parent's top right corner, hence the minus: inset 10 in 200
  // by 80 leaves 180 by 60.
  rt.SetOffsetMax({-inset, -inset});
  return go;
}

}  // namespace framework::layout
