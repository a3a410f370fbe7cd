// The art the build draws: every piece, blocker and widget kind the game
// names is there, ordinary pieces differ in shape as well as colour, and
// drawing it again gives the same bytes.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "RenderTestSupport.h"
#include "board/ShapeType.h"
#include "board/ShapeUtils.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/utilities/UtilitiesResources.h"
#include "shop/ValutaUtils.h"
#include "tests/support/TestSupport.h"

namespace {
using namespace engine;

class GeneratedArtTest : public enginetest::EngineTest {};

// A null atlas is recorded here as a non-fatal failure and still returned, because gtest's ASSERT
// macros cannot be used in a function that returns a value. The caller must therefore check the
// pointer before using it: the tests below either assert on it or skip to the next atlas.
std::shared_ptr<SpriteAtlas> Atlas(const char* path) {
  auto a = Resources::LoadAtlas(path);
  EXPECT_NE(a, nullptr) << path;
  return a;
}

TEST_F(GeneratedArtTest, EveryShapeTypeHasItsPieceSprite) {
  auto shapes = Atlas("Sprites/shapes");
  ASSERT_NE(shapes, nullptr);
  // The sprite names are built from the enum itself, so a new ShapeType needs a matching picture
  // as soon as it is added: Timber asks for "resource_Timber". The spelling of the enumerator is
  // used as it stands.
  for (const auto name : framework::EnumNames<ShapeType>()) {
    // These three values are exempt from having a picture. A further value without a piece sprite
    // has to be added here, or the test fails on it.
    if (name == "Undefined" || name == "Generic" || name == "Empty") continue;
    EXPECT_NE(shapes->GetSprite("resource_" + std::string(name)), nullptr) << name;
  }
}

TEST_F(GeneratedArtTest, BlockersItemsAndWidgetsArePresent) {
  // One row ties an atlas path to the sprite names that must be found in it. Names are looked up
  // within their own atlas, so a picture moved to another atlas needs its row changed too.
  struct AtlasSprites {
    const char* atlas;
    std::vector<const char*> sprites;
  };
  const AtlasSprites atlases[] = {
      {"Sprites/blocker_ice", {"ice_full", "ice_half"}},
      {"Sprites/blocker_pinned", {"gum1", "gum2"}},
      {"Sprites/blocker_monster", {"block_monster"}},
      {"Sprites/blocker_cover", {"plate_1", "plate_2", "cloud_1", "cloud_2"}},
      {"Sprites/composite_shapes", {"resource_composite_Monster"}},
      {"Sprites/item_effects", {"item_effect_JunkItemMonster"}},
      {"Sprites/boosts", {"boost01", "boost02", "boost03"}},
      {"Sprites/superbundles", {"bundle_PropellerXPropeller", "bundle_ScotchXFirework", "bundle_RailsXPropeller"}},
      {"Sprites/Grid/tiles", {"tile_light", "tile_dark", "cell", "highlight", "port"}},
  };
  // The shop asks for its currency icons by the atlas's short name.
  const std::string valuta = framework::Utilities::SpritePath(ValutaUtils::ValutaAtlas);
  auto valutaAtlas = Resources::LoadAtlas(valuta);
  // The currency atlas is loaded through the path helper instead of a literal, which also tests
  // that the short name resolves to an atlas that exists. A failure ends the test here, since the
  // next line uses the pointer.
  ASSERT_NE(valutaAtlas, nullptr) << valuta;
  for (const char* code : {"RUB", "USD", "EUR"}) EXPECT_NE(valutaAtlas->GetSprite(code), nullptr) << code;
  for (const auto& a : atlases) {
    auto atlas = Atlas(a.atlas);
    // Atlas() has already recorded the failure, so the loop only avoids the null pointer and goes
    // on to report on the other atlases in the same run.
    if (!atlas) continue;
    for (const char* s : a.sprites) EXPECT_NE(atlas->GetSprite(s), nullptr) << a.atlas << " " << s;
  }
  // Each tool needs two pictures, loaded by path as single sprites: for "net" these are
  // "Sprites/tool_net00" and "Sprites/tool_net00_non".
  for (const char* tool : {"collect", "magicwand", "feather", "net", "dynamitestick"}) {
    EXPECT_NE(Resources::LoadSprite(std::string("Sprites/tool_") + tool + "00"), nullptr) << tool;
    EXPECT_NE(Resources::LoadSprite(std::string("Sprites/tool_") + tool + "00_non"), nullptr) << tool;
  }
  for (const char* s : {"Sprites/blank", "Sprites/blank_white", "Sprites/moves_icon", "Sprites/life", "Sprites/tileA",
                        "Sprites/tileB", "Sprites/digged_Timber", "Sprites/Icons/crystal", "Sprites/Icons/star"})
    EXPECT_NE(Resources::LoadSprite(s), nullptr) << s;
  for (const char* s : {"Sprites/UI/panel", "Sprites/UI/button_green", "Sprites/UI/button_red", "Sprites/Grid/board",
                        "Sprites/UI/bar_back"}) {
    auto sprite = Resources::LoadSprite(s);
    ASSERT_NE(sprite, nullptr) << s;
    // A sliced image keeps its border unscaled and stretches the middle. With an all-zero border
    // the corners would stretch along with the rest, so these pictures must carry border data as
    // well as pixels.
    EXPECT_FALSE(sprite->Border().IsZero()) << s << " is a nine-slice picture";
  }
}

// Silhouette (alpha over a 16 × 16 grid) and mean colour of a sprite.
struct Look {
  // 256 entries, row by row, each exactly 1 or 0, so two masks can be compared entry by entry with
  // a plain inequality.
  std::vector<float> mask;
  // Averaged over the solid samples alone, so the empty space round a piece does not pull its
  // colour towards black.
  Color mean;
};
// Takes one pixel at the centre of each of 16 by 16 patches, with no averaging. For a 128 pixel
// wide sprite the samples fall at 4, 12 and so on to 124. The offset by the texture rectangle is
// needed because a sprite may be only a part of a larger atlas texture.
Look LookOf(const Sprite& s) {
  Look look;
  const Rect r = s.TextureRect();
  float sr = 0, sg = 0, sb = 0, n = 0;
  for (int gy = 0; gy < 16; ++gy)
    for (int gx = 0; gx < 16; ++gx) {
      const Color c = s.GetTexture()->PixelAt(static_cast<int>(r.x + (gx + 0.5f) * r.width / 16),
                                               static_cast<int>(r.y + (gy + 0.5f) * r.height / 16));
      look.mask.push_back(c.a > 0.5f ? 1.0f : 0.0f);
      // The commas keep all four updates under the one condition, so the colour sums and the count
      // n stay in step.
      if (c.a > 0.5f) sr += c.r, sg += c.g, sb += c.b, ++n;
    }
  // The lower limit of 1 on the divisor matters for a sprite with no solid sample: its mean
  // becomes black instead of the result of 0 / 0.
  look.mean = {sr / std::max(n, 1.0f), sg / std::max(n, 1.0f), sb / std::max(n, 1.0f), 1};
  return look;
}

TEST_F(GeneratedArtTest, OrdinaryPiecesDifferInShapeAndColour) {
  auto shapes = Atlas("Sprites/shapes");
  ASSERT_NE(shapes, nullptr);
  // The position in this array is also the position in looks, which the failure messages depend
  // on. The assertion in the loop keeps the two in step by ending the test at the first missing
  // sprite.
  const char* pieces[] = {"Timber", "Dirt",  "Sand", "Water", "Stone",     "Lego",   "Batten", "Cloth",
                          "Concrete", "Glass", "Gold", "Iron",  "Oil", "Slagstone", "Bamboo", "Brick"};
  std::vector<Look> looks;
  for (const char* p : pieces) {
    auto s = shapes->GetSprite(std::string("resource_") + p);
    ASSERT_NE(s, nullptr) << p;
    looks.push_back(LookOf(*s));
  }
  for (std::size_t a = 0; a < looks.size(); ++a)
    for (std::size_t b = a + 1; b < looks.size(); ++b) {
      // Counts the grid cells that are solid in one piece and empty in the other. The limit of 12
      // is just under 5 percent of the 256 cells, and the masks are compared in place, so the same
      // outline shifted sideways counts as different.
      int differ = 0;
      for (std::size_t i = 0; i < looks[a].mask.size(); ++i) differ += looks[a].mask[i] != looks[b].mask[i];
      EXPECT_GE(differ, 12) << pieces[a] << " and " << pieces[b] << " have nearly the same outline";
      // The sum of the three channel differences, from 0 to 3. A shift of 0.03 in each channel
      // gives 0.09 and passes, while 0.02 in each gives 0.06 and fails. Shape and colour are
      // checked separately, so a pair must differ in both.
      const float dc = std::fabs(looks[a].mean.r - looks[b].mean.r) + std::fabs(looks[a].mean.g - looks[b].mean.g) +
                       std::fabs(looks[a].mean.b - looks[b].mean.b);
      EXPECT_GT(dc, 0.08f) << pieces[a] << " and " << pieces[b] << " have nearly the same colour";
    }
}

// A sprite as a phone shows it: `side` x `side` cells, each the mean of its
// patch of the picture (colour weighted by coverage, and the coverage).
struct Small {
  int side = 0;
  std::vector<Color> cells;
  // Cells are stored row by row, and the index is not checked: x and y must both lie in 0 to side
  // - 1.
  const Color& At(int x, int y) const { return cells[static_cast<std::size_t>(y * side + x)]; }
};
// A box filter: every pixel of the sprite falls in exactly one cell, even when the size does not
// divide evenly. With h = 100 and side = 33 the first rows of cells cover pixels 0 to 2 and 3 to
// 5, and the last covers 96 to 99, one pixel more.
Small Shrink(const Sprite& s, int side) {
  Small out{side, {}};
  const Rect r = s.TextureRect();
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  for (int gy = 0; gy < side; ++gy)
    for (int gx = 0; gx < side; ++gx) {
      float cr = 0, cg = 0, cb = 0, ca = 0, n = 0;
      for (int y = gy * h / side; y < (gy + 1) * h / side; ++y)
        for (int x = gx * w / side; x < (gx + 1) * w / side; ++x) {
          const Color c = s.GetTexture()->PixelAt(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
          // Colour is weighted by alpha so that the hidden colour of a clear pixel has no say. One
          // solid red pixel beside one clear black pixel gives pure red at alpha 0.5, not a dark
          // red.
          cr += c.r * c.a, cg += c.g * c.a, cb += c.b * c.a, ca += c.a, ++n;
        }
      // A cell with no coverage is stored as clear black, which avoids 0 / 0. That also covers a
      // patch of no pixels at all, which arises when the sprite is smaller than side.
      out.cells.push_back(ca > 0 ? Color{cr / ca, cg / ca, cb / ca, ca / n} : Color{0, 0, 0, 0});
    }
  return out;
}
// The mean coverage of the cells whose centre lies in [from, to) of the
// picture's side, on both axes, outside [holeFrom, holeTo).
float Coverage(const Small& s, float from, float to, float holeFrom = 0, float holeTo = 0) {
  float sum = 0, n = 0;
  for (int y = 0; y < s.side; ++y)
    for (int x = 0; x < s.side; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(s.side),
                  v = (static_cast<float>(y) + 0.5f) / static_cast<float>(s.side);
      const bool inside = u >= from && u < to && v >= from && v < to;
      const bool inHole = u >= holeFrom && u < holeTo && v >= holeFrom && v < holeTo;
      if (!inside || inHole) continue;
      sum += s.At(x, y).a, ++n;
    }
  return n > 0 ? sum / n : 0;
}
// How different two pictures look on a light tile: the mean difference of
// their colours over it.
float LookApart(const Small& a, const Small& b) {
  // A fixed background is needed because a half-clear cell has no look of its own. It also makes
  // two clear cells count as equal, whatever colour they hold.
  const Color tile{0.89f, 0.925f, 0.98f, 1};
  float d = 0;
  // Both pictures must have been shrunk to the same side, since b is indexed by the size of a.
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    auto over = [&tile](const Color& c) {
      return Color{c.r * c.a + tile.r * (1 - c.a), c.g * c.a + tile.g * (1 - c.a), c.b * c.a + tile.b * (1 - c.a), 1};
    };
    const Color x = over(a.cells[i]), y = over(b.cells[i]);
    d += std::fabs(x.r - y.r) + std::fabs(x.g - y.g) + std::fabs(x.b - y.b);
  }
  // Dividing by three channels per cell puts the result between 0 and 1. The mean runs over the
  // whole picture, empty margin included: two pictures that differ by 0.5 on a tenth of their
  // cells come out at 0.05.
  return d / static_cast<float>(3 * a.cells.size());
}
constexpr int kPhonePiece = 33;  // pixels of a piece in a 37 pixel cell

TEST_F(GeneratedArtTest, EverySpecialAndPairingPictureIsToldApartAtPhoneSize) {
  auto shapes = Atlas("Sprites/shapes");
  ASSERT_NE(shapes, nullptr);
  std::vector<std::string> names;
  // The list comes from the Super group itself, so a type added to that group is compared with all
  // the others without a change here.
  for (const auto type : ShapeUtils::GetShapeTypes(ShapeGroup::Super)) names.push_back(framework::EnumToString(type));
  std::vector<Small> looks;
  for (const std::string& n : names) {
    auto s = shapes->GetSprite("resource_" + n);
    ASSERT_NE(s, nullptr) << n;
    looks.push_back(Shrink(*s, kPhonePiece));
  }
  // The measure gives the same result in either order, so starting b after a compares each pair
  // once and no picture with itself.
  for (std::size_t a = 0; a < looks.size(); ++a)
    for (std::size_t b = a + 1; b < looks.size(); ++b)
      EXPECT_GE(LookApart(looks[a], looks[b]), 0.05f) << names[a] << " and " << names[b] << " look alike";
}

TEST_F(GeneratedArtTest, BlockerPicturesReadAtPhoneSize) {
  auto ice = Atlas("Sprites/blocker_ice");
  auto gum = Atlas("Sprites/blocker_pinned");
  auto covers = Atlas("Sprites/blocker_cover");
  ASSERT_TRUE(ice && gum && covers);
  // Full ice: frosted at its rim, the piece under it showing through the middle.
  const Small full = Shrink(*ice->GetSprite("ice_full"), kPhonePiece);
  // An upper limit on the middle 13 by 13 cells. It works together with the next check: a picture
  // that is faint everywhere passes this one and fails on the rim, and a solid block does the
  // opposite.
  EXPECT_LE(Coverage(full, 0.3f, 0.7f), 0.5f) << "full ice hides its piece";
  // The hole turns the square into a frame. At 33 cells it takes in cells 2 to 30 without cells 5
  // to 27, a band three cells thick that starts two cells in from the picture's edge.
  EXPECT_GE(Coverage(full, 0.05f, 0.95f, 0.15f, 0.85f), 0.7f) << "full ice has no frosted rim";
  // The gum over a pinned piece: a rim of gum all round, a film over the middle.
  const Small top = Shrink(*gum->GetSprite("gum2"), kPhonePiece);
  EXPECT_GE(Coverage(top, 0.08f, 0.92f, 0.22f, 0.78f), 0.6f) << "the gum does not close round its piece";
  EXPECT_LE(Coverage(top, 0.3f, 0.7f), 0.7f) << "the gum hides its piece";
  // With the check above, this holds the film in the middle to a mean alpha between 0.15 and 0.7:
  // there to be seen, but not covering the piece.
  EXPECT_GE(Coverage(top, 0.3f, 0.7f), 0.15f) << "no gum over the piece";
  // A plate and a cloud fill their cell step to its edges, so covered
  // neighbours meet, and look nothing alike.
  const Small plate = Shrink(*covers->GetSprite("plate_1"), kPhonePiece);
  const Small cloud = Shrink(*covers->GetSprite("cloud_1"), kPhonePiece);
  // The loop goes over pointers so that the message can tell by address which of the two pictures
  // failed.
  for (const Small* c : {&plate, &cloud}) {
    const int last = c->side - 1, mid = c->side / 2;
    // Tests the middle cell of each of the four sides; at 33 cells these are (16, 0), (16, 32),
    // (0, 16) and (32, 16). Corners are left out, so rounded ones are allowed. Only the first pair
    // is spelled out, because it fixes the element type for the other braces.
    for (auto [x, y] : {std::pair{mid, 0}, {mid, last}, {0, mid}, {last, mid}})
      EXPECT_GE(c->At(x, y).a, 0.9f) << (c == &plate ? "plate" : "cloud") << " stops short of its edge";
  }
  EXPECT_GE(LookApart(plate, cloud), 0.25f);
}

// The white ink of an icon's symbol, pixel by pixel.
struct Ink {
  int w = 0, h = 0;
  std::vector<bool> on;
  // A point outside the picture counts as no ink. The run scan of the dynamite test relies on
  // this: its inner loop has no width check of its own and ends at x == w because of it.
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[static_cast<std::size_t>(y * w + x)]; }
};
Ink InkOf(const Sprite& s) {
  const Rect r = s.TextureRect();
  Ink ink{static_cast<int>(r.width), static_cast<int>(r.height), {}};
  for (int y = 0; y < ink.h; ++y)
    for (int x = 0; x < ink.w; ++x) {
      const Color c = s.GetTexture()->PixelAt(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
      // All three channels must be bright, so a coloured background is not taken for the symbol: a
      // pale yellow with blue at 0.6 is left out. Half-clear edge pixels are dropped as well.
      ink.on.push_back(c.a > 0.5f && c.r > 0.85f && c.g > 0.85f && c.b > 0.85f);
    }
  return ink;
}

// Dynamite: one stick leaning over with a fuse, not two upright bars side by
// side (a pause sign): across the stick's rows the ink is one wide run, and
// the run's middle moves along as the rows go down.
TEST_F(GeneratedArtTest, TheDynamiteToolIsOneLeaningStick) {
  for (const char* name : {"Sprites/tool_dynamitestick00", "Sprites/tool_dynamitestick00_non"}) {
    auto sprite = Resources::LoadSprite(name);
    ASSERT_NE(sprite, nullptr) << name;
    const Ink ink = InkOf(*sprite);
    // Runs shorter than a twelfth of the width are ignored, so thin strokes do not count as the
    // stick. In a 128 pixel picture that means runs under 10 pixels.
    const int wide = ink.w / 12;
    int rows = 0, twoRuns = 0;
    std::vector<std::pair<float, float>> middles;  // (row, middle of its widest run)
    for (int y = 0; y < ink.h; ++y) {
      int runs = 0, best = 0;
      float middle = 0;
      // The header has no increment because the body moves x itself, by one over a gap or past a
      // complete run. By the time a short run is skipped, x is already behind it.
      for (int x = 0; x < ink.w;) {
        if (!ink.At(x, y)) {
          ++x;
          continue;
        }
        const int start = x;
        while (ink.At(x, y)) ++x;
        if (x - start < wide) continue;
        ++runs;
        // After the scan x is one past the run, so a run over pixels 40 to 59 has start 40, x 60
        // and middle 50. The strict comparison keeps the leftmost of equally wide runs.
        if (x - start > best) best = x - start, middle = (start + x) / 2.0f;
      }
      if (runs == 0) continue;
      ++rows;
      twoRuns += runs > 1;
      middles.emplace_back(static_cast<float>(y), middle);
    }
    // More than a fifth of the rows must hold a wide run. This has to be a fatal check, because
    // the means below divide by the number of middles, which would be 0 for an empty picture.
    ASSERT_GT(rows, ink.h / 5) << name;
    EXPECT_LT(twoRuns, rows / 5) << name << ": upright bars side by side";
    // The slope of the middles against the rows, by least squares.
    float my = 0, mx = 0;
    for (auto [y, x] : middles) my += y, mx += x;
    my /= static_cast<float>(middles.size()), mx /= static_cast<float>(middles.size());
    float sxy = 0, syy = 0;
    for (auto [y, x] : middles) sxy += (y - my) * (x - mx), syy += (y - my) * (y - my);
    // The slope is the number of columns the middle moves per row: 30 columns over 100 rows gives
    // 0.3, about 17 degrees from upright. The absolute value allows a lean to either side, and an
    // upright bar gives 0.
    EXPECT_GE(std::fabs(sxy / syy), 0.3f) << name << ": the stick stands upright";
  }
}

// The net: a hoop of mesh, whose ink closes many small holes (nested
// diamonds close one).
TEST_F(GeneratedArtTest, TheNetToolIsAMesh) {
  for (const char* name : {"Sprites/tool_net00", "Sprites/tool_net00_non"}) {
    auto sprite = Resources::LoadSprite(name);
    ASSERT_NE(sprite, nullptr) << name;
    const Ink ink = InkOf(*sprite);
    // Shared by all the fills of one picture, so each region without ink is visited once, from its
    // first pixel in reading order.
    std::vector<bool> seen(ink.on.size(), false);
    int holes = 0;
    for (int y = 0; y < ink.h; ++y)
      for (int x = 0; x < ink.w; ++x) {
        if (ink.At(x, y) || seen[static_cast<std::size_t>(y * ink.w + x)]) continue;
        // One region of no ink: does it reach the picture's edge?
        int size = 0;
        bool edge = false;
        // An explicit stack replaces recursion, whose depth could reach the number of pixels in a
        // large background region.
        std::vector<std::pair<int, int>> stack{{x, y}};
        seen[static_cast<std::size_t>(y * ink.w + x)] = true;
        while (!stack.empty()) {
          auto [px, py] = stack.back();
          stack.pop_back();
          ++size;
          // Touching the border marks the region as open background, but the fill still runs to
          // its end. Stopping early would leave pixels unseen, and they would later be taken for a
          // region of their own.
          edge = edge || px == 0 || py == 0 || px == ink.w - 1 || py == ink.h - 1;
          // Only the four straight neighbours are joined. A strand of ink one pixel wide that runs
          // diagonally therefore still separates two holes, which joining by corners would merge.
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            // The bounds must be tested here as well, because At() answers false outside the
            // picture and the index below would then fall outside seen.
            if (nx < 0 || ny < 0 || nx >= ink.w || ny >= ink.h || ink.At(nx, ny)) continue;
            const auto at = static_cast<std::size_t>(ny * ink.w + nx);
            // A pixel is marked when it is pushed, not when it is taken off, so it cannot enter
            // the stack twice and be counted twice in size.
            if (!seen[at]) seen[at] = true, stack.emplace_back(nx, ny);
          }
        }
        // Only closed regions of at least 4 pixels count, which leaves out specks between strokes.
        // The condition adds 1 or 0.
        holes += !edge && size >= 4;
      }
    EXPECT_GE(holes, 8) << name;
  }
}

// Reads in binary mode so that line endings are not translated and PNG data arrives unchanged. A
// file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(GeneratedArtTest, DrawingAgainGivesTheSameBytes) {
  const std::filesystem::path generated = GAME_GENERATED_ASSETS_DIR;
  // The generator is looked for two levels above the assets: for build/a/b it is
  // build/tools/art_generator. A build without it skips the test instead of failing.
  const auto tool = generated.parent_path().parent_path() / "tools" / "art_generator";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "no art generator beside this build";
  test_support::TempFolder out("art");
  // Leak detection is turned off for the child process, since in a sanitizer build a leak report
  // at exit would give a non-zero status and fail the check below. The source art folder is the
  // first argument and the output folder the second.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + tool.string() + " " + std::string(GAME_TEST_ASSETS_DIR) + "/Art " + out.Path().string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const char* f : {"Sprites/shapes.png", "Sprites/shapes.atlas.json", "Sprites/UI/panel.png"})
    EXPECT_EQ(Bytes(out.Path() / f), Bytes(generated / f)) << f;
}

}  // namespace

namespace {
using namespace engine;
using namespace rendertest;

// A board of generated pieces under a camera, and a screen-space panel with
// buttons and text over it: a picture for a person to look at.
class ShowcaseTest : public DrawTest {};

// The tools' icons, on and off, as the tools bar shows them and at a phone's
// small size: a picture for a person to look at.
TEST_F(ShowcaseTest, ToolIconsAtTwoSizes) {
  // A height of 300 with an orthographic size of 150, the half height, makes one world unit one
  // pixel. The camera at (330, 150) puts world (0, 0) at the lower left corner, so positions below
  // read as pixel positions.
  Screen::SetSize(660, 300);
  camera->GetTransform().SetPosition({330, 150, -10});
  camera->SetOrthographicSize(150);
  camera->SetBackgroundColor({0.1f, 0.12f, 0.18f, 1});
  const char* tools[] = {"collect", "magicwand", "feather", "net", "dynamitestick"};
  int column = 0;
  for (const char* tool : tools)
    for (const char* state : {"00", "00_non"}) {
      auto sprite = Resources::LoadSprite(std::string("Sprites/tool_") + tool + state);
      ASSERT_NE(sprite, nullptr) << tool << state;
      // The column counter runs on through both loops, giving ten columns from x = 36 to x = 621.
      // A step of 65 leaves 5 pixels between the larger icons.
      const float x = 36 + 65.0f * static_cast<float>(column++);
      for (auto [y, size] : {std::pair{210.0f, 60.0f}, {90.0f, 36.0f}}) {
        auto* go = GameObject::Create(tool);
        go->GetTransform().SetPosition({x, y, 0});
        // Divides the wanted size by the sprite's natural width in world units. A 128 pixel sprite
        // at 100 pixels per unit is 1.28 wide, so 60 pixels need a scale of 46.875.
        const float scale = size / (sprite->TextureRect().width / sprite->PixelsPerUnit());
        go->GetTransform().SetLocalScale({scale, scale, 1});
        go->AddComponent<SpriteRenderer>(sprite);
      }
    }
  Frames(1);
  Save("tool_icons.png");
  // Checks the centre of the first large icon only, as a sign that something was drawn. The rest
  // is left to whoever looks at the saved picture.
  EXPECT_FALSE(Near(Pixel(36, 210), {0.1f, 0.12f, 0.18f, 1})) << "an icon is drawn";
}

TEST_F(ShowcaseTest, BoardPanelButtonsAndTextDrawTogether) {
  Screen::SetSize(360, 640);
  camera->GetTransform().SetPosition({0, 0, -10});
  // Ten units over 640 pixels is 64 pixels per unit, which makes the view 5.625 units wide. The
  // 5.4 unit board just fits across it.
  camera->SetOrthographicSize(5);
  auto shapes = Resources::LoadAtlas("Sprites/shapes");
  auto tiles = Resources::LoadAtlas("Sprites/Grid/tiles");
  ASSERT_TRUE(shapes && tiles);
  auto* board = GameObject::Create("board");
  auto* back = board->AddComponent<SpriteRenderer>(Resources::LoadSprite("Sprites/Grid/board"));
  back->SetDrawMode(SpriteDrawMode::Sliced);
  back->SetSize({5.4f, 5.4f});
  back->SetSortingOrder(-10);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const Vector3 at{-2 + static_cast<float>(c), -2 + static_cast<float>(r), 0};
      auto* tile = GameObject::Create("tile", &board->GetTransform());
      tile->GetTransform().SetLocalPosition(at);
      tile->AddComponent<SpriteRenderer>(tiles->GetSprite((r + c) % 2 ? "tile_dark" : "tile_light"))->SetSortingOrder(-5);
      auto* piece = GameObject::Create("piece", &board->GetTransform());
      piece->GetTransform().SetLocalPosition(at);
      piece->GetTransform().SetLocalScale({0.85f, 0.85f, 1});
      // Takes every second sprite so that the board shows more variety: indices 0, 2, 4 up to 48
      // for the 25 cells. The atlas must hold at least 49 sprites, as the index is not checked.
      piece->AddComponent<SpriteRenderer>(shapes->Sprites()[static_cast<std::size_t>(r * 5 + c) * 2 % 62]);
    }
  auto* canvasGo = RectTransform::CreateObject("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* panelGo = RectTransform::CreateObject("panel", &canvasGo->GetTransform());
  // The cast relies on CreateObject giving the object a RectTransform as its transform; an object
  // from GameObject::Create must not be treated this way.
  auto& panel = static_cast<RectTransform&>(panelGo->GetTransform());
  panel.SetAnchors({0, 1}, {1, 1});
  panel.SetPivot({0.5f, 1});
  // With anchors stretched across the top edge, the width is an amount added to the parent's: 360
  // - 20 leaves 340, or 10 pixels free on each side. The height has both anchors at the same
  // level, so 110 is the actual height.
  panel.SetSizeDelta({-20, 110});
  panel.SetAnchoredPosition({0, -10});
  auto* panelImage = panelGo->AddComponent<Image>(Resources::LoadSprite("Sprites/UI/panel"));
  panelImage->SetType(ImageType::Sliced);
  auto* titleGo = RectTransform::CreateObject("title", &panel);
  auto& title = static_cast<RectTransform&>(titleGo->GetTransform());
  title.SetAnchors({0, 0}, {1, 1});
  title.SetSizeDelta({-30, -20});
  auto* text = titleGo->AddComponent<Text>();
  text->SetFont("Fonts/Grobold");
  text->SetFontSize(20);
  text->SetColor({0.25f, 0.15f, 0.05f, 1});
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText("Level <color=#D32F2FFF>12</color>: collect <b>30</b> <i>pieces</i> in 20 moves");
  const char* buttons[] = {"Sprites/UI/button_green", "Sprites/UI/button_red"};
  for (int i = 0; i < 2; ++i) {
    auto* b = RectTransform::CreateObject("button", &canvasGo->GetTransform());
    auto& rt = static_cast<RectTransform&>(b->GetTransform());
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    rt.SetSizeDelta({140, 56});
    // Offsets from the middle of the bottom edge: the centres fall at x = 100 and x = 260, so two
    // buttons of width 140 have 20 pixels between them.
    rt.SetAnchoredPosition({i == 0 ? -80.0f : 80.0f, 60});
    auto* img = b->AddComponent<Image>(Resources::LoadSprite(buttons[i]));
    img->SetType(ImageType::Sliced);
    b->AddComponent<Button>();
    auto* label = RectTransform::CreateObject("label", &rt);
    auto& lrt = static_cast<RectTransform&>(label->GetTransform());
    lrt.SetAnchors({0, 0}, {1, 1});
    lrt.SetSizeDelta({0, 0});
    auto* t = label->AddComponent<Text>();
    t->SetFont("Fonts/Grobold");
    t->SetFontSize(22);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->GetGameObject().AddComponent<Outline>()->SetEffectColor({0, 0, 0, 0.6f});
    t->SetText(i == 0 ? "Play" : "Quit");
    t->SetRaycastTarget(false);
  }
  Frames(1);
  Save("showcase.png");
  // The screen's centre shows world (0, 0), the middle cell of the board. The second point is 40
  // pixels below the top edge, inside the panel, which spans from 10 to 120 pixels below it.
  EXPECT_FALSE(Near(Pixel(180, 320), kBlack)) << "the board";
  EXPECT_FALSE(Near(Pixel(180, 600), kBlack)) << "the panel";
}

}  // namespace
