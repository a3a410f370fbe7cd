/*
 * Samples colour and alpha as two separate key tracks, each by linear interpolation, and joins
 * them into one colour. SetKeys sorts both tracks, and the binary search in Sample depends on that
 * order. ColorSource sits on top and blends two colours or two sampled gradients by the caller's
 * random value.
 */
#include "engine/motion/Gradient.h"

#include <algorithm>

namespace engine {
namespace {
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Keys sorted by time; the value between the two keys around t.
template <typename Key, typename Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) {
  // The keys must not be empty, which Evaluate checks first. Times outside the keys hold the
  // nearest end value.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // With t strictly inside the key range the search stops after the first key and before the end,
  // so it - 1 is valid. Keys at 0, 0.5 and 1 with t = 0.6 give a = 0.5, b = 1 and f = 0.2.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0.0f;
  return get(a) + (get(b) - get(a)) * f;
}

struct Rgb {
  float r, g, b;
  Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
  Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
  Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};
}  // namespace

Gradient::Gradient(Color a, Color b)
    : colors_{{0, a}, {1, b}}, alphas_{{0, a.a}, {1, b.a}} {}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  // Stable, so keys sharing a time keep the order they were given; two such keys inside the range
  // make a hard step, with the later one in force from that time on.
  std::stable_sort(colors.begin(), colors.end(), [](auto& x, auto& y) { return x.time < y.time; });
  std::stable_sort(alphas.begin(), alphas.end(), [](auto& x, auto& y) { return x.time < y.time; });
  colors_ = std::move(colors);
  alphas_ = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
  Color out = Color::White();
  if (!colors_.empty()) {
    const Rgb c = Sample(colors_, t, [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
    out = {c.r, c.g, c.b, 1};
  }
  if (!alphas_.empty()) out.a = Sample(alphas_, t, [](const GradientAlphaKey& k) { return k.alpha; });
  return out;
}

Color ColorSource::Evaluate(float t, float random) const {
  switch (mode_) {
    case Mode::Color: return a_;
    case Mode::TwoColors: return Lerp(a_, b_, random);
    case Mode::Gradient: return ga_.Evaluate(t);
    case Mode::TwoGradients: return Lerp(ga_.Evaluate(t), gb_.Evaluate(t), random);
  }
  return a_;
}

}  // namespace engine
