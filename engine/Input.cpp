/*
 * Collects input between frames and turns it into a state that stays fixed for one frame. The
 * Enqueue calls only add to the queued half; BeginFrame moves that half into the frame half and
 * replays the events in order to work out what is held, pressed and released. The queries read
 * only the result. Screen size and safe area live in a separate state.
 */
#include "engine/Input.h"

#include <array>

namespace engine {
namespace {
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
struct InputState {
  std::vector<InputEvent> queued;
  std::vector<InputEvent> frame;
  std::string queuedText, frameText;
  std::array<bool, kKeys> held{}, down{}, up{};
  bool pointerHeld = false, pointerDown = false, pointerUp = false;
  Vector2 pointer{};
  float queuedWheel = 0, wheel = 0;
};
InputState& S() {
  static InputState state;
  return state;
}
// Codes out of range fall back to slot 0, the one for None. BeginFrame never sets that slot, so
// queries for such codes answer false.
std::size_t Index(KeyCode k) {
  auto i = static_cast<std::size_t>(k);
  return i < kKeys ? i : 0;
}
struct ScreenState {
  int width = 720, height = 1280;
  Rect safeArea{};
};
ScreenState& Sc() {
  static ScreenState s;
  return s;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return key != KeyCode::None && S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && S().up[Index(key)]; }
bool Input::PointerHeld() { return S().pointerHeld; }
bool Input::PointerDown() { return S().pointerDown; }
bool Input::PointerUp() { return S().pointerUp; }
Vector2 Input::PointerPosition() { return S().pointer; }
float Input::WheelDelta() { return S().wheel; }
// Notches add up until the next frame: two calls with 1 give a WheelDelta of 2.
void Input::EnqueueWheel(float notches) { S().queuedWheel += notches; }
const std::vector<InputEvent>& Input::FrameEvents() { return S().frame; }

void Input::Enqueue(InputEvent event) { S().queued.push_back(event); }
void Input::EnqueueText(const std::string& text) { S().queuedText += text; }
const std::string& Input::FrameText() { return S().frameText; }

void Input::BeginFrame() {
  auto& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.pointerDown = s.pointerUp = false;
  s.frame.clear();
  // The frame list was just emptied, so the swap also leaves an empty queue, and both vectors keep
  // their memory for reuse.
  s.frame.swap(s.queued);
  s.wheel = s.queuedWheel;
  s.queuedWheel = 0;
  s.frameText.clear();
  s.frameText.swap(s.queuedText);
  for (const auto& e : s.frame) {
    const std::size_t k = Index(e.key);
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        // The pointer id is not consulted: all touches drive this one pointer, and code that must
        // tell them apart reads FrameEvents.
        s.pointer = e.position;
        s.pointerHeld = s.pointerDown = true;
        break;
      case InputEvent::Type::PointerMove: s.pointer = e.position; break;
      case InputEvent::Type::PointerUp:
        s.pointer = e.position;
        // A release without a press before it reports nothing. A press and release within one
        // frame set both PointerDown and PointerUp, with PointerHeld already false.
        if (s.pointerHeld) s.pointerUp = true;
        s.pointerHeld = false;
        break;
      case InputEvent::Type::KeyDown:
        if (k == 0) break;
        // Only the change from up to down counts, so repeated KeyDown events for a held key do not
        // report a new press.
        if (!s.held[k]) s.down[k] = true;
        s.held[k] = true;
        break;
      case InputEvent::Type::KeyUp:
        if (k == 0) break;
        if (s.held[k]) s.up[k] = true;
        s.held[k] = false;
        break;
    }
  }
}

// Also drops events still queued; the screen size and safe area are kept.
void Input::Reset() { S() = InputState{}; }

int Screen::Width() { return Sc().width; }
int Screen::Height() { return Sc().height; }
void Screen::SetSize(int width, int height) {
  // Both sizes change or neither: a zero or negative one, such as 0 by 600, leaves the previous
  // size in place.
  if (width > 0 && height > 0) Sc().width = width, Sc().height = height;
}
Rect Screen::SafeArea() {
  const Rect& a = Sc().safeArea;
  // Worked out at each call, so an unset area follows later size changes.
  if (a.width <= 0 || a.height <= 0) return {0, 0, static_cast<float>(Sc().width), static_cast<float>(Sc().height)};
  return a;
}
void Screen::SetSafeArea(const Rect& area) { Sc().safeArea = area; }

}  // namespace engine
