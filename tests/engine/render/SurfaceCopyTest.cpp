// Copies drawn straight into an off-screen picture look exactly as SDL's
// software renderer draws the same copy, and keep their place among the
// draws that still go through SDL.

#include <SDL.h>

#include <algorithm>
#include <random>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/SurfaceCopy.h"

namespace {
using namespace engine;
using namespace rendertest;

// Fills a new 32-bit picture with random pixels, which the caller must free. With sharpAlpha about
// a third of the pixels are clear, a third solid and a third of random alpha, so the special cases
// of blending come up often. Purely random alpha would hit 0 or 255 only about twice in 256
// pixels.
SDL_Surface* Noise(int w, int h, Uint32 format, std::mt19937& rng, bool sharpAlpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes and may be larger than four times the width, so rows are found by
    // pitch and not by width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      Uint32 p = rng();
      if (sharpAlpha) {  // art: mostly clear or solid, some soft edges
        const Uint32 pick = rng() % 3;
        const Uint32 a = pick == 0 ? 0 : pick == 1 ? 255 : rng() & 0xffu;
        Uint8 r, g, b, unused;
        // Goes through the pixel format to replace alpha alone, since the place of the alpha byte
        // depends on the format.
        SDL_GetRGBA(p, s->format, &r, &g, &b, &unused);
        p = SDL_MapRGBA(s->format, r, g, b, static_cast<Uint8>(a));
      }
      row[x] = p;
    }
  }
  return s;
}

// Pixels that differ between two pictures of one size and format.
int Differing(const SDL_Surface& a, const SDL_Surface& b) {
  int differing = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      // Compares whole 32-bit pixels, so the result means something only when both pictures use
      // the same format. The size is taken from the first one.
      const auto at = [&](const SDL_Surface& s) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
      };
      differing += at(a) != at(b);
    }
  return differing;
}

struct CopyCase {
  const char* name;
  bool tinted;
  // Inside is scaled and fits the target, Leaving crosses an edge of it, AtSize fits and is not
  // scaled.
  enum Place { Inside, Leaving, AtSize } place;
  // Rows of one colour each, or one colour in all (a dim overlay, a panel's middle).
  bool oneColourRows = false;
};

void MakeRowsOneColour(SDL_Surface& s, bool wholePicture) {
  const auto row = [&](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch); };
  // std::fill receives a reference to a pixel it also overwrites. That works because the pixel is
  // given its own value, so the colour does not change on the way.
  for (int y = 0; y < s.h; ++y) std::fill(row(y), row(y) + s.w, wholePicture ? row(0)[0] : row(y)[0]);
}
// GoogleTest finds this by argument type and prints the case's name. Without it a failure would
// show the raw bytes of the struct.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class SurfaceCopyTest : public ::testing::TestWithParam<CopyCase> {};

// Starts from two equal noise pictures, lets SDL draw into one and BlendCopy into the other, and
// then demands equality in every bit. Sizes, source part, place and tint are random in each round.
TEST_P(SurfaceCopyTest, MatchesSdlSoftwareCopyPixelForPixel) {
  const CopyCase& c = GetParam();
  constexpr int kW = 64, kH = 48;
  // A fixed seed makes each run the same, so a reported round can be repeated. Adding or removing
  // one rng() call shifts every value after it.
  std::mt19937 rng(7);
  // Working space that BlendCopy takes by reference. It is kept across rounds of different sizes,
  // so leftovers from an earlier copy must not matter.
  std::vector<int> columns;
  for (int round = 0; round < 150; ++round) {
    const int tw = 1 + static_cast<int>(rng() % 30), th = 1 + static_cast<int>(rng() % 30);
    SDL_Surface* picture = Noise(tw, th, SDL_PIXELFORMAT_RGBA32, rng, true);
    if (c.oneColourRows) MakeRowsOneColour(*picture, round % 3 == 0);
    SDL_Surface* bySdl = Noise(kW, kH, SDL_PIXELFORMAT_ARGB8888, rng, false);
    // The copy has to be taken before the renderer draws, since the renderer writes straight into
    // bySdl.
    SDL_Surface* ours = SDL_ConvertSurfaceFormat(bySdl, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    CopyTint tint;
    // Values in braces are evaluated from left to right, so the tint is the same with every
    // compiler. Alpha is left at full in half of the rounds, because tint with and without fading
    // are different cases.
    if (c.tinted) tint = {static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                          static_cast<Uint8>(rng() % 2 ? 255 : rng())};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);

    // The part starts inside the picture and its size is limited to what remains. With a width of
    // 30 and x at 25, for example, w is 1 to 5.
    SDL_Rect from{static_cast<int>(rng() % tw), static_cast<int>(rng() % th), 0, 0};
    from.w = 1 + static_cast<int>(rng() % (tw - from.x));
    from.h = 1 + static_cast<int>(rng() % (th - from.y));
    SDL_Rect to{0, 0, 1 + static_cast<int>(rng() % 70), 1 + static_cast<int>(rng() % 60)};
    if (c.place == CopyCase::AtSize) to.w = from.w, to.h = from.h;
    if (c.place == CopyCase::Leaving) {
      // Starts from -30 to 73, so the copy may cross an edge or miss the 64-pixel target entirely.
      to.x = static_cast<int>(rng() % (kW + 40)) - 30;
      to.y = static_cast<int>(rng() % (kH + 40)) - 30;
      if (to.x >= 0 && to.x + to.w <= kW) to.x = -1;  // always past one edge
    } else {
      // The random size can be up to 70 × 60, larger than the target, so it is cut down first. The
      // modulo below would otherwise get zero or a negative number.
      to.w = std::min(to.w, kW), to.h = std::min(to.h, kH);
      to.x = static_cast<int>(rng() % (kW - to.w + 1));
      to.y = static_cast<int>(rng() % (kH - to.h + 1));
    }
    SDL_RenderCopy(renderer, texture, &from, &to);
    // SDL collects its draws and writes them later. Without the flush, bySdl would still hold the
    // bare noise when it is compared.
    SDL_RenderFlush(renderer);
    ASSERT_TRUE(BlendCopy(*picture, from, *ours, to, {0, 0, kW, kH}, tint, columns));

    const int differing = Differing(*bySdl, *ours);
    EXPECT_EQ(differing, 0) << "round " << round << ": " << from.w << "x" << from.h << " to " << to.x << "," << to.y
                            << " " << to.w << "x" << to.h;
    // The order matters: the texture belongs to the renderer, and the renderer draws into bySdl,
    // so each goes before what it depends on.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(picture);
    // One failing round is enough to report. The loop ends only after everything has been freed.
    if (differing) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceCopyTest,
                         ::testing::Values(CopyCase{"PlainScaled", false, CopyCase::Inside},
                                           CopyCase{"TintedScaled", true, CopyCase::Inside},
                                           CopyCase{"PlainAtSize", false, CopyCase::AtSize},
                                           CopyCase{"TintedAtSize", true, CopyCase::AtSize},
                                           CopyCase{"PlainLeavingThePicture", false, CopyCase::Leaving},
                                           CopyCase{"TintedLeavingThePicture", true, CopyCase::Leaving},
                                           CopyCase{"PlainScaledOneColourRows", false, CopyCase::Inside, true},
                                           CopyCase{"TintedScaledOneColourRows", true, CopyCase::Inside, true},
                                           CopyCase{"PlainLeavingOneColourRows", false, CopyCase::Leaving, true},
                                           CopyCase{"TintedLeavingOneColourRows", true, CopyCase::Leaving, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws the same copy with and without a small clip. Inside the clip the result must equal the
// unclipped one, which shows that clipping cuts the copy and does not rescale it. Outside, the
// pixels must be as they were before.
TEST(SurfaceCopy, ChangesOnlyPixelsInsideTheClipAndRefusesOtherFormats) {
  std::mt19937 rng(11);
  SDL_Surface* picture = Noise(9, 7, SDL_PIXELFORMAT_RGBA32, rng, true);
  SDL_Surface* whole = Noise(40, 30, SDL_PIXELFORMAT_ARGB8888, rng, false);
  SDL_Surface* clipped = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* before = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<int> columns;
  // The clip covers x 10 to 21 and y 8 to 16, well within the target at 3 to 32 and 4 to 23, so
  // all four of its sides cut through the copy.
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
  // Same size and depth as the other target, but with another channel order. BlendCopy must return
  // false for it.
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(BlendCopy(*picture, from, *other, to, {0, 0, 40, 30}, {}, columns));
  for (SDL_Surface* s : {picture, whole, clipped, before, other}) SDL_FreeSurface(s);
}

// Upright sprites are copied into the picture, turned ones go through SDL:
// the order between them still decides what is on top.
TEST_F(DrawTest, CopiesAndTurnedSpritesKeepTheirDrawOrder) {
  // Tries both orders. A copy written straight into the picture while an earlier turned sprite
  // still waited in SDL's queue would end up below it, which the round with the upright sprite on
  // top would show.
  for (bool turnedOnTop : {false, true}) {
    auto* upright = SpriteAt(kGreen, {50, 50}, 20, 20);
    auto* turned = SpriteAt(kRed, {50, 50}, 20, 20);
    turned->GetTransform().SetLocalEulerAngles({0, 0, 30});
    (turnedOnTop ? turned : upright)->SetSortingOrder(1);
    EXPECT_TRUE(Near(PixelAfterFrame(50, 50), turnedOnTop ? kRed : kGreen)) << "turned on top: " << turnedOnTop;
    // Both objects go before the next round, and a frame is drawn without them, so the old pair
    // cannot decide the next round's pixel.
    Destroy(&upright->GetGameObject());
    Destroy(&turned->GetGameObject());
    Frames(1);
  }
}

// A one-texel picture stretched into an overlay that a clip cuts (the dim
// round a mask hole) is blended into the picture by our code: the same
// pixels as SDL's software geometry draws for it, tinted or not, its edges
// inside the clip or past it.
TEST(SurfaceCopy, AClippedOneTexelOverlayMatchesSdlGeometryPixelForPixel) {
  constexpr int kW = 64, kH = 48;
  std::mt19937 rng(5);
  SDL_Surface* texel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  for (int round = 0; round < 120; ++round) {
    *static_cast<Uint32*>(texel->pixels) = SDL_MapRGBA(texel->format, static_cast<Uint8>(rng()),
                                                       static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                                                       static_cast<Uint8>(rng()));
    // Each texture gets a copy of the texel, because the original is overwritten at the start of
    // every round.
    auto texture = Texture::FromSurface(SDL_ConvertSurface(texel, texel->format, 0), "texel");
    const bool tinted = round % 2 == 1;
    // The tint is chosen in bytes and then divided by 255 for the device. SDL gets the same bytes
    // directly, so both sides start from the same tint.
    const Uint8 tr = tinted ? static_cast<Uint8>(rng()) : 255, tg = tinted ? static_cast<Uint8>(rng()) : 255,
                tb = tinted ? static_cast<Uint8>(rng()) : 255, ta = tinted ? static_cast<Uint8>(rng()) : 255;
    const Color tint{tr / 255.0f, tg / 255.0f, tb / 255.0f, ta / 255.0f};
    // Whole-pixel edges, some far past the picture; a fraction only past the clip.
    const float x0 = static_cast<float>(static_cast<int>(rng() % 90) - 40),
                y0 = static_cast<float>(static_cast<int>(rng() % 80) - 40);
    const float x1 = x0 + 1 + static_cast<float>(rng() % 100), y1 = y0 + 1 + static_cast<float>(rng() % 90);
    const Rect clip{static_cast<float>(rng() % 50), static_cast<float>(rng() % 36), 4 + static_cast<float>(rng() % 14),
                    4 + static_cast<float>(rng() % 12)};
    // Moves the left edge off the pixel grid only where the clip hides it. With x0 at 10 and the
    // clip starting at 12, the edge becomes 9.6 and no visible pixel changes.
    const float fx0 = x0 < clip.x ? x0 - 0.4f : x0;  // bottom-left origin, as the device takes it

    std::string error;
    auto device = RenderDevice::CreateOffscreen(kW, kH, error);
    ASSERT_NE(device, nullptr) << error;
    device->BeginFrame(kBlue);
    device->SetClip(clip);
    // Corners run from bottom left to top left, top right and bottom right. The device's y points
    // up while picture rows count down, so the lower corners take texture v 1.
    const Vertex2D corners[4] = {{{fx0, y0}, tint, {0, 1}},
                                 {{fx0, y1}, tint, {0, 0}},
                                 {{x1, y1}, tint, {1, 0}},
                                 {{x1, y0}, tint, {1, 1}}};
    device->AddQuad(texture.get(), corners);
    device->EndFrame();
    SDL_Surface* ours = device->Capture();

    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
    // Must be the same blue as the device's background, or the pixels outside the overlay would
    // differ too.
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, texture->Surface());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // SDL counts rows from the top, so the clip's upper edge becomes its first row. A clip from y
    // 10 to 15 in the 48-high picture starts at row 33 and covers 33 to 37.
    const SDL_Rect pixels{static_cast<int>(clip.x), kH - static_cast<int>(clip.YMax()), static_cast<int>(clip.width),
                          static_cast<int>(clip.height)};
    SDL_RenderSetClipRect(renderer, &pixels);
    const SDL_Color c{tr, tg, tb, ta};
    const float h = kH;
    const SDL_Vertex v[4] = {{{fx0, h - y0}, c, {0, 1}}, {{fx0, h - y1}, c, {0, 0}}, {{x1, h - y1}, c, {1, 0}},
                             {{x1, h - y0}, c, {1, 1}}};
    // Two triangles that share the diagonal from corner 0 to corner 2 make up the quad.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, t, v, 4, idx, 6);
    SDL_RenderFlush(renderer);
    // Brings SDL's picture into the format of the captured one, since Differing compares raw pixel
    // values.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(bySdl, SDL_PIXELFORMAT_RGBA32, 0);

    const int differing = Differing(*expected, *ours);
    EXPECT_EQ(differing, 0) << "round " << round << ": quad " << fx0 << "," << y0 << " to " << x1 << "," << y1
                            << ", clip " << clip.x << "," << clip.y << " " << clip.width << "x" << clip.height;
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    for (SDL_Surface* s : {ours, bySdl, expected}) SDL_FreeSurface(s);
    if (differing) break;
  }
  SDL_FreeSurface(texel);
}

}  // namespace

namespace {
// A large picture drawn smaller frame after frame is resampled
// once and then blended from that copy: every frame the same pixels as
// SDL's own software copy, tinted or not, inside the picture or past it.
TEST(SurfaceCopy, ALargeScaledCopyDrawnAgainMatchesSdlEveryFrame) {
  constexpr int kW = 320, kH = 280;
  std::mt19937 rng(3);
  SDL_Surface* noise = Noise(400, 300, SDL_PIXELFORMAT_RGBA32, rng, true);
  auto texture = Texture::FromSurface(SDL_ConvertSurface(noise, noise->format, 0), "noise");
  struct Case {
    Color tint;
    float left, bottom, right, top;  // bottom-left origin
  };
  // The first two draw the 400 × 300 picture at 290 × 258 inside the target, plain and tinted. The
  // third draws it at 390 × 280 and passes the left, right and bottom edges.
  const Case cases[] = {{Color::White(), 10, 12, 300, 270},
                        {{0.8f, 0.3f, 1, 0.6f}, 10, 12, 300, 270},
                        {Color::White(), -40, -20, 350, 260}};
  for (const Case& c : cases) {
    std::string error;
    // The device and the texture stay the same for the three frames of a case, so a copy kept from
    // one frame can be used in the next.
    auto device = RenderDevice::CreateOffscreen(kW, kH, error);
    ASSERT_NE(device, nullptr) << error;
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, texture->Surface());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Adding 0.5 before the cut rounds to the nearest byte: 0.8 gives 204. The tint reaches SDL as
    // bytes but the device as floats, so both must round to the same value for the pixels to
    // match.
    const auto byte = [](float f) { return static_cast<Uint8>(f * 255.0f + 0.5f); };
    SDL_SetTextureColorMod(t, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b));
    SDL_SetTextureAlphaMod(t, byte(c.tint.a));
    // Turns the bottom-left edges into SDL's top-left rectangle. A top at 270 in the 280-high
    // picture becomes row 10.
    const SDL_Rect to{static_cast<int>(c.left), kH - static_cast<int>(c.top), static_cast<int>(c.right - c.left),
                      static_cast<int>(c.top - c.bottom)};
    SDL_RenderCopy(renderer, t, nullptr, &to);
    SDL_RenderFlush(renderer);
    // Taken once and used for all three frames, because each of them must give this same picture.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(bySdl, SDL_PIXELFORMAT_RGBA32, 0);
    for (int frame = 0; frame < 3; ++frame) {
      // Clears to blue each time. Without it the half-clear pixels would blend over the previous
      // frame and grow stronger from frame to frame.
      device->BeginFrame(kBlue);
      const Vertex2D corners[4] = {{{c.left, c.bottom}, c.tint, {0, 1}},
                                   {{c.left, c.top}, c.tint, {0, 0}},
                                   {{c.right, c.top}, c.tint, {1, 0}},
                                   {{c.right, c.bottom}, c.tint, {1, 1}}};
      device->AddQuad(texture.get(), corners);
      device->EndFrame();
      SDL_Surface* ours = device->Capture();
      EXPECT_EQ(Differing(*expected, *ours), 0) << "frame " << frame << ", left " << c.left;
      SDL_FreeSurface(ours);
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(bySdl);
  }
  SDL_FreeSurface(noise);
}
}  // namespace
