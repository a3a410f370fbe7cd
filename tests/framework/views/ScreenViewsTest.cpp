// Screen-space views: rectangle sizes and bounds, images, texts with their
// resets, the check box and its group, the slider and the layout element.

#include "ViewsTestSupport.h"
#include "framework/views/PooledViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/UtilitiesObjects.h"

namespace {
using namespace engine;
using namespace framework;
using namespace viewtest;

// Checks the screen-space views on a canvas whose layout is in pixels, so that most expected
// numbers follow from where a test places a rectangle. The tests make views from the templates
// under the canvas root, set values through the view and read them back from the view, its
// component or the drawn pixels. Where a rectangle's bounds or a drawn pixel is compared, a frame
// is run first, since the canvas takes its final size when it is drawn. The check box tests share
// a fixture that links three boxes to each other and to one related image each.
class ScreenViewsTest : public ViewsTest {
 protected:
  // The position is that of the lower left corner: the defaults cover 20 to 80 on both axes.
  framework::ImageView* Image(Vector2 at = {20, 20}, Vector2 size = {60, 60}) {
    auto* v = ViewTemplates::Instantiate<framework::ImageView>(ViewTemplates::ImageView, &CanvasRoot());
    Place(v->GetGameObject(), at.x, at.y, size);
    return v;
  }
};

TEST_F(ScreenViewsTest, LossyWidthDividesByTheWorldScale) {
  auto* v = Image();
  v->SetSizeDelta({60, 30});
  v->SetLocalScale(Vector3{0.5f, 1, 1});
  v->SetLossyWidth(200);
  // 200 in the world at a scale of 0.5 needs a local width of 400. The height stays as it was,
  // because the width setter touches one axis.
  EXPECT_EQ(v->SizeDelta(), Vector2(400, 30));
  v->SetLossyHeight(60);
  EXPECT_EQ(v->SizeDelta(), Vector2(400, 60));
  EXPECT_FLOAT_EQ(v->LossyWidth(), 200);
  v->SetWidth(10);
  v->SetHeight(20);
  EXPECT_EQ(v->SizeDelta(), Vector2(10, 20));
  // SetWidth and SetHeight write local sizes, so the world size is 10 * 0.5 = 5 by 20 * 1 = 20.
  EXPECT_EQ(v->LossySizeDelta(), Vector2(5, 20));
}

TEST_F(ScreenViewsTest, BoundsOfARectangle) {
  auto* v = Image({20, 20}, {60, 40});
  Frames(1);  // the canvas fits the screen when it is first drawn
  EXPECT_EQ(v->BoundsSize(), Vector2(60, 40));
  EXPECT_EQ(v->BoundsExtents(), Vector2(30, 20));
  const Rect world = v->LossyBoundsRect();
  EXPECT_NEAR(world.XMin(), 20, 1e-3);
  // The rectangle starts at 20 and is 40 high, so its top is at 60; across, it runs from 20 to 80,
  // which puts the centre at 50, 40.
  EXPECT_NEAR(world.YMax(), 60, 1e-3);
  EXPECT_TRUE(NearV(v->BoundsMinPosition(), {20, 20, 0}));
  EXPECT_TRUE(NearV(v->BoundsMaxPosition(), {80, 60, 0}));
  EXPECT_TRUE(NearV(v->BoundsCenterPosition(), {50, 40, v->Position().z})) << "pivot at the corner";
  v->SetPivot({0.5f, 0.5f});
  EXPECT_TRUE(NearV(v->BoundsCenterPosition(), v->Position())) << "a centred pivot is the centre";
}

TEST_F(ScreenViewsTest, ChildrenBoundsSkipWhatIsBelowAPlainNode) {
  auto* v = Image();
  GameObject* plain = GameObject::Create("plain", v->Transform());
  GameObject* hidden = RectTransform::CreateObject("below plain", &plain->GetTransform());
  Place(*hidden, 0, 0, {10, 10});
  // The plain node has no rectangle, and the walk doesn't look below it, so the rectangle
  // underneath adds nothing. With nothing found the result is an empty rectangle at zero.
  EXPECT_EQ(v->DefineChildrenLossyBoundsRect(), Rect(0, 0, 0, 0));

  GameObject* a = RectTransform::CreateObject("a", v->Transform());
  Place(*a, 0, 0, {10, 10});
  GameObject* b = RectTransform::CreateObject("b", &a->GetTransform());
  // Placed relative to a, which starts at 20, 20 on the screen, so b covers 50 to 60 across and 60
  // to 70 up.
  Place(*b, 30, 40, {10, 10});
  Frames(1);
  const Rect r = v->DefineChildrenLossyBoundsRect();
  EXPECT_NEAR(r.XMin(), 20, 1e-3);
  EXPECT_NEAR(r.YMin(), 20, 1e-3);
  // The result joins a and its child b. The view's own rectangle reaches 80 and is left out, or
  // this would be 80 and not 60.
  EXPECT_NEAR(r.XMax(), 60, 1e-3);
  EXPECT_NEAR(r.YMax(), 70, 1e-3);
}

TEST_F(ScreenViewsTest, ImageDrawModeWidthByType) {
  auto* v = Image();
  v->SetSprite(engine::Sprite::FromTexture(Texture::Solid(24, 12, kWhite), 100));
  v->SetWidth(80);
  EXPECT_FLOAT_EQ(v->DrawModeWidth(), 24) << "simple: the sprite's pixels";
  // For a simple image the draw mode width is the sprite's 24 pixels, whatever the rectangle's
  // width, and setting it leaves the rectangle alone.
  v->SetDrawModeWidth(50);
  EXPECT_FLOAT_EQ(v->Width(), 80);
  v->Image()->SetType(ImageType::Tiled);
  v->SetDrawModeWidth(50);
  EXPECT_FLOAT_EQ(v->Width(), 80) << "tiled ignores it";
  // A tiled image reports the rectangle's width instead of the sprite's.
  EXPECT_FLOAT_EQ(v->DrawModeWidth(), 80);
  v->Image()->SetType(ImageType::Sliced);
  v->SetDrawModeWidth(50);
  v->SetDrawModeHeight(30);
  // Only the sliced type passes the draw mode size on to the rectangle.
  EXPECT_EQ(v->SizeDelta(), Vector2(50, 30));
}

TEST_F(ScreenViewsTest, ImageResetInternalsRestoresColourAndTransform) {
  auto* v = Image();
  v->initialColor = kGreen;
  v->SetColor(kRed);
  v->SetLocalScale(Vector3{2, 2, 2});
  v->SetColorAlpha(0.25f);
  // The alpha setter replaces the alpha and keeps the red set before it.
  EXPECT_EQ(v->Color(), Color(1, 0, 0, 0.25f));
  v->ResetInternals();
  EXPECT_EQ(v->Color(), kGreen);
  EXPECT_TRUE(NearV(v->LocalScale(), {1, 1, 1}));
}

TEST_F(ScreenViewsTest, TextResetAndAlpha) {
  auto* t = ViewTemplates::Instantiate<framework::TextView>(ViewTemplates::TextView, &CanvasRoot());
  t->SetText("Level 12");
  t->SetTextColor(kRed);
  t->SetColorAlpha(0.5f);
  EXPECT_EQ(t->TextColor(), Color(1, 0, 0, 0.5f));
  t->ResetInternals();
  EXPECT_EQ(t->TextColor(), kBlack);
  // The reset covers the colour but not the words, so a reused text keeps its old string until a
  // new one is set.
  EXPECT_EQ(t->Text(), "Level 12");
  t->InitialTextColor = Color(0, 0, 0, 0);
  t->ResetInternals();
  EXPECT_EQ(t->TextColor(), Color(0, 0, 0, 0)) << "an unset designer colour is transparent black";
}

TEST_F(ScreenViewsTest, OutlineTextFadesThroughItsGroupAndResetsBothColours) {
  auto* t = ViewTemplates::Instantiate<OutlineTextView>(ViewTemplates::OutlineTextView, &CanvasRoot());
  t->SetTextColor(kRed);
  t->SetColorAlpha(0);
  EXPECT_EQ(t->TextColor(), kRed);
  // The fade goes to the canvas group, which covers text and outline together, so the text colour
  // keeps its own alpha.
  EXPECT_EQ(t->CanvasGroup->Alpha(), 0);
  t->SetOutlineColor(kBlue);
  t->ResetInternals();
  EXPECT_EQ(t->TextColor(), kWhite);
  EXPECT_EQ(t->OutlineColor(), t->InitialOutlineColor);
}

class CheckerTest : public ScreenViewsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, as the boxes are created under the canvas root of the base
    // fixture.
    ScreenViewsTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      boxes[i] = ViewTemplates::Instantiate<ImageCheckerView>(ViewTemplates::ImageCheckerView, &CanvasRoot());
      Place(boxes[i]->GetGameObject(), 20.0f + 50 * i, 20, {40, 40});
      related[i] = RectTransform::CreateObject("related", &CanvasRoot());
      Place(*related[i], 25.0f + 50 * i, 70, {30, 30});
      relatedImage[i] = related[i]->AddComponent<engine::Image>();
      // An alpha other than 1 lets the availability test tell a restored value from one simply set
      // to full.
      relatedImage[i]->SetColor({1, 1, 1, 0.8f});
      boxes[i]->relatedObjects.push_back(related[i]);
    }
    // The links need all three boxes to exist, hence a second loop. A box is kept out of its own
    // list, so checking it doesn't reach back to itself.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (i != j) boxes[i]->relatedCheckers.push_back(boxes[j]);
    Frames(1);
  }
  // The same index in the three arrays belongs together: a box, its related object and that
  // object's image.
  ImageCheckerView* boxes[3] = {};
  GameObject* related[3] = {};
  engine::Image* relatedImage[3] = {};
};

TEST_F(CheckerTest, StartsUncheckedAndAvailableWithTintedColours) {
  EXPECT_FALSE(boxes[0]->IsChecked());
  EXPECT_TRUE(boxes[0]->IsAvailable());
  EXPECT_EQ(boxes[0]->TintedColor(), Color(0.9f, 0.9f, 0.9f, 0.5f));
}

TEST_F(CheckerTest, CheckingOneUnchecksTheOthersAndHidesItsRelatedObjects) {
  // Box 1 is checked first so that checking box 0 has something to undo: box 1 must lose its check
  // and show its related object again.
  boxes[1]->SetChecked(true);
  boxes[0]->SetChecked(true);
  EXPECT_TRUE(boxes[0]->IsChecked());
  EXPECT_FALSE(boxes[1]->IsChecked());
  EXPECT_FALSE(boxes[2]->IsChecked());
  EXPECT_FALSE(related[0]->ActiveSelf());
  EXPECT_TRUE(related[1]->ActiveSelf()) << "unchecked again: its related object shows";
  EXPECT_EQ(boxes[0]->Color(), boxes[0]->TintedColor());
  Frames(1);
  Shot("image_checker_views");
  boxes[0]->Toggle();
  EXPECT_FALSE(boxes[0]->IsChecked());
  EXPECT_EQ(boxes[0]->Color(), boxes[0]->initialColor);
}

TEST_F(CheckerTest, CheckingTwiceDoesTheWorkOnce) {
  boxes[0]->SetChecked(true);
  // Shows the object behind the box's back. If the second SetChecked repeated its work, it would
  // hide the object again.
  related[0]->SetActive(true);
  boxes[0]->SetChecked(true);
  EXPECT_TRUE(related[0]->ActiveSelf()) << "the second call changed nothing";
}

TEST_F(CheckerTest, AvailabilityDimsRelatedGraphicsOnceAndBack) {
  boxes[0]->SetAvailable(false);
  EXPECT_NEAR(relatedImage[0]->GetColor().a, 0.4f, 1e-5f);
  boxes[0]->SetAvailable(false);
  // The first call halves 0.8 to 0.4. A repeat must not halve it again to 0.2, or the way back
  // would no longer end at 0.8.
  EXPECT_NEAR(relatedImage[0]->GetColor().a, 0.4f, 1e-5f);
  EXPECT_EQ(boxes[0]->Color(), boxes[0]->TintedColor());
  boxes[0]->SetAvailable(true);
  EXPECT_NEAR(relatedImage[0]->GetColor().a, 0.8f, 1e-5f);
  EXPECT_EQ(boxes[0]->Color(), boxes[0]->initialColor);
}

TEST_F(ScreenViewsTest, SliderViewDrivesItsSliderAndDraws) {
  auto* s = ViewTemplates::Instantiate<framework::SliderView>(ViewTemplates::SliderView, &CanvasRoot());
  Place(s->GetGameObject(), 0, 100, {200, 24});
  s->SetValue(0.25f);
  EXPECT_FLOAT_EQ(s->Value(), 0.25f);
  s->SetEnabled(false);
  EXPECT_FALSE(s->Enabled());
  // SetEnabled on the view reaches the slider component only.
  EXPECT_TRUE(s->IsActiveAndEnabled()) << "the view itself stays enabled";
  Frames(1);
  const Color fill{0.95f, 0.6f, 0.1f, 1};
  // A quarter of 200 pixels is 50, so x = 25 lies inside the fill and x = 100 outside it. The
  // height of 110 is within the slider's 100 to 124.
  EXPECT_TRUE(Near(Pixel(25, 110), fill));
  EXPECT_FALSE(Near(Pixel(100, 110), fill));
  Shot("slider_view");
}

TEST_F(ScreenViewsTest, LayoutElementScalesItsOffsetsToTheWorld) {
  auto* v = Image();
  v->SetLocalScale(Vector3{2, 2, 1});
  CanvasRoot().SetLocalScale({0.5f, 0.5f, 1});
  auto* layout = v->SceneObject()->AddComponent<LayoutRectTransformViewElement>();
  layout->rectTransformView = v;
  layout->leftEdgeMinOffset = 10;
  layout->rightEdgeMinOffset = 30;
  // The canvas scale of 0.5 counts and the view's own scale of 2 does not: 10 * 0.5 = 5, whereas
  // both together would leave it at 10.
  EXPECT_FLOAT_EQ(layout->DefineLeftEdgeMinLossyOffset(), 5);
  EXPECT_FLOAT_EQ(layout->DefineRightEdgeMinLossyOffset(), 15);
}

TEST_F(ScreenViewsTest, SmallViewsExposeTheirComponent) {
  auto* c = Utilities::CreateComponent<ColliderView>("collider", nullptr, false);
  // The template isn't used here, so the component is wired by hand before the size setter needs
  // it.
  c->Collider = c->SceneObject()->AddComponent<BoxCollider2D>();
  c->SetColliderSize(3, 4);
  EXPECT_EQ(c->Collider->Size(), Vector2(3, 4));
  auto* m = Utilities::CreateComponent<SpriteMaskView>("mask", nullptr, false);
  m->spriteMask = m->SceneObject()->AddComponent<engine::SpriteMask>();
  EXPECT_NE(m->SpriteMask(), nullptr);
}

}  // namespace
