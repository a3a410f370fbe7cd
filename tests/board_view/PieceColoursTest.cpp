// The colours of the plain pieces as drawn by the generated art: each kind a
// light, saturated hue of its own that stands out on the board's cells, the
// kinds the shipped zones' boards bring in apart from each other for
// colour-blind players too, and each kind in the colour family of the burst
// the board plays when it blows up.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "BoardViewTestSupport.h"
#include "board/ShapeUtils.h"
#include "content/Level.h"
#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/Resources.h"

namespace {

using boardviewtest::BoardViewTest;
using boardviewtest::Nine;

// The mean colour of the opaque pixels of a picture.
engine::Color MeanColour(const std::string& path) {
  auto sprite = engine::Resources::LoadSprite(path);
  EXPECT_NE(sprite, nullptr) << path;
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
engine::Color MeanColour(ShapeType type) {
  return MeanColour("Sprites/shapes/resource_" + framework::EnumToString(type));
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

// Relative luminance and the contrast ratio of two colours, as the web's
// accessibility guidelines measure them.
float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A colour laid over another with its alpha.
engine::Color Over(engine::Color top, engine::Color under) {
  auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

// The mean colour of a picture's pixels that show (alpha kept), weighted by
// their cover: a cell tile is translucent over the board.
engine::Color CoverMean(const std::string& path) {
  auto sprite = engine::Resources::LoadSprite(path);
  EXPECT_NE(sprite, nullptr) << path;
  if (!sprite) return {};
  const engine::Rect r = sprite->TextureRect();
  float sr = 0, sg = 0, sb = 0, sa = 0, n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const engine::Color c = sprite->GetTexture()->PixelAt(x, y);
      if (c.a < 0.05f) continue;
      sr += c.r * c.a, sg += c.g * c.a, sb += c.b * c.a, sa += c.a, ++n;
    }
  return {sr / sa, sg / sa, sb / sa, sa / n};
}

class PieceColoursTest : public BoardViewTest {
 protected:
  void SetUp() override {
    BoardViewTest::SetUp();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
  }
  void TearDown() override {
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    StepsCtrlRegistry::Reset();
    engine::Resources::SetRoot(previousRoot_);
    BoardViewTest::TearDown();
  }
  // The plain kinds the shipped zones' boards bring in, read through the
  // content readers from every level part's generation chances.
  static std::vector<ShapeType> ShippedBoardKinds() {
    std::vector<ShapeType> kinds;
    for (const auto& shipped : ZoneManager::GetInstance().GetAllZonesOrdered()) {
      const auto& zone = *shipped->Data();
      for (const auto& header : *zone.LevelsData) {
        Level level(zone.Id, header, false, false, false, 0, 0);
        ZoneDataManager::EnsureLevelDataFullLoad(level);
        for (const auto& part : level.Data()->PartDataList)
          if (part.ShapesGenerateData)
            for (const auto& [type, chance] : *part.ShapesGenerateData)
              if (chance > 0 && ShapeUtils::IsResource(type) &&
                  std::find(kinds.begin(), kinds.end(), type) == kinds.end())
                kinds.push_back(type);
      }
    }
    return kinds;
  }
  // The colour a player sees around a piece: each cell tile over the board's backdrop.
  static std::vector<engine::Color> CellColours() {
    const engine::Color board = MeanColour("Sprites/Grid/board");
    return {Over(CoverMean("Sprites/Grid/tiles/tile_light"), board),
            Over(CoverMean("Sprites/Grid/tiles/tile_dark"), board)};
  }
  std::filesystem::path previousRoot_;
};

TEST_F(PieceColoursTest, EveryPlainKindIsALightSaturatedHue) {
  for (ShapeType type : ShapeUtils::GetShapeTypes(ShapeGroup::Resource)) {
    const engine::Color mean = MeanColour(type);
    const Hsv hsv = ToHsv(mean);
    EXPECT_GE(hsv.saturation, 0.5f) << framework::EnumToString(type);
    // CIE lightness of the whole piece, its dark rim and shading included.
    EXPECT_GE(Lab(mean, kVisions[0].m)[0], 55.0f) << framework::EnumToString(type) << " is dark";
  }
}

// Light pieces on dark cells: the piece stands out by its brightness alone,
// whatever a player's colour sight.
TEST_F(PieceColoursTest, EveryPlainKindStandsOutOnTheBoardsCells) {
  const std::vector<engine::Color> cells = CellColours();
  for (const engine::Color& cell : cells) EXPECT_LT(Lab(cell, kVisions[0].m)[0], 35.0f) << "the cells are dark";
  for (ShapeType type : ShapeUtils::GetShapeTypes(ShapeGroup::Resource))
    for (const engine::Color& cell : cells)
      EXPECT_GE(Contrast(MeanColour(type), cell), 3.0f) << framework::EnumToString(type) << " melts into its cell";
}

TEST_F(PieceColoursTest, TheShippedBoardsKindsStayApartForColourBlindPlayers) {
  const std::vector<ShapeType> kinds = ShippedBoardKinds();
  ASSERT_GE(kinds.size(), 6u) << "the zones' levels were not read";
  std::vector<engine::Color> colours;
  for (ShapeType type : kinds) colours.push_back(MeanColour(type));
  for (const Vision& vision : kVisions)
    for (std::size_t a = 0; a < colours.size(); ++a)
      for (std::size_t b = a + 1; b < colours.size(); ++b)
        EXPECT_GE(LabApart(Lab(colours[a], vision.m), Lab(colours[b], vision.m)), 20.0f)
            << framework::EnumToString(kinds[a]) << " and " << framework::EnumToString(kinds[b])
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
