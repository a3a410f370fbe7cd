// Gravity step controllers: created by name through the registry, counting
// only real moves and turning the board's gravity every few of them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/board/BoardText.h"
#include "content/StepsCtrlRegistry.h"
#include "match/StepsCtrls.h"

namespace {

using Mode = TurnStarter::TurnMode;

// Runs the gravity step controllers against a small fixture board and checks when they turn its
// gravity and what they report. The fixture is itself the link and the gravity indicator handed to
// a controller, so reports come back into its events list as text. Start builds the board, creates
// the controller by name and initialises it; a test then feeds moves through OnPlayerStep and
// compares gravity and events.
class GravitySteps : public board_test::BoardTest, public CurrentLevel::ILinkCtrl, public IGravityIndicator {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The registry is reached through static calls, so each test resets it before registering and
    // again in TearDown; otherwise one test's registrations could reach the next.
    StepsCtrlRegistry::Reset();
    StepsCtrls::RegisterAll();
  }
  void TearDown() override {
    StepsCtrlRegistry::Reset();
    BoardTest::TearDown();
  }

  GridCtrl* GetGridCtrl() override { return ctrl.get(); }
  IGravityIndicator* GetGravityIndicator() override { return this; }
  void SetRequiredResource(ShapeType, int32_t) override {}
  void OnInited(GravityDirect gravity, bool volatileGravity) override {
    events.push_back("init " + framework::EnumToString(gravity) + (volatileGravity ? " volatile" : ""));
  }
  // std::to_string prints six decimals, so a progress of 0.5 is recorded as "progress 0.500000".
  void OnGravityProgressChanged(float progress) override { events.push_back("progress " + std::to_string(progress)); }
  void OnGravityChanged(GravityDirect gravity) override { events.push_back("changed " + framework::EnumToString(gravity)); }

  // A controller made through the registry, set up on a board falling that way.
  std::shared_ptr<CurrentLevel::IStepsCtrl> Start(std::string_view name, GravityDirect gravity) {
    // The board has to exist before Init, because the controller gets this fixture as its link and
    // GetGridCtrl hands out ctrl.
    Build({"TDS", "DST", "STD"}, {}, gravity);
    StepsCtrlRegistry::Result result{};
    auto steps = StepsCtrlRegistry::Create(name, result);
    EXPECT_EQ(result, StepsCtrlRegistry::Result::Created);
    steps->Init(this);
    steps->FirstRun();
    return steps;
  }

  GravityDirect Gravity() const { return ctrl->GravityDefault(); }

  std::vector<std::string> events;
};

TEST_F(GravitySteps, ClockwiseTurnsEveryMove) {
  auto steps = Start(StepsCtrlRegistry::GravityClockwiseSwitch1Turn, GravityDirect::Bottom);
  const std::vector<GravityDirect> expected{GravityDirect::Left, GravityDirect::Top, GravityDirect::Right,
                                            GravityDirect::Bottom};
  for (GravityDirect g : expected) {
    steps->OnPlayerStep(Mode::Swap, false);
    EXPECT_EQ(Gravity(), g);
  }
  // With a period of one move each step goes straight to a turn, so no progress entry appears
  // between the changes.
  EXPECT_EQ(events, (std::vector<std::string>{"init Bottom volatile", "changed Left", "changed Top", "changed Right",
                                              "changed Bottom"}));
}

TEST_F(GravitySteps, UpDownSwitchesEverySecondMove) {
  // Left lies off the up-down axis: the first switch still goes to Top, and the next one to
  // Bottom.
  auto steps = Start(StepsCtrlRegistry::GravityUpDownSwitch2Turn, GravityDirect::Left);
  steps->OnPlayerStep(Mode::Swap, false);
  EXPECT_EQ(Gravity(), GravityDirect::Left);
  // A bot move counts like a swap, so one of each completes the period of two.
  steps->OnPlayerStep(Mode::Bot, false);
  EXPECT_EQ(Gravity(), GravityDirect::Top);
  steps->OnPlayerStep(Mode::Swap, false);
  steps->OnPlayerStep(Mode::Swap, false);
  EXPECT_EQ(Gravity(), GravityDirect::Bottom);
  EXPECT_EQ(events, (std::vector<std::string>{"init Left volatile", "progress 0.500000", "changed Top",
                                              "progress 0.500000", "changed Bottom"}));
}

TEST_F(GravitySteps, TriedSwapsShiftsBoostsAndToolsDoNotCount) {
  auto steps = Start(StepsCtrlRegistry::GravityClockwiseSwitch1Turn, GravityDirect::Bottom);
  // The true flag marks a swap that was only tried. The one-move controller would turn on a single
  // miscounted step.
  steps->OnPlayerStep(Mode::Swap, true);
  for (Mode m : {Mode::ShiftMove, Mode::ShiftSwap, Mode::BoostGetResources, Mode::BoostDynamite, Mode::Tool})
    steps->OnPlayerStep(m, false);
  EXPECT_EQ(Gravity(), GravityDirect::Bottom);
  // Gravity alone could mislead, since four clockwise turns end at Bottom again.
  EXPECT_EQ(dynamic_cast<StepsCtrls::GravityStepsCtrl&>(*steps).CountSteps(), 0);
}

TEST_F(GravitySteps, RandomChangesEveryThirdMoveAndNeverToUndefined) {
  auto steps = Start(StepsCtrlRegistry::RandomGravity, GravityDirect::Bottom);
  std::set<GravityDirect> seen;
  for (int period = 0; period < 40; ++period) {
    steps->OnPlayerStep(Mode::Swap, false);
    steps->OnPlayerStep(Mode::Swap, false);
    EXPECT_EQ(dynamic_cast<StepsCtrls::GravityStepsCtrl&>(*steps).StepsToChangeGravity(), 1);
    steps->OnPlayerStep(Mode::Swap, false);
    EXPECT_NE(Gravity(), GravityDirect::Undefined);
    seen.insert(Gravity());
  }
  // Undefined is ruled out above, so four distinct values mean that Bottom, Left, Top and Right
  // all came up.
  EXPECT_EQ(seen.size(), 4u);
  // events[0] is the init entry. The first progress is the share of the period still to go: two
  // moves of three.
  EXPECT_EQ(events[1], "progress " + std::to_string(2.0f / 3.0f));
}

TEST_F(GravitySteps, AControllerWithoutALinkIgnoresMoves) {
  // Built directly and never given Init, so it has no link; both calls must cope with that and
  // leave the count at 0.
  StepsCtrls::StepsCtrl_GravityClockwiseSwitch1Turn steps;
  steps.FirstRun();
  steps.OnPlayerStep(Mode::Swap, false);
  EXPECT_EQ(steps.CountSteps(), 0);
}

}  // namespace
