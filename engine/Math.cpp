#include "engine/Math.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

float Normalise360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;  // keep -0.00001 from reading as 359.99999
  return std::fabs(r) < 1e-4f ? 0.0f : r;
}
}  // namespace

Vector3 Quaternion::Rotate(Vector3 v) const {
  // v' = q v q*, expanded.
  const float tx = 2 * (y * v.z - z * v.y);
  const float ty = 2 * (z * v.x - x * v.z);
  const float tz = 2 * (x * v.y - y * v.x);
  return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
          v.z + w * tz + (x * ty - y * tx)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const float len = axis.Magnitude();
  if (len <= 0) return Identity();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Applied z first, then x, then y.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() above (R = Ry * Rx * Rz).
  const float sinX = std::clamp(2 * (w * x - y * z), -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.9999f) {
    // Gimbal lock: fold all of the roll into y.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRad2Deg;
    ey = -ey;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRad2Deg;
  }
  return {Normalise360(ex), Normalise360(ey), Normalise360(ez)};
}

}  // namespace engine
