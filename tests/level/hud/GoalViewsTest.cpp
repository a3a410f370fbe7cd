// The goal counters: what ShowRemain shows, the flight of a set of goal
// views into a panel's slots, and the counts falling as the views arrive
// (GAME_TEST_SHOTS=DIR: hud_goal_panel, hud_goal_flight).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HudWidgetsSupport.h"
#include "engine/Resources.h"
#include "level/hud/RequiredResourceView.h"

namespace {

using hudtest::HudTest;

// Feeds counts to goal views and flies sets of them into a panel, checking text, marks, parents
// and sorting as time moves on. GoalViewTest covers a single view, and GoalFlightTest adds what a
// flight needs: a canvas to be lifted over, a panel with slots, a trail pool and a tween
// container. Fly hands these to MoveViewsAlongArc, which re-parents the views at once and then
// moves them, calling back at each arrival and once at the end. The sprites come from here by
// piece name.
std::shared_ptr<engine::Sprite> Piece(const std::string& name) {
  return engine::Resources::LoadSprite("Sprites/shapes/resource_" + name);
}

class GoalViewTest : public HudTest {
 protected:
  RequiredResourceView& Goal(engine::Vector2 at = {180, 320}) {
    return Placed(hud::BuildRequiredResourceView(&Canvas(), Piece("Timber")), at);
  }
  static std::string Count(RequiredResourceView& view) { return view.counterTextView->Text(); }
  // The delta texts on show.
  static std::vector<std::string> Deltas(RequiredResourceView& view) {
    // Inactive children are passed over, since a text that has gone back to its pool is no longer
    // on show. The order is that of the children, which the test of quick changes relies on.
    std::vector<std::string> out;
    for (engine::Transform* child : view.deltaContainer->Children())
      if (child->GetGameObject().ActiveSelf())
        out.push_back(child->GetGameObject().GetComponent<RequiredResourceDeltaText>()->Text());
    return out;
  }
};

// One row: the arguments of ShowRemain and what the view must show after them. `shown` is the
// counter's text even when `done` puts the mark in its place.
struct RemainCase {
  int32_t remain, delta;
  std::string shown;
  bool done;
  std::vector<std::string> deltas;
};

class ShowRemainTable : public GoalViewTest, public testing::WithParamInterface<RemainCase> {};

TEST_P(ShowRemainTable, ShowsTheCountTheMarkAndADecrease) {
  RequiredResourceView& goal = Goal();
  // Gives the counter a text of its own before the row is applied. The rows that reach zero expect
  // this "7" to be still there, because a finished goal gets its mark without a new number.
  goal.ShowRemain(7, 0);
  Frames(2);
  const RemainCase& c = GetParam();
  goal.ShowRemain(c.remain, c.delta);
  EXPECT_EQ(Count(goal), c.shown);
  EXPECT_EQ(goal.IsChecked(), c.done);
  EXPECT_EQ(Deltas(goal), c.deltas);
  EXPECT_EQ(goal.AnimatorCtrl()->HasPlayback(), c.delta != 0) << "a change bounces the counter";
  Seconds(2);
  EXPECT_TRUE(Deltas(goal).empty()) << "the delta text went back to its pool";
  // The rows without a change expect one text as well, so it exists before any change asks for it.
  EXPECT_EQ(goal.DeltaTextCount(), 1) << "one text serves one change at a time";
}

// The count is capped at 99, so 150 shows "99". The delta text carries a minus whatever the sign:
// 2 gives "-2" and -3 gives "-3". A goal that reaches zero still shows its last decrease.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowRemainTable,
    testing::Values(RemainCase{5, 0, "5", false, {}}, RemainCase{150, 0, "99", false, {}},
                    RemainCase{3, 2, "3", false, {"-2"}}, RemainCase{0, 2, "7", true, {"-2"}},
                    RemainCase{4, -3, "4", false, {"-3"}}, RemainCase{0, 0, "7", true, {}}),
    [](const auto& info) {
      return test_support::CaseName(info.index, "remain " + std::to_string(info.param.remain) + " delta " +
                                                    std::to_string(info.param.delta));
    });

TEST_F(GoalViewTest, QuickChangesTakeMoreDeltaTextsAndEachFloatsUp) {
  RequiredResourceView& goal = Goal();
  goal.ShowRemain(9, 0);
  goal.ShowRemain(8, 1);
  // The text of the first change is still floating, so this one needs a second text instead of
  // taking over the first.
  goal.ShowRemain(6, 2);
  EXPECT_EQ(Deltas(goal), (std::vector<std::string>{"-1", "-2"}));
  EXPECT_EQ(goal.DeltaTextCount(), 2);
  const float start = goal.deltaContainer->GetChild(0)->Position().y;
  Seconds(0.6);
  EXPECT_GT(goal.deltaContainer->GetChild(0)->Position().y, start + 5) << "the decrease floats upward";
}

TEST_F(GoalViewTest, AGoalDoneBeforeItsFirstFrameKeepsItsMark) {
  RequiredResourceView& goal = Goal();
  goal.ShowRemain(0, 0);
  // These are the view's first frames, and they run after the mark was set. Whatever starts up in
  // them must not reset it.
  Frames(2);
  EXPECT_TRUE(goal.IsChecked());
  EXPECT_FALSE(goal.counterTextView->SceneObject()->ActiveSelf()) << "the mark takes the number's place";
}

// ---- the flight

class GoalFlightTest : public GoalViewTest {
 protected:
  void SetUp() override {
    GoalViewTest::SetUp();
    // The lift canvas sorts by itself, on layer 3 at order 40. The flight's sorting values are
    // derived from these two, so the expectations of 42 and 41 below change with them.
    liftObject_ = engine::RectTransform::CreateObject("Lift", &Canvas());
    lift_ = liftObject_->AddComponent<engine::Canvas>();
    lift_->SetOverrideSorting(true);
    lift_->SetSortingLayerID(3);
    lift_->SetSortingOrder(40);
    panel_ = hud::BuildGoalPanel(&Canvas());
    Place(*panel_, {150, 560});
    trails_ = hud::MakeGoalTrailPool(&Canvas());
  }
  // Makes n views in a row, 70 apart, with counts from 10 up. n may be at most 4, the number of
  // names. They start at TaskGoalScale, so that landing at scale one is a real change.
  std::vector<RequiredResourceView*> Flyers(int n) {
    const char* names[] = {"Timber", "Water", "Stone", "Sand"};
    std::vector<RequiredResourceView*> views;
    for (int i = 0; i < n; ++i) {
      RequiredResourceView& view = Goal({70.0f + 70 * i, 300});
      view.SetLocalScale(hud::TaskGoalScale);
      view.SetSprite(Piece(names[i]));
      view.ShowRemain(10 + i, 0);
      views.push_back(&view);
    }
    return views;
  }
  // Starts the flight and returns its whole length in seconds. `arrived` may be left empty, and
  // completed_ counts the calls made when the whole set is done.
  float Fly(const std::vector<RequiredResourceView*>& views, std::function<void(RequiredResourceView*)> arrived = {}) {
    return RequiredResourceView::MoveViewsAlongArc(lift_, panel_, &tweens_, views, trails_.get(), std::move(arrived),
                                                   [this] { ++completed_; });
  }

  engine::GameObject* liftObject_ = nullptr;
  engine::Canvas* lift_ = nullptr;
  engine::RectTransform* panel_ = nullptr;
  // Fly passes on a plain pointer to this pool. Members are destroyed in reverse order, so
  // tweens_, declared below it, goes first while the pool still exists.
  std::unique_ptr<RequiredResourceView::TrailPool> trails_;
  framework::TweenContainer tweens_;
  int completed_ = 0;
};

TEST_F(GoalFlightTest, EachViewLandsExactlyOnItsSlotAtScaleOne) {
  auto views = Flyers(3);
  const float total = Fly(views);
  EXPECT_NEAR(total, 0.8f + 0.32f + 0.16f, 1e-4f) << "0.8 s each, starting 0.32 s and then 0.16 s apart";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(views[i]->Parent(), panel_->GetChild(i)) << "re-parented at once";
  Seconds(total + 0.05);
  EXPECT_EQ(completed_, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(engine::Vector3::Distance(views[i]->Position(), panel_->GetChild(i)->Position()), 1e-3f) << i;
    EXPECT_NEAR(views[i]->LocalScale().x, 1, 1e-5f);
    EXPECT_FALSE(views[i]->Canvas()->OverrideSorting()) << "back in the panel's sorting";
    EXPECT_FALSE(views[i]->TrailView) << "the trail went back";
  }
  // Not a count of zero but no entry at all: the flight's tag must be gone from the container once
  // the last view has landed.
  EXPECT_EQ(tweens_.Count(RequiredResourceView::MoveViewsAlongArcTweenContainerTag), std::nullopt);
}

TEST_F(GoalFlightTest, FlyingViewsAreLiftedOverTheLiftCanvasWithTheirTrailsJustBelow) {
  auto views = Flyers(2);
  // Both ends are read before Fly, because afterwards the view is already on its way and its start
  // can no longer be asked for.
  const engine::Vector3 start = views[0]->Position();
  const engine::Vector3 end = panel_->GetChild(0)->Position();
  Fly(views);
  Seconds(0.4);
  RequiredResourceView& first = *views[0];
  EXPECT_TRUE(first.Canvas()->OverrideSorting());
  EXPECT_EQ(first.Canvas()->SortingLayerID(), 3);
  // The view lies two above the lift canvas's 40, which leaves 41 for its trail, over the canvas
  // and under the view.
  EXPECT_EQ(first.Canvas()->SortingOrder(), 42);
  ASSERT_TRUE(first.TrailView);
  EXPECT_EQ(first.TrailView->SortingOrder(), 41);
  EXPECT_EQ(first.TrailView->Parent(), first.Transform());
  EXPECT_GT(first.TrailView->TrailRenderer()->PointCount(), 3) << "the trail draws behind it";
  // Off the straight line: an arc.
  const engine::Vector3 p = first.Position();
  const engine::Vector3 d = end - start;
  // The cross product of the chord and the vector from start to p, divided by the chord's length,
  // is the distance of p from the straight line.
  const float off = std::fabs(d.x * (p.y - start.y) - d.y * (p.x - start.x)) / d.Magnitude();
  EXPECT_GT(off, 10) << "25 degrees of arc bend the path well away from the chord";
}

struct ArrivalCase {
  int arrived;
  float at;  // seconds after the flight starts at which this view's arc ends
  std::string remain;
};

TEST_F(GoalFlightTest, TheGoalCountsAtTheMomentEachArcEnds) {
  // This goal stays out of the flight and only counts, so its text changes through the arrival
  // callback alone.
  RequiredResourceView& goal = Goal({300, 100});
  goal.ShowRemain(5, 0);
  auto views = Flyers(3);
  int arrived = 0;
  const double start = engine::Time::UnscaledTime();
  Fly(views, [&](RequiredResourceView*) {
    ++arrived;
    goal.ShowRemain(5 - arrived, 1);
  });
  // The arcs start at 0, 0.32 and 0.48 s and last 0.8 s each, which gives these three ends.
  const ArrivalCase table[] = {{1, 0.8f, "4"}, {2, 1.12f, "3"}, {3, 1.28f, "2"}};
  // Within a frame and a half either side of each arc's end (the arcs start
  // on the frame after the call).
  for (const ArrivalCase& c : table) {
    // Each wait is worked out from the common start and not from the last wait, so whole-frame
    // rounding does not add up from row to row.
    Seconds(start + c.at - 1.5 / 60 - engine::Time::UnscaledTime());
    EXPECT_EQ(arrived, c.arrived - 1) << "still flying just before " << c.at << " s";
    EXPECT_EQ(goal.counterTextView->Text(), std::to_string(5 - (c.arrived - 1)));
    Seconds(start + c.at + 1.5 / 60 - engine::Time::UnscaledTime());
    EXPECT_EQ(arrived, c.arrived) << "landed by " << c.at << " s";
    EXPECT_EQ(goal.counterTextView->Text(), c.remain);
  }
}

TEST_F(GoalFlightTest, APanelShortOfSlotsKeepsTheExtraViewsInItWithAnError) {
  auto views = Flyers(4);
  // Slots are matched by child index when the flight starts, so the last one has to be gone before
  // Fly. Views 0 to 2 keep theirs, and view 3 finds none.
  engine::Destroy(&panel_->GetChild(3)->GetGameObject());
  Frames(1);
  Fly(views);
  Seconds(2);
  EXPECT_EQ(completed_, 1);
  EXPECT_EQ(views[3]->Parent(), panel_);
  EXPECT_TRUE(sink_->Contains("has no slot 3"));
}

// No frame runs here: the completion callback comes from within the call, so a caller waiting for
// it is not left hanging when there is nothing to fly.
TEST_F(GoalFlightTest, NoViewsCompleteAtOnce) {
  EXPECT_EQ(Fly({}), 0);
  EXPECT_EQ(completed_, 1);
}

TEST_F(GoalFlightTest, Pictures) {
  auto views = Flyers(4);
  Fly(views);
  // At 0.55 s the first view is past the middle of its arc, the second is at 0.23 s of its own and
  // the third has just set off.
  Seconds(0.55);
  Shot("hud_goal_flight");
  Seconds(2);
  views[0]->ShowRemain(7, 3);
  views[2]->ShowRemain(0, 1);
  // Twelve frames, about 0.2 s, are short enough to catch the delta texts of both changes still
  // floating.
  Frames(12);
  Shot("hud_goal_panel");
}

}  // namespace
