// An off-screen device that holds its frames redraws only where a frame
// differs from the last one drawn; its picture stays the one drawing the
// whole frame gives, byte for byte, whatever the change and however the
// draws are drawn (own copies, SDL's geometry, SDL's flipped copies).

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace {
using namespace engine;
using namespace rendertest;

constexpr int kW = 160, kH = 120;

Vertex2D V(float x, float y, float u, float v, Color c = Color::White()) { return {{x, y}, c, {u, v}}; }

// An upright quad of a texture's whole picture; `flipped` runs it right to left.
void Quad(RenderDevice& d, const Texture* t, float x, float y, float w, float h, Color c = Color::White(),
          bool flipped = false) {
  const float u0 = flipped ? 1.0f : 0.0f, u1 = flipped ? 0.0f : 1.0f;
  const Vertex2D corners[4] = {V(x, y, u0, 1, c), V(x, y + h, u0, 0, c), V(x + w, y + h, u1, 0, c),
                               V(x + w, y, u1, 1, c)};
  d.AddQuad(t, corners);
}

struct Pictures {
  std::shared_ptr<Texture> backdrop = Picture(400, 300, {0.2f, 0.3f, 0.4f, 1},
                                              {{0, 0, 200, 150, {0.8f, 0.1f, 0.1f, 1}}, {30, 200, 9, 70, kGreen}});
  std::shared_ptr<Texture> sprite = Picture(12, 12, {1, 1, 0, 1}, {{3, 3, 6, 6, {0, 0, 1, 0.5f}}});
  std::shared_ptr<Texture> other = Picture(12, 12, {0, 1, 1, 1}, {{0, 0, 4, 12, {1, 0, 1, 0.7f}}});
  std::shared_ptr<Texture> row = Picture(12, 12, {1, 0.5f, 0, 1}, {{2, 2, 4, 4, {1, 1, 1, 0.3f}}});
  std::shared_ptr<Texture> turned = Picture(16, 16, {0.5f, 0, 1, 1}, {{0, 0, 8, 16, {0, 1, 0, 0.6f}}});
  std::shared_ptr<Texture> dim = Texture::Solid(1, 1, {0, 0, 0, 0.5f});
};

// What a frame shows: each field a thing a case changes.
struct Frame {
  Color clear = kBlack;
  float spriteX = 20;
  Color tint = Color::White();
  bool swapPicture = false;
  bool extra = false;
  float turn = 0.3f;  // the turned quad's angle
  bool flippedAtRight = true;
};

void Draw(RenderDevice& d, const Pictures& p, const Frame& f) {
  d.BeginFrame(f.clear);
  // The backdrop scaled down, under everything.
  Quad(d, p.backdrop.get(), 0, 0, kW, kH);
  // A row of sprites, one of them moving or changing.
  for (int i = 0; i < 4; ++i) Quad(d, p.row.get(), 10.0f + 30.0f * static_cast<float>(i), 90, 12, 12);
  Quad(d, f.swapPicture ? p.other.get() : p.sprite.get(), f.spriteX, 20, 12, 12, f.tint);
  // A turned quad and three plain triangles: SDL's geometry, one batch.
  const float c = std::cos(f.turn) * 10, s = std::sin(f.turn) * 10;
  const Vertex2D turned[7] = {V(110 - c + s, 40 - s - c, 0, 1), V(110 - c - s, 40 - s + c, 0, 0),
                              V(110 + c - s, 40 + s + c, 1, 0), V(110 + c + s, 40 + s - c, 1, 1),
                              V(130, 10, 0, 0),                 V(150, 12, 1, 0),
                              V(140, 30, 0.5f, 1)};
  static constexpr int kTurned[9] = {0, 1, 2, 0, 2, 3, 4, 5, 6};
  d.AddTriangles(p.turned.get(), turned, 7, kTurned, 9);
  // A flipped copy (SDL's), a dim cut by a clip (the device's own blend).
  Quad(d, p.sprite.get(), f.flippedAtRight ? 140.0f : 70.0f, 60, 12, 12, Color::White(), true);
  d.SetClip(Rect{40, 50, 30, 20});
  Quad(d, p.dim.get(), 0, 0, kW, kH);
  d.SetClip(std::nullopt);
  if (f.extra) Quad(d, p.other.get(), 60, 5, 12, 12, {1, 1, 1, 0.6f});
  d.EndFrame();
}

std::vector<Uint8> Bytes(RenderDevice& d) {
  const SDL_Surface* s = d.Picture();
  std::vector<Uint8> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  return out;
}

struct Change {
  const char* name;
  std::function<void(Frame&)> apply;
  enum Redrawn { kSmallPart, kWhole, kEither } redrawn;
};

class ChangedRegionTest : public ::testing::TestWithParam<Change> {
 protected:
  void SetUp() override {
    std::string error;
    part = RenderDevice::CreateOffscreen(kW, kH, error);
    whole = RenderDevice::CreateOffscreen(kW, kH, error);
    ASSERT_TRUE(part && whole) << error;
    part->SetSkipUnchanged(true);
  }
  // Both devices draw `f`; the pictures must be the same.
  void DrawBoth(const Frame& f, const std::string& when) {
    Draw(*part, pictures, f);
    Draw(*whole, pictures, f);
    ASSERT_TRUE(Bytes(*part) == Bytes(*whole)) << when;
  }
  Pictures pictures;
  std::unique_ptr<RenderDevice> part, whole;
};

TEST_P(ChangedRegionTest, ThePictureIsTheWholeFramesAndOnlyTheChangeIsRedrawn) {
  Frame f;
  DrawBoth(f, "first frame");
  DrawBoth(f, "repeated");
  EXPECT_TRUE(part->FrameSkipped());
  Frame changed = f;
  GetParam().apply(changed);
  DrawBoth(changed, "changed");
  EXPECT_FALSE(part->FrameSkipped());
  const SDL_Rect r = part->ChangedRegion();
  if (GetParam().redrawn == Change::kSmallPart) {
    EXPECT_LT(r.w * r.h, kW * kH / 4) << r.x << ", " << r.y << " " << r.w << "x" << r.h;
  }
  if (GetParam().redrawn == Change::kWhole) {
    EXPECT_EQ(r.w * r.h, kW * kH);
  }
  // And back, from a frame drawn only in part.
  DrawBoth(f, "changed back");
  DrawBoth(changed, "changed again");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedRegionTest,
    ::testing::Values(Change{"SpriteMoved", [](Frame& f) { f.spriteX = 27; }, Change::kSmallPart},
                      Change{"SpriteTinted", [](Frame& f) { f.tint = {1, 0.5f, 0.5f, 0.5f}; }, Change::kSmallPart},
                      Change{"PictureSwapped", [](Frame& f) { f.swapPicture = true; }, Change::kSmallPart},
                      Change{"DrawAdded", [](Frame& f) { f.extra = true; }, Change::kSmallPart},
                      Change{"GeometryTurned", [](Frame& f) { f.turn = 0.9f; }, Change::kSmallPart},
                      Change{"SdlCopyMoved", [](Frame& f) { f.flippedAtRight = false; }, Change::kSmallPart},
                      Change{"ClearColour", [](Frame& f) { f.clear = kBlue; }, Change::kWhole},
                      Change{"Everything",
                             [](Frame& f) {
                               f.spriteX = 100;
                               f.swapPicture = true;
                               f.turn = 1.4f;
                               f.flippedAtRight = false;
                               f.extra = true;
                               f.tint = {0.5f, 1, 1, 0.8f};
                             },
                             Change::kEither}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
