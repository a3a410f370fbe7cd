/*
 * Holds plain values whose arithmetic is inline, while the rotation maths lives in
 * engine/Math.cpp. Quaternion::Euler builds one AngleAxis turn per axis and joins them with
 * operator*, Rotate applies the result to a vector, and EulerAngles reads degrees back out. The
 * constructors neither check nor normalise what they are given, so keeping a Quaternion at unit
 * length is up to whoever fills in its fields.
 */
#pragma once
// Value types shared by scene objects and views: vectors, colours,
// rectangles and rotations. Floats throughout, like the game's data.

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison, here and in the other types: a value that went through arithmetic may differ
  // in its last bit, which is what Approximately is for.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a 2-D value never turns into a 3-D one unnoticed; XY() is the way back and drops
  // z.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 XY() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // t is not clamped: from 0 to 10, t = 1.5 gives 15. At t = 1 rounding can leave the result
  // slightly off b.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Component-wise closeness, for tests and for "has it moved" checks.
inline bool Approximately(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }
// Each axis is tested on its own, so with eps = 1 two points (1, 1) apart still pass although
// their distance is about 1.41. The tolerance is absolute: near 10000 neighbouring floats are
// about 0.001 apart, so the default then accepts only equal values.
inline bool Approximately(Vector2 a, Vector2 b, float eps = 1e-4f) {
  return Approximately(a.x, b.x, eps) && Approximately(a.y, b.y, eps);
}
inline bool Approximately(Vector3 a, Vector3 b, float eps = 1e-4f) {
  return Approximately(a.x, b.x, eps) && Approximately(a.y, b.y, eps) && Approximately(a.z, b.z, eps);
}

struct Color {
  // The default is opaque white, and the constructor's alpha defaults to 1, so three numbers give
  // an opaque colour.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y are the minimum corner
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Half-open, so rectangles that share an edge never both claim a point on it: (0, 0, 10, 10)
  // contains (0, 0) but not (10, 5). A zero or negative size contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
  constexpr bool operator==(const Rect&) const = default;
};

// Unit quaternion. Euler angles are degrees applied in the order z, x, y
// (roll first), which keeps 2-D rotations about z exact.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  // The right-hand turn acts first: (a * b).Rotate(v) matches a.Rotate(b.Rotate(v)) up to
  // rounding. Euler() depends on this for its order, so swapping operands changes the rotation.
  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Negates the axis part. Multiplied by the original this gives w = x² + y² + z² + w², which is
  // the identity only at length 1.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  Vector3 Rotate(Vector3 v) const;
  // The axis may have any length, since it is divided out; a zero axis gives the identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(Vector3 degrees);
  // May differ from the angles given to Euler() while meaning the same turn: x comes from an
  // arcsine, so (100, 0, 0) reads back as about (80, 180, 180). With x close to 90 or 270, z reads
  // 0 and y carries the whole turn.
  Vector3 EulerAngles() const;  // each in [0, 360)
};

}  // namespace engine
