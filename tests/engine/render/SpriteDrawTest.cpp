// World-space drawing checked by the pixels of off-screen frames.

#include <SDL_image.h>

#include <filesystem>
#include <optional>

#include "RenderTestSupport.h"
#include "engine/Input.h"
#include "engine/SdlBackend.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/SpriteMesh.h"
#include "tests/support/TestSupport.h"

namespace {
using namespace engine;
using namespace rendertest;

// World units equal pixels in these tests. The first read runs a frame, and the reads after it
// look at that same picture. The probes at 4 pixels from the centre must be red, while those at 6
// pixels must already be background, so both the size and the place of the sprite are pinned down.
TEST_F(DrawTest, SpriteShowsItsColourAtItsPlaceAndNowhereElse) {
  SpriteAt(kRed, {30, 40});
  EXPECT_TRUE(Near(PixelAfterFrame(30, 40), kRed));
  EXPECT_TRUE(Near(Pixel(26, 36), kRed));
  EXPECT_TRUE(Near(Pixel(36, 40), kBlack));
  EXPECT_TRUE(Near(Pixel(30, 46), kBlack));
  EXPECT_TRUE(Near(Pixel(70, 70), kBlack)) << "the camera's background";
}

// Both sprites share one place, so the middle pixel mixes them: half of red over blue gives 0.5 ×
// 1 red and 0.5 × 1 blue. The tolerance of 0.03 is about 7 steps of an 8-bit channel and leaves
// room for rounding.
TEST_F(DrawTest, ColourAlphaBlendsOverWhatIsBelow) {
  SpriteAt(kBlue, {50, 50});
  auto* top = SpriteAt(kRed, {50, 50});
  top->SetColor({1, 0, 0, 0.5f});
  // Order 1 makes red the upper sprite. With the opaque blue on top the pixel would be plain blue,
  // with no red left in it.
  top->SetSortingOrder(1);
  const Color c = PixelAfterFrame(50, 50);
  EXPECT_NEAR(c.r, 0.5f, 0.03f);
  EXPECT_NEAR(c.b, 0.5f, 0.03f);
}

// The 10-pixel picture is centred on 50 and covers 45 to 55, so pixel 46 lies in its left half.
// The flip is set between two frames on a live renderer, which also shows that a change after the
// first draw is picked up.
TEST_F(DrawTest, FlipMirrorsTheSprite) {
  // Left half red, right half green.
  auto tex = Picture(10, 10, kRed, {{5, 0, 5, 10, kGreen}});
  auto* go = GameObject::Create("flip");
  go->GetTransform().SetPosition({50, 50, 0});
  auto* r = go->AddComponent<SpriteRenderer>(Sprite::FromTexture(tex, 1));
  EXPECT_TRUE(Near(PixelAfterFrame(46, 50), kRed));
  r->SetFlipX(true);
  EXPECT_TRUE(Near(PixelAfterFrame(46, 50), kGreen));
}

// Which colour wins where two sprites overlap.
struct SortCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
  // but letters, digits or underscores, as GoogleTest demands.
  const char* name;
  int layerA, orderA, layerB, orderB;
  // Chooses which sprite is created first. That alone separates two sprites whose layer and order
  // are equal.
  bool bFirstInHierarchy;
  bool aWins;
};

// DrawTest supplies the engine and the camera, WithParamInterface adds GetParam(). TestWithParam
// would not do, because it brings its own fixture base.
class SortOrderTest : public DrawTest, public ::testing::WithParamInterface<SortCase> {};

// Sprite a is red and centred on 52, sprite b is blue and centred on 50. Pixel 51 lies in both, so
// its colour names the one drawn last.
TEST_P(SortOrderTest, DecidesWhichColourWins) {
  const SortCase& c = GetParam();
  SpriteRenderer* a = nullptr;
  SpriteRenderer* b = nullptr;
  // The two branches differ in nothing but creation order. The sprites keep their colours and
  // places, so the pixel read below means the same in both.
  if (c.bFirstInHierarchy) {
    b = SpriteAt(kBlue, {50, 50});
    a = SpriteAt(kRed, {52, 50});
  } else {
    a = SpriteAt(kRed, {52, 50});
    b = SpriteAt(kBlue, {50, 50});
  }
  a->SetSortingLayerID(c.layerA);
  a->SetSortingOrder(c.orderA);
  b->SetSortingLayerID(c.layerB);
  b->SetSortingOrder(c.orderB);
  EXPECT_TRUE(Near(PixelAfterFrame(51, 50), c.aWins ? kRed : kBlue));
}

// Layer is compared first, then order, then the place in the hierarchy. In the first row a has
// layer 2 and order -5 against layer 1 and order 100, and still wins. The three rows with
// different layers expect the sprite created first to win, so hierarchy order cannot pass them by
// accident. The two tie rows have equal numbers and differ only in creation order: the later
// sprite ends on top.
const SortCase kSortCases[] = {
    {"HigherLayerWinsOverHigherOrder", 2, -5, 1, 100, false, true},
    {"LowerLayerLosesWhateverItsOrder", 0, 100, 1, 0, true, false},
    {"SameLayerHigherOrderWins", 3, 1, 3, 0, true, true},
    {"SameLayerLowerOrderLoses", 3, 0, 3, 1, false, false},
    {"TieLaterInHierarchyWins", 0, 0, 0, 0, true, true},
    {"TieEarlierInHierarchyLoses", 0, 0, 0, 0, false, false},
    {"NegativeLayerIdsSortByValue", -2, 9, -1, 0, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, SortOrderTest, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

// By id, layer 5 would lie above layer 1, and blue is also created last, so both usual rules
// favour blue. Red can win only if the position in the table replaces the id.
TEST_F(DrawTest, SortingLayerOrderTableOverridesIds) {
  SortingLayers::SetOrder({5, 1});  // layer 5 below layer 1
  auto* a = SpriteAt(kRed, {50, 50});
  auto* b = SpriteAt(kBlue, {50, 50});
  a->SetSortingLayerID(1);
  b->SetSortingLayerID(5);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kRed));
  // The table is static and outlives this test. Left in place, it would change the layer order for
  // tests that run later in the same process. The checks above are EXPECTs, so this line is
  // reached even when they fail.
  SortingLayers::SetOrder({});
}

TEST_F(DrawTest, SortingGroupDrawsItsChildrenAsOneUnit) {
  // The group sits at order 5; its child with order -10 still draws above a
  // loose sprite of order 0, and inside the group order decides.
  auto* loose = SpriteAt(kBlue, {50, 50});
  loose->SetSortingOrder(0);
  auto* groupGo = GameObject::Create("group");
  // The group's order 5 is what gets compared with the loose sprite's 0. The children's own orders
  // count only among themselves.
  groupGo->AddComponent<SortingGroup>()->SetSortingOrder(5);
  auto* inner = SpriteAt(kRed, {50, 50}, 10, 10, &groupGo->GetTransform());
  inner->SetSortingOrder(-10);
  // Covers 52 to 56, on top of the red sprite's right part. Order -9 against -10 puts it above
  // red, though both numbers are below the loose sprite's 0.
  auto* innerTop = SpriteAt(kGreen, {54, 50}, 4, 4, &groupGo->GetTransform());
  innerTop->SetSortingOrder(-9);
  EXPECT_TRUE(Near(PixelAfterFrame(48, 50), kRed));
  EXPECT_TRUE(Near(Pixel(54, 50), kGreen));
}

// Sorting is settled level by level. The outer group (1) beats the loose blue sprite (0), then
// inside it the inner group (5) beats the green sprite (4). Red's own -100 is compared with
// nothing, as it is alone in the inner group. Sorting all sprites in one flat list would put red
// at the very bottom.
TEST_F(DrawTest, NestedSortingGroupsSortInsideTheirParentGroup) {
  auto* outer = GameObject::Create("outer");
  outer->AddComponent<SortingGroup>()->SetSortingOrder(1);
  auto* inner = GameObject::Create("inner", &outer->GetTransform());
  inner->AddComponent<SortingGroup>()->SetSortingOrder(5);
  SpriteAt(kRed, {50, 50}, 10, 10, &inner->GetTransform())->SetSortingOrder(-100);
  SpriteAt(kGreen, {50, 50}, 10, 10, &outer->GetTransform())->SetSortingOrder(4);
  SpriteAt(kBlue, {50, 50}, 20, 20)->SetSortingOrder(0);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kRed)) << "the inner group (5) is above its sibling (4)";
  // Blue is 20 wide and covers 40 to 60, so it shows around the 10-wide sprites. This proves that
  // it was drawn and is really lying below them.
  EXPECT_TRUE(Near(Pixel(42, 42), kBlue));
}

TEST_F(DrawTest, InactiveAndDisabledRenderersDrawNothing) {
  auto* r = SpriteAt(kRed, {50, 50});
  r->SetEnabled(false);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kBlack));
  // The renderer is switched on again first, so the second black pixel can come only from the
  // inactive object and not from the earlier SetEnabled(false).
  r->SetEnabled(true);
  r->GetGameObject().SetActive(false);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kBlack));
}

// A batch can grow only while neighbouring draws use the same texture, so all ten objects share
// one sprite.
TEST_F(DrawTest, NeighbouringDrawsOfOneTextureBatchIntoOneCall) {
  auto sprite = SolidSprite(kRed, 4, 4);
  for (int i = 0; i < 10; ++i) {
    auto* go = GameObject::Create("s");
    // Centres run from 5 to 59 in steps of 6. With sprites 4 wide that leaves gaps of 2, so none
    // of them overlap.
    go->GetTransform().SetPosition({5.0f + 6 * static_cast<float>(i), 50, 0});
    go->AddComponent<SpriteRenderer>(sprite);
  }
  Frames(1);
  EXPECT_EQ(Device().Batches(), 1);
  SpriteAt(kBlue, {90, 90});  // another texture: one more call
  Frames(1);
  // The second frame draws the ten sprites again and then the blue one. Two calls rather than
  // three in total shows that the count starts anew for each frame.
  EXPECT_EQ(Device().Batches(), 2);
}

// A 30 × 30 picture: 10-pixel corners red, the rest blue.
std::shared_ptr<Sprite> NineSliceSprite() {
  // The middle cross stays blue and only the four corners are red, so a pixel's colour tells
  // whether a corner has kept its size or was stretched.
  auto tex = Picture(30, 30, kBlue,
                     {{0, 0, 10, 10, kRed}, {20, 0, 10, 10, kRed}, {0, 20, 10, 10, kRed}, {20, 20, 10, 10, kRed}});
  // The border is 10 on each side, exactly the red corners. One pixel per unit and a centred pivot
  // let the tests work out edges directly in pixels.
  return Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 1, {10, 10, 10, 10});
}

// The corners must stay 10 × 10 while the rest stretches. Plain scaling of the 30-pixel picture to
// 80 would make each corner almost 27 wide, and the blue probe at (21, 20) would turn red.
TEST_F(DrawTest, SlicedSpriteKeepsItsCornerSize) {
  auto* go = GameObject::Create("panel");
  go->GetTransform().SetPosition({50, 50, 0});
  auto* r = go->AddComponent<SpriteRenderer>(NineSliceSprite());
  r->SetDrawMode(SpriteDrawMode::Sliced);
  r->SetSize({80, 60});  // from (10, 20) to (90, 80)
  Frames(1);
  Save("sliced.png");
  // These are the outermost and innermost pixels of the corners. The bottom-left corner, for
  // example, fills x 10 to 19 and y 20 to 29, so both (10, 20) and (19, 29) must be red.
  for (auto [x, y] : {std::pair{10, 20}, {19, 29}, {89, 20}, {80, 29}, {10, 79}, {89, 79}})
    EXPECT_TRUE(Near(Pixel(x, y), kRed)) << x << "," << y;
  // Points just beyond the corners along the edges, and the centre. The right edge's last pixel
  // below its top corner is y 69, because that corner starts at 80 - 10 = 70.
  for (auto [x, y] : {std::pair{21, 20}, {10, 31}, {50, 50}, {78, 79}, {89, 69}})
    EXPECT_TRUE(Near(Pixel(x, y), kBlue)) << x << "," << y;
  // One pixel left of the panel: the slices must not spill over the requested size.
  EXPECT_TRUE(Near(Pixel(9, 50), kBlack));
}

TEST_F(DrawTest, TiledSpriteRepeatsAtItsOwnSize) {
  // 10 × 10 tile: left half red, right half green; 40 wide shows four tiles.
  auto tex = Picture(10, 10, kRed, {{5, 0, 5, 10, kGreen}});
  auto* go = GameObject::Create("tiles");
  go->GetTransform().SetPosition({50, 50, 0});
  auto* r = go->AddComponent<SpriteRenderer>(Sprite::FromTexture(tex, 1));
  r->SetDrawMode(SpriteDrawMode::Tiled);
  r->SetSize({40, 10});  // x 30..70
  Frames(1);
  for (int t = 0; t < 4; ++t) {
    // Tile t starts at 30 + 10t. Offsets 1 and 7 fall in its red and green halves, so the last
    // tile is read at 61 and 67. A picture stretched once over the 40 pixels would be red up to x
    // 50 and fail at t = 0 with pixel 37.
    EXPECT_TRUE(Near(Pixel(31 + 10 * t, 50), kRed)) << t;
    EXPECT_TRUE(Near(Pixel(37 + 10 * t, 50), kGreen)) << t;
  }
}

// Nine-slice geometry at every size: slices share their edges and cover
// the rectangle exactly, so no seam can open.
TEST(NineSliceMesh, CoversTheRectangleWithoutGapsAtEverySize) {
  auto sprite = NineSliceSprite();
  SpriteMesh mesh;
  // Every whole size up to 64 is tried, then steps of 37 up to 4060. The small ones matter most,
  // since there the two 10-wide borders do not fit. Size 0 checks that an empty rectangle gives
  // collapsed slices.
  for (int size = 0; size <= 4096; size += (size < 64 ? 1 : 37)) {
    mesh.Clear();
    // The height is half the width, so the borders stop fitting at different sizes on the two
    // axes: below 20 for the width, below 40 for the height.
    const float w = static_cast<float>(size), h = static_cast<float>(size) * 0.5f;
    AppendSliced(mesh, {0, 0, w, h}, *sprite, 1);
    // A 4 × 4 grid of corners that neighbouring slices share. Being an ASSERT, it also protects
    // the indexing below, which reaches vertex 15.
    ASSERT_EQ(mesh.vertices.size(), 16u);
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
      // Half the cross product of two sides is the triangle's area. The absolute value makes the
      // winding irrelevant and lets overlapping triangles add up instead of cancelling, so folded
      // slices would give too large a sum.
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    // The allowed error grows with the area, as float rounding does, but never falls below 0.001,
    // so size 0 is still comparable.
    ASSERT_NEAR(area, w * h, 1e-3f * std::max(1.0f, w * h)) << "size " << size;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i + 1 < 4; ++i) {
        // Vertices are stored row by row, so this walks along row j. The next check swaps the
        // roles and walks up column j. Equal neighbours are allowed, because slices may collapse
        // to nothing, but an edge must not pass the one after it.
        ASSERT_LE(mesh.vertices[j * 4 + i].position.x, mesh.vertices[j * 4 + i + 1].position.x) << size;
        ASSERT_LE(mesh.vertices[i * 4 + j].position.y, mesh.vertices[(i + 1) * 4 + j].position.y) << size;
      }
  }
}

TEST_F(DrawTest, SlicedSpriteSmallerThanItsBordersHasNoSeams) {
  for (float size : {1.0f, 3.0f, 7.0f, 13.0f, 19.0f, 33.0f, 61.0f}) {
    // GoogleTest calls SetUp once per test, not once per loop round. Resetting the engine and
    // calling it by hand gives each size an empty scene, so an earlier, larger panel cannot cover
    // a seam.
    Engine::ResetInstance();
    SetUp();
    auto* go = GameObject::Create("panel");
    // Centred on the middle of a pixel, so the odd sizes end on whole pixels. Size 33 covers 34 to
    // 67.
    go->GetTransform().SetPosition({50.5f, 50.5f, 0});
    // A picture of a single colour on a black background: any black pixel inside the panel is a
    // seam.
    auto* r = go->AddComponent<SpriteRenderer>(Sprite::Create(Texture::Solid(30, 30, kRed), {0, 0, 30, 30}, {0.5f, 0.5f}, 1, {10, 10, 10, 10}));
    r->SetDrawMode(SpriteDrawMode::Sliced);
    r->SetSize({size, size});
    Frames(1);
    const int half = static_cast<int>(size / 2);
    // Checks the inside and leaves out the outer ring. For size 33, half is 16 and the loop runs
    // from 35 to 65.
    for (int y = 51 - half; y < 50 + half; ++y)
      for (int x = 51 - half; x < 50 + half; ++x)
        ASSERT_TRUE(Near(Pixel(x, y), kRed)) << "size " << size << " at " << x << "," << y;
  }
}

struct MaskCase {
  const char* name;
  MaskInteraction interaction;
  // Whether the sprite is expected to show at a pixel under the mask, and at one beside it.
  bool insideShows, outsideShows;
};
class SpriteMaskTest : public DrawTest, public ::testing::WithParamInterface<MaskCase> {};

// The mask covers the sprite's left half. Pixel 35 is under both, pixel 65 only under the sprite,
// so the two reads separate inside from outside.
TEST_P(SpriteMaskTest, HidesWhatTheInteractionSays) {
  auto* r = SpriteAt(kRed, {50, 50}, 40, 40);  // 30..70
  r->SetMaskInteraction(GetParam().interaction);
  auto* maskGo = GameObject::Create("mask");
  maskGo->GetTransform().SetPosition({40, 50, 0});
  maskGo->AddComponent<SpriteMask>(SolidSprite(kGreen, 20, 40));  // 30..50
  Frames(1);
  EXPECT_EQ(Near(Pixel(35, 50), kRed), GetParam().insideShows);
  EXPECT_EQ(Near(Pixel(65, 50), kRed), GetParam().outsideShows);
  // The mask's picture is green, so drawing it by mistake would give a colour that is neither the
  // sprite nor the background.
  EXPECT_TRUE(Near(Pixel(35, 50), kRed) || Near(Pixel(35, 50), kBlack)) << "the mask itself is never drawn";
}
const MaskCase kMaskCases[] = {
    {"NoInteraction", MaskInteraction::None, true, true},
    {"VisibleInside", MaskInteraction::VisibleInsideMask, true, false},
    {"VisibleOutside", MaskInteraction::VisibleOutsideMask, false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, SpriteMaskTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The batch as a whole has one sorting order, and its quads are placed by their centres. At order
// 2 they lie over the blue sprite, and the gap between them at 50 still shows blue.
TEST_F(DrawTest, QuadBatchDrawsColouredQuadsAtItsSortingPlace) {
  SpriteAt(kBlue, {50, 50}, 20, 20)->SetSortingOrder(1);
  auto* go = GameObject::Create("particles");
  auto* batch = go->AddComponent<QuadBatchRenderer>();
  batch->SetSortingOrder(2);
  batch->AddQuad({45, 50}, {4, 4}, 0, kRed);
  batch->AddQuad({55, 50}, {4, 4}, 45, kGreen);
  EXPECT_TRUE(Near(PixelAfterFrame(45, 50), kRed));
  EXPECT_TRUE(Near(Pixel(55, 50), kGreen));
  EXPECT_TRUE(Near(Pixel(50, 50), kBlue));
  // Lowering the batch below the blue sprite, which spans 40 to 60, must hide both quads on the
  // next frame.
  batch->SetSortingOrder(0);
  EXPECT_TRUE(Near(PixelAfterFrame(45, 50), kBlue));
  // Two frames have been drawn by now. The quads stay in the batch until someone removes them, so
  // drawing does not use them up.
  EXPECT_EQ(batch->QuadCount(), 2);
}

TEST_F(DrawTest, CameraConvertsBetweenScreenAndWorldAndFollowsResize) {
  camera->GetTransform().SetPosition({0, 0, -10});
  // The orthographic size is half the visible height. 10 units over 100 pixels makes 10 pixels per
  // unit, so the top-right screen corner lies at (5, 5).
  camera->SetOrthographicSize(5);
  EXPECT_TRUE(Approximately(camera->ScreenToWorldPoint({50, 50, 0}).XY(), {0, 0}));
  EXPECT_TRUE(Approximately(camera->ScreenToWorldPoint({100, 100, 0}).XY(), {5, 5}));
  EXPECT_TRUE(Approximately(camera->WorldToScreenPoint({-5, -5, 0}).XY(), {0, 0}));
  Screen::SetSize(200, 100);  // twice as wide: the view widens, the height stays
  EXPECT_FLOAT_EQ(camera->Aspect(), 2);
  EXPECT_TRUE(Approximately(camera->ScreenToWorldPoint({200, 100, 0}).XY(), {10, 5}));
  // The round trip must bring the point back. Here x 3.5 goes to (3.5 + 10) × 10 = 135 pixels, and
  // y -1.25 to (-1.25 + 5) × 10 = 37.5.
  const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint({3.5f, -1.25f, 0}));
  EXPECT_TRUE(Approximately(back.XY(), {3.5f, -1.25f}));
  SpriteAt(kRed, {0, 0}, 2, 2)->GetTransform().SetLocalScale({1, 1, 1});
  // The width is read after a frame has been drawn at the new screen size.
  Frames(1);
  EXPECT_EQ(Device().Width(), 200) << "the off-screen picture follows the screen size";
}

TEST_F(DrawTest, RenderersStartWithTheDefaultMaterial) {
  auto* r = SpriteAt(kRed, {50, 50});
  EXPECT_EQ(r->GetMaterial()->ShaderName(), "Sprites/Default");
  // Uses the same shader name as the default, so the check must compare the objects themselves,
  // not their names.
  auto custom = std::make_shared<Material>("Sprites/Default", "grey");
  r->SetMaterial(custom);
  EXPECT_EQ(r->GetMaterial(), custom);
  // Setting null does not leave the renderer without a material: it goes back to the shared
  // default.
  r->SetMaterial(nullptr);
  EXPECT_EQ(r->GetMaterial(), Material::Default());
}

TEST_F(DrawTest, SpriteBoundsFollowScaleAndPivot) {
  auto tex = Texture::Solid(20, 10, kRed);
  auto* go = GameObject::Create("b");
  go->GetTransform().SetPosition({10, 10, 0});
  go->GetTransform().SetLocalScale({2, 1, 1});
  // 20 × 10 pixels at 10 pixels per unit make 2 × 1 units, and the scale doubles the width to 4.
  // With the pivot at (0, 0) the object's position is the bottom-left corner, which gives the
  // rectangle (10, 10, 4, 1).
  auto* r = go->AddComponent<SpriteRenderer>(Sprite::Create(tex, {0, 0, 20, 10}, {0, 0}, 10));
  EXPECT_EQ(r->Bounds(), Rect(10, 10, 4, 1));
}

TEST_F(DrawTest, ScreenshotIsWrittenWhenTheBackendCloses) {
  test_support::TempFolder dir("shot");
  SpriteAt(kGreen, {50, 50}, 30, 30);
  E().GetBackend()->SetScreenshotPath(dir.Path() / "frame.png");
  Frames(2);
  // Closing the backend is what writes the picture, so the file can be loaded only after this
  // line.
  E().Shutdown();
  SDL_Surface* png = IMG_Load((dir.Path() / "frame.png").string().c_str());
  ASSERT_NE(png, nullptr);
  auto tex = Texture::FromSurface(png, "frame");
  EXPECT_EQ(tex->Width(), kWidth);
  EXPECT_TRUE(Near(tex->PixelAt(50, 50), kGreen));
  EXPECT_TRUE(Near(tex->PixelAt(5, 5), kBlack));
  EXPECT_EQ(E().GetBackend()->ScreenshotError(), "");
}

TEST_F(DrawTest, ScreenshotThatCannotBeWrittenIsReportedWithTheReason) {
  test_support::TempFolder dir("shot_missing");
  // The folders in between are not created, so the file cannot be opened. The failure must come
  // back as text through ScreenshotError() after shutdown.
  E().GetBackend()->SetScreenshotPath(dir.Path() / "no" / "such" / "frame.png");
  Frames(1);
  E().Shutdown();
  EXPECT_NE(E().GetBackend()->ScreenshotError().find("cannot write"), std::string::npos)
      << "'" << E().GetBackend()->ScreenshotError() << "'";
}

}  // namespace

namespace {
using namespace engine;
using namespace rendertest;

// The window backend draws through the same device (SDL's dummy video
// driver gives it a software window in tests).
class WindowDrawTest : public enginetest::EngineTest {};

TEST_F(WindowDrawTest, BackendDrawsTheSceneAndWritesItsScreenshot) {
  test_support::TempFolder dir("window");
  SdlBackend::Options options;
  options.width = 64;
  options.height = 48;
  auto backend = std::make_unique<SdlBackend>(options);
  // The path has to be set before the move below. From then on the engine owns the backend, and it
  // is reached through GetBackend().
  backend->SetScreenshotPath(dir.Path() / "window.png");
  std::string error;
  // A machine without a usable video driver is no failure of the drawing code, so the test is
  // skipped there with the driver's message.
  if (!E().SetBackend(std::move(backend), error)) GTEST_SKIP() << "no video driver here: " << error;
  auto* cam = GameObject::Create("camera");
  cam->AddComponent<Camera>()->SetBackgroundColor(kBlue);
  // Half the screen height makes one unit one pixel. The height is read only now, once the backend
  // has been installed.
  cam->GetComponent<Camera>()->SetOrthographicSize(static_cast<float>(Screen::Height()) / 2);
  Frames(2);
  ASSERT_NE(E().GetBackend()->Device(), nullptr);
  EXPECT_TRUE(Near(E().GetBackend()->Device()->ReadPixel(1, 1), kBlue));
  E().Shutdown();
  SDL_Surface* png = IMG_Load((dir.Path() / "window.png").string().c_str());
  ASSERT_NE(png, nullptr);
  auto tex = Texture::FromSurface(png, "window");
  EXPECT_TRUE(Near(tex->PixelAt(2, 2), kBlue));
}

TEST_F(WindowDrawTest, WithoutACameraBothBackendsClearToTheSameNavy) {
  // Installs the backend, draws one frame and reads a pixel. An empty result means only that the
  // backend could not start, which leaves the caller to decide between failing and skipping.
  auto clearedPixel = [this](std::unique_ptr<Backend> backend) -> std::optional<Color> {
    std::string error;
    if (!E().SetBackend(std::move(backend), error)) return std::nullopt;
    GameObject::Create("no camera");
    Frames(1);
    const Color c = E().GetBackend()->Device()->ReadPixel(3, 3);
    // Takes the backend out again so that the next call starts with a new one. The colour has
    // already been copied, so it does not depend on the device any more.
    E().SetBackend(nullptr, error);
    return c;
  };
  const auto headless = clearedPixel(std::make_unique<HeadlessBackend>(1.0 / 60, 64, 48, true));
  // The headless backend needs no video driver, so an empty result is a failure here, while the
  // window backend below may be skipped.
  ASSERT_TRUE(headless);
  EXPECT_TRUE(Near(*headless, DrawSystem::kDefaultClear)) << Str(*headless);
  SdlBackend::Options options;
  options.width = 64;
  options.height = 48;
  const auto window = clearedPixel(std::make_unique<SdlBackend>(options));
  if (!window) GTEST_SKIP() << "no video driver here";
  EXPECT_TRUE(Near(*window, *headless)) << Str(*window) << " against " << Str(*headless);
}

}  // namespace

namespace {
// The sprite's picture has a single texel, so all its size comes from the object's scale. The mask
// is a separate object and keeps its own 10 × 10 size. The overlay must still cover what lies
// around the hole, and the background must show in the hole itself.
TEST_F(DrawTest, AOnePixelPictureScaledUpStillShowsAroundAMaskHole) {
  auto* go = GameObject::Create("shade");
  auto* r = go->AddComponent<SpriteRenderer>(SolidSprite(kRed, 1, 1));
  r->SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
  go->GetTransform().SetPosition({50, 50, 0});
  go->GetTransform().SetLocalScale({60, 60, 1});  // 20..80
  auto* maskGo = GameObject::Create("hole");
  maskGo->GetTransform().SetPosition({50, 50, 0});
  maskGo->AddComponent<SpriteMask>(SolidSprite(kGreen, 10, 10));  // 45..55
  Frames(1);
  EXPECT_TRUE(Near(Pixel(30, 50), kRed));
  EXPECT_TRUE(Near(Pixel(50, 70), kRed));
  EXPECT_TRUE(Near(Pixel(50, 50), kBlack));
}
}  // namespace

namespace {
struct TurnCase {
  const char* name;
  float degrees;
  // False means only that the quarter is not red.
  bool bottomLeft, bottomRight, topLeft, topRight;  // which quarters are red
};
class QuarterTurnRegionTest : public DrawTest, public ::testing::WithParamInterface<TurnCase> {};

// The sprite spans 40 to 60, and the four probes sit in the middle of its quarters. Only the left
// part of the picture belongs to the sprite, so turning must map corners within that region and
// not within the whole 40 × 20 texture.
TEST_P(QuarterTurnRegionTest, APictureFromPartOfATextureTurnsByQuarters) {
  // The left 20 x 20 of a 40 x 20 picture: its left half red, its right half green.
  auto picture = Picture(40, 20, kBlue, {{0, 0, 10, 20, kRed}, {10, 0, 10, 20, kGreen}});
  auto* go = GameObject::Create("turned");
  go->AddComponent<SpriteRenderer>(Sprite::Create(picture, {0, 0, 20, 20}, {0.5f, 0.5f}, 1));
  go->GetTransform().SetPosition({50, 50, 0});
  go->GetTransform().SetLocalEulerAngles({0, 0, GetParam().degrees});
  Frames(1);
  EXPECT_EQ(Near(Pixel(45, 45), kRed), GetParam().bottomLeft);
  EXPECT_EQ(Near(Pixel(55, 45), kRed), GetParam().bottomRight);
  EXPECT_EQ(Near(Pixel(45, 55), kRed), GetParam().topLeft);
  EXPECT_EQ(Near(Pixel(55, 55), kRed), GetParam().topRight);
}
// Positive angles turn counter-clockwise. At 90 degrees the red left half swings down to the
// bottom, so both bottom quarters are red. At 270 it swings up to the top.
const TurnCase kTurnCases[] = {
    {"Upright", 0, true, false, true, false},
    {"QuarterLeft", 90, true, true, false, false},
    {"Half", 180, false, true, false, true},
    {"QuarterRight", 270, false, false, true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, QuarterTurnRegionTest, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
