// The countdown texts and time-out, the duration timer's report sequences
// on game and real time, and the values and unit labels of the timer views.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fw2TestSupport.h"
#include "content/localisation/LanguageManager.h"
#include "engine/ui/Text.h"
#include "framework/timers/Timers.h"

namespace {

using framework::CountdownTimer;
using framework::Seconds;
using framework::TimerValues;
using framework::TimerViewRules;
using framework::TimeSpan;
using framework::TimeSpanTimer;

class TimersTest : public fw2test::Fw2Test {};

TEST(CountdownText, Formats) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"},      {59, "00:59"},       {3599, "59:59"},
                                               {3600, "01:00:00"}, {3723, "01:02:03"}, {25 * 3600, "25:00:00"}};
  for (auto [s, text] : cases) EXPECT_EQ(CountdownTimer::FormatTime(s), text) << s;
}

TEST_F(TimersTest, CountdownShowsTheFullTimeAndTimesOutAfterIt) {
  auto* text = hostObject->AddComponent<engine::Text>();
  auto* timer = hostObject->AddComponent<CountdownTimer>();
  timer->SetTimerText(text);
  int timeouts = 0;
  int ticks = 0;
  timer->OnTickAction = [&] { ++ticks; };
  timer->Init([&] { ++timeouts; }, 2);
  EXPECT_EQ(text->GetText(), "00:02");
  StepSeconds(1);
  EXPECT_EQ(text->GetText(), "00:01");
  EXPECT_EQ(timeouts, 0);
  StepSeconds(1);
  EXPECT_EQ(text->GetText(), "00:00");
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(ticks, 2);
  StepSeconds(3);
  EXPECT_EQ(timeouts, 1) << "stopped after the time-out";
  EXPECT_EQ(timer->Remain(), 0);
}

TEST_F(TimersTest, CountdownOfNothing) {
  auto* timer = hostObject->AddComponent<CountdownTimer>();
  int timeouts = 0;
  timer->Init([&] { ++timeouts; }, 0);
  EXPECT_EQ(timeouts, 0) << "Init with 0 only stores the action";
  timer->Launch(0);
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(timer->IsInvoking());
}

TEST_F(TimersTest, StoppedCountdownKeepsItsRemain) {
  auto* timer = hostObject->AddComponent<CountdownTimer>();
  timer->Init({}, 10);
  StepSeconds(3);
  timer->Stop();
  StepSeconds(3);
  EXPECT_EQ(timer->Remain(), 7);
}

class Recorder : public framework::ITimeSpanTimerCallback {
 public:
  explicit Recorder(TimeSpanTimer*& timer) : timer_(timer) {}
  void OnStartTimer() override { log.push_back("start"); }
  void OnChange() override { log.push_back("change " + std::to_string(Left())); }
  void OnTick() override { log.push_back("tick " + std::to_string(Left())); }
  void OnElapsed() override { log.push_back("elapsed"); }
  void OnStopTimer() override { log.push_back("stop"); }
  std::vector<std::string> log;

 private:
  long Left() const { return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(timer_->Get()).count()); }
  TimeSpanTimer*& timer_;
};

TEST_F(TimersTest, TimeSpanTimerReportsEachSecond) {
  TimeSpanTimer* timer = hostObject->AddComponent<TimeSpanTimer>();
  Recorder rec(timer);
  timer->InitTimer(Seconds(3), &rec, false);
  timer->StartTimer();
  EXPECT_EQ(rec.log, std::vector<std::string>{"start"});
  rec.log.clear();
  StepSeconds(1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"stop", "start", "change 2", "tick 2"}));
  StepSeconds(2);
  rec.log.clear();
  StepSeconds(1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"elapsed", "stop"}));
  EXPECT_FALSE(timer->IsTicks());
  rec.log.clear();
  StepSeconds(2);
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(TimersTest, RealTimeTimerIgnoresTheTimeScale) {
  TimeSpanTimer* timer = hostObject->AddComponent<TimeSpanTimer>();
  Recorder rec(timer);
  timer->InitTimer(Seconds(5), &rec, true);
  engine::Time::SetTimeScale(0);
  timer->StartTimer();
  StepSeconds(2);
  EXPECT_EQ(timer->Get(), Seconds(3));
  TimeSpanTimer* gameTimer = engine::GameObject::Create("g")->AddComponent<TimeSpanTimer>();
  Recorder rec2(gameTimer);
  gameTimer->InitTimer(Seconds(5), &rec2, false);
  gameTimer->StartTimer();
  StepSeconds(2);
  EXPECT_EQ(gameTimer->Get(), Seconds(5));
}

TEST_F(TimersTest, SetAddAndWrongStates) {
  TimeSpanTimer* timer = hostObject->AddComponent<TimeSpanTimer>();
  Recorder rec(timer);
  timer->StartTimer();
  timer->StopTimer();
  EXPECT_TRUE(rec.log.empty()) << "never initialised";
  timer->InitTimer(Seconds(4), &rec, false);
  timer->Set(Seconds(4));
  timer->Add(TimeSpan::zero());
  EXPECT_TRUE(rec.log.empty());
  timer->Set(-Seconds(3));
  EXPECT_EQ(timer->Get(), TimeSpan::zero());
  EXPECT_EQ(rec.log, std::vector<std::string>{"change 0"});
  timer->StopTimer();
  EXPECT_EQ(rec.log.back(), "stop") << "reported although it was not ticking";
  timer->Reset();
  rec.log.clear();
  timer->StartTimer();
  EXPECT_TRUE(rec.log.empty());
  TimeSpanTimer* inactive = engine::GameObject::Create("off")->AddComponent<TimeSpanTimer>();
  inactive->GetGameObject().SetActive(false);
  inactive->InitTimer(Seconds(2), &rec, false);
  inactive->StartTimer();
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(TimersTest, SetWhileTickingRestartsTheSecond) {
  TimeSpanTimer* timer = hostObject->AddComponent<TimeSpanTimer>();
  Recorder rec(timer);
  timer->InitTimer(Seconds(10), &rec, false);
  timer->StartTimer();
  StepSeconds(0.5);
  timer->Add(Seconds(5));
  StepSeconds(0.75);
  EXPECT_EQ(timer->Get(), Seconds(15)) << "the next tick comes a second after the change";
  StepSeconds(0.25);
  EXPECT_EQ(timer->Get(), Seconds(14));
}

struct ViewCase {
  const char* name;
  TimeSpan time;
  TimerValues values;
};

class TimerValuesTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(TimerValuesTest, PrepareTimerValues) {
  EXPECT_EQ(TimerViewRules::PrepareTimerValues(GetParam().time), GetParam().values);
}

using std::chrono::hours;
using std::chrono::minutes;
INSTANTIATE_TEST_SUITE_P(
    Times, TimerValuesTest,
    ::testing::Values(ViewCase{"ThirtySeconds", Seconds(30), {0, 30}},
                      ViewCase{"OneSecondShortOfAnHour", Seconds(3599), {59, 59}},
                      ViewCase{"ExactlyOneHour", hours(1), {1, 0}},
                      ViewCase{"OneHourOneSecond", hours(1) + Seconds(1), {1, 0}},
                      ViewCase{"OneHourTwentyMinutes", hours(1) + minutes(20), {1, 20}},
                      ViewCase{"TwentyFiveHours", hours(25), {25, 0}},
                      ViewCase{"SixtyHours", hours(60), {60, 0}},
                      ViewCase{"SixtyOneHoursFiveMinutes", hours(61) + minutes(5), {61, 5}},
                      ViewCase{"ThreeDays", hours(72) + minutes(30), {72, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

class FakeUnitsView : public framework::ITimeUnitsTimerView {
 public:
  void UpdateTime(TimeSpan t) override { values = TimerViewRules::PrepareTimerValues(t); }
  void UpdateTimeUnits(const std::array<std::string, 2>& names) override {
    units = names;
    ++unitChanges;
  }
  TimerValues values;
  std::array<std::string, 2> units;
  int unitChanges = 0;
};

TEST_F(TimersTest, UnitLabelsSwitchWithTheValues) {
  auto& lang = LanguageManager::GetInstance();
  using TP = LanguageManager::TextPlace;
  const std::array<std::string, 2> hoursUnits{lang.GetText(TP::HOURS_SHORT, true), lang.GetText(TP::MINUTES_SHORT, true)};
  const std::array<std::string, 2> minuteUnits{lang.GetText(TP::MINUTES_SHORT, true),
                                               lang.GetText(TP::SECONDS_SHORT, true)};
  TimeSpanTimer* timer = hostObject->AddComponent<TimeSpanTimer>();
  FakeUnitsView view;
  framework::TimeUnitsTimerUpdater updater(view, *timer, lang);
  updater.UpdateLanguage();
  EXPECT_EQ(view.units, minuteUnits);
  timer->InitTimer(hours(1) + Seconds(1), &updater, false);
  timer->Set(hours(1) + Seconds(2));
  timer->StartTimer();
  EXPECT_EQ(view.units, hoursUnits);
  StepSeconds(2);
  EXPECT_EQ(timer->Get(), hours(1));
  EXPECT_EQ(view.values, (TimerValues{1, 0}));
  EXPECT_EQ(view.units, hoursUnits) << "exactly one hour reads as hours and minutes";
  StepSeconds(1);
  EXPECT_EQ(view.values, (TimerValues{59, 59}));
  EXPECT_EQ(view.units, minuteUnits);
}

}  // namespace
