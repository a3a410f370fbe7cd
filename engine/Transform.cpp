/*
 * Links nodes into trees through raw parent and child pointers and works out world values by
 * walking the parent chain on each call, with nothing cached. SetParent asks the World for
 * permission before it relinks and reports to it afterwards, so that scene and active state follow
 * the new parent. Writes of the local position, direct or through a world position, end in a
 * virtual hook for subclasses.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
// An axis scaled to zero cannot be undone; it gives 0 instead of infinity or NaN, which would
// spread to the nodes below.
float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }
}  // namespace

Transform::~Transform() = default;

// Cuts the parent's side of the link only; the caller must reset the child's parent_.
void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Asked before anything is changed, so a refusal leaves both parents' lists as they were.
  if (!World::Current().CanChangeHierarchy(GetGameObject())) return;
  // IsChildOf is true for the node itself, so this also stops a node from becoming its own parent.
  // A cycle would make the loops up the chain endless.
  if (parent && parent->IsChildOf(this)) {
    Log::Engine()->error("'{}' cannot become a child of its own descendant '{}'", GetGameObject().Name(),
                         parent->GetGameObject().Name());
    return;
  }
  // World values derive from the parent chain, so they must be read before the links change.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // A world scale of 2 under a parent of world scale 4 becomes a local scale of 0.5, and
    // LossyScale reads 2 again.
    const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
    localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
  }
  // The world may run activation or deactivation hooks here, so they come before OnParentSet.
  World::Current().OnParentChanged(GetGameObject());
  OnParentSet();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) throw std::out_of_range("Transform child out of bounds");
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    // "a/b" first takes "a" and leaves "b" for the next turn. Each level follows the first child
    // of that name and does not come back to try a later one of the same name.
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_)
      if (child->GetGameObject().Name() == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& sibs = parent_->children_;
  return static_cast<int>(std::find(sibs.begin(), sibs.end(), this) - sibs.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sibs = parent_->children_;
  const int count = static_cast<int>(sibs.size());
  index = std::clamp(index, 0, count - 1);
  const int current = SiblingIndex();
  if (current == index) return;
  // The index counts after the removal: moving a to 2 in [a, b, c, d] leaves [b, c, d], and
  // inserting at 2 gives [b, c, a, d].
  sibs.erase(sibs.begin() + current);
  sibs.insert(sibs.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->ChildCount() - 1);
}

void Transform::DetachChildren() {
  // A copy, because each SetParent call removes the child from children_ during the walk.
  const std::vector<Transform*> children = children_;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  OnLocalPositionSet();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localEuler_ = degrees;
  localRotation_ = Quaternion::Euler(degrees);
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  localEuler_ = q.EulerAngles();
}

void Transform::SetLocalScale(Vector3 s) { localScale_ = s; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  // Scale, then rotate, then move, from this node up to the root. A local x of 1 under scale 2 and
  // position 10 without rotation becomes 12.
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_.Rotate(Vector3::Scale(t->localScale_, p));
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undo each node from the root down (as deep as the chain goes).
  const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // The steps of TransformPoint in reverse order: for the same node, 12 less 10 is 2, and divided
  // by scale 2 gives 1.
  const Vector3 r = localRotation_.Inverse().Rotate(p - localPosition_);
  return {SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(r.z, localScale_.z)};
}

// The local position is expressed in the parent's space, so the conversion starts at the parent
// and not at this node.
Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  OnLocalPositionSet();
}

Quaternion Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// Solves parent * local = q for the local rotation; the order of the factors matters.
void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q); }

// Multiplied axis by axis without regard to rotation, so under rotated parents with uneven scales
// it only approximates the true world scale.
Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

}  // namespace engine
