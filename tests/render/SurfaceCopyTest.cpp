// Copies drawn straight into an off-screen picture look exactly as SDL's
// software renderer draws the same copy, and keep their place among the
// draws that still go through SDL.

#include <SDL.h>

#include <random>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/SurfaceCopy.h"

namespace {
using namespace engine;
using namespace rendertest;

// Fills a new 32-bit surface from rng, so the same generator state gives the same picture. With
// sharpAlpha about a third of the pixels are clear, a third solid and the rest get a random alpha,
// which covers both ends of the blend and the middle. The caller frees the surface.
SDL_Surface* Noise(int w, int h, Uint32 format, std::mt19937& rng, bool sharpAlpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, which counts bytes and may be larger than w * 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      Uint32 p = rng();
      if (sharpAlpha) {  // art: mostly clear or solid, some soft edges
        const Uint32 pick = rng() % 3;
        const Uint32 a = pick == 0 ? 0 : pick == 1 ? 255 : rng() & 0xffu;
        Uint8 r, g, b, unused;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &unused);
        p = SDL_MapRGBA(s->format, r, g, b, static_cast<Uint8>(a));
      }
      row[x] = p;
    }
  }
  return s;
}

// AtSize keeps the source's size, the other two places let the size vary, and Leaving puts the
// target partly or wholly outside the picture.
struct CopyCase {
  const char* name;
  bool tinted;
  enum Place { Inside, Leaving, AtSize } place;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class SurfaceCopyTest : public ::testing::TestWithParam<CopyCase> {};

// Each round makes one random copy twice over the same background, by SDL's software renderer and
// by BlendCopy, and counts the pixels that differ. There is no tolerance for rounding.
TEST_P(SurfaceCopyTest, MatchesSdlSoftwareCopyPixelForPixel) {
  const CopyCase& c = GetParam();
  constexpr int kW = 64, kH = 48;
  // The fixed seed repeats the same rounds on every run, so a reported round number can be
  // reproduced.
  std::mt19937 rng(7);
  // One vector serves all rounds, so a call must cope with what a copy of another size left in it.
  std::vector<int> columns;
  for (int round = 0; round < 150; ++round) {
    const int tw = 1 + static_cast<int>(rng() % 30), th = 1 + static_cast<int>(rng() % 30);
    SDL_Surface* picture = Noise(tw, th, SDL_PIXELFORMAT_RGBA32, rng, true);
    SDL_Surface* bySdl = Noise(kW, kH, SDL_PIXELFORMAT_ARGB8888, rng, false);
    // Cloned before anything is drawn: the renderer draws into bySdl itself, and both copies must
    // start from the same background.
    SDL_Surface* ours = SDL_ConvertSurfaceFormat(bySdl, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The same tint goes to SDL's colour and alpha mods and to BlendCopy; plain cases keep the
    // default one. Half of the tinted rounds or more have alpha 255, so colour is also tested
    // without fading.
    CopyTint tint;
    if (c.tinted) tint = {static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                          static_cast<Uint8>(rng() % 2 ? 255 : rng())};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);

    SDL_Rect from{static_cast<int>(rng() % tw), static_cast<int>(rng() % th), 0, 0};
    // The source is never empty and stays in the picture: with tw 10 and from.x 7, the width is 1
    // to 3.
    from.w = 1 + static_cast<int>(rng() % (tw - from.x));
    from.h = 1 + static_cast<int>(rng() % (th - from.y));
    SDL_Rect to{0, 0, 1 + static_cast<int>(rng() % 70), 1 + static_cast<int>(rng() % 60)};
    if (c.place == CopyCase::AtSize) to.w = from.w, to.h = from.h;
    if (c.place == CopyCase::Leaving) {
      // x runs from -30 to 73 and y from -30 to 57, so some targets miss the 64 by 48 picture
      // altogether.
      to.x = static_cast<int>(rng() % (kW + 40)) - 30;
      to.y = static_cast<int>(rng() % (kH + 40)) - 30;
      // Only the horizontal fit is tested: x 10 with width 20 ends at 30, inside, and is moved to
      // -1.
      if (to.x >= 0 && to.x + to.w <= kW) to.x = -1;  // always past one edge
    } else {
      // The clamp keeps the divisors below at 1 or more: a width of 64 gives rng() % 1, so x is 0.
      // AtSize targets are at most 30 by 30 and keep their size.
      to.w = std::min(to.w, kW), to.h = std::min(to.h, kH);
      to.x = static_cast<int>(rng() % (kW - to.w + 1));
      to.y = static_cast<int>(rng() % (kH - to.h + 1));
    }
    SDL_RenderCopy(renderer, texture, &from, &to);
    // SDL may queue draws, so the pixels of bySdl are complete only after the flush.
    SDL_RenderFlush(renderer);
    ASSERT_TRUE(BlendCopy(*picture, from, *ours, to, {0, 0, kW, kH}, tint, columns));

    int differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const auto at = [&](SDL_Surface* s) {
          return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
        };
        differing += at(bySdl) != at(ours);
      }
    // A non-fatal check, so that the round's objects are still freed below.
    EXPECT_EQ(differing, 0) << "round " << round << ": " << from.w << "x" << from.h << " to " << to.x << "," << to.y
                            << " " << to.w << "x" << to.h;
    // The texture belongs to the renderer and the renderer draws into bySdl, so they go in this
    // order.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(picture);
    if (differing) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceCopyTest,
                         ::testing::Values(CopyCase{"PlainScaled", false, CopyCase::Inside},
                                           CopyCase{"TintedScaled", true, CopyCase::Inside},
                                           CopyCase{"PlainAtSize", false, CopyCase::AtSize},
                                           CopyCase{"TintedAtSize", true, CopyCase::AtSize},
                                           CopyCase{"PlainLeavingThePicture", false, CopyCase::Leaving},
                                           CopyCase{"TintedLeavingThePicture", true, CopyCase::Leaving}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same copy is drawn with the full clip and with a small one. Inside the small clip the
// results must agree, so clipping may not shift the scaling; outside it the background must be
// untouched.
TEST(SurfaceCopy, ChangesOnlyPixelsInsideTheClipAndRefusesOtherFormats) {
  std::mt19937 rng(11);
  SDL_Surface* picture = Noise(9, 7, SDL_PIXELFORMAT_RGBA32, rng, true);
  SDL_Surface* whole = Noise(40, 30, SDL_PIXELFORMAT_ARGB8888, rng, false);
  SDL_Surface* clipped = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* before = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<int> columns;
  // The clip covers x 10 to 21 and y 8 to 16, wholly inside the target, so it cuts all four sides.
  const SDL_Rect from{1, 1, 7, 5}, to{3, 4, 30, 20}, clip{10, 8, 12, 9};
  ASSERT_TRUE(BlendCopy(*picture, from, *whole, to, {0, 0, 40, 30}, {200, 255, 90, 180}, columns));
  ASSERT_TRUE(BlendCopy(*picture, from, *clipped, to, clip, {200, 255, 90, 180}, columns));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      const auto at = [&](SDL_Surface* s) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
      };
      ASSERT_EQ(at(clipped), at(inside ? whole : before)) << x << ", " << y;
    }
  // Picture, rectangles and clip are those the first call accepted; the target's channel order is
  // what gets refused.
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(BlendCopy(*picture, from, *other, to, {0, 0, 40, 30}, {}, columns));
  for (SDL_Surface* s : {picture, whole, clipped, before, other}) SDL_FreeSurface(s);
}

// Upright sprites are copied into the picture, turned ones go through SDL:
// the order between them still decides what is on top.
TEST_F(DrawTest, CopiesAndTurnedSpritesKeepTheirDrawOrder) {
  for (bool turnedOnTop : {false, true}) {
    // The upright sprite is created first in both passes, so creation order alone cannot give both
    // expected results.
    auto* upright = SpriteAt(kGreen, {50, 50}, 20, 20);
    auto* turned = SpriteAt(kRed, {50, 50}, 20, 20);
    // A turn about the centre leaves both sprites covering the sampled point.
    turned->GetTransform().SetLocalEulerAngles({0, 0, 30});
    (turnedOnTop ? turned : upright)->SetSortingOrder(1);
    EXPECT_TRUE(Near(PixelAfterFrame(50, 50), turnedOnTop ? kRed : kGreen)) << "turned on top: " << turnedOnTop;
    Destroy(&upright->GetGameObject());
    Destroy(&turned->GetGameObject());
    Frames(1);
  }
}

}  // namespace
