/*
 * Answers the view interfaces with nothing in the scene behind them. Whole-vector setters write
 * plain fields that the matching getters return, while commands, animations and hierarchy changes
 * do nothing. The three classes form a chain: the text kind inherits the rectangle behaviour,
 * which inherits the base behaviour. Getters that would have to hand out a transform, a rectangle
 * node or a tween throw NotImplementedException, whereas the scene object and the animator read as
 * null, so callers can test those two before going further.
 */
#pragma once
// Null-object views: stand where no view exists, so callers drive them like
// any view. Each kind has one shared instance for the process; what one user
// stores in it, every other user reads. Stored values are independent of
// each other; partial setters and resets leave them alone.

#include <optional>
#include <string>

#include "framework/views/ViewErrors.h"
#include "framework/views/ViewInterfaces.h"

namespace framework {

class NullView : public virtual IView {
 public:
  static constexpr const char* NullTag = "Untagged";
  static NullView& Instance();

  engine::GameObject* SceneObject() const override { return nullptr; }
  engine::Animator* AnimatorCtrl() const override { return nullptr; }
  engine::Transform* Transform() const override { throw NotImplementedException(); }
  engine::Transform* Parent() const override { throw NotImplementedException(); }
  engine::Vector3 Position() const override { return position_; }
  void SetPosition(engine::Vector3 value) override { position_ = value; }
  engine::Tween PositionTween() const override { throw NotImplementedException(); }
  engine::Vector3 LocalPosition() const override { return localPosition_; }
  void SetLocalPosition(engine::Vector3 value) override { localPosition_ = value; }
  engine::Vector3 AnchoredPosition() const override { return anchoredPosition_; }
  void SetAnchoredPosition(engine::Vector3 value) override { anchoredPosition_ = value; }
  engine::Vector3 LocalEulerAngles() const override { return localEulerAngles_; }
  void SetLocalEulerAngles(engine::Vector3 value) override { localEulerAngles_ = value; }
  engine::Vector3 LocalScale() const override { return localScale_; }
  void SetLocalScale(engine::Vector3 value) override { localScale_ = value; }
  // Stays zero whatever SetLocalScale stored, so a caller that divides by it gets no finite
  // result.
  engine::Vector3 LossyScale() const override { return {0, 0, 0}; }
  int SiblingIndex() const override { return siblingIndex_; }
  void SetSiblingIndex(int value) override { siblingIndex_ = value; }
  const std::string& Tag() const override;
  // Drops the value, which keeps Tag() and CompareTag agreeing on NullTag.
  void SetTag(const std::string&) override {}

  void PlayAnimationBySpeedModInCoroutine(ClipPtr, float) override {}
  // Clip and speed are ignored; the routine waits for the next frame and ends, so a caller that
  // awaits an animation still passes through one wait.
  engine::Routine PlayAnimationBySpeedMod(ClipPtr, float) override { return OneFrame(); }
  void PlayAnimationBySpeedModAfterDoneInCoroutine(ClipPtr, float) override {}
  engine::Routine PlayAnimationBySpeedModAfterDone(ClipPtr, float) override { return OneFrame(); }
  // Reads as done, with no time remaining below, so code that polls for the end of an animation
  // does not wait forever.
  bool IsAnimatorDone() const override { return true; }
  float GetAnimationRemainDuration() const override { return 0; }
  void PlayAnimationByDurationInCoroutine(ClipPtr, float) override {}
  engine::Routine PlayAnimationByDuration(ClipPtr, float) override { return OneFrame(); }
  void ResetAnimationInCoroutine(ClipPtr) override {}
  void StopAnimator(bool) override {}

  void SetParent(engine::Transform*, bool) override {}
  void SetParentView(IView*, bool) override {}
  void UpInHierarchy() override {}
  void DownInHierarchy() override {}
  void DestroyChildren() override {}
  void DetachChildren() override {}

  void PositionTo(float, engine::Vector3, bool, float) override {}
  void PositionFrom(float, engine::Vector3, bool, float) override {}
  void SetLocalPositionX(float) override {}
  void SetLocalPositionY(float) override {}
  void SetLocalPosition(float, float) override {}
  // Nothing is stored even though all three components are given: after the vector overload wrote
  // (1, 2, 3), SetLocalPosition(4, 5, 6) leaves LocalPosition() at (1, 2, 3).
  void SetLocalPosition(float, float, float) override {}
  void LocalPositionTo(float, engine::Vector3, bool, float) override {}
  void ZeroLocalPosition(bool) override {}
  void ResetLocalPosition() override {}
  void SetAnchoredPositionX(float) override {}
  void SetLocalEulerAnglesX(float) override {}
  void SetLocalEulerAnglesY(float) override {}
  void SetLocalEulerAnglesZ(float) override {}
  void SetLocalEulerAngles(float, float, float) override {}
  void ResetLocalEulerAngles() override {}
  void SetDirection(Direction) override {}
  void SetLocalScale(float) override {}
  void SetLocalScale(float, float, float) override {}
  // Does not store a scale of one; LocalScale() keeps returning the last vector written.
  void OneLocalScale() override {}
  void ResetLocalScale() override {}
  void ResetInternals() override {}
  void Show() override {}
  void Hide() override {}
  void SetActive(bool) override {}
  // Compares the characters, not the pointers, because the left side is a string_view.
  bool CompareTag(std::string_view tag) const override { return tag == NullTag; }

 protected:
  // Protected so that derived null kinds can build their base, while other code has to go through
  // Instance().
  NullView() = default;
  static engine::Routine OneFrame();

 private:
  engine::Vector3 position_{}, localPosition_{}, anchoredPosition_{}, localEulerAngles_{}, localScale_{};
  int siblingIndex_ = 0;
};

// Each size is a field of its own, with no geometry linking them: SetWidth(100) makes Width() read
// 100, but SizeDelta() keeps its stored value and the bounds getters still return an empty result.
class NullRectTransformView : public NullView, public virtual IRectTransformView {
 public:
  static NullRectTransformView& Instance();

  engine::RectTransform* RectTransform() const override { throw NotImplementedException(); }
  engine::Vector2 OffsetMin() const override { return offsetMin_; }
  void SetOffsetMin(engine::Vector2 value) override { offsetMin_ = value; }
  engine::Vector2 OffsetMax() const override { return offsetMax_; }
  void SetOffsetMax(engine::Vector2 value) override { offsetMax_ = value; }
  engine::Vector2 AnchorMin() const override { return anchorMin_; }
  void SetAnchorMin(engine::Vector2 value) override { anchorMin_ = value; }
  engine::Vector2 AnchorMax() const override { return anchorMax_; }
  void SetAnchorMax(engine::Vector2 value) override { anchorMax_ = value; }
  engine::Vector2 Pivot() const override { return pivot_; }
  void SetPivot(engine::Vector2 value) override { pivot_ = value; }
  engine::Vector2 SizeDelta() const override { return sizeDelta_; }
  void SetSizeDelta(engine::Vector2 value) override { sizeDelta_ = value; }
  engine::Rect BoundsRect() const override { return {}; }
  engine::Rect LossyBoundsRect() const override { return {}; }
  engine::Vector2 BoundsSize() const override { return {}; }
  engine::Vector2 LossySizeDelta() const override { return {}; }
  engine::Vector2 LossyBoundsSize() const override { return {}; }
  engine::Vector2 BoundsExtents() const override { return {}; }
  engine::Vector2 LossyBoundsExtents() const override { return {}; }
  engine::Vector3 BoundsCenterPosition() const override { return {}; }
  engine::Vector3 BoundsMinPosition() const override { return {}; }
  engine::Vector3 BoundsMaxPosition() const override { return {}; }
  float Width() const override { return width_; }
  void SetWidth(float value) override { width_ = value; }
  float Height() const override { return height_; }
  void SetHeight(float value) override { height_ = value; }
  // Stored and returned as given. No scale takes part, unlike RectTransformView, where a lossy
  // width is divided by the lossy scale and ends up in the size delta.
  float LossyWidth() const override { return lossyWidth_; }
  void SetLossyWidth(float value) override { lossyWidth_ = value; }
  float LossyHeight() const override { return lossyHeight_; }
  void SetLossyHeight(float value) override { lossyHeight_ = value; }
  void ResetAnchoredPosition() override {}
  engine::Rect DefineChildrenLossyBoundsRect() const override { return {}; }

 protected:
  NullRectTransformView() = default;

 private:
  engine::Vector2 offsetMin_{}, offsetMax_{}, anchorMin_{}, anchorMax_{}, pivot_{}, sizeDelta_{};
  float width_ = 0, height_ = 0, lossyWidth_ = 0, lossyHeight_ = 0;
};

// Adds text values on top of the rectangle ones. The string is kept exactly as passed, without the
// box fitting that TextView applies.
class NullTextView : public NullRectTransformView, public virtual ITextView {
 public:
  static NullTextView& Instance();

  // Empty until a user stores a text ("none" reads as the empty string).
  const std::string& Text() const override { return text_; }
  void SetText(const std::string& value) override { text_ = value; }
  engine::Color TextColor() const override { return textColor_; }
  void SetTextColor(engine::Color value) override { textColor_ = value; }
  // Kept apart from the alpha inside textColor_: after SetColorAlpha(0.5f), TextColor().a is still
  // 0 unless a colour was stored too.
  float ColorAlpha() const override { return colorAlpha_; }
  void SetColorAlpha(float value) override { colorAlpha_ = value; }
  engine::TextAnchor Alignment() const override { return alignment_; }
  void SetAlignment(engine::TextAnchor value) override { alignment_ = value; }
  // No initial colour is kept here, so the last stored one stays.
  void ResetTextColor() override {}

 protected:
  NullTextView() = default;

 private:
  std::string text_;
  engine::Color textColor_{0, 0, 0, 0};
  float colorAlpha_ = 0;
  engine::TextAnchor alignment_ = engine::TextAnchor::UpperLeft;
};

}  // namespace framework
