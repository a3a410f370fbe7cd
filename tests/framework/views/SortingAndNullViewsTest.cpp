// Sorting values and their stack; null-object views sharing their values.

#include "ViewsTestSupport.h"
#include "framework/views/NullViews.h"
#include "framework/views/SortingViews.h"
#include "framework/views/UtilitiesObjects.h"

namespace {
using namespace engine;
using namespace framework;
using namespace viewtest;

// The item bar's shape: the stacked data is a flag of the view.
class FlagCanvasView : public StackSortingOrderCanvasView<bool> {
 public:
  // The stack reads the data through this getter when it saves an entry and writes it back through
  // the setter, so the two must stay a matching pair.
  bool GetSortingValueData() const override { return flag; }
  void SetSortingValueData(bool data) override { flag = data; }
  // Starts as true, so that a push with false makes a visible change.
  bool flag = true;
};

class SortingTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    view = Utilities::CreateCanvasView<FlagCanvasView>("bar", &CanvasRoot());
    view->InitialSortingLayerID = 1;
    view->InitialSortingOrder = 2;
    // The initial fields are only the values to reset to; this call makes them current, so each
    // test starts at layer 1, order 2.
    view->ResetInternals();
  }
  void Expect(int layer, int order, bool flag) {
    EXPECT_EQ(view->SortingLayerID(), layer);
    EXPECT_EQ(view->SortingOrder(), order);
    EXPECT_EQ(view->flag, flag);
  }
  FlagCanvasView* view = nullptr;
};

TEST_F(SortingTest, PushThenPopRestoresTheValuesBefore) {
  // Saves 1, 2 and true on the stack before it applies the new values.
  view->PushSortingValue(5, 10, false);
  Expect(5, 10, false);
  view->PopSortingValue(true);
  Expect(1, 2, true);
}

TEST_F(SortingTest, NestedPopsRestoreSavedDataInBetweenAndTheCallersDataLast) {
  view->PushSortingValue(5, 10, false);
  view->PushSortingValue(6, 20, false);
  view->PopSortingValue(true);
  // The entry saved by the second push held false, and that wins over the true passed to this pop.
  Expect(5, 10, false);
  view->PopSortingValue(true);
  // The last entry gives back the layer and the order, while the flag is the one the caller
  // passes.
  Expect(1, 2, true);
  EXPECT_EQ(view->StackedCount(), 0u);
}

TEST_F(SortingTest, PopOnAnEmptyStackResetsToTheDesignerValues) {
  view->SetSortingOrder(7);
  view->SetSortingLayerID(3);
  view->flag = false;
  // With nothing saved, the pop falls back to the initial layer and order and takes the flag from
  // its argument; it doesn't throw.
  view->PopSortingValue(true);
  Expect(1, 2, true);
}

TEST_F(SortingTest, CanvasResetInternalsRestoresTransformThenSorting) {
  view->InitialLocalScale = {2, 2, 1};
  view->SetLocalScale(Vector3{5, 5, 5});
  view->SetSortingOrder(40);
  view->ResetInternals();
  EXPECT_TRUE(NearV(view->LocalScale(), {2, 2, 1}));
  EXPECT_EQ(view->SortingOrder(), 2);
  EXPECT_EQ(view->InitialTopSortingOrder(), 2);
  // A canvas view takes its top order from InitialSortingOrder and refuses to have it set. The
  // value must be unchanged after the exception.
  EXPECT_THROW(view->SetInitialTopSortingOrder(9), InvalidOperationException);
  EXPECT_EQ(view->InitialTopSortingOrder(), 2);
}

TEST_F(SortingTest, PlainSortingOrderViewKeepsItsValuesInItsInitialFields) {
  auto* plain = GameObject::Create("room object")->AddComponent<PlainSortingOrderView>();
  plain->SetSortingOrder(12);
  // Setting the order also writes the initial one, so the resets below bring back 12 and not an
  // earlier value. Only the transform has something to go back to.
  EXPECT_EQ(plain->InitialTopSortingOrder(), 12);
  plain->ResetSortingOrder();
  EXPECT_EQ(plain->SortingOrder(), 12);
  plain->SetLocalScale(Vector3{3, 3, 3});
  plain->ResetInternals();
  EXPECT_EQ(plain->SortingOrder(), 12);
  EXPECT_TRUE(NearV(plain->LocalScale(), {1, 1, 1}));
}

TEST_F(SortingTest, NullSortingOrderIsSharedAndResetsToZero) {
  ISortingOrder& a = NullSortingOrder::Instance();
  ISortingOrder& b = NullSortingOrder::Instance();
  EXPECT_EQ(&a, &b);
  a.SetSortingOrder(4);
  EXPECT_EQ(b.SortingOrder(), 4);
  b.ResetSortingOrder();
  EXPECT_EQ(a.SortingOrder(), 0);
  a.SetInitialTopSortingOrder(9);
  EXPECT_EQ(b.InitialTopSortingOrder(), 9);
  // The instance is shared and outlives the test, so the stored order is put back for whoever uses
  // it next.
  a.SetInitialTopSortingOrder(0);
}

TEST_F(SortingTest, CanvasViewSortsItsSubtreeAboveALowerCanvas) {
  auto* low = Utilities::CreateCanvasView<framework::CanvasView>("low", &CanvasRoot());
  low->Canvas()->SetOverrideSorting(true);
  auto* lowImage = RectTransform::CreateObject("red", low->Transform());
  Place(*lowImage, 50, 50);
  lowImage->AddComponent<Image>()->SetColor(kRed);
  // Both canvases override sorting, so that their own orders decide which is on top.
  view->Canvas()->SetOverrideSorting(true);
  auto* highImage = RectTransform::CreateObject("green", view->Transform());
  Place(*highImage, 30, 30);
  highImage->AddComponent<Image>()->SetColor(kGreen);
  view->PushSortingValue(0, 5, false);
  Frames(1);
  // This pixel lies in both images, so its colour tells which canvas was drawn last.
  EXPECT_TRUE(Near(Pixel(110, 110), kGreen)) << "the lifted canvas draws on top";
  // A second push, without a pop in between, applies its order directly: -5 puts the view under
  // the other canvas.
  view->PushSortingValue(0, -5, false);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(110, 110), kRed));
  Shot("canvas_view_sorting");
}

// ---- null views

TEST_F(ViewsTest, NullViewsShareOneInstanceAndItsStoredValues) {
  NullTextView::Instance().SetText("continue");
  ITextView& other = NullTextView::Instance();
  EXPECT_EQ(other.Text(), "continue");
  // Clears the text again, because later tests get this same instance.
  NullTextView::Instance().SetText("");
}

TEST_F(ViewsTest, NullViewScaleStartsAtZeroAndPartialSettersChangeNothing) {
  NullView& v = NullView::Instance();
  // Compared with the value found here, since other tests share the instance and its stored
  // values.
  const Vector3 before = v.LocalScale();
  v.OneLocalScale();
  // The overload with a single number stores nothing, and neither does the position setter with
  // three numbers below; the one that takes a Vector3 does store.
  v.SetLocalScale(2.0f);
  EXPECT_EQ(v.LocalScale(), before);
  const Vector3 p = v.LocalPosition();
  v.SetLocalPosition(1, 2, 3);
  v.ResetInternals();
  v.Show();
  EXPECT_EQ(v.LocalPosition(), p);
  EXPECT_EQ(v.LossyScale(), Vector3(0, 0, 0));
  EXPECT_EQ(v.SceneObject(), nullptr);
  EXPECT_EQ(v.AnimatorCtrl(), nullptr);
  EXPECT_TRUE(v.IsAnimatorDone());
  EXPECT_EQ(v.GetAnimationRemainDuration(), 0.0f);
}

TEST_F(ViewsTest, NullViewStoredValuesAreIndependent) {
  NullView& v = NullView::Instance();
  const Vector3 position = v.Position(), anchored = v.AnchoredPosition();
  v.SetLocalPosition(Vector3{4, 5, 6});
  EXPECT_EQ(v.LocalPosition(), Vector3(4, 5, 6));
  // Each property is a stored value of its own. No transform links them, so a new local position
  // leaves the world and anchored ones alone.
  EXPECT_EQ(v.Position(), position);
  EXPECT_EQ(v.AnchoredPosition(), anchored);
  v.SetLocalPosition(Vector3{});

  NullRectTransformView& r = NullRectTransformView::Instance();
  r.SetWidth(50);
  EXPECT_EQ(r.Width(), 50);
  // The same goes for sizes: a width of 50 doesn't show up in the size delta or the bounds.
  EXPECT_EQ(r.SizeDelta(), Vector2(0, 0));
  EXPECT_EQ(r.BoundsSize(), Vector2(0, 0));
  r.SetWidth(0);

  NullTextView& t = NullTextView::Instance();
  t.SetColorAlpha(0.5f);
  // The alpha is accepted but never reaches the text colour.
  EXPECT_EQ(t.TextColor().a, 0.0f);
  t.SetColorAlpha(0);
}

TEST_F(ViewsTest, NullViewTagIsUntaggedExactly) {
  NullView& v = NullView::Instance();
  v.SetTag("Piece");
  // Setting a tag is ignored, and the comparison is exact, including upper and lower case.
  EXPECT_EQ(v.Tag(), "Untagged");
  EXPECT_TRUE(v.CompareTag("Untagged"));
  EXPECT_FALSE(v.CompareTag("untagged"));
  EXPECT_FALSE(v.CompareTag("Piece"));
}

TEST_F(ViewsTest, NullViewOperationsWithoutAnObjectRaise) {
  // Calls that would have to return a real transform, parent or tween throw, unlike SceneObject
  // and AnimatorCtrl, which return null.
  EXPECT_THROW(NullView::Instance().Transform(), NotImplementedException);
  EXPECT_THROW(NullView::Instance().Parent(), NotImplementedException);
  EXPECT_THROW(NullView::Instance().PositionTween(), NotImplementedException);
  EXPECT_THROW(NullTextView::Instance().RectTransform(), NotImplementedException);
}

TEST_F(ViewsTest, NullViewPlaybackRoutineTakesOneFrame) {
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  RoutineHandle h = host->StartRoutine(NullView::Instance().PlayAnimationBySpeedMod(Clip(5), 1));
  // The routine has to yield once and not finish within the start call, so code that waits for a
  // playback behaves the same way with a null view.
  EXPECT_TRUE(h.IsRunning());
  Frames(1);
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
