#pragma once
// Controls: buttons, toggles and toggle groups, sliders and scroll views.
// They take pointer events from the EventSystem; a control inside a canvas
// group that is not interactable ignores them (and still blocks what lies
// below).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Event.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

// The sprites of a sprite-swap control (none keeps the image's own).
struct SpriteState {
  std::shared_ptr<Sprite> highlighted, pressed, disabled;
};

enum class Transition { None, ColorTint, SpriteSwap };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool i);
  // Interactable and inside no canvas group that forbids it.
  bool IsInteractable() const;
  Graphic* TargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g) { target_ = g; }
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  const SpriteState& GetSpriteState() const { return sprites_; }
  void SetSpriteState(SpriteState s) { sprites_ = std::move(s); }
  bool IsPressed() const { return pressed_; }
  bool IsHighlighted() const { return highlighted_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void Awake() override;
  void LateUpdate() override;  // keeps the transition in step with the state

 protected:
  void ApplyTransition();

 private:
  Ref<Graphic> target_;
  // The canvas groups up the tree, nearest first, until a group is made or
  // goes or the tree above changes: the state is read each frame.
  mutable std::vector<const CanvasGroup*> groups_;
  mutable std::uint64_t groupsGeneration_ = 0, groupsStamp_ = 0;
  mutable bool groupsKnown_ = false;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState sprites_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool highlighted_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<>& OnClick() { return onClick_; }
  // Pointer down and up on the button, interactable or not (the game's
  // button observers).
  Event<>& OnDown() { return onDown_; }
  Event<>& OnUp() { return onUp_; }
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  Event<> onClick_, onDown_, onUp_;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  // Shows the check graphic; tells the group and the listeners on change.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* g);
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Event<bool>& OnValueChanged() { return onValueChanged_; }
  void OnPointerClick(PointerEventData& e) override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Show();
  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  Event<bool> onValueChanged_;
};

// At most one toggle on; with AllowSwitchOff none may be.
class ToggleGroup final : public Behaviour {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool a) { allowSwitchOff_ = a; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void Switched(Toggle* t);
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

// A value between MinValue and MaxValue set by pressing or dragging along
// its rectangle; the fill and the handle follow it.
class Slider final : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float MinValue() const { return min_; }
  void SetMinValue(float v);
  float MaxValue() const { return max_; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool w);
  float NormalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * n); }
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; }
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);
  Event<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  float Clamp(float v) const;
  void FromPointer(Vector2 screen);
  void UpdateVisuals();
  float value_ = 0, min_ = 0, max_ = 1;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<Transform> fill_, handle_;
  Event<float> onValueChanged_;
};

// A content rectangle moved by dragging inside a viewport. Elastic lets it
// go past its edges and springs back; clamped stops at them. After a drag it
// glides on (inertia) on the engine's unscaled clock.
class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  RectTransform* Content() const;
  void SetContent(RectTransform* c);
  // The visible area (this object's rectangle when none is set).
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* v);
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool h) { horizontal_ = h; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType GetMovementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool i) { inertia_ = i; }
  float DecelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float d) { deceleration_ = d; }
  Vector2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  // 0 at the left / bottom end of the scrollable range, 1 at the right /
  // top; 0.5 when the content is no larger than the viewport.
  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 n);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  Event<Vector2>& OnValueChanged() { return onValueChanged_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  // Content bounds and viewport in the viewport's local space.
  void Bounds(Rect& content, Rect& view);
  // How far the content is past its edges (0 inside), per axis.
  Vector2 Overshoot(Vector2 contentPosition);
  Vector2 ScreenToCanvas(Vector2 screenDelta) const;
  void MoveTo(Vector2 anchoredPosition);

  Ref<Transform> content_, viewport_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  bool dragging_ = false;
  Vector2 velocity_{};
  Vector2 pointerStart_{}, contentStart_{};
  Vector2 lastPosition_{};
  Vector2 dragDelta_{};
  Event<Vector2> onValueChanged_;
};

}  // namespace engine
