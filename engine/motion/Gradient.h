#pragma once
// Colour gradients: colour keys and alpha keys over [0, 1], and the
// one-or-two colour or gradient value particles take their colours from.

#include <vector>

#include "engine/Math.h"

namespace engine {

struct GradientColorKey {
  float time = 0;
  Color color;  // its alpha is not used
};
struct GradientAlphaKey {
  float time = 0;
  float alpha = 1;
};

class Gradient {
 public:
  Gradient() = default;
  // One colour, or a straight blend from `a` to `b`.
  explicit Gradient(Color a) : Gradient(a, a) {}
  Gradient(Color a, Color b);
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

  // Keys are kept in time order; no keys means white, opaque.
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& ColorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphas_; }
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
};

// A colour in one of four forms; `random` in [0, 1] picks between two.
class ColorSource {
 public:
  enum class Mode { Color, TwoColors, Gradient, TwoGradients };
  ColorSource() = default;
  ColorSource(Color c) : mode_(Mode::Color), a_(c) {}  // NOLINT(google-explicit-constructor)
  ColorSource(Color a, Color b) : mode_(Mode::TwoColors), a_(a), b_(b) {}
  ColorSource(Gradient g) : mode_(Mode::Gradient), ga_(std::move(g)) {}  // NOLINT(google-explicit-constructor)
  ColorSource(Gradient a, Gradient b) : mode_(Mode::TwoGradients), ga_(std::move(a)), gb_(std::move(b)) {}

  Mode GetMode() const { return mode_; }
  // The colour at time t (gradients) for a particle's random value.
  Color Evaluate(float t, float random) const;
  Color ConstantColor() const { return a_; }

 private:
  Mode mode_ = Mode::Color;
  Color a_ = Color::White(), b_ = Color::White();
  Gradient ga_, gb_;
};

}  // namespace engine
