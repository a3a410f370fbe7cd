/*
 * Implements the common view on top of its engine object. Transform reads and writes go through
 * one cached node, and playback calls go to the Utilities helpers with the view's own animator.
 * The partial and reset setters end in the virtual whole-vector setters, so a subclass that
 * overrides one of those changes them too. Moves either happen in the call or wait in a routine on
 * the view, then set the value directly or start a tween. Position and local position tweens are
 * remembered in the view, while scale tweens are handed to the caller.
 */
#include "framework/views/View.h"

#include <vector>

#include "framework/utilities/UtilitiesRoutines.h"
#include "framework/views/UtilitiesAnimator.h"

namespace framework {

// Degrees for the z rotation. Bottom is the unrotated pose, and it shares 0 with the diagonals,
// the axes, Still and Undefined through the default case.
float DirectionAngle(Direction direction) {
  switch (direction) {
    case Direction::Top: return 180;
    case Direction::Right: return 90;
    case Direction::Left: return 270;
    default: return 0;
  }
}

View::View() = default;
View::~View() = default;

engine::GameObject* View::SceneObject() const { return &GetGameObject(); }

// Looks the node up on first use and again whenever the cached handle reads as empty; later calls
// skip the lookup.
engine::Transform* View::Transform() const {
  if (!transformCache_) transformCache_ = &GetGameObject().GetTransform();
  return transformCache_.Get();
}

engine::Transform* View::Parent() const { return Transform()->Parent(); }

engine::Vector3 View::Position() const { return Transform()->Position(); }
void View::SetPosition(engine::Vector3 value) { Transform()->SetPosition(value); }
engine::Vector3 View::LocalPosition() const { return Transform()->LocalPosition(); }
void View::SetLocalPosition(engine::Vector3 value) { Transform()->SetLocalPosition(value); }
// For a plain view the anchored position is the local position. Both accessors are virtual, so a
// subclass with real anchoring can separate them.
engine::Vector3 View::AnchoredPosition() const { return LocalPosition(); }
void View::SetAnchoredPosition(engine::Vector3 value) { SetLocalPosition(value); }
engine::Vector3 View::LocalEulerAngles() const { return Transform()->LocalEulerAngles(); }
void View::SetLocalEulerAngles(engine::Vector3 value) { Transform()->SetLocalEulerAngles(value); }
engine::Vector3 View::LocalScale() const { return Transform()->LocalScale(); }
void View::SetLocalScale(engine::Vector3 value) { Transform()->SetLocalScale(value); }
engine::Vector3 View::LossyScale() const { return Transform()->LossyScale(); }
int View::SiblingIndex() const { return Transform()->SiblingIndex(); }
void View::SetSiblingIndex(int value) { Transform()->SetSiblingIndex(value); }
const std::string& View::Tag() const { return GetGameObject().Tag(); }
void View::SetTag(const std::string& value) { GetGameObject().SetTag(value); }
bool View::CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

// ---- animator playback

void View::PlayAnimationBySpeedModInCoroutine(ClipPtr clip, float speedMod) {
  // The view is its own host here, so the caller has nothing to await.
  Utilities::PlayAnimationBySpeedModInCoroutine(*this, animator, std::move(clip), speedMod);
}
// The routine forms are the view's own routines: they end with the view's
// object, wherever they are awaited.
engine::Routine View::PlayAnimationBySpeedMod(ClipPtr clip, float speedMod) {
  co_await Utilities::PlayAnimationBySpeedMod(animator, std::move(clip), speedMod, false);
}
// With realTime set, the wait for the clip's end uses real time; PlayAnimationBySpeedMod always
// passes false.
engine::Routine View::PlayAnimationBySpeedModWithRealTimeFlag(ClipPtr clip, float speedMod, bool realTime) {
  co_await Utilities::PlayAnimationBySpeedMod(animator, std::move(clip), speedMod, realTime);
}
void View::PlayAnimationBySpeedModAfterDoneInCoroutine(ClipPtr clip, float speedMod) {
  Utilities::PlayAnimationBySpeedModAfterDoneInCoroutine(*this, animator, std::move(clip), speedMod);
}
engine::Routine View::PlayAnimationBySpeedModAfterDone(ClipPtr clip, float speedMod) {
  co_await Utilities::PlayAnimationBySpeedModAfterDone(animator, std::move(clip), speedMod);
}
bool View::IsAnimatorDone() const {
  // The helper takes a reference, so an empty handle has to be caught before it is dereferenced.
  if (!animator) throw engine::MissingObjectError("The view has no animator.");
  return Utilities::IsAnimatorDone(*animator);
}
float View::GetAnimationRemainDuration() const {
  if (!animator) throw engine::MissingObjectError("The view has no animator.");
  return Utilities::GetAnimationRemainDuration(*animator);
}
void View::PlayAnimationByDurationInCoroutine(ClipPtr clip, float duration) {
  Utilities::PlayAnimationByDurationInCoroutine(*this, animator, std::move(clip), duration);
}
engine::Routine View::PlayAnimationByDuration(ClipPtr clip, float duration) {
  co_await Utilities::PlayAnimationByDuration(animator, std::move(clip), duration);
}
void View::ResetAnimationInCoroutine(ClipPtr clip) {
  Utilities::ResetAnimationInCoroutine(*this, animator, std::move(clip));
}
// Resets position and scale only; the rotation stays as the clip left it, unlike in
// ResetInternals.
void View::StopAnimator(bool resetDimensions) {
  if (!animator) throw engine::MissingObjectError("The view has no animator.");
  Utilities::StopAnimator(*animator);
  if (resetDimensions) {
    ResetLocalPosition();
    ResetLocalScale();
  }
}

// ---- hierarchy

void View::SetParent(engine::Transform* parent, bool worldPositionStays) {
  Transform()->SetParent(parent, worldPositionStays);
}
void View::SetParentView(IView* parent, bool worldPositionStays) {
  // A null view becomes a null parent, which detaches this one instead of failing.
  SetParent(parent ? parent->Transform() : nullptr, worldPositionStays);
}
// Moves the view to the last place among its siblings: under a parent with 4 children it gets
// index 3. A view without a parent has no child count to use and throws.
void View::UpInHierarchy() {
  engine::Transform* parent = Parent();
  if (!parent) throw engine::MissingObjectError("The view has no parent.");
  SetSiblingIndex(parent->ChildCount() - 1);
}
// Needs no parent check, since the first index is 0 whatever the number of siblings.
void View::DownInHierarchy() { SetSiblingIndex(0); }
void View::DestroyChildren() {
  // The loop walks a list of its own, so changes to the hierarchy during destruction cannot
  // disturb it.
  const std::vector<engine::Transform*> children = Transform()->Children();
  for (engine::Transform* child : children) engine::Destroy(&child->GetGameObject());
}
void View::DetachChildren() { Transform()->DetachChildren(); }

// ---- moves

template <typename Action>
void View::Delayed(float delay, Action action) {
  // A move without delay happens in the call, hidden or not.
  if (delay == 0.0f) {
    action();
    return;
  }
  // The view hosts the routine that runs the action, and the delay is counted in game time.
  Utilities::InvokeCoroutine(*this, std::move(action), delay, false);
}

void View::DoPositionTo(float duration, engine::Vector3 endValue, bool isRelative) {
  if (duration == 0.0f) {
    SetPosition(endValue);
    return;
  }
  // With isRelative the end value is an offset from where the tween starts, not a position.
  positionTween_ = engine::Tweens::Move(*Transform(), endValue, duration).SetRelative(isRelative);
}

// Plays the move backwards: the view jumps to the given point and travels to where it was.
void View::DoPositionFrom(float duration, engine::Vector3 endValue, bool isRelative) {
  if (duration == 0.0f) {
    SetPosition(endValue);
    return;
  }
  // Must be read before the jump, as it is the destination. From x 5 with a relative end value of
  // 3, the view starts at 8 and returns to 5.
  const engine::Vector3 back = Position();
  SetPosition(isRelative ? back + endValue : endValue);
  positionTween_ = engine::Tweens::Move(*Transform(), back, duration);
}

void View::DoLocalPositionTo(float duration, engine::Vector3 endValue, bool isRelative) {
  if (duration == 0.0f) {
    SetLocalPosition(endValue);
    return;
  }
  // Kept apart from the world-position tween, so PositionTween does not report this move.
  localPositionTween_ = engine::Tweens::LocalMove(*Transform(), endValue, duration).SetRelative(isRelative);
}

void View::PositionTo(float duration, engine::Vector3 endValue, bool isRelative, float delay) {
  // The arguments are copied into the action, but the view's position is not: a relative move
  // starts from wherever the view is when the delay ends.
  Delayed(delay, [this, duration, endValue, isRelative] { DoPositionTo(duration, endValue, isRelative); });
}
void View::PositionFrom(float duration, engine::Vector3 endValue, bool isRelative, float delay) {
  // The point to come back to is likewise read after the delay, not at the time of the call.
  Delayed(delay, [this, duration, endValue, isRelative] { DoPositionFrom(duration, endValue, isRelative); });
}
void View::LocalPositionTo(float duration, engine::Vector3 endValue, bool isRelative, float delay) {
  Delayed(delay, [this, duration, endValue, isRelative] { DoLocalPositionTo(duration, endValue, isRelative); });
}

// ---- partial setters: read the whole vector, write it back once

void View::SetLocalPositionX(float x) {
  // Starts from the current vector so that y and z survive the write.
  engine::Vector3 p = LocalPosition();
  p.x = x;
  SetLocalPosition(p);
}
void View::SetLocalPositionY(float y) {
  engine::Vector3 p = LocalPosition();
  p.y = y;
  SetLocalPosition(p);
}
void View::SetLocalPosition(float x, float y) {
  engine::Vector3 p = LocalPosition();
  p.x = x;
  p.y = y;
  SetLocalPosition(p);
}
void View::SetLocalPosition(float x, float y, float z) { SetLocalPosition(engine::Vector3{x, y, z}); }
// Clears x and y in any case; z goes to 0 only when the flag is set, otherwise the depth is kept.
void View::ZeroLocalPosition(bool z) {
  engine::Vector3 p = LocalPosition();
  SetLocalPosition(engine::Vector3{0, 0, z ? 0.0f : p.z});
}
// Goes back to the configured initial value, not to a position remembered from an earlier moment.
void View::ResetLocalPosition() { SetLocalPosition(InitialLocalPosition); }
void View::SetAnchoredPositionX(float x) {
  engine::Vector3 p = AnchoredPosition();
  p.x = x;
  SetAnchoredPosition(p);
}
void View::SetLocalEulerAnglesX(float x) {
  engine::Vector3 a = LocalEulerAngles();
  a.x = x;
  SetLocalEulerAngles(a);
}
void View::SetLocalEulerAnglesY(float y) {
  engine::Vector3 a = LocalEulerAngles();
  a.y = y;
  SetLocalEulerAngles(a);
}
void View::SetLocalEulerAnglesZ(float z) {
  engine::Vector3 a = LocalEulerAngles();
  a.z = z;
  SetLocalEulerAngles(a);
}
void View::SetLocalEulerAngles(float x, float y, float z) { SetLocalEulerAngles(engine::Vector3{x, y, z}); }
void View::ResetLocalEulerAngles() { SetLocalEulerAngles(InitialLocalEulerAngles); }
// Replaces the whole rotation, so any tilt about x or y is lost. Right, for example, gives (0, 0,
// 90).
void View::SetDirection(Direction direction) { SetLocalEulerAngles(engine::Vector3{0, 0, DirectionAngle(direction)}); }
void View::SetLocalScale(float scale) { SetLocalScale(engine::Vector3{scale, scale, scale}); }
void View::SetLocalScale(float x, float y, float z) { SetLocalScale(engine::Vector3{x, y, z}); }
void View::OneLocalScale() { SetLocalScale(engine::Vector3{1, 1, 1}); }
void View::ResetLocalScale() { SetLocalScale(InitialLocalScale); }

// Restores position, rotation and scale; the parent, the active state and running tweens are left
// as they are.
void View::ResetInternals() {
  ResetLocalPosition();
  ResetLocalEulerAngles();
  ResetLocalScale();
}

void View::Show() { SetActive(true); }
void View::Hide() { SetActive(false); }
// Show and Hide both end here, and it switches the whole object rather than just its drawing.
void View::SetActive(bool value) { GetGameObject().SetActive(value); }

// The tween is returned and not stored, so a caller that wants to control it must keep the handle.
engine::Tween View::ScaleTo(float duration, engine::Vector3 endValue, bool isRelative) {
  if (duration == 0.0f) {
    SetLocalScale(endValue);
    return {};
  }
  return engine::Tweens::Scale(*Transform(), endValue, duration).SetRelative(isRelative);
}

engine::Tween View::ScaleFrom(float duration, engine::Vector3 endValue, bool isRelative) {
  // Taken before the scale is changed, because it is where the tween ends. At scale 1, a relative
  // end value of 0.5 starts the view at 1.5 and brings it back to 1.
  const engine::Vector3 back = LocalScale();
  const engine::Vector3 from = isRelative ? back + endValue : endValue;
  if (duration == 0.0f) {
    SetLocalScale(from);
    return {};
  }
  SetLocalScale(from);
  return engine::Tweens::Scale(*Transform(), back, duration);
}

// A view without an animator is accepted here, unlike in the playback queries, which throw.
void View::Start() {
  if (ResetAnimatorController && animator) animator->RemoveController();
}

// ---- ViewExtensions

namespace ViewExtensions {
void SetPosition(engine::Transform& target, float x, float y, float z) { target.SetPosition({x, y, z}); }
// The two-coordinate form reads the node first to keep its depth.
void SetPosition(engine::Transform& target, float x, float y) {
  engine::Vector3 p = target.Position();
  target.SetPosition({x, y, p.z});
}
void SetPositionX(engine::Transform& target, float x) {
  engine::Vector3 p = target.Position();
  p.x = x;
  target.SetPosition(p);
}
void SetPositionY(engine::Transform& target, float y) {
  engine::Vector3 p = target.Position();
  p.y = y;
  target.SetPosition(p);
}
// Adds to the current world coordinate: a node at x 2 moved by 3 ends at 5.
void AddPositionX(engine::Transform& node, float x) { SetPositionX(node, node.Position().x + x); }
void AddPositionY(engine::Transform& node, float y) { SetPositionY(node, node.Position().y + y); }
// The view forms write straight to the transform node, so a subclass's override of SetPosition is
// not called.
void SetPosition(IView& target, float x, float y, float z) { SetPosition(*target.Transform(), x, y, z); }
void SetPosition(IView& target, float x, float y) { SetPosition(*target.Transform(), x, y); }
void SetPositionX(IView& target, float x) { SetPositionX(*target.Transform(), x); }
void SetPositionY(IView& target, float y) { SetPositionY(*target.Transform(), y); }
}  // namespace ViewExtensions

}  // namespace framework
