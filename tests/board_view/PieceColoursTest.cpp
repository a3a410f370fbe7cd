// The colours of the plain pieces as drawn by the generated art: each kind a
// saturated hue of its own, the shipped zone's kinds apart from each other
// for colour-blind players too, and each kind in the colour family of the
// burst the board plays when it blows up.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "BoardViewTestSupport.h"
#include "board/ShapeUtils.h"
#include "engine/Resources.h"

namespace {

using boardviewtest::BoardViewTest;
using boardviewtest::Nine;

// The shipped zone's pieces.
const ShapeType kZonePieces[] = {ShapeType::Timber, ShapeType::Dirt,  ShapeType::Sand,
                                 ShapeType::Water,  ShapeType::Stone, ShapeType::Lego};

// The mean colour of the opaque pixels of a piece's picture.
engine::Color MeanColour(ShapeType type) {
  auto sprite = engine::Resources::LoadSprite("Sprites/shapes/resource_" + framework::EnumToString(type));
  EXPECT_NE(sprite, nullptr) << framework::EnumToString(type);
  if (!sprite) return {};
  const engine::Rect r = sprite->TextureRect();
  float sr = 0, sg = 0, sb = 0, n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const engine::Color c = sprite->GetTexture()->PixelAt(x, y);
      if (c.a < 0.5f) continue;
      sr += c.r, sg += c.g, sb += c.b, ++n;
    }
  return {sr / n, sg / n, sb / n, 1};
}

struct Hsv {
  float hue = 0;  // degrees
  float saturation = 0;
  float value = 0;
};
Hsv ToHsv(engine::Color c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
  Hsv out{0, hi > 0 ? d / hi : 0, hi};
  if (d <= 0) return out;
  if (hi == c.r) out.hue = 60 * std::fmod((c.g - c.b) / d + 6, 6.0f);
  else if (hi == c.g) out.hue = 60 * ((c.b - c.r) / d + 2);
  else out.hue = 60 * ((c.r - c.g) / d + 4);
  return out;
}
float HueApart(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// What a viewer with full protanopia, deuteranopia or tritanopia sees (the
// simulation of Machado, Oliveira and Fernandes, in linear light), then CIE
// L*a*b* to measure how far apart two colours look.
using Matrix = std::array<std::array<float, 3>, 3>;
struct Vision {
  const char* name;
  Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                     {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                     {0.004733f, 0.691367f, 0.303900f}}}},
};

float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

std::array<float, 3> Lab(engine::Color c, const Matrix& m) {
  const float in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
  float l[3];
  for (int i = 0; i < 3; ++i)
    l[i] = std::clamp(m[static_cast<std::size_t>(i)][0] * in[0] + m[static_cast<std::size_t>(i)][1] * in[1] +
                          m[static_cast<std::size_t>(i)][2] * in[2],
                      0.0f, 1.0f);
  const float x = (0.4124f * l[0] + 0.3576f * l[1] + 0.1805f * l[2]) / 0.95047f;
  const float y = 0.2126f * l[0] + 0.7152f * l[1] + 0.0722f * l[2];
  const float z = (0.0193f * l[0] + 0.1192f * l[1] + 0.9505f * l[2]) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float LabApart(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

class PieceColoursTest : public BoardViewTest {};

TEST_F(PieceColoursTest, EveryPlainKindIsASaturatedHue) {
  for (ShapeType type : ShapeUtils::GetShapeTypes(ShapeGroup::Resource)) {
    const Hsv hsv = ToHsv(MeanColour(type));
    EXPECT_GE(hsv.saturation, 0.5f) << framework::EnumToString(type);
    EXPECT_GE(hsv.value, 0.3f) << framework::EnumToString(type);
  }
}

TEST_F(PieceColoursTest, TheZonesKindsStayApartForColourBlindPlayers) {
  std::vector<engine::Color> colours;
  for (ShapeType type : kZonePieces) colours.push_back(MeanColour(type));
  for (const Vision& vision : kVisions)
    for (std::size_t a = 0; a < colours.size(); ++a)
      for (std::size_t b = a + 1; b < colours.size(); ++b)
        EXPECT_GE(LabApart(Lab(colours[a], vision.m), Lab(colours[b], vision.m)), 20.0f)
            << framework::EnumToString(kZonePieces[a]) << " and " << framework::EnumToString(kZonePieces[b])
            << " look alike with " << vision.name;
}

// A burst in a colour sits with the piece it bursts from: the piece's hue
// lies within 60 degrees of the sparks' own (the start colour of the set's
// root system). The white set goes with any piece.
TEST_F(PieceColoursTest, EachKindSitsInItsBurstsColourFamily) {
  BuildDrawn(Nine());
  for (ShapeType type : ShapeUtils::GetShapeTypes(ShapeGroup::Resource)) {
    const auto& set = drawn->BlowUpColorData(type);
    ASSERT_TRUE(set.IdxToStartColor) << framework::EnumToString(type);
    const Hsv sparks = ToHsv(set.IdxToStartColor->at(framework::ParticleSystemView::MainParticleSystemIdx));
    if (sparks.saturation < 0.4f) continue;
    const Hsv piece = ToHsv(MeanColour(type));
    EXPECT_LE(HueApart(piece.hue, sparks.hue), 60.0f)
        << framework::EnumToString(type) << " at " << piece.hue << " degrees bursts at " << sparks.hue;
  }
}

}  // namespace
