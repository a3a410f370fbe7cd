// The scroll strip's edge shades and the grid nudge that must not drift.

#include "tests/framework/views/ViewsTestSupport.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/fitters/ShadeScrollView.h"

namespace {
using namespace framework;
using engine::GameObject;

// Builds a strip 100 wide whose content is 150 wide, so unless a test resizes it there is
// something to scroll. The tests call the shade view directly and hand it the helper that sits on
// the content beside the grid.
class ShadeScrollTest : public viewtest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    GameObject* strip = engine::RectTransform::CreateObject("Strip", &CanvasRoot());
    Place(*strip, 20, 60, {100, 60});
    auto* scroll = strip->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(static_cast<engine::RectTransform*>(&strip->GetTransform()));
    GameObject* content = engine::RectTransform::CreateObject("Content", &strip->GetTransform());
    Place(*content, 0, 0, {150, 60});
    grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetSpacing({4, 2});
    helper = content->AddComponent<ScrollHelper>();
    helper->content = static_cast<engine::RectTransform*>(&content->GetTransform());
    view = strip->AddComponent<ShadeScrollView>();
    view->scrollRect = scroll;
    view->leftShadeImageView = Shade("Left");
    view->rightShadeImageView = Shade("Right");
  }
  ImageView* Shade(const char* name) {
    auto* v = ViewTemplates::Instantiate<ImageView>(ViewTemplates::ImageView, &CanvasRoot());
    v->GetGameObject().SetName(name);
    // The shades start hidden, so a test that finds one active knows the measure showed it.
    v->Hide();
    return v;
  }

  engine::GridLayoutGroup* grid = nullptr;
  ScrollHelper* helper = nullptr;
  ShadeScrollView* view = nullptr;
};

TEST_F(ShadeScrollTest, WiderContentShowsShadesThatFadeWithTheOffset) {
  view->MeasurePanelScroll(*helper, true, true);
  Frames(2);
  // 150 of content over 100 of strip gives 1.5. The alphas below fit offset times factor on the
  // left and the remaining way times factor on the right, capped at 1: at 0.5 both are 0.5 * 1.5 =
  // 0.75, and at 0 the right side's 1.5 becomes 1.
  EXPECT_FLOAT_EQ(view->ShadeImageFadeFactor(), 1.5f);
  EXPECT_TRUE(view->leftShadeImageView->GetGameObject().ActiveSelf());
  EXPECT_EQ(view->scrollRect->GetMovementType(), engine::ScrollRect::MovementType::Elastic);
  view->OnScrollOffsetChanged({0, 0});
  EXPECT_FLOAT_EQ(view->leftShadeImageView->ColorAlpha(), 0);
  EXPECT_FLOAT_EQ(view->rightShadeImageView->ColorAlpha(), 1);
  view->OnScrollOffsetChanged({0.5f, 0});
  EXPECT_FLOAT_EQ(view->leftShadeImageView->ColorAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(view->rightShadeImageView->ColorAlpha(), 0.75f);
}

TEST_F(ShadeScrollTest, RepeatedMeasuresLeaveTheGridSpacingAsItWas) {
  // Five measures a frame apart, then two updates with no frame between them. A nudge not taken
  // back exactly would add up and leave a spacing other than the 4 and 2 from SetUp.
  for (int i = 0; i < 5; ++i) {
    view->MeasurePanelScroll(*helper, true, false);
    Frames(1);
  }
  view->UpdateBorderShade();
  view->UpdateBorderShade();
  Frames(2);
  EXPECT_FLOAT_EQ(grid->Spacing().x, 4);
  EXPECT_FLOAT_EQ(grid->Spacing().y, 2);
}

TEST_F(ShadeScrollTest, ContentThatFitsHidesTheShades) {
  // 80 of content in a strip of 100 leaves nothing to scroll.
  Place(helper->GetGameObject(), 0, 0, {80, 60});
  // Shown by hand first, because SetUp hid it and the check below would otherwise pass with
  // nothing done.
  view->leftShadeImageView->Show();
  view->MeasurePanelScroll(*helper, true, true);
  Frames(2);
  EXPECT_FALSE(view->leftShadeImageView->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view->rightShadeImageView->GetGameObject().ActiveSelf());
  EXPECT_EQ(view->scrollRect->GetMovementType(), engine::ScrollRect::MovementType::Clamped);
}

}  // namespace
