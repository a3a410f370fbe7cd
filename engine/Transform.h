#pragma once
// The scene-graph node of a scene object: parent, ordered children, local
// position / rotation (Euler degrees) / scale, and the world values derived
// through the parent chain.

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // ---- hierarchy
  Transform* Parent() const { return parent_; }
  // Re-parents under `parent` (nullptr: to the root). With
  // worldPositionStays the world position, rotation and scale are kept, else
  // the local values are. Refused (logged) when it would make a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for an index outside [0, ChildCount()).
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'; nullptr
  // when absent.
  Transform* Find(std::string_view nameOrPath) const;
  int SiblingIndex() const;
  // Clamped to the parent's children; no effect on a root.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself
  Transform* Root();

  // ---- local values
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  // As last set (a value set in degrees reads back unchanged).
  Vector3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // ---- world values
  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World scale: the product of the scales up the chain.
  Vector3 LossyScale() const;

  // Local point of this node to world space and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Directions: rotation only.
  Vector3 TransformDirection(Vector3 local) const { return Rotation().Rotate(local); }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse().Rotate(world); }

 protected:
  // Called after the local position was written through a setter, and after
  // SetParent re-parented this node (screen-space nodes keep their layout).
  virtual void OnLocalPositionSet() {}
  virtual void OnParentSet() {}

 private:
  friend class World;
  friend class GameObject;
  void RemoveChild(Transform* child);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
