/*
 * Tests delayed calls and routines that are tied to a host object, the freezing of game time, and
 * a background worker. Step moves the engine on by frames, and the tests check in which frame a
 * call fires, or that it never does because its host or handle ended it. The final arguments of
 * InvokeCoroutine are the delay and a flag that selects real time over game time, and a completion
 * handler may follow them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/Time.h"
#include "framework/utilities/Utilities.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestClock.h"

namespace U = framework::Utilities;

namespace {
class RoutinesTest : public fwtest::EngineTest {};

// Waits the given number of frames and then writes to log. The pointer is kept across those
// frames, so the vector must outlive the routine.
engine::Routine FramesRoutine(int frames, std::vector<std::string>* log) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  log->push_back("routine done");
}

// Never finishes, so a completion handler attached to it must never run.
engine::Routine Forever() {
  for (;;) co_await engine::NextFrame();
}
}  // namespace

TEST_F(RoutinesTest, ZeroDelayRunsInsideTheCall) {
  int calls = 0;
  U::InvokeCoroutine(*host, [&] { ++calls; }, 0.0f, false);
  EXPECT_EQ(calls, 1);
  U::InvokeCoroutine(*host, [&](int a, const std::string& b) { calls += a + static_cast<int>(b.size()); }, 2,
                     std::string("xyz"), 0.0f, true);
  // The first call left 1, and the second adds 2 and the length 3 of "xyz", which makes 6. No Step
  // is needed because a delay of 0 runs before the call returns.
  EXPECT_EQ(calls, 6);
}

TEST_F(RoutinesTest, DelayFiresOnFirstFrameAtWhichItHasPassed) {
  double firedAt = -1;
  double lastFrameBefore = -1;
  U::InvokeCoroutine(*host, [&] { firedAt = engine::Time::ScaledTimeAsDouble(); }, 0.5f, false);
  // The frame limit ends the loop if the call never fires, so the test fails and does not hang.
  while (firedAt < 0 && engine::Time::FrameCount() < 200) {
    // Taken before each step, so after the loop it holds the time of the frame just before the one
    // that fired. Together the two checks pin the call to the first frame that reaches 0.5.
    lastFrameBefore = engine::Time::ScaledTimeAsDouble();
    Step();
  }
  ASSERT_GE(firedAt, 0.0);
  EXPECT_GE(firedAt, 0.5 - 1e-6) << "not before the delay";
  EXPECT_LT(lastFrameBefore, 0.5 - 1e-6) << "the frame before had not reached it";
}

TEST_F(RoutinesTest, FrozenTimeHoldsGameTimeCallsButNotRealTimeOnes) {
  int game = 0, real = 0;
  U::FreezeTime();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  U::InvokeCoroutine(*host, [&] { ++game; }, 0.2f, false);
  // With a time scale of 0 game time stands still, so only the real-time call can get past its 0.2
  // seconds.
  U::InvokeCoroutine(*host, [&] { ++real; }, 0.2f, true);
  Step(30);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  U::FreezeTime();  // no nesting: one reset undoes it
  U::ResetTime();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  Step(30);
  // The frozen call was held and not lost: it fires once game time runs again.
  EXPECT_EQ(game, 1);
}

TEST_F(RoutinesTest, PendingCallDiesWithItsHost) {
  int calls = 0;
  U::InvokeCoroutine(*host, [&] { ++calls; }, 0.1f, false);
  hostObject->SetActive(false);
  // The delay would run out while the host is inactive. Stepping again after activation shows that
  // the call is neither made late nor started over.
  Step(20);
  hostObject->SetActive(true);
  Step(20);
  EXPECT_EQ(calls, 0) << "deactivation ends it for good";

  auto* other = engine::GameObject::Create("other");
  auto* otherHost = other->AddComponent<fwtest::HostBehaviour>();
  U::InvokeCoroutine(*otherHost, [&] { ++calls; }, 0.1f, false);
  engine::Destroy(other);
  Step(20);
  EXPECT_EQ(calls, 0);
}

TEST_F(RoutinesTest, InactiveHostRefusesEvenZeroDelay) {
  fwtest::LogCapture log;
  int calls = 0;
  hostObject->SetActive(false);
  // A delay of 0 would normally run inside this call, but an inactive host starts nothing. The
  // handle can still be queried and reports that it is not running.
  auto handle = U::InvokeCoroutine(*host, [&] { ++calls; }, 0.0f, false);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutinesTest, StoppedThroughTheHandle) {
  int calls = 0;
  auto handle = U::InvokeCoroutine(*host, [&] { ++calls; }, 0.1f, false);
  EXPECT_TRUE(handle.IsRunning());
  handle.Stop();
  Step(20);
  EXPECT_EQ(calls, 0);
}

TEST_F(RoutinesTest, ArgumentsAreCopiedAtTheCall) {
  int value = 1;
  struct Box {
    int v = 1;
  } box;
  int seenValue = 0, seenBox = 0;
  // Both arguments are copied at the call, but the copy of &box still points to the same object,
  // so its later change is seen. That object must stay alive until the call has run.
  U::InvokeCoroutine(*host, [&](int v, Box* b) { seenValue = v, seenBox = b->v; }, value, &box, 0.05f, false);
  value = 2;
  box.v = 2;
  Step(10);
  EXPECT_EQ(seenValue, 1) << "values are copied";
  EXPECT_EQ(seenBox, 2) << "objects are shared";
}

TEST_F(RoutinesTest, FourArgumentsInOrder) {
  std::string out;
  U::InvokeCoroutine(
      *host, [&](char a, char b, char c, char d) { out = {a, b, c, d}; }, 'w', 'x', 'y', 'z', 0.0f, false);
  EXPECT_EQ(out, "wxyz");
}

TEST_F(RoutinesTest, CompletionAfterTheRoutineEnds) {
  std::vector<std::string> log;
  U::InvokeCoroutine(*host, FramesRoutine(3, &log), 0.0f, false, [&] { log.push_back("handler"); });
  EXPECT_TRUE(log.empty());
  // The routine waits three frames, so nothing may be logged after two. After four both entries
  // must be there, the routine's own before the handler's.
  Step(2);
  EXPECT_TRUE(log.empty());
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"routine done", "handler"}));

  bool called = false;
  U::InvokeCoroutine(*host, Forever(), 0.0f, false, [&] { called = true; });
  Step(100);
  EXPECT_FALSE(called);
  // No handler is fine.
  U::InvokeCoroutine(*host, FramesRoutine(1, &log), 0.1f, false, nullptr);
  Step(20);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "routine done");
}

TEST_F(RoutinesTest, AfterFrameRunsLaterInTheSameFrameAfterDrawing) {
  std::vector<std::string> order;
  int drawHook = engine::FrameHooks::Add(engine::FrameStage::Drawing, [&] { order.push_back("draw"); });
  struct Starter : engine::Behaviour {
    std::vector<std::string>* order = nullptr;
    // Update runs every frame, and this flag limits the entries to one round.
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      order->push_back("update");
      U::InvokeAfterFrame(*this, [this] { order->push_back("after frame"); });
    }
  };
  auto* s = hostObject->AddComponent<Starter>();
  // Must be set before the first Step, because Update writes through this pointer.
  s->order = &order;
  Step(1);
  // The hook refers to the local vector, so it is removed before that goes out of scope.
  engine::FrameHooks::Remove(drawHook);
  EXPECT_EQ(order, (std::vector<std::string>{"update", "draw", "after frame"}));
}

TEST_F(RoutinesTest, MissingActionFailsWhenItWouldBeCalled) {
  fwtest::LogCapture log;
  // An empty function is accepted at the call. The error comes when the delay is over: it goes to
  // the log and ends the routine, as the handle shows.
  std::function<void()> none;
  auto handle = U::InvokeCoroutine(*host, none, 0.05f, false);
  EXPECT_TRUE(handle.IsRunning()) << "nothing is checked up front";
  Step(10);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(log.Contains("no action"));
}

TEST(InvokeAsync, ReturnsAStartedWorker) {
  // Atomic because the worker may add to it from another thread. The worker is never started here
  // by hand, so the wait succeeds only if InvokeAsync has started it.
  std::atomic<int> ran{0};
  auto worker = U::InvokeAsync([&](int add) { ran += add; }, 3);
  ASSERT_TRUE(worker->WaitUntilDone(std::chrono::milliseconds(2000)));
  EXPECT_EQ(ran.load(), 3);
}
