#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/Dispatcher.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"

using namespace engine;
using enginetest::EngineTest;

class TimeTest : public EngineTest {};

TEST_F(TimeTest, VirtualClockAdvancesBothClocksByTheStep) {
  EXPECT_EQ(Time::FrameCount(), 0);
  Frames(60);
  EXPECT_EQ(Time::FrameCount(), 60);
  EXPECT_NEAR(Time::ScaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(Time::DeltaTime(), 1.0 / 60, 1e-7);
}

TEST_F(TimeTest, TimeScaleScalesOnlyScaledTime) {
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(Time::ScaledTime(), 0.5, 1e-5);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-5);
  Time::SetTimeScale(-1);  // refused
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_TRUE(sink_->Contains("Time scale"));
}

// After a long frame, game time takes the cap but real time follows the
// clock, so real-time waits keep up with the wall.
TEST_F(TimeTest, LongFrameCapsOnlyScaledTime) {
  auto* host = GameObject::Create("host")->AddComponent<enginetest::Host>();
  bool realFired = false, scaledFired = false;
  auto wait = [](bool real, bool* fired) -> Routine {
    co_await WaitForTime(4.0f, real);
    *fired = true;
  };
  host->StartRoutine(wait(true, &realFired));
  host->StartRoutine(wait(false, &scaledFired));
  E().SetClock(std::make_unique<VirtualClock>(5.0));
  Frames(1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 5.0f);
  EXPECT_FLOAT_EQ(Time::ScaledTime(), Time::MaximumDeltaTime());
  EXPECT_TRUE(realFired);
  EXPECT_FALSE(scaledFired);
}

TEST_F(TimeTest, ManualWallClockDrivesUnixSecondsTicksAndLocalTime) {
  auto clock = std::make_shared<ManualWallClock>(1'700'000'000, 3 * 3600);
  WallClock::SetSource(clock);
  EXPECT_EQ(WallClock::UnixSeconds(), 1'700'000'000);
  EXPECT_EQ(WallClock::UtcTicks(), 1'700'000'000LL * WallClock::kTicksPerSecond);
  EXPECT_EQ(WallClock::LocalTicks() - WallClock::UtcTicks(), 3LL * 3600 * WallClock::kTicksPerSecond);
  const std::tm utc = WallClock::UtcTime();  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(utc.tm_year + 1900, 2023);
  EXPECT_EQ(utc.tm_hour, 22);
  EXPECT_EQ(WallClock::LocalTime().tm_hour, 1);  // next day, 01:13 local
  clock->AdvanceSeconds(90.5);
  EXPECT_EQ(WallClock::UnixSeconds(), 1'700'000'090);
  WallClock::SetSource(nullptr);
  EXPECT_GT(WallClock::UnixSeconds(), 1'700'000'000);
}

TEST_F(TimeTest, SeededRandomRepeatsAndLookAheadIsSeparate) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 100));
  Random::Seed(42);
  std::vector<int> again;
  for (int i = 0; i < 10; ++i) {
    again.push_back(Random::Range(0, 100));
    Random::LookAhead().Range(0, 100);  // looking ahead does not shift the game's draws
  }
  for (int i = 10; i < 20; ++i) again.push_back(Random::Range(0, 100));
  EXPECT_EQ(first, again);
}

TEST_F(TimeTest, RandomRangesStayInBounds) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(TimeTest, DispatcherRunsPostedCallbacksOnTheMainThreadAtFrameStart) {
  std::vector<int> order;
  std::vector<bool> onMain;
  std::thread worker([&] {
    for (int i = 0; i < 5; ++i)
      Dispatcher::GetInstance().Post([&, i] {
        order.push_back(i);
        onMain.push_back(Dispatcher::GetInstance().IsMainThread());
      });
  });
  worker.join();
  EXPECT_TRUE(order.empty());  // never inside the post
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(onMain, std::vector<bool>(5, true));
}

TEST_F(TimeTest, CallbackPostedWhileRunningWaitsForNextFrame) {
  int runs = 0;
  Dispatcher::GetInstance().Post([&] {
    ++runs;
    Dispatcher::GetInstance().Post([&] { ++runs; });
  });
  Frames(1);
  EXPECT_EQ(runs, 1);
  Frames(1);
  EXPECT_EQ(runs, 2);
}

// Threads that post before anything else has touched the dispatcher all
// reach one instance: nothing is lost. Run in a fresh process, where the
// instance does not exist yet.
namespace {
[[noreturn]] void PostFromManyThreadsFirst() {
  constexpr int kThreads = 8, kPosts = 500;
  std::atomic<int> ready{0};
  std::atomic<int> ran{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      ++ready;
      while (ready.load() < kThreads) {
      }
      for (int i = 0; i < kPosts; ++i) Dispatcher::GetInstance().Post([&] { ++ran; });
    });
  for (auto& th : threads) th.join();
  Dispatcher::GetInstance().RunPending();
  std::exit(ran.load() == kThreads * kPosts ? 0 : 1);
}
}  // namespace

TEST(DispatcherStartupTest, ThreadsPostingFirstLoseNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PostFromManyThreadsFirst(), ::testing::ExitedWithCode(0), "");
}

// Frame slots lie one interval apart: an early frame waits for its slot, a
// late one does not, and a loop far behind starts again from now.
TEST(FramePacerTest, FramesWaitForTheirSlots) {
  using namespace std::chrono_literals;
  FramePacer pacer;
  const auto t0 = FramePacer::Clock::time_point{} + 100s;
  struct Step {
    std::chrono::milliseconds at, wait;
  };
  const Step steps[] = {{0ms, 0ms},    // the first frame sets the pace: slots at 20, 40, 60...
                        {5ms, 15ms},   // early: waits for 20
                        {45ms, 0ms},   // late for 40, not by a whole slot: no wait
                        {50ms, 10ms},  // its slot is 60, as if the late frame had been on time
                        {200ms, 0ms},  // far behind: slots from now, 220, 240...
                        {201ms, 19ms}};
  for (const Step& s : steps) EXPECT_EQ(pacer.Delay(t0 + s.at, 50), s.wait) << "at " << s.at.count() << " ms";
}
