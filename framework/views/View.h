/*
 * Declares what callers may ask of a visual object and the class that answers it for an ordinary
 * engine object. Callers hold an IView and reach transform, playback, hierarchy and visibility
 * through it, while View adds the configured starting pose, the tween handles and the cached
 * transform node. Playback and moves come in forms that run on the view itself and, for playback,
 * in forms that return a routine to await. The name table for Direction closes the header and has
 * to follow the enum.
 */
#pragma once
// The view contract every visual object of the game presents (IView), its
// base implementation over one engine object (View), the directions a view
// can be turned to and the world-position helpers (ViewExtensions).
//
// Interfaces are joined with virtual inheritance: a sprite view is both an
// ISpriteView and an ISortingOrderView, and both are IViews.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "framework/utilities/Enum.h"

namespace framework {

using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

// The values are written out, so inserting a member does not shift the others. A new member also
// belongs in the name list at the end of this header, and DirectionAngle gives it 0 unless it gets
// a case there.
enum class Direction : int32_t {
  Undefined = 0,
  Still = 1,
  Top = 2,
  Right = 3,
  Bottom = 4,
  Left = 5,
  TopAndLeft = 6,
  TopAndRight = 7,
  BottomAndLeft = 8,
  BottomAndRight = 9,
  Horizontal = 10,
  Vertical = 11,
};

// Pure contract without state. Implementations inherit it virtually, so an object that presents
// several view interfaces still has a single IView part.
class IView {
 public:
  // Virtual, so deleting through an IView pointer runs the destructor of the real class.
  virtual ~IView() = default;

  virtual engine::GameObject* SceneObject() const = 0;
  // Null when the view has no animator, so test it before use; View answers straight from its
  // handle.
  virtual engine::Animator* AnimatorCtrl() const = 0;
  virtual engine::Transform* Transform() const = 0;
  // Null for a view at the scene root.
  virtual engine::Transform* Parent() const = 0;
  virtual engine::Vector3 Position() const = 0;
  virtual void SetPosition(engine::Vector3 value) = 0;
  // The handle of the last world-position tween the view remembers; local moves and scale tweens
  // do not show up here.
  virtual engine::Tween PositionTween() const = 0;
  virtual engine::Vector3 LocalPosition() const = 0;
  virtual void SetLocalPosition(engine::Vector3 value) = 0;
  // Equals the local position in View itself; subclasses may give it a meaning of its own.
  virtual engine::Vector3 AnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(engine::Vector3 value) = 0;
  virtual engine::Vector3 LocalEulerAngles() const = 0;
  virtual void SetLocalEulerAngles(engine::Vector3 value) = 0;
  virtual engine::Vector3 LocalScale() const = 0;
  virtual void SetLocalScale(engine::Vector3 value) = 0;
  virtual engine::Vector3 LossyScale() const = 0;
  virtual int SiblingIndex() const = 0;
  // The index decides the order among children of the same parent; UpInHierarchy and
  // DownInHierarchy set the last and the first one.
  virtual void SetSiblingIndex(int value) = 0;
  virtual const std::string& Tag() const = 0;
  virtual void SetTag(const std::string& value) = 0;

  // Starts the clip on the view and returns at once. A clip still playing is cut off.
  virtual void PlayAnimationBySpeedModInCoroutine(ClipPtr clip, float speedMod) = 0;
  // The same playback as a routine: awaiting it lasts until the clip's time is up, or ends right
  // after the start for a looping clip.
  virtual engine::Routine PlayAnimationBySpeedMod(ClipPtr clip, float speedMod) = 0;
  // Waits for the rest of the running clip first; a running loop has no remaining time and is
  // replaced without being played out.
  virtual void PlayAnimationBySpeedModAfterDoneInCoroutine(ClipPtr clip, float speedMod) = 0;
  virtual engine::Routine PlayAnimationBySpeedModAfterDone(ClipPtr clip, float speedMod) = 0;
  // True when nothing is being played as well as when a clip has reached its end. View throws if
  // it has no animator.
  virtual bool IsAnimatorDone() const = 0;
  virtual float GetAnimationRemainDuration() const = 0;
  // The duration is how long the clip should take, and the speed follows from it: a 3 second clip
  // with duration 2 plays at 1.5.
  virtual void PlayAnimationByDurationInCoroutine(ClipPtr clip, float duration) = 0;
  virtual engine::Routine PlayAnimationByDuration(ClipPtr clip, float duration) = 0;
  // Shows the clip's last frame for two fixed updates and then releases the animator.
  virtual void ResetAnimationInCoroutine(ClipPtr clip) = 0;
  // With resetDimensions the initial local position and scale are restored too, but not the
  // rotation.
  virtual void StopAnimator(bool resetDimensions) = 0;

  // With worldPositionStays the view keeps its place in the world and its local values change to
  // suit the new parent; without it the local values are kept.
  virtual void SetParent(engine::Transform* parent, bool worldPositionStays) = 0;
  virtual void SetParentView(IView* parent, bool worldPositionStays) = 0;
  virtual void UpInHierarchy() = 0;
  virtual void DownInHierarchy() = 0;
  virtual void DestroyChildren() = 0;
  virtual void DetachChildren() = 0;

  // A delay of 0 acts within the call; otherwise a routine on the view makes the move later. A
  // duration of 0 sets the position without a tween.
  virtual void PositionTo(float duration, engine::Vector3 endValue, bool isRelative, float delay) = 0;
  // Ends at the position the view has when the move begins; endValue describes where it starts
  // from.
  virtual void PositionFrom(float duration, engine::Vector3 endValue, bool isRelative, float delay) = 0;
  virtual void SetLocalPositionX(float x) = 0;
  virtual void SetLocalPositionY(float y) = 0;
  // These share a name with the vector setter, so a subclass that overrides just one of them hides
  // the rest from calls made through its own type unless it adds a using declaration.
  virtual void SetLocalPosition(float x, float y) = 0;
  virtual void SetLocalPosition(float x, float y, float z) = 0;
  virtual void LocalPositionTo(float duration, engine::Vector3 endValue, bool isRelative, float delay) = 0;
  // The flag says whether depth is cleared as well.
  virtual void ZeroLocalPosition(bool z) = 0;
  virtual void ResetLocalPosition() = 0;
  virtual void SetAnchoredPositionX(float x) = 0;
  virtual void SetLocalEulerAnglesX(float x) = 0;
  virtual void SetLocalEulerAnglesY(float y) = 0;
  virtual void SetLocalEulerAnglesZ(float z) = 0;
  virtual void SetLocalEulerAngles(float x, float y, float z) = 0;
  virtual void ResetLocalEulerAngles() = 0;
  // Sets the whole local rotation, with x and y at 0.
  virtual void SetDirection(Direction direction) = 0;
  virtual void SetLocalScale(float scale) = 0;
  virtual void SetLocalScale(float x, float y, float z) = 0;
  virtual void OneLocalScale() = 0;
  virtual void ResetLocalScale() = 0;
  virtual void ResetInternals() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetActive(bool value) = 0;
  virtual bool CompareTag(std::string_view tag) const = 0;
};

// Rotation about the depth axis that SetDirection gives a direction.
float DirectionAngle(Direction direction);

// Base class of concrete views, being both an engine behaviour that can host routines and an
// IView. Since IView is a virtual base, getting from an IView pointer back to a View takes a
// dynamic_cast; a static_cast does not compile.
class View : public engine::Behaviour, public virtual IView {
 public:
  View();
  ~View() override;

  // ---- designer-set
  engine::Ref<engine::Animator> animator;
  // Read once in Start; changing it afterwards has no effect.
  bool ResetAnimatorController = false;
  // The three initial values are what the Reset methods write. View does not fill them from the
  // scene, so an object placed elsewhere jumps to these on a reset unless they are set to match.
  engine::Vector3 InitialLocalPosition{0, 0, 0};
  engine::Vector3 InitialLocalEulerAngles{0, 0, 0};
  engine::Vector3 InitialLocalScale{1, 1, 1};

  // ---- IView
  engine::GameObject* SceneObject() const override;
  engine::Animator* AnimatorCtrl() const override { return animator.Get(); }
  engine::Transform* Transform() const override;
  engine::Transform* Parent() const override;
  engine::Vector3 Position() const override;
  void SetPosition(engine::Vector3 value) override;
  engine::Tween PositionTween() const override { return positionTween_; }
  // Lets code that builds its own tween register it as the view's current one. Only the stored
  // handle changes.
  void SetPositionTween(engine::Tween tween) { positionTween_ = tween; }
  engine::Tween LocalPositionTween() const { return localPositionTween_; }
  void SetLocalPositionTween(engine::Tween tween) { localPositionTween_ = tween; }
  engine::Vector3 LocalPosition() const override;
  void SetLocalPosition(engine::Vector3 value) override;
  engine::Vector3 AnchoredPosition() const override;
  void SetAnchoredPosition(engine::Vector3 value) override;
  engine::Vector3 LocalEulerAngles() const override;
  void SetLocalEulerAngles(engine::Vector3 value) override;
  engine::Vector3 LocalScale() const override;
  void SetLocalScale(engine::Vector3 value) override;
  engine::Vector3 LossyScale() const override;
  int SiblingIndex() const override;
  void SetSiblingIndex(int value) override;
  const std::string& Tag() const override;
  void SetTag(const std::string& value) override;

  void PlayAnimationBySpeedModInCoroutine(ClipPtr clip, float speedMod) override;
  engine::Routine PlayAnimationBySpeedMod(ClipPtr clip, float speedMod) override;
  // Not part of IView, so it is reachable only through a View. It is the one playback form here
  // that lets the caller choose real time.
  engine::Routine PlayAnimationBySpeedModWithRealTimeFlag(ClipPtr clip, float speedMod, bool realTime);
  void PlayAnimationBySpeedModAfterDoneInCoroutine(ClipPtr clip, float speedMod) override;
  engine::Routine PlayAnimationBySpeedModAfterDone(ClipPtr clip, float speedMod) override;
  bool IsAnimatorDone() const override;
  float GetAnimationRemainDuration() const override;
  void PlayAnimationByDurationInCoroutine(ClipPtr clip, float duration) override;
  engine::Routine PlayAnimationByDuration(ClipPtr clip, float duration) override;
  void ResetAnimationInCoroutine(ClipPtr clip) override;
  void StopAnimator(bool resetDimensions) override;

  void SetParent(engine::Transform* parent, bool worldPositionStays) override;
  void SetParentView(IView* parent, bool worldPositionStays) override;
  void UpInHierarchy() override;
  void DownInHierarchy() override;
  void DestroyChildren() override;
  void DetachChildren() override;

  void PositionTo(float duration, engine::Vector3 endValue, bool isRelative, float delay) override;
  void PositionFrom(float duration, engine::Vector3 endValue, bool isRelative, float delay) override;
  void SetLocalPositionX(float x) override;
  void SetLocalPositionY(float y) override;
  void SetLocalPosition(float x, float y) override;
  void SetLocalPosition(float x, float y, float z) override;
  void LocalPositionTo(float duration, engine::Vector3 endValue, bool isRelative, float delay) override;
  void ZeroLocalPosition(bool z) override;
  void ResetLocalPosition() override;
  void SetAnchoredPositionX(float x) override;
  void SetLocalEulerAnglesX(float x) override;
  void SetLocalEulerAnglesY(float y) override;
  void SetLocalEulerAnglesZ(float z) override;
  void SetLocalEulerAngles(float x, float y, float z) override;
  void ResetLocalEulerAngles() override;
  void SetDirection(Direction direction) override;
  void SetLocalScale(float scale) override;
  void SetLocalScale(float x, float y, float z) override;
  void OneLocalScale() override;
  void ResetLocalScale() override;
  void ResetInternals() override;
  void Show() override;
  void Hide() override;
  void SetActive(bool value) override;
  bool CompareTag(std::string_view tag) const override;

  // Local-scale tween over `duration` (none, and the scale set at once, for 0).
  engine::Tween ScaleTo(float duration, engine::Vector3 endValue, bool isRelative);
  // Sets the starting scale at once and tweens back to the scale found at the call. A relative end
  // value is added to that scale.
  engine::Tween ScaleFrom(float duration, engine::Vector3 endValue, bool isRelative);

  // Scene start: drops the animator's controller when asked to.
  void Start() override;

 protected:
  // The moves the delayed calls run.
  void DoPositionTo(float duration, engine::Vector3 endValue, bool isRelative);
  // Protected so that subclasses can make the move directly, without going through the delay.
  void DoPositionFrom(float duration, engine::Vector3 endValue, bool isRelative);
  void DoLocalPositionTo(float duration, engine::Vector3 endValue, bool isRelative);

 private:
  // Defined in View.cpp, so it can be instantiated only there; a caller in another source file
  // would fail to link.
  template <typename Action>
  void Delayed(float delay, Action action);

  // Mutable because the const Transform() fills it on demand. Being a handle and not a raw
  // pointer, it can be tested before it is reused.
  mutable engine::Ref<engine::Transform> transformCache_;
  // World and local moves keep separate handles, so starting one does not overwrite the record of
  // the other.
  engine::Tween positionTween_;
  engine::Tween localPositionTween_;
};

// World-position helpers on views and transform nodes.
namespace ViewExtensions {
// The overloads for views act on the view's transform node, with the same result as calling the
// node overloads on it.
void SetPosition(IView& target, float x, float y, float z);
void SetPosition(IView& target, float x, float y);
void SetPositionX(IView& target, float x);
void SetPositionY(IView& target, float y);
void SetPosition(engine::Transform& target, float x, float y, float z);
// Leaves the depth as it is, in contrast to the three-coordinate form.
void SetPosition(engine::Transform& target, float x, float y);
void SetPositionX(engine::Transform& target, float x);
void SetPositionY(engine::Transform& target, float y);
// Offsets are offered for transform nodes only; for a view, pass its Transform().
void AddPositionX(engine::Transform& node, float x);
void AddPositionY(engine::Transform& node, float y);
}  // namespace ViewExtensions

}  // namespace framework

// Placed outside the namespace, hence the qualified enum name. The list repeats the members of
// Direction in the order of their declaration.
GAME_ENUM_NAMES(framework::Direction, Undefined, Still, Top, Right, Bottom, Left, TopAndLeft, TopAndRight,
                BottomAndLeft, BottomAndRight, Horizontal, Vertical)
