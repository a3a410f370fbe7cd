/*
 * Turns the frame's queued pointer events into calls on handler components. Process hands each
 * pointer down, move or up to Down, Move or Up with that pointer's record; these hit-test through
 * Raycast, pick a component with FindHandler and call it through Send. The record links the calls:
 * Down stores who took the press and who would take a drag, Move reads that to start a drag, and
 * Up finishes both and clears them. Hit tests made while Process runs share one draw list.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/Renderers.h"
#include "engine/input/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// The object behind this pointer is never deleted, because the frame hook keeps coming back to it.
EventSystem*& Instance() {
  static EventSystem* instance = nullptr;
  return instance;
}
// Address of the World the pointer records were made under, null before the first Process.
const World*& SeenWorld() {
  static const World* world = nullptr;
  return world;
}

// A component that is not a Behaviour has no enabled flag, so an active object is enough for it.
bool Live(const Component* c) {
  if (!c || !c->GetGameObject().ActiveInHierarchy()) return false;
  const auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->Enabled();
}

// Does nothing when the target is gone, inactive, disabled or does not implement T, so callers
// need not check first. Exceptions stop here, so a failing handler does not cut short the
// pointer's state update or the events after it.
template <typename T, typename Call>
void Send(const Ref<Component>& target, Call call) {
  Component* c = target.Get();
  if (!Live(c)) return;
  if (auto* h = dynamic_cast<T*>(c)) {
    try {
      call(*h);
    } catch (const std::exception& e) {
      Log::Engine()->error("Pointer handler on '{}' threw: {}", c->GetGameObject().Name(), e.what());
    } catch (...) {
      Log::Engine()->error("Pointer handler on '{}' threw", c->GetGameObject().Name());
    }
  }
}
}  // namespace

// Searches from `go` up to the root and passes over disabled components, so a parent can take the
// input instead. Null in gives null out.
template <typename T>
Component* FindHandler(GameObject* go) {
  for (Transform* t = go ? &go->GetTransform() : nullptr; t; t = t->Parent())
    for (const auto& c : t->GetGameObject().Components())
      if (dynamic_cast<T*>(c.get()) && Live(c.get())) return c.get();
  return nullptr;
}
// The template body lives in this source file, so other files can link only against the interfaces
// instantiated here.
template Component* FindHandler<IPointerDownHandler>(GameObject*);
template Component* FindHandler<IPointerUpHandler>(GameObject*);
template Component* FindHandler<IPointerClickHandler>(GameObject*);
template Component* FindHandler<IDragHandler>(GameObject*);
template Component* FindHandler<IPointerEnterHandler>(GameObject*);

EventSystem::EventSystem() {
  // Once per process: the hook outlives engine resets.
  FrameHooks::Add(FrameStage::Input, [] { EventSystem::GetInstance().Process(); });
}

EventSystem& EventSystem::GetInstance() {
  auto& p = Instance();
  if (!p) p = new EventSystem();
  return *p;
}

// Clears the state but keeps the object: constructing another would add a second input hook, and
// Process would run twice a frame. The values repeat the member defaults in the header.
void EventSystem::ResetInstance() {
  if (Instance()) {
    Instance()->pointers_.clear();
    Instance()->dragThreshold_ = 10;
    Instance()->enabled_ = true;
  }
}

// The reference lasts only until another pointer is added, since push_back may move the vector.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  pointers_.back().data.pointerId = id;
  return pointers_.back();
}

// Outside Process the list is gathered anew on each call, which destroys the one returned before,
// so use the reference at once.
const DrawList& EventSystem::Frame() const {
  if (!frame_ || !processing_) frame_ = std::make_unique<DrawList>(DrawSystem::Collect());
  return *frame_;
}

namespace {
// The topmost graphic of a canvas unit under a screen point that takes input.
GameObject* HitInCanvas(const DrawUnit& u, Vector2 screen) {
  const Affine2 toScreen = u.canvas->SpaceToScreen();
  const auto& entries = u.canvas->Entries();
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    if (!e->blocksRaycasts || !e->graphic->RaycastTarget()) continue;
    // The clip's edges count as inside: with x running from 10 to 50, a point at 50 can hit and
    // one at 51 cannot.
    if (e->clip && !(screen.x >= e->clip->x && screen.x <= e->clip->XMax() && screen.y >= e->clip->y &&
                     screen.y <= e->clip->YMax()))
      continue;
    if (e->graphic->ContainsScreenPoint(screen, toScreen)) return &e->graphic->GetGameObject();
  }
  return nullptr;
}

// The colliders under a screen point, latest enabled first (none without a main camera).
std::vector<Collider2D*> CollidersAt(Vector2 screen) {
  Camera* cam = Camera::Main();
  if (!cam) return {};
  return Physics2D::OverlapPointAll(cam->ScreenToWorldPoint({screen.x, screen.y, 0}).XY());
}

// What is hit first, walking the draw order from the top: a canvas's graphic
// (with `ui` set; only `withUi`), or one of `colliders` on an object whose
// renderer is drawn there (only `withWorld`).
struct TopHit {
  GameObject* object = nullptr;
  bool ui = false;
};
TopHit WalkFromTop(const std::vector<DrawUnit>& units, Vector2 screen, const std::vector<Collider2D*>& colliders,
                   bool withUi, bool withWorld) {
  for (auto u = units.rbegin(); u != units.rend(); ++u) {
    switch (u->kind) {
      case DrawUnit::Kind::Canvas:
        if (!withUi) break;
        if (GameObject* hit = HitInCanvas(*u, screen)) return {hit, true};
        break;
      case DrawUnit::Kind::Group:
        // A miss inside the group carries on with what is drawn below it.
        if (TopHit hit = WalkFromTop(u->members, screen, colliders, withUi, withWorld); hit.object) return hit;
        break;
      case DrawUnit::Kind::Renderer:
        if (!withWorld) break;
        for (Collider2D* c : colliders)
          if (&c->GetGameObject() == &u->renderer->GetGameObject()) return {&c->GetGameObject(), false};
        break;
    }
  }
  return {};
}
}  // namespace

GameObject* EventSystem::RaycastUI(Vector2 screen) const {
  return WalkFromTop(Frame().units, screen, {}, true, false).object;
}

GameObject* EventSystem::RaycastWorld(Vector2 screen) const {
  bool overUI = false;
  return Raycast(screen, overUI, false);
}

// `overUI` is written on every call, and is false when a collider or nothing was hit.
GameObject* EventSystem::Raycast(Vector2 screen, bool& overUI, bool withUi) const {
  const std::vector<Collider2D*> colliders = CollidersAt(screen);
  const TopHit hit = WalkFromTop(Frame().units, screen, colliders, withUi, true);
  overUI = hit.ui;
  if (hit.object) return hit.object;
  // Colliders without a drawn renderer lie below everything drawn.
  return colliders.empty() ? nullptr : &colliders.front()->GetGameObject();
}

// Reads the stored flag without a new hit test. Move leaves it alone during a press, so a press
// that began on the UI still counts as over it after sliding off. Unknown ids give false.
bool EventSystem::IsPointerOverUI(int id) const {
  for (const auto& p : pointers_)
    if (p.id == id) return p.overUI;
  return false;
}

void EventSystem::Process() {
  // Comes before the enabled check, so old records are dropped even while routing is off.
  if (SeenWorld() != &World::Current()) {
    pointers_.clear();  // a fresh engine
    SeenWorld() = &World::Current();
  }
  if (!enabled_) return;
  // Copy: handlers may queue input of their own.
  const std::vector<InputEvent> events = Input::FrameEvents();
  if (events.empty()) return;
  frame_.reset();
  processing_ = true;
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown: Down(PointerFor(e.pointerId), e.position); break;
      case InputEvent::Type::PointerMove: Move(PointerFor(e.pointerId), e.position); break;
      case InputEvent::Type::PointerUp: Up(PointerFor(e.pointerId), e.position); break;
      default: break;
    }
  }
  processing_ = false;
  frame_.reset();
}

// Settles the targets of the whole press: Move and Up use the components chosen here, whatever
// lies under the pointer later.
void EventSystem::Down(Pointer& p, Vector2 at) {
  if (p.pressed) Up(p, at);  // a lost release
  auto& d = p.data;
  d.position = d.pressPosition = at;
  d.delta = {};
  d.dragging = false;
  bool overUI = false;
  d.hit = Raycast(at, overUI);
  p.overUI = d.pressedOverUI = overUI;
  Hover(p, d.hit);
  p.pressed = true;
  p.pressObject = d.hit;
  Component* down = FindHandler<IPointerDownHandler>(d.hit);
  Component* click = FindHandler<IPointerClickHandler>(d.hit);
  // The nearer of the two takes the press.
  p.press = down ? down : click;
  // A click-only button inside a panel that handles pointer-down takes the press. The Send below
  // then finds no down interface on it, so neither gets OnPointerDown.
  if (down && click && click->GetGameObject().GetTransform().IsChildOf(&down->GetGameObject().GetTransform()))
    p.press = click;
  p.drag = FindHandler<IDragHandler>(d.hit);
  d.eligibleForClick = p.press.Get() != nullptr;
  if (down) Send<IPointerDownHandler>(p.press, [&](auto& h) { h.OnPointerDown(d); });
}

// The lookup is by the enter interface, so a component with only the exit one is never hovered.
// Moving between children of the same handler sends nothing.
void EventSystem::Hover(Pointer& p, GameObject* hit) {
  if (p.id != 0) return;  // only the mouse hovers
  Component* next = FindHandler<IPointerEnterHandler>(hit);
  if (next == p.hover.Get()) return;
  Send<IPointerExitHandler>(p.hover, [&](auto& h) { h.OnPointerExit(p.data); });
  p.hover = next;
  Send<IPointerEnterHandler>(p.hover, [&](auto& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Move(Pointer& p, Vector2 at) {
  auto& d = p.data;
  d.delta = at - d.position;
  d.position = at;
  if (!p.pressed) {
    bool overUI = false;
    d.hit = Raycast(at, overUI);
    p.overUI = overUI;
    Hover(p, d.hit);
    return;
  }
  // Measured from the press point, not the last event, so slow movement adds up. Pressed at (100,
  // 100) and now at (106, 108), the distance is exactly 10, which starts a drag at the default
  // threshold.
  if (!d.dragging && p.drag && (at - d.pressPosition).Magnitude() >= dragThreshold_) {
    d.dragging = true;
    // A component that holds both roles keeps the press, so a release over it can still click.
    if (p.press && p.press.Get() != p.drag.Get()) {
      // The drag takes the pointer from the pressed control.
      Send<IPointerUpHandler>(p.press, [&](auto& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      p.press.Reset();
    }
    Send<IBeginDragHandler>(p.drag, [&](auto& h) { h.OnBeginDrag(d); });
  }
  // The event that starts the drag also sends the first OnDrag.
  if (d.dragging) Send<IDragHandler>(p.drag, [&](auto& h) { h.OnDrag(d); });
}

// Handlers hear up, then click, then end of drag, while the press and drag targets are still set;
// resetting them earlier would lose those calls.
void EventSystem::Up(Pointer& p, Vector2 at) {
  if (!p.pressed) return;
  auto& d = p.data;
  d.delta = at - d.position;
  d.position = at;
  bool overUI = false;
  d.hit = Raycast(at, overUI);
  p.overUI = overUI;
  if (p.press) Send<IPointerUpHandler>(p.press, [&](auto& h) { h.OnPointerUp(d); });
  // A click: released over the object that took the press.
  if (d.eligibleForClick && p.press && FindHandler<IPointerClickHandler>(d.hit) == p.press.Get())
    Send<IPointerClickHandler>(p.press, [&](auto& h) { h.OnPointerClick(d); });
  if (d.dragging) Send<IEndDragHandler>(p.drag, [&](auto& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.eligibleForClick = false;
  // Hover stood still during the press and catches up with the release point here.
  Hover(p, d.hit);
  p.pressed = false;
  p.press.Reset();
  p.drag.Reset();
  p.pressObject.Reset();
}

}  // namespace engine
