// Sprite views and composite sprite views: colours, alpha, sizes, sorting
// shifts and resets to the designer values; drawn pixels where they matter.

#include "ViewsTestSupport.h"
#include "framework/views/PooledViews.h"
#include "framework/views/SpriteViews.h"

namespace {
using namespace engine;
using namespace framework;
using namespace viewtest;

// Checks sprite views in two forms: one made from the registered template, and a composite put
// together by hand so that a test can choose its parts' sorting orders. Most tests write through
// the view and read back from the view, its parts or the renderer, and need no frame. Frames are
// stepped where something has to start, where a tween has to run or end, and before a pixel is
// read. Designer values matter throughout, because the resets write those back and not the values
// a test found at its start.
class SpriteViewsTest : public ViewsTest {
 protected:
  // The default place is the middle of the picture: 200 pixels at 10 per unit make 20 units, so
  // (10, 10) is the centre.
  framework::SpriteView* Sprite(Vector3 at = {10, 10, 0}) {
    auto* v = ViewTemplates::Instantiate<framework::SpriteView>(ViewTemplates::SpriteView);
    v->SetPosition(at);
    return v;
  }
  // Builds one child per order and lists it in SpriteViews in the same sequence, coloured red,
  // blue, green and then round again. Each part's live colour and order are also stored as its
  // designer values, so a reset has something distinct to go back to: part 0 returns to red, part
  // 1 to blue.
  framework::CompositeSpriteView* Composite(std::initializer_list<int> orders) {
    GameObject* root = GameObject::Create("composite");
    auto* c = root->AddComponent<framework::CompositeSpriteView>();
    const Color colors[] = {kRed, kBlue, kGreen};
    int i = 0;
    for (int order : orders) {
      GameObject* go = GameObject::Create("part", &root->GetTransform());
      auto* r = go->AddComponent<SpriteRenderer>(engine::Sprite::FromTexture(Texture::Solid(10, 10, kWhite), 10));
      r->SetSortingOrder(order);
      r->SetColor(colors[i % 3]);
      auto* part = go->AddComponent<framework::SpriteView>();
      part->spriteRenderer = r;
      part->initialColor = colors[i % 3];
      part->InitialSortingOrder = order;
      c->SpriteViews.push_back(part);
      ++i;
    }
    return c;
  }
};

// The parts move by one common shift. Going from 5 to 20 adds 15 to each, so 7 becomes 22 and 6
// becomes 21, and the third part stays between the other two.
TEST_F(SpriteViewsTest, CompositeOrderShiftKeepsThePartsLayering) {
  auto* c = Composite({5, 7, 6});
  c->SetSortingOrder(20);
  EXPECT_EQ(c->SpriteViews[0]->SortingOrder(), 20);
  EXPECT_EQ(c->SpriteViews[1]->SortingOrder(), 22);
  EXPECT_EQ(c->SpriteViews[2]->SortingOrder(), 21);
  EXPECT_EQ(c->SortingOrder(), 20);
}

TEST_F(SpriteViewsTest, CompositeOrderGoesToItsSortingGroupToo) {
  auto* c = Composite({1, 2});
  c->sortingGroup = c->SceneObject()->AddComponent<SortingGroup>();
  c->SetSortingOrder(9);
  c->SetSortingLayerID(3);
  EXPECT_EQ(c->SortingGroup()->SortingOrder(), 9);
  EXPECT_EQ(c->SortingGroup()->SortingLayerID(), 3);
  EXPECT_EQ(c->SpriteViews[1]->SortingLayerID(), 3);
  // The reset sends the group to 0 but each part to its own designer order, so the second part
  // ends at 2.
  c->ResetSortingOrder();
  c->ResetSortingLayerID();
  EXPECT_EQ(c->SortingGroup()->SortingOrder(), 0);
  EXPECT_EQ(c->SpriteViews[1]->SortingOrder(), 2);
}

// A case may hold one or two orders, since the test has a branch for just those two lengths.
struct TopOrderCase {
  const char* name;
  std::vector<int> orders;
  int top;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const TopOrderCase& c, std::ostream* os) { *os << c.name; }
class InitialTopOrderTest : public SpriteViewsTest, public ::testing::WithParamInterface<TopOrderCase> {};

TEST_P(InitialTopOrderTest, IsFixedWhenTheViewStarts) {
  const auto& orders = GetParam().orders;
  // An initializer list cannot be built from a vector at run time, so the two lengths are spelled
  // out.
  auto* c = orders.size() == 2 ? Composite({orders[0], orders[1]}) : Composite({orders[0]});
  // The view starts within this frame, and that is when the top order is worked out. Reading it
  // before the frame would be too early.
  Frames(1);
  EXPECT_EQ(c->InitialTopSortingOrder(), GetParam().top);
  c->SetSortingOrder(100);
  EXPECT_EQ(c->InitialTopSortingOrder(), GetParam().top) << "later changes leave it";
}
// The search for the top does not go below zero: -3 and -1 give 0, not -1.
const TopOrderCase kTopOrders[] = {
    {"AllBelowZero", {-3, -1}, 0},
    {"HighestPart", {4, 9}, 9},
    {"OnePart", {6}, 6},
};
// Test names must be unique and may hold only letters and digits to be portable, so each case's
// name has to follow that.
INSTANTIATE_TEST_SUITE_P(Parts, InitialTopOrderTest, ::testing::ValuesIn(kTopOrders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteViewsTest, CompositeAlphaKeepsEachPartsColour) {
  auto* c = Composite({0, 1});
  // Only the alpha of each part is replaced; red and blue stay as they are. SetCompositeColor
  // further down replaces the whole colour of each part.
  c->SetColorAlpha(0.5f);
  EXPECT_EQ(c->SpriteViews[0]->Color(), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(c->SpriteViews[1]->Color(), Color(0, 0, 1, 0.5f));
  c->SetCompositeColor(kWhite);
  EXPECT_EQ(c->SpriteViews[0]->Color(), kWhite);
  EXPECT_EQ(c->SpriteViews[1]->Color(), kWhite);
  c->SetColor(kGreen);
  EXPECT_EQ(c->SpriteViews[0]->Color(), kGreen) << "Color reaches the first part only";
  EXPECT_EQ(c->SpriteViews[1]->Color(), kWhite);
  c->ResetColor();
  EXPECT_EQ(c->SpriteViews[0]->Color(), kRed);
  EXPECT_EQ(c->SpriteViews[1]->Color(), kBlue);
}

TEST_F(SpriteViewsTest, DrawModeSizes) {
  auto* v = Sprite();
  v->SetLocalScale(3.0f);
  // The unit depends on the draw mode. A simple sprite answers in pixels, here 32, while a sliced
  // one answers with the size in world units that was set.
  EXPECT_FLOAT_EQ(v->DrawModeWidth(), 32) << "a simple sprite reads its pixel width, whatever its scale";
  v->SetDrawModeWidth(5);
  // The size is still 32 pixels / 32 pixels per unit = 1, so the 5 was dropped and not kept for
  // later. That is why the width is set again once the mode is sliced.
  EXPECT_FLOAT_EQ(v->SpriteRenderer()->Size().x, 1) << "ignored outside sliced mode";
  v->SpriteRenderer()->SetDrawMode(SpriteDrawMode::Sliced);
  v->SetDrawModeWidth(5);
  v->SetDrawModeHeight(2);
  EXPECT_FLOAT_EQ(v->DrawModeWidth(), 5);
  EXPECT_FLOAT_EQ(v->DrawModeHeight(), 2);
  EXPECT_TRUE(v->IsDrawModeSliced());
  EXPECT_FLOAT_EQ(v->PixelsPerUnit(), 32);
}

TEST_F(SpriteViewsTest, MaterialIsTheRenderersOwn) {
  auto* v = Sprite();
  EXPECT_EQ(v->Material(), Material::Default());
  auto glow = std::make_shared<Material>("Sprites/Additive");
  v->SetMaterial(glow);
  // Shared pointers compare by address, so this proves the renderer holds the very same material
  // and not an equal copy.
  EXPECT_EQ(v->SpriteRenderer()->GetMaterial(), glow);
}

TEST_F(SpriteViewsTest, HideAndShowByAlphaKeepTheColour) {
  auto* v = Sprite();
  v->SetColor({0.2f, 0.4f, 0.6f, 0.3f});
  SpriteViewExtensions::HideByAlpha(*v);
  EXPECT_EQ(v->ColorAlpha(), 0);
  // Showing sets the alpha to 1. The 0.3 from before the hiding is not remembered.
  SpriteViewExtensions::ShowByAlpha(*v);
  EXPECT_EQ(v->Color(), Color(0.2f, 0.4f, 0.6f, 1));
  SpriteViewExtensions::SetActiveByAlpha(*v, false);
  EXPECT_EQ(v->ColorAlpha(), 0);
  // Hiding by alpha leaves the object active, so its behaviours and routines can go on.
  EXPECT_TRUE(v->SceneObject()->ActiveSelf());
}

TEST_F(SpriteViewsTest, ResetInternalsRestoresColourSizeSortingAndTransform) {
  auto* v = Sprite();
  // Sprite() moves only the live node. The designer position is set to match, so the reset leaves
  // the view at (10, 10, 0).
  v->InitialLocalPosition = {10, 10, 0};
  v->SetColor(kRed);
  v->SpriteRenderer()->SetDrawMode(SpriteDrawMode::Sliced);
  v->SetDrawModeWidth(4);
  v->SetSortingLayerID(2);
  v->SetSortingOrder(9);
  v->SetLocalScale(Vector3{2, 2, 2});
  v->SetLocalEulerAngles(Vector3{0, 0, 45});
  v->ResetInternals();
  EXPECT_EQ(v->Color(), kWhite);
  EXPECT_EQ(v->SpriteRenderer()->Size(), Vector2(1, 1));
  EXPECT_EQ(v->SortingLayerID(), 0);
  EXPECT_EQ(v->SortingOrder(), 0);
  EXPECT_TRUE(NearV(v->LocalScale(), {1, 1, 1}));
  EXPECT_TRUE(NearV(v->LocalEulerAngles(), {0, 0, 0}));
  EXPECT_TRUE(NearV(v->LocalPosition(), {10, 10, 0}));
}

TEST_F(SpriteViewsTest, ColourAlphaTweenFadesAndDiesWithTheView) {
  auto* v = Sprite();
  SpriteViewExtensions::ColorAlphaTo(*v, 0, 0.5f, 0.1f, false);
  // The two times, 0.5 s and 0.1 s, add up to 0.6 s, which leaves 0.1 s to spare.
  Seconds(0.7);
  EXPECT_NEAR(v->ColorAlpha(), 0, 1e-4f);
  Tween t = SpriteViewExtensions::ColorAlphaTo(*v, 1, 1, 0, false);
  Destroy(v->SceneObject());
  // Two frames are far less than the tween's 1 s, so an inactive tween here was ended by the
  // view's destruction and did not run out.
  Frames(2);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(SpriteViewsTest, SetGraphicsSwapsTheSpriteAndTurnsIt) {
  auto* v = Sprite();
  auto other = engine::Sprite::FromTexture(Texture::Solid(8, 16, kWhite), 8);
  SpriteViewExtensions::SetGraphics(*v, other, Direction::Right);
  EXPECT_EQ(v->Sprite(), other);
  // The height is in texture pixels: 16, not the 16 / 8 = 2 world units.
  EXPECT_FLOAT_EQ(SpriteViewExtensions::GetPixelHeight(*v), 16);
  EXPECT_TRUE(NearV(v->LocalEulerAngles(), {0, 0, 90}));
}

TEST_F(SpriteViewsTest, CompositeDrawsItsPartsInTheirOrderAndFromTheTemplate) {
  auto* piece = ViewTemplates::Instantiate<framework::CompositeSpriteView>(ViewTemplates::CompositeSpriteView);
  piece->SetPosition({10, 10, 0});
  piece->SetLocalScale(4.0f);
  // This sprite is one unit wide and covers x from 11.5 to 12.5, while the enlarged piece reaches
  // in from the left. At x = 11.8 the two overlap, so the pixel there shows which one is drawn
  // last.
  auto* over = Sprite({12, 10, 0});
  over->SetColor(kBlue);
  over->SetSortingOrder(1);
  Frames(1);
  const Color body{0.95f, 0.75f, 0.2f, 1};
  EXPECT_TRUE(Near(WorldPixel(9, 9), body)) << "the body draws over its shadow";
  EXPECT_TRUE(Near(WorldPixel(11.8f, 10), kBlue)) << "order 1 beats the body at 0";
  piece->SetSortingOrder(5);
  // Pixels come from the last drawn frame, so the new order shows only after another frame.
  Frames(1);
  EXPECT_TRUE(Near(WorldPixel(11.8f, 10), body)) << "lifted above the other sprite";
  Shot("composite_sprite_view");
  piece->ResetInternals();
  EXPECT_EQ(piece->SortingOrder(), 0);
  EXPECT_TRUE(NearV(piece->LocalScale(), {1, 1, 1}));
}

}  // namespace
