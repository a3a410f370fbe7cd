/*
 * Handles pointer input and per-frame updates for buttons, toggles, sliders and scrolling areas.
 * Pointer events change a small state, which is then written to other objects: a tint or sprite,
 * an enabled graphic, anchors, or the content's anchored position. Listeners are told after the
 * state is stored, so they read the new value. Slider and scroll input passes through the canvas
 * into local space before it is used. Scrolling is split in two: drag events move the content, and
 * the late update measures its speed and moves it once released.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Screen point to a RectTransform's local plane, through its canvas.
bool ScreenToLocal(RectTransform& rt, Vector2 screen, Vector2& local) {
  auto* canvas = rt.GetGameObject().GetComponentInParent<Canvas>();
  const Affine2 toScreen = Affine2::Of(rt).Then(canvas ? canvas->SpaceToScreen() : Affine2{});
  Affine2 inverse;
  // A transform that cannot be inverted, such as one scaled to zero, yields no point, and local is
  // left as it was.
  if (!toScreen.Invert(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}
RectTransform* AsRect(Transform* t) { return dynamic_cast<RectTransform*>(t); }
}  // namespace

// ---- Selectable

void Selectable::Awake() {
  if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool i) {
  interactable_ = i;
  // Dropping the press here keeps the control from looking pressed when it is made interactable
  // again.
  if (!i) pressed_ = false;
  ApplyTransition();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  const GameObject& go = GetGameObject();
  // The groups are collected again only when the group generation or the hierarchy stamp has
  // changed. Their flags are not cached but read below on each call.
  if (!groupsKnown_ || groupsGeneration_ != CanvasGroup::Generation() || groupsStamp_ != go.HierarchyStamp()) {
    groups_.clear();
    // Collected from this object upwards; the check below needs that order to stop at a group that
    // ignores its parents.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
      if (auto* g = t->GetGameObject().GetComponent<CanvasGroup>()) groups_.push_back(g);
    groupsGeneration_ = CanvasGroup::Generation();
    groupsStamp_ = go.HierarchyStamp();
    groupsKnown_ = true;
  }
  for (const CanvasGroup* g : groups_) {
    if (!g->Enabled()) continue;
    if (!g->Interactable()) return false;
    // Comes after the group's own test: such a group can still block the control, but those above
    // it cannot.
    if (g->IgnoreParentGroups()) break;
  }
  return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  highlighted_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  highlighted_ = false;
  ApplyTransition();
}

// Applied every frame because a CanvasGroup above can change without any call to this object.
void Selectable::LateUpdate() { ApplyTransition(); }

void Selectable::ApplyTransition() {
  Graphic* g = target_.Get();
  if (!g) return;
  const bool disabled = !IsInteractable();
  switch (transition_) {
    case Transition::None: break;
    case Transition::ColorTint: {
      // Disabled wins over pressed, and pressed over highlighted.
      Color c = disabled       ? colors_.disabled
                : pressed_     ? colors_.pressed
                : highlighted_ ? colors_.highlighted
                               : colors_.normal;
      const float m = colors_.colorMultiplier;
      g->SetTint({std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)});
      break;
    }
    case Transition::SpriteSwap:
      if (auto* img = dynamic_cast<Image*>(g))
        img->SetOverrideSprite(disabled       ? sprites_.disabled
                               : pressed_     ? sprites_.pressed
                               : highlighted_ ? sprites_.highlighted
                                              : nullptr);
      break;
  }
}

// ---- Button

void Button::OnPointerDown(PointerEventData& e) {
  // The down and up events fire whether or not the button is interactable; only the click is
  // gated.
  Selectable::OnPointerDown(e);
  onDown_.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  onUp_.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) onClick_.Invoke();
}

// ---- Toggle and ToggleGroup

void Toggle::SetCheckGraphic(Graphic* g) {
  graphic_ = g;
  Show();
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group before joining the new one. A toggle that is already on then switches the
  // others in the new group off.
  if (group_) group_->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    if (isOn_) group->Switched(this);
  }
}

void Toggle::Show() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

// Skips the group as well as the listeners, so other toggles stay as they are.
void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Show();
}

void Toggle::SetIsOn(bool on) {
  ToggleGroup* group = group_.Get();
  // The last toggle of a group that must keep one on stays on.
  if (!on && group && !group->AllowSwitchOff()) {
    bool other = false;
    for (Toggle* t : group->ActiveToggles()) other = other || t != this;
    if (!other) on = true;
  }
  if (on == isOn_) return;
  isOn_ = on;
  Show();
  // isOn_ is already set here. The others go off and report it first, then this toggle reports
  // that it is on.
  if (on && group) group->Switched(this);
  onValueChanged_.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
  for (const auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also drops references whose toggle is gone.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.Get() == t || !r; });
}

void ToggleGroup::Switched(Toggle* on) {
  // Walks a copy, since a listener may add or remove toggles meanwhile. isOn_ is written directly,
  // so the group is not entered again through SetIsOn.
  for (const auto& r : std::vector<Ref<Toggle>>(toggles_))
    if (Toggle* t = r.Get(); t && t != on && t->IsOn()) {
      t->isOn_ = false;
      t->Show();
      t->onValueChanged_.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Picks the toggles that are on; whether their objects are active is not asked.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->IsOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool keep = allowSwitchOff_;
  // Lifted for the loop, because SetIsOn would otherwise keep the last toggle on.
  allowSwitchOff_ = true;
  for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
  allowSwitchOff_ = keep;
}

// ---- Slider

float Slider::Clamp(float v) const {
  // The limits are sorted because std::clamp needs them in order, and min_ may be above max_.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float next = Clamp(v);
  if (next == value_) {
    // The value may be the same while the range is not: 5 moves from 0.5 to 0.25 when the maximum
    // goes from 10 to 20.
    UpdateVisuals();
    return;
  }
  value_ = next;
  UpdateVisuals();
  onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  SetValue(value_);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  SetValue(value_);
}
void Slider::SetWholeNumbers(bool w) {
  whole_ = w;
  SetValue(value_);
}

float Slider::NormalizedValue() const {
  // An empty range gives 0 instead of a division by zero. A reversed range works too: 7 between 10
  // and 0 gives -3 / -10 = 0.3.
  return max_ == min_ ? 0 : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  if (auto* f = AsRect(fill_.Get())) {
    Vector2 min{0, 0}, max{1, 1};
    float& lo = vertical ? min.y : min.x;
    float& hi = vertical ? max.y : max.x;
    if (reverse) lo = 1 - n;
    else hi = n;
    f->SetAnchors(min, max);
  }
  if (auto* h = AsRect(handle_.Get())) {
    const float at = reverse ? 1 - n : n;
    h->SetAnchors(vertical ? Vector2{0, at} : Vector2{at, 0}, vertical ? Vector2{1, at} : Vector2{at, 1});
  }
}

void Slider::FromPointer(Vector2 screen) {
  auto* rt = AsRect(&GetTransform());
  Vector2 local;
  if (!rt || !ScreenToLocal(*rt, screen, local)) return;
  const Rect r = rt->GetRect();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  // Local space starts at the pivot, so the rectangle's corner is subtracted. With x -50 and width
  // 100, a pointer at 20 gives 0.7, or 0.3 when reversed.
  float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  n = std::clamp(n, 0.0f, 1.0f);
  if (reverse) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FromPointer(e.position);
}

// ---- ScrollRect

RectTransform* ScrollRect::Content() const { return AsRect(content_.Get()); }
void ScrollRect::SetContent(RectTransform* c) { content_ = c; }
RectTransform* ScrollRect::Viewport() const {
  if (auto* v = AsRect(viewport_.Get())) return v;
  return AsRect(&GetTransform());
}
void ScrollRect::SetViewport(RectTransform* v) { viewport_ = v; }

// Gives both rectangles in the viewport's local space. All four corners are taken, so rotated
// content gets the box that encloses it.
void ScrollRect::Bounds(Rect& content, Rect& view) {
  RectTransform* vp = Viewport();
  RectTransform* c = Content();
  view = vp ? vp->GetRect() : Rect{};
  content = {};
  if (!vp || !c) return;
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& w : corners) {
    const Vector3 p = vp->InverseTransformPoint(w);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  content = {x0, y0, x1 - x0, y1 - y0};
  // Content smaller than the view stays where its pivot puts it.
  const Vector2 pivot = c->Pivot();
  if (content.width < view.width) {
    // Pads the content to the size of the view, split by the pivot. In a view 100 high, content 60
    // high with pivot y 1 gets all 40 below it and so keeps its top edge.
    const float extra = view.width - content.width;
    content.x -= extra * pivot.x, content.width = view.width;
  }
  if (content.height < view.height) {
    const float extra = view.height - content.height;
    content.y -= extra * pivot.y, content.height = view.height;
  }
}

// The correction that would bring the content back to the view if it stood at this position.
// Nothing is moved, so callers can test a place first.
Vector2 ScrollRect::Overshoot(Vector2 position) {
  RectTransform* c = Content();
  if (!c || movement_ == MovementType::Unrestricted) return {};
  Rect content, view;
  Bounds(content, view);
  const Vector2 shift = position - c->AnchoredPosition();
  content.x += shift.x, content.y += shift.y;
  Vector2 offset{};
  auto axis = [](float cMin, float cMax, float vMin, float vMax) {
    const float minOffset = vMin - cMin, maxOffset = vMax - cMax;
    // With a view from 0 to 100, content from 30 to 230 gives -30, and content from -130 to 70
    // gives 30. The small margin ignores rounding.
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.0f;
  };
  if (horizontal_) offset.x = axis(content.XMin(), content.XMax(), view.XMin(), view.XMax());
  if (vertical_) offset.y = axis(content.YMin(), content.YMax(), view.YMin(), view.YMax());
  return offset;
}

Vector2 ScrollRect::NormalizedPosition() {
  Rect content, view;
  Bounds(content, view);
  // 0 shows the low edge of the content and 1 the high edge. Content that fits has nothing to
  // scroll and reports 0.5.
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize + 0.001f) return 0.5f;
    return (vMin - cMin) / (cSize - vSize);
  };
  return {axis(content.x, content.width, view.x, view.width), axis(content.y, content.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  RectTransform* c = Content();
  if (!c) return;
  Rect content, view;
  Bounds(content, view);
  Vector2 p = c->AnchoredPosition();
  // The first part brings the low edges together, the second shifts by the hidden length. With a
  // view 100 wide at 0, content 200 wide at -20 and n 0.25, it adds 20 - 25 = -5, leaving the
  // content at -25.
  if (content.width > view.width) p.x += (view.x - content.x) - n.x * (content.width - view.width);
  if (content.height > view.height) p.y += (view.y - content.y) - n.y * (content.height - view.height);
  // Without this, LateUpdate would carry an earlier throw on from the new position.
  velocity_ = {};
  MoveTo(p);
}

// Dragging, inertia and SetNormalizedPosition all move the content through here. An axis that is
// switched off keeps its value, and listeners hear nothing when the position is practically the
// same.
void ScrollRect::MoveTo(Vector2 p) {
  RectTransform* c = Content();
  if (!c) return;
  const Vector2 old = c->AnchoredPosition();
  if (!horizontal_) p.x = old.x;
  if (!vertical_) p.y = old.y;
  if (Approximately(p, old, 1e-5f)) return;
  c->SetAnchoredPosition(p);
  onValueChanged_.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::ScreenToCanvas(Vector2 screen) const {
  Vector2 local;
  RectTransform* vp = Viewport();
  if (!vp || !ScreenToLocal(*vp, screen, local)) return {};
  return local;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!Content()) return;
  dragging_ = true;
  velocity_ = {};
  pointerStart_ = ScreenToCanvas(e.pressPosition);  // the movement before the threshold counts too
  contentStart_ = Content()->AnchoredPosition();
  lastPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = Content();
  if (!dragging_ || !c) return;
  // Measured from the start of the drag, not from the last event, so errors do not add up and the
  // pull past an edge depends on the full distance.
  Vector2 target = contentStart_ + (ScreenToCanvas(e.position) - pointerStart_);
  const Vector2 offset = Overshoot(target);
  if (movement_ == MovementType::Clamped) {
    target += offset;
  } else if (movement_ == MovementType::Elastic) {
    Rect content, view;
    Bounds(content, view);
    // Past an edge the content follows ever less (a rubber band).
    auto rubber = [](float over, float size) {
      // With a size of 100, pulling 100 past the edge shows 100 * (1 - 1 / 1.55), about 35. The
      // result stays below the size however far the pointer goes.
      return (1 - 1 / (std::fabs(over) * 0.55f / std::max(size, 1.0f) + 1)) * size * (over < 0 ? -1.0f : 1.0f);
    };
    // Adding the offset puts the content back at the edge; taking off the damped distance lets it
    // out that far again.
    if (offset.x != 0) target.x += offset.x - rubber(offset.x, view.width);
    if (offset.y != 0) target.y += offset.y - rubber(offset.y, view.height);
  }
  MoveTo(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = Content();
  if (!c) return;
  const float dt = Time::UnscaledDeltaTime();
  // The speed below is divided by dt.
  if (dt <= 0) return;
  Vector2 p = c->AnchoredPosition();
  if (dragging_) {
    // OnDrag has already moved the content, so here only its speed is measured. It is smoothed: at
    // dt 0.02 it goes a fifth of the way to the new reading, and the limit of 1 keeps long frames
    // from going beyond it.
    const Vector2 v = (p - lastPosition_) / dt;
    const float k = std::min(dt * 10, 1.0f);
    velocity_ = velocity_ + (v - velocity_) * k;
    lastPosition_ = p;
    return;
  }
  const Vector2 offset = Overshoot(p);
  Vector2 next = p;
  for (int axis = 0; axis < 2; ++axis) {
    float& v = axis == 0 ? velocity_.x : velocity_.y;
    float& x = axis == 0 ? next.x : next.y;
    const float off = axis == 0 ? offset.x : offset.y;
    if (movement_ == MovementType::Elastic && off != 0) {
      // Springs back on the engine's clock.
      const float f = 1 - std::exp(-dt * 5 / std::max(elasticity_, 0.01f));
      x += std::fabs(off) < 0.05f ? off : off * f;
      v = 0;
    } else if (inertia_) {
      // deceleration_ is the share of the speed left after one second, whatever the frame rate.
      v *= std::pow(deceleration_, dt);
      if (std::fabs(v) < 1) v = 0;
      x += v * dt;
    } else {
      v = 0;
    }
  }
  if (movement_ == MovementType::Clamped) {
    // Checks the new position, not the old one, so clamped content does not pass the edge for a
    // frame; the speed on that axis ends there.
    const Vector2 fix = Overshoot(next);
    next += fix;
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
  }
  lastPosition_ = next;
  MoveTo(next);
}

}  // namespace engine
