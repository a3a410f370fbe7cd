#pragma once
// Pointer (mouse or touch) and key state for the current frame. Backends
// queue events; the frame loop applies them at the start of the frame, so
// every Update of a frame sees the same state. Positions are screen pixels
// with the origin at the bottom-left corner.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode : std::int32_t {
  None = 0,
  Escape,  // the device's back key
  Return,
  Space,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Count
};

struct InputEvent {
  enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Type type = Type::PointerMove;
  Vector2 position{};
  KeyCode key = KeyCode::None;
  int pointerId = 0;  // 0 the mouse (or first touch), touches from 1
};

class Input {
 public:
  static constexpr KeyCode kBackKey = KeyCode::Escape;

  static bool GetKey(KeyCode key);      // held this frame
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame

  static bool PointerHeld();
  static bool PointerDown();  // pressed this frame
  static bool PointerUp();    // released this frame
  static Vector2 PointerPosition();
  // Wheel notches turned this frame, up positive.
  static float WheelDelta();
  // This frame's events, in arrival order (for the UI and collider routing).
  static const std::vector<InputEvent>& FrameEvents();

  // Backends and tests: queue an event for the next frame.
  static void Enqueue(InputEvent event);
  static void EnqueuePointerDown(Vector2 p) { Enqueue({InputEvent::Type::PointerDown, p, KeyCode::None}); }
  static void EnqueuePointerMove(Vector2 p) { Enqueue({InputEvent::Type::PointerMove, p, KeyCode::None}); }
  static void EnqueuePointerUp(Vector2 p) { Enqueue({InputEvent::Type::PointerUp, p, KeyCode::None}); }
  static void EnqueuePointerDown(int id, Vector2 p) { Enqueue({InputEvent::Type::PointerDown, p, KeyCode::None, id}); }
  static void EnqueuePointerMove(int id, Vector2 p) { Enqueue({InputEvent::Type::PointerMove, p, KeyCode::None, id}); }
  static void EnqueuePointerUp(int id, Vector2 p) { Enqueue({InputEvent::Type::PointerUp, p, KeyCode::None, id}); }
  static void EnqueueKeyDown(KeyCode k) { Enqueue({InputEvent::Type::KeyDown, {}, k}); }
  static void EnqueueKeyUp(KeyCode k) { Enqueue({InputEvent::Type::KeyUp, {}, k}); }
  static void EnqueueWheel(float notches);
  // Typed text (UTF-8) for the next frame; FrameText() is this frame's.
  static void EnqueueText(const std::string& text);
  static const std::string& FrameText();

  // Frame loop: applies the queued events.
  static void BeginFrame();
  static void Reset();
};

// Size of the drawing surface in pixels.
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // backends
  // The part of the screen free of notches and rounded corners, in pixels;
  // the full screen unless set.
  static Rect SafeArea();
  static void SetSafeArea(const Rect& area);  // an empty rectangle: the full screen
};

}  // namespace engine
