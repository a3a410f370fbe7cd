#pragma once
// The helpers every scene builder lays its rectangles out with. A size, a
// place, an anchor and a pivot are each a type of their own, built by name
// at the call (`Size{200, 80}, At{0, -40}`), so no call can swap two of them.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace framework::layout {

// A rectangle's width and height, in pixels of its canvas.
struct Size {
  constexpr explicit Size(float width, float height) : w(width), h(height) {}
  constexpr explicit Size(engine::Vector2 v) : w(v.x), h(v.y) {}
  constexpr engine::Vector2 Vec() const { return {w, h}; }
  float w, h;
};

// Where a rectangle's pivot sits, in pixels from its anchor in the parent.
struct At {
  constexpr explicit At(float ax, float ay) : x(ax), y(ay) {}
  constexpr explicit At(engine::Vector2 v) : x(v.x), y(v.y) {}
  constexpr engine::Vector2 Vec() const { return {x, y}; }
  float x, y;
};

// The point of the parent that At counts from, as fractions of its width
// and height.
struct Anchor {
  constexpr explicit Anchor(float ax, float ay) : x(ax), y(ay) {}
  static constexpr Anchor Centre() { return Anchor{0.5f, 0.5f}; }
  static constexpr Anchor BottomLeft() { return Anchor{0, 0}; }
  constexpr engine::Vector2 Vec() const { return {x, y}; }
  float x, y;
};

// The point of the rectangle itself that sits At, as fractions of its size.
struct Pivot {
  constexpr explicit Pivot(float px, float py) : x(px), y(py) {}
  static constexpr Pivot Centre() { return Pivot{0.5f, 0.5f}; }
  constexpr engine::Vector2 Vec() const { return {x, y}; }
  float x, y;
};

inline engine::RectTransform& RectOf(engine::GameObject& go) {
  return static_cast<engine::RectTransform&>(go.GetTransform());
}

// A rectangle of `size` under `parent`, its pivot `at` pixels from its
// anchor: the parent's centre unless told.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, Size size, At at = At{0, 0},
                        Anchor anchor = Anchor::Centre(), Pivot pivot = Pivot::Centre());
// A rectangle covering its parent, `inset` pixels inside each edge.
engine::GameObject* Fill(const std::string& name, engine::Transform* parent, float inset = 0);

}  // namespace framework::layout
