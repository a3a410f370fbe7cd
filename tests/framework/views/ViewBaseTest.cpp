// The view base: directions, partial setters, delayed and tweened moves,
// resets to designer values, hierarchy helpers and animator playback.

#include "ViewsTestSupport.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"

namespace {
using namespace engine;
using namespace framework;
using namespace viewtest;

// Exercises the view base on bare nodes, without templates, so the designer values start at their
// defaults unless a test sets them. Setters and resets are checked straight after the call, while
// delayed moves, tweens and animator routines are driven by stepping the fixed clock. Many timed
// tests check shortly before and shortly after the expected moment, which pins down when a thing
// happens as well as that it happens. The playback tests add an animator and run the view's
// routines either on a separate host, which gives a handle to watch, or through the view's own
// InCoroutine calls.
class ViewBaseTest : public ViewsTest {
 protected:
  // The scene object owns the returned view, so the pointer is good only until that object is
  // destroyed. Without a parent the view becomes a root.
  framework::View* MakeView(const char* name = "view", engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<framework::View>();
  }
};

// z is the expected turn in degrees; the other two angles are expected to be 0 in each case.
struct DirectionCase {
  const char* name;
  Direction direction;
  float z;
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }
class SetDirectionTest : public ViewBaseTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(SetDirectionTest, TurnsAboutTheDepthAxisOnly) {
  framework::View* v = MakeView();
  // All three angles start away from zero, which shows that the direction replaces the whole
  // rotation: the 10 and 20 are cleared too.
  v->SetLocalEulerAngles(10, 20, 30);
  v->SetDirection(GetParam().direction);
  EXPECT_TRUE(NearV(v->LocalEulerAngles(), {0, 0, GetParam().z}));
}

// Only a single side turns the view. Combined directions fall back to 0 and are not added up:
// TopAndRight gives 0, not 180 + 90 = 270.
const DirectionCase kDirections[] = {
    {"Top", Direction::Top, 180},
    {"Right", Direction::Right, 90},
    {"Left", Direction::Left, 270},
    {"Bottom", Direction::Bottom, 0},
    {"Undefined", Direction::Undefined, 0},
    {"Still", Direction::Still, 0},
    {"Corner", Direction::TopAndRight, 0},
    {"Horizontal", Direction::Horizontal, 0},
    {"Vertical", Direction::Vertical, 0},
};
INSTANTIATE_TEST_SUITE_P(Directions, SetDirectionTest, ::testing::ValuesIn(kDirections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewBaseTest, PartialSettersKeepTheOtherComponents) {
  framework::View* v = MakeView();
  v->SetLocalPosition(Vector3{3, 4, 5});
  // With false the depth is kept, so (3, 4, 5) becomes (0, 0, 5); with true the depth is cleared
  // as well.
  v->ZeroLocalPosition(false);
  EXPECT_TRUE(NearV(v->LocalPosition(), {0, 0, 5}));
  v->SetLocalPosition(Vector3{3, 4, 5});
  v->ZeroLocalPosition(true);
  EXPECT_TRUE(NearV(v->LocalPosition(), {0, 0, 0}));
  v->SetLocalPosition(1, 2, 3);
  v->SetLocalPositionX(7);
  v->SetLocalPositionY(8);
  EXPECT_TRUE(NearV(v->LocalPosition(), {7, 8, 3}));
  // The form with two arguments leaves the depth alone, so the 3 set earlier survives.
  v->SetLocalPosition(1, 2);
  EXPECT_TRUE(NearV(v->LocalPosition(), {1, 2, 3}));
  v->SetLocalEulerAngles(10, 20, 30);
  v->SetLocalEulerAnglesY(45);
  EXPECT_TRUE(NearV(v->LocalEulerAngles(), {10, 45, 30}));
  v->SetLocalScale(2.0f);
  EXPECT_TRUE(NearV(v->LocalScale(), {2, 2, 2}));
  v->OneLocalScale();
  EXPECT_TRUE(NearV(v->LocalScale(), {1, 1, 1}));
}

TEST_F(ViewBaseTest, WorldPositionHelpersReplaceOrAddOneAxis) {
  framework::View* v = MakeView();
  ViewExtensions::SetPosition(*v, 1, 2, 3);
  ViewExtensions::SetPositionX(*v, 5);
  EXPECT_TRUE(NearV(v->Position(), {5, 2, 3}));
  ViewExtensions::SetPosition(*v, 9, 8);
  EXPECT_TRUE(NearV(v->Position(), {9, 8, 3}));
  // The Add helpers take the transform and not the view, and they work from the current value: (9,
  // 8, 3) becomes (8, 10, 3).
  ViewExtensions::AddPositionY(*v->Transform(), 2);
  ViewExtensions::AddPositionX(*v->Transform(), -1);
  EXPECT_TRUE(NearV(v->Position(), {8, 10, 3}));
}

TEST_F(ViewBaseTest, ImmediateMoveSetsTheTargetInsideTheCallAndKeepsTheTween) {
  framework::View* v = MakeView();
  v->SetPosition({1, 1, 0});
  // Arguments are duration, target, relative and delay. A relative move would end at (5, 6, 0);
  // with no duration the target is taken as it stands.
  v->PositionTo(0, {4, 5, 0}, true, 0);
  EXPECT_TRUE(NearV(v->Position(), {4, 5, 0})) << "relative is not applied without a duration";
  EXPECT_FALSE(v->PositionTween().IsActive());
  // A hidden view cannot run a routine, so this passes only because a move without duration or
  // delay needs none.
  v->Hide();
  v->LocalPositionTo(0, {2, 2, 0}, false, 0);
  EXPECT_TRUE(NearV(v->LocalPosition(), {2, 2, 0})) << "a hidden view still moves at once";
}

TEST_F(ViewBaseTest, DelayedMoveWaitsThenTweensAndIsKeptInThePositionTween) {
  framework::View* v = MakeView();
  v->PositionTo(0.5f, {10, 0, 0}, false, 1);
  // The delay is 1 s. The checks at 0.95 s and 1.05 s sit on either side of its end, so a tween
  // that is created early but waits would fail the first one.
  Seconds(0.95);
  EXPECT_TRUE(NearV(v->Position(), {0, 0, 0}));
  EXPECT_FALSE(v->PositionTween().IsActive());
  Seconds(0.1);
  EXPECT_TRUE(v->PositionTween().IsActive()) << "the tween starts after the delay";
  EXPECT_NEAR(v->PositionTween().Duration(), 0.5f, 1e-4f);
  // This brings the clock to 1.65 s, past the 1 s delay plus the 0.5 s move.
  Seconds(0.6);
  EXPECT_TRUE(NearV(v->Position(), {10, 0, 0}));
}

TEST_F(ViewBaseTest, DelayedMoveDiesWithItsHiddenHost) {
  framework::View* v = MakeView();
  v->LocalPositionTo(0.5f, {10, 0, 0}, false, 1);
  Seconds(0.5);
  // Hiding ends the routine that waits out the delay, and showing the view again does not revive
  // it. The 2 s that follow would have been enough for the rest of the delay and the whole move.
  v->Hide();
  v->Show();
  Seconds(2);
  EXPECT_TRUE(NearV(v->LocalPosition(), {0, 0, 0}));
  EXPECT_FALSE(v->LocalPositionTween().IsActive());
}

TEST_F(ViewBaseTest, RelativeAndFromMovesUseTheValueWhenTheyRun) {
  framework::View* v = MakeView();
  v->SetPosition({1, 0, 0});
  // The offset is added to the position held when the move runs: 1 + 2 = 3.
  v->PositionTo(0.2f, {2, 0, 0}, true, 0);
  Seconds(0.3);
  EXPECT_TRUE(NearV(v->Position(), {3, 0, 0}));
  // A From move jumps to the given value inside the call and then tweens back to the position it
  // found, here 3. The jump can therefore be checked without a frame.
  v->PositionFrom(0.2f, {-5, 0, 0}, false, 0);
  EXPECT_TRUE(NearV(v->Position(), {-5, 0, 0})) << "starts from the given value";
  Seconds(0.3);
  EXPECT_TRUE(NearV(v->Position(), {3, 0, 0})) << "and comes back to where it was";
}

TEST_F(ViewBaseTest, ResetsWriteTheDesignerValuesBack) {
  framework::View* v = MakeView();
  v->SetLocalPosition(Vector3{1, 2, 3});
  v->SetLocalEulerAngles(Vector3{0, 0, 45});
  v->SetLocalScale(Vector3{3, 3, 3});
  // No designer values were set, so this goes back to the defaults: zero position and rotation,
  // and a scale of one.
  v->ResetInternals();
  EXPECT_TRUE(NearV(v->LocalPosition(), {0, 0, 0}));
  EXPECT_TRUE(NearV(v->LocalEulerAngles(), {0, 0, 0}));
  EXPECT_TRUE(NearV(v->LocalScale(), {1, 1, 1}));

  v->InitialLocalPosition = {5, 6, 0};
  v->InitialLocalEulerAngles = {0, 0, 90};
  v->InitialLocalScale = {2, 2, 1};
  // The live node is moved after the designer values are set, to show that the two are separate.
  // If a setter wrote through to them, the reset would restore the wrong place.
  v->SetLocalPosition(Vector3{0, 0, 0});
  EXPECT_TRUE(NearV(v->InitialLocalPosition, {5, 6, 0})) << "nothing copies the live node into the designer values";
  v->ResetInternals();
  EXPECT_TRUE(NearV(v->LocalPosition(), {5, 6, 0}));
  EXPECT_TRUE(NearV(v->LocalEulerAngles(), {0, 0, 90}));
  EXPECT_TRUE(NearV(v->LocalScale(), {2, 2, 1}));
}

TEST_F(ViewBaseTest, AnchoredXIsLocalXOnAPlainViewAndAnchoredXOnARectView) {
  framework::View* plain = MakeView();
  plain->SetAnchoredPositionX(10);
  EXPECT_TRUE(NearV(plain->LocalPosition(), {10, 0, 0}));

  // Anchored positions need a rect transform, so this object is made through RectTransform and put
  // under a canvas.
  GameObject* go = RectTransform::CreateObject("rect", &CanvasRoot());
  auto* rect = go->AddComponent<RectTransformView>();
  rect->SetAnchoredPosition({1, 2, 0});
  // Only x changes; the y of 2 is kept.
  rect->SetAnchoredPositionX(10);
  EXPECT_TRUE(NearV(rect->AnchoredPosition(), {10, 2, 0}));
  rect->InitialAnchoredPosition = {4, 4, 0};
  rect->ResetAnchoredPosition();
  EXPECT_TRUE(NearV(rect->AnchoredPosition(), {4, 4, 0}));
}

TEST_F(ViewBaseTest, HierarchyHelpers) {
  framework::View* parent = MakeView("parent");
  framework::View* a = MakeView("a", parent->Transform());
  framework::View* b = MakeView("b", parent->Transform());
  // Up means a higher sibling index. The last child stays where it is and does not wrap round to
  // the front.
  b->UpInHierarchy();
  EXPECT_EQ(b->SiblingIndex(), 1) << "already last";
  // Moving a from 0 to 1 pushes b down to 0, since siblings share one gapless range of indices.
  a->UpInHierarchy();
  EXPECT_EQ(a->SiblingIndex(), 1);
  a->DownInHierarchy();
  EXPECT_EQ(a->SiblingIndex(), 0);
  EXPECT_EQ(a->Parent(), parent->Transform());
  b->SetParentView(nullptr, true);
  EXPECT_EQ(b->Parent(), nullptr);
  b->SetParentView(parent, false);
  EXPECT_EQ(b->Parent(), parent->Transform());
  parent->DetachChildren();
  EXPECT_EQ(parent->Transform()->ChildCount(), 0);
  // The parent was just emptied, so a is put back to give DestroyChildren something to remove.
  a->SetParentView(parent, false);
  parent->DestroyChildren();
  // Destruction takes effect by the end of the frame, so the count is read only after one has
  // passed.
  Frames(1);
  EXPECT_EQ(parent->Transform()->ChildCount(), 0);
}

TEST_F(ViewBaseTest, TagAndVisibility) {
  framework::View* v = MakeView();
  EXPECT_TRUE(v->CompareTag("Untagged"));
  v->SetTag("Piece");
  EXPECT_EQ(v->Tag(), "Piece");
  v->Hide();
  EXPECT_FALSE(v->SceneObject()->ActiveSelf());
  v->Show();
  EXPECT_TRUE(v->SceneObject()->ActiveSelf());
}

TEST_F(ViewBaseTest, ScaleToWithoutDurationSetsAtOnceAndReturnsNone) {
  framework::View* v = MakeView();
  // Without a duration there is nothing to run, so callers get an inactive tween and must not wait
  // for it to complete.
  EXPECT_FALSE(v->ScaleTo(0, {2, 3, 1}, false).IsActive());
  EXPECT_TRUE(NearV(v->LocalScale(), {2, 3, 1}));
  Tween t = v->ScaleTo(0.2f, {1, 1, 1}, false);
  EXPECT_TRUE(t.IsActive());
  Seconds(0.3);
  EXPECT_TRUE(NearV(v->LocalScale(), {1, 1, 1}));
  // With no duration there is no way back either: the view stays at the given scale and does not
  // return to (1, 1, 1).
  v->ScaleFrom(0, {4, 4, 4}, false);
  EXPECT_TRUE(NearV(v->LocalScale(), {4, 4, 4}));
}

// A view with no animator throws instead of answering "done" or 0, so a forgotten reference cannot
// pass for a finished animation.
TEST_F(ViewBaseTest, PlaybackWithoutAnAnimatorFailsClearly) {
  framework::View* v = MakeView();
  EXPECT_THROW(v->IsAnimatorDone(), MissingObjectError);
  EXPECT_THROW(v->GetAnimationRemainDuration(), MissingObjectError);
  EXPECT_THROW(v->StopAnimator(true), MissingObjectError);
}

// ---- animator playback

class PlaybackTest : public ViewBaseTest {
 protected:
  // The base set-up must come first, because it installs the backend and camera. The animator is
  // then assigned to the view by hand, as adding the component alone is not relied on here.
  void SetUp() override {
    ViewBaseTest::SetUp();
    view = MakeView("animated");
    animator = view->SceneObject()->AddComponent<Animator>();
    view->animator = animator;
  }
  // Both pointers belong to the scene. After a test destroys the view's object, neither may be
  // used.
  framework::View* view = nullptr;
  Animator* animator = nullptr;
};

// An animator with nothing playing counts as finished, unlike a missing animator, which throws.
TEST_F(PlaybackTest, NoPlaybackIsDoneWithNothingLeft) {
  EXPECT_TRUE(view->IsAnimatorDone());
  EXPECT_EQ(view->GetAnimationRemainDuration(), 0.0f);
}

TEST_F(PlaybackTest, ByDurationPlaysFasterAndEndsWhenTheDurationHasPassed) {
  Host* host = view->SceneObject()->AddComponent<Host>();
  // StartRoutine runs the routine up to its first wait, so the speed can be read at once. A 1 s
  // clip squeezed into 0.5 s plays at 1 / 0.5 = 2.
  RoutineHandle h = host->StartRoutine(view->PlayAnimationByDuration(Clip(1), 0.5f));
  EXPECT_FLOAT_EQ(animator->PlaybackSpeed(), 2.0f);
  EXPECT_FALSE(view->IsAnimatorDone());
  Seconds(0.45);
  EXPECT_TRUE(h.IsRunning());
  Seconds(0.1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(view->IsAnimatorDone());
  EXPECT_FALSE(animator->HasPlayback()) << "the playback is released";
}

TEST_F(PlaybackTest, LoopingClipRoutineEndsAtOnceWhileTheClipPlaysOn) {
  Host* host = view->SceneObject()->AddComponent<Host>();
  // A looping clip has no end to wait for, so its routine finishes inside StartRoutine. Afterwards
  // only StopAnimator, or another clip, ends the playback.
  RoutineHandle h = host->StartRoutine(view->PlayAnimationBySpeedMod(Clip(1, true), 1));
  EXPECT_FALSE(h.IsRunning());
  Seconds(3);
  EXPECT_FALSE(view->IsAnimatorDone());
  view->StopAnimator(false);
  EXPECT_TRUE(view->IsAnimatorDone());
}

TEST_F(PlaybackTest, AfterDoneWaitsForTheClipThatIsPlaying) {
  auto first = Clip(1);
  auto second = Clip(0.5f);
  view->PlayAnimationBySpeedModInCoroutine(first, 1);
  Seconds(0.6);
  // 0.6 s of a 1 s clip leaves 0.4 s. The tolerance covers nearly two frames of 1/60 s.
  EXPECT_NEAR(view->GetAnimationRemainDuration(), 0.4f, 0.03f);
  // The second clip waits for the first to finish: at 0.9 s the first still plays, at 1.05 s the
  // second has taken over.
  view->PlayAnimationBySpeedModAfterDoneInCoroutine(second, 1);
  EXPECT_EQ(animator->PlaybackClip(), first);
  Seconds(0.3);
  EXPECT_EQ(animator->PlaybackClip(), first);
  Seconds(0.15);
  EXPECT_EQ(animator->PlaybackClip(), second);
}

TEST_F(PlaybackTest, AnOlderRoutineDoesNotReleaseTheClipThatReplacedIt) {
  auto first = Clip(0.5f);
  auto second = Clip(2);
  view->PlayAnimationBySpeedModInCoroutine(first, 1);
  Seconds(0.2);
  view->PlayAnimationBySpeedModInCoroutine(second, 1);
  // The clock is now at 0.7 s, past the 0.5 s at which the first clip's routine would end. That
  // routine may release the animator only if its own clip is still the one playing.
  Seconds(0.5);
  EXPECT_EQ(animator->PlaybackClip(), second) << "the first routine's end leaves the second clip playing";
  EXPECT_FALSE(view->IsAnimatorDone());
}

TEST_F(PlaybackTest, ResetHoldsTheLastFrameForTwoPhysicsStepsThenReleases) {
  view->ResetAnimationInCoroutine(Clip(1));
  EXPECT_TRUE(animator->HasPlayback());
  // Playback is put at the clip's end, 1.0 s, so the pose held is the last frame and not the
  // first.
  EXPECT_DOUBLE_EQ(animator->PlaybackTime(), 1.0);
  Seconds(0.5);
  EXPECT_FALSE(animator->HasPlayback());
  EXPECT_TRUE(view->IsAnimatorDone());
}

TEST_F(PlaybackTest, StopWithResetRestoresPositionAndScaleButNotRotation) {
  view->InitialLocalPosition = {1, 1, 0};
  view->SetLocalPosition(Vector3{5, 5, 0});
  view->SetLocalScale(Vector3{2, 2, 2});
  view->SetLocalEulerAngles(Vector3{0, 0, 30});
  // The clip has no curves, so whatever changes on the transform afterwards comes from the reset.
  view->PlayAnimationBySpeedModInCoroutine(Clip(1), 1);
  view->StopAnimator(true);
  EXPECT_TRUE(view->IsAnimatorDone());
  EXPECT_TRUE(NearV(view->LocalPosition(), {1, 1, 0}));
  EXPECT_TRUE(NearV(view->LocalScale(), {1, 1, 1}));
  EXPECT_TRUE(NearV(view->LocalEulerAngles(), {0, 0, 30}));
}

TEST_F(PlaybackTest, ResetAnimatorControllerDropsTheControllerAtStart) {
  auto controller = std::make_shared<AnimatorController>();
  controller->states.push_back({"Idle", Clip(1, true), 1});
  animator->SetController(controller);
  // The flag is read when the view starts, so it has to be set before the first frame.
  view->ResetAnimatorController = true;
  Frames(1);
  EXPECT_EQ(animator->Controller(), nullptr);
}

TEST_F(PlaybackTest, ARoutineAwaitedElsewhereEndsWithTheViewsObject) {
  GameObject* other = GameObject::Create("other");
  Host* host = other->AddComponent<Host>();
  bool after = false;
  // The view and the flag are passed as arguments and not captured: arguments are copied into the
  // coroutine's frame, whereas captures would live in the lambda object.
  auto waiter = [](framework::View* v, bool* flag) -> Routine {
    co_await v->PlayAnimationBySpeedMod(Clip(1), 1);
    *flag = true;
  };
  host->StartRoutine(waiter(view, &after));
  Seconds(0.3);
  Destroy(view->SceneObject());
  // The clip had 0.7 s left, so 1.5 s is long enough for the waiter to have gone on if it were
  // going to.
  Seconds(1.5);
  EXPECT_FALSE(after) << "the awaiting routine does not go on as if the clip had played";
}

}  // namespace
