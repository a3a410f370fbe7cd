#pragma once
// Pointer routing. Each pointer event of the frame goes to what is drawn on
// top under it: the frame's draw order walked backwards, where a canvas
// offers its UI graphics that take input (skipping what canvas groups or
// rect masks exclude) and a renderer offers its object's 2-D collider.
// Colliders with no drawn renderer lie below everything drawn; input the UI
// took never reaches them. The handler is the first component up the
// parent chain that implements the event's interface.
//
// A press is claimed: the object that took the pointer-down gets that
// pointer's drag and release wherever they land; a click needs the release
// over the same object. Once a drag passes DragThreshold pixels, the drag
// handler (a scroll view, say) takes the pointer from the pressed control,
// which gets its pointer-up and no click.

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;
class GameObject;
struct DrawList;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels, bottom-left origin
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // since the last event of this pointer
  bool dragging = false;
  bool eligibleForClick = false;
  bool pressedOverUI = false;
  GameObject* hit = nullptr;  // what the event landed on (none over nothing)
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// The mouse (pointer 0) moving onto and off an element.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

class EventSystem {
 public:
  static EventSystem& GetInstance();
  // Forgets every pointer (engine resets; tests).
  static void ResetInstance();

  // Routes this frame's pointer events (the frame loop calls it in its
  // input stage; tests may call it after queueing events by hand).
  void Process();

  // The topmost UI object under a screen point that takes input, or none.
  GameObject* RaycastUI(Vector2 screen) const;
  // The topmost 2-D collider's object under a screen point (UI ignored), or none.
  GameObject* RaycastWorld(Vector2 screen) const;
  // Whether the pointer (its last position, or its current press) is over
  // a UI element that takes input.
  bool IsPointerOverUI(int pointerId = 0) const;

  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }

 private:
  EventSystem();
  struct Pointer {
    int id = 0;
    PointerEventData data;
    bool pressed = false;
    bool overUI = false;
    Ref<Component> press;  // took the pointer-down (or the click)
    Ref<Component> drag;
    Ref<GameObject> pressObject;
    Ref<Component> hover;  // the mouse is over it
  };
  void Hover(Pointer& p, GameObject* hit);
  Pointer& PointerFor(int id);
  void Down(Pointer& p, Vector2 at);
  void Move(Pointer& p, Vector2 at);
  void Up(Pointer& p, Vector2 at);
  // The topmost thing under a screen point in reverse draw order: a UI
  // graphic (unless `withUi` is false) or a collider (see the file's top).
  GameObject* Raycast(Vector2 screen, bool& overUI, bool withUi = true) const;

  const DrawList& Frame() const;

  std::vector<Pointer> pointers_;
  // The draw order, gathered once per Process (hit tests of every event
  // of the frame walk it).
  mutable std::unique_ptr<DrawList> frame_;
  bool processing_ = false;
  float dragThreshold_ = 10;
  bool enabled_ = true;
};

// A handler of interface T on `go` or up its parent chain.
template <typename T>
Component* FindHandler(GameObject* go);

}  // namespace engine
