// The shift ability's charge and its three flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/ScoreCtrl.h"
#include "match/ShiftCtrl.h"

namespace {

// Drives the shift charge through its public calls and checks it from two sides: the flags and
// collected amount read back from the ctrl, and the ordered text log this observer keeps of the
// callbacks. The fixture starts its tests on an empty Score gauge of 2000, and score changes reach
// that gauge only after a test adds it as an observer of the ScoreCtrl. The last two tests build
// their own subjects, the null object and a gauge of amount zero.
struct Screen : ShiftCtrl::IObserver {
  std::vector<std::string> events;
  void OnChangeShiftProgress(float p) override { events.push_back("progress " + std::to_string(p)); }
  void OnChangeShiftAvailability(bool v) override { events.push_back(std::string("available ") + (v ? "1" : "0")); }
  void OnChangeShiftActivation(bool v) override { events.push_back(std::string("activated ") + (v ? "1" : "0")); }
  void OnChangeShiftEnable(bool v) override { events.push_back(std::string("enabled ") + (v ? "1" : "0")); }
};

class Shift : public ::testing::Test {
 protected:
  Screen screen;
  // Declared after the screen whose address it takes, so the observer is built first and destroyed
  // last.
  ShiftCtrl shift{&screen};
  ScoreCtrl score{std::make_shared<ScoreData>(ScoreRawData{})};

  void SetUp() override { shift.Init(TurnStarter::TurnMode::ShiftMove, ShiftCtrl::ShiftCollectType::Score, 2000); }
  void Flags(bool available, bool activated, bool enabled) {
    EXPECT_EQ(shift.Availabled(), available);
    EXPECT_EQ(shift.Activated(), activated);
    EXPECT_EQ(shift.Enabled(), enabled);
  }
};

TEST_F(Shift, InitTellsTheScreenEverythingInOrder) {
  EXPECT_EQ(screen.events, (std::vector<std::string>{"progress 0.000000", "available 0", "progress 0.000000",
                                                     "activated 0", "enabled 1"}));
}

TEST_F(Shift, ScoreGainsFillTheGaugeUpToTheCapAndDisableTheButton) {
  score.AddObserver(&shift);
  score.ChangeScore(1500);
  Flags(false, false, true);
  // 1500 + 800 would be 2300; the gauge stops at 2000.
  score.ChangeScore(800);
  EXPECT_EQ(shift.Collect(), 2000);
  Flags(true, false, false);
  score.ChangeScore(500);  // available: nothing more
  EXPECT_EQ(shift.Collect(), 2000);
  shift.OnStep();
  EXPECT_EQ(shift.Collect(), 2000);
}

TEST_F(Shift, ActivationCancelAndResetMoveBetweenTheStates) {
  int hooks = 0;
  shift.OnShiftActivated = [&hooks] { ++hooks; };
  shift.SetFull();
  Flags(true, false, false);
  shift.Activate();
  Flags(true, true, false);
  EXPECT_EQ(hooks, 1);
  shift.AddCollect(-100);  // no charge change while active
  shift.Cancel();
  Flags(true, false, true);
  shift.Activate();
  // Ends the activation as Cancel does, giving the same flags.
  shift.Reset(false);  // the line did not move: charge kept
  Flags(true, false, true);
  EXPECT_EQ(shift.Collect(), 2000);
  shift.Activate();
  shift.Reset(true);
  Flags(false, false, true);
  EXPECT_EQ(shift.Collect(), 0);
  // One call for each of the three Activate calls; Cancel and Reset add none.
  EXPECT_EQ(hooks, 3);
}

TEST_F(Shift, StepsChargeOnlyAStepGaugeAndANegativeScoreLowersIt) {
  score.AddObserver(&shift);
  score.ChangeScore(300);
  score.ChangeScore(-100);
  EXPECT_EQ(shift.Collect(), 200);
  shift.OnStep();
  EXPECT_EQ(shift.Collect(), 200);
  // A second Init drops the 200 collected so far; otherwise the first step would already pass the
  // new amount of 2.
  shift.Init(TurnStarter::TurnMode::ShiftMove, ShiftCtrl::ShiftCollectType::Step, 2);
  shift.OnStep();
  EXPECT_FALSE(shift.Availabled());
  shift.OnStep();
  EXPECT_TRUE(shift.Availabled());
}

TEST_F(Shift, SettingAFlagToItsValueTellsNothing) {
  // Drops what Init logged in SetUp; the values set below are the ones it left.
  screen.events.clear();
  shift.SetEnabled(true);
  shift.SetActivated(false);
  shift.SetAvailabled(false);
  EXPECT_TRUE(screen.events.empty());
}

TEST(ShiftNull, NeverBecomesAvailableAndIgnoresEveryCall) {
  ShiftCtrl& null = ShiftCtrl::Null();
  // On a real step gauge of amount 1, the single step below would fill it.
  null.Init(TurnStarter::TurnMode::ShiftMove, ShiftCtrl::ShiftCollectType::Step, 1);
  null.OnStep();
  null.SetFull();
  null.Activate();
  EXPECT_FALSE(null.Availabled());
  EXPECT_FALSE(null.Activated());
  EXPECT_FALSE(null.Enabled());
  EXPECT_EQ(null.Collect(), 0);
}

TEST(ShiftZeroAmount, NothingToCollectIsFullWithoutADivisionByZero) {
  Screen screen;
  ShiftCtrl shift(&screen);
  shift.Init(TurnStarter::TurnMode::ShiftMove, ShiftCtrl::ShiftCollectType::Score, 0);
  // The first message of Init already reports a full gauge, where collected over amount would be 0
  // / 0.
  EXPECT_EQ(screen.events[0], "progress 1.000000");
  shift.OnStep();
  shift.AddCollect(0);
  EXPECT_TRUE(shift.Availabled());
}

}  // namespace
