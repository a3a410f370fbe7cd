/*
 * Runs coroutine routines on host behaviours in an engine stepped frame by frame, and checks in
 * which frame and order their steps run, or that they do not run at all. A typical test starts a
 * routine, advances with Frames and compares the journal j or a counter with the expected trace.
 * Later tests cover routines that are members of a behaviour: these end with that behaviour's
 * object even when another host runs them, and whoever awaits them gets a RoutineAbortedError.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "tests/support/TestSupport.h"
#include "engine/FrameHooks.h"
#include "engine/Routine.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Host;
using Journal = std::vector<std::string>;

namespace {
// The game's delayed call: no wait at all for a delay of 0.
Routine DelayedCall(std::function<void()> action, float time, bool realTime) {
  // Only an exact 0 skips the wait. A negative delay still goes through WaitForTime and costs one
  // frame, as the -1 case in the table below expects.
  if (time != 0) co_await WaitForTime(time, realTime);
  action();
}

// Writes one entry per step and needs count frames after the start to finish: with 2, "s0" comes
// in the start call, "s1" in the next frame and "s.end" in the one after. The name is taken by
// value so that the coroutine keeps its own copy across the waits.
Routine Steps(Journal* j, std::string name, int count) {
  for (int i = 0; i < count; ++i) {
    j->push_back(name + std::to_string(i));
    co_await NextFrame{};
  }
  j->push_back(name + ".end");
}

// Counts frames of locals still alive (a stopped routine must unwind them).
struct Guard {
  int* live;
  explicit Guard(int* l) : live(l) { ++*live; }
  ~Guard() { --*live; }
};
}  // namespace

class RoutineTest : public EngineTest {
 protected:
  Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  Host* h = MakeHost();
  auto handle = h->StartRoutine(Steps(&j, "s", 2));
  EXPECT_EQ(j, (Journal{"s0"}));
  EXPECT_TRUE(handle.IsRunning());
  Frames(1);
  EXPECT_EQ(j, (Journal{"s0", "s1"}));
  Frames(1);
  EXPECT_EQ(j, (Journal{"s0", "s1", "s.end"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DelayOfZeroRunsInline) {
  Host* h = MakeHost();
  int calls = 0;
  h->StartRoutine(DelayedCall([&] { ++calls; }, 0, false));
  EXPECT_EQ(calls, 1);
  // The body ran to its end inside StartRoutine, so nothing may be left for the scheduler.
  EXPECT_EQ(h->RunningRoutineCount(), 0);
}

// A wait of t ends on the first frame at which t seconds have passed.
struct WaitCase {
  float seconds;
  double step;
  // Counted from the frame in which the routine was started, not from the start of the engine.
  int expectedFrame;
};
class WaitFrameTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitFrameTest, EndsOnFirstFrameAtWhichTimeHasPassed) {
  const auto c = GetParam();
  E().SetClock(std::make_unique<VirtualClock>(c.step));
  for (bool real : {false, true}) {
    Host* h = MakeHost();
    std::int64_t firedAt = -1;
    // The second pass of the loop begins at a later frame count, so frames are measured relative
    // to this one.
    const auto startFrame = Time::FrameCount();
    h->StartRoutine(DelayedCall([&] { firedAt = Time::FrameCount() - startFrame; }, c.seconds, real));
    // Stops as soon as the action has fired, and gives up three frames after the expected one, so
    // a wait that never ends fails with -1 instead of hanging the test.
    for (int i = 0; i < c.expectedFrame + 3 && firedAt < 0; ++i) Frames(1);
    EXPECT_EQ(firedAt, c.expectedFrame) << "seconds " << c.seconds << " step " << c.step << " real " << real;
  }
}

// With steps of 0.03 s, a wait of 0.1 s is still short at 0.09 s after three frames and ends on
// the fourth, at 0.12 s. A wait of 0.09 s must end on the third: 0.09f lies slightly above 0.09,
// and that rounding may not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(Table, WaitFrameTest,
                         ::testing::Values(WaitCase{0.5f, 1.0 / 60, 30}, WaitCase{1.0f, 1.0 / 60, 60},
                                           WaitCase{0.01f, 1.0 / 60, 1}, WaitCase{0.1f, 0.03, 4},
                                           WaitCase{0.09f, 0.03, 3}, WaitCase{-1.0f, 1.0 / 60, 1},
                                           WaitCase{1.0f / 6.0f, 1.0 / 60, 10}, WaitCase{20.0f, 1.0 / 60, 1200},
                                           WaitCase{12.5f, 0.25, 50}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                           return test_support::CaseName(info.index, fmt::format("{}s_every_{:.4f}s", info.param.seconds,
                                                                                 info.param.step));
                         });

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotRealOnes) {
  Host* h = MakeHost();
  bool scaled = false, real = false;
  h->StartRoutine(DelayedCall([&] { scaled = true; }, 0.5f, false));
  h->StartRoutine(DelayedCall([&] { real = true; }, 0.5f, true));
  Time::SetTimeScale(0);
  // At 1/60 s a frame this is two seconds of real time, four times what the unscaled wait needs.
  Frames(120);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
  EXPECT_GT(Time::UnscaledDeltaTime(), 0);
  Time::SetTimeScale(1);
  // The scaled wait of 0.5 s takes 30 frames. It is still pending after 29 and ends on the next,
  // so the 120 frames at scale 0 added nothing to it.
  Frames(29);
  EXPECT_FALSE(scaled);
  Frames(1);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, HostDeactivatedBeforeTheDelayNeverRunsTheAction) {
  for (bool destroyInstead : {false, true}) {
    Host* h = MakeHost();
    int live = 0;
    bool ran = false;
    // The lambda captures nothing and gets its pointers as parameters, because a coroutine copies
    // its parameters into its own frame but reaches captures through the closure object.
    auto body = [](bool* ran, int* live) -> Routine {
      Guard g(live);
      co_await WaitForSeconds(0.5f);
      *ran = true;
    };
    auto handle = h->StartRoutine(body(&ran, &live));
    EXPECT_EQ(live, 1);
    Frames(10);
    if (destroyInstead) {
      Destroy(&h->GetGameObject());
      // Destroy takes effect at the end of a frame, so one has to run before the checks.
      // Deactivation is checked without any frame in between.
      Frames(1);
    } else {
      h->GetGameObject().SetActive(false);
      // Switching the host straight back on must not revive the routine that the deactivation
      // ended.
      h->GetGameObject().SetActive(true);
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(live, 0) << "the routine's locals are unwound at once";
    // Twice the 30 frames the wait would have needed, so a surviving routine would show itself.
    Frames(60);
    EXPECT_FALSE(ran);
  }
}

TEST_F(RoutineTest, DisablingTheBehaviourDoesNotStopItsRoutines) {
  Host* h = MakeHost();
  auto handle = h->StartRoutine(Steps(&j, "s", 3));
  // Only the component is switched off; its game object stays active, and that is what a routine
  // depends on.
  h->SetEnabled(false);
  Frames(3);
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back(), "s.end");
}

TEST_F(RoutineTest, StartingOnAnInactiveHostIsRefusedAndRunsNothing) {
  Host* h = MakeHost("sleeper");
  h->GetGameObject().SetActive(false);
  int calls = 0;
  // With a delay of 0 the action would run inside this call, so a count of 0 proves that the body
  // was not even begun.
  auto handle = h->StartRoutine(DelayedCall([&] { ++calls; }, 0, false));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(sink_->Contains("sleeper"));
  EXPECT_GE(sink_->ErrorCount(), 1);
  // A refused routine is dropped, not queued: activating the host later does not start it.
  h->GetGameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, ChildUnderInactiveParentIsAnInactiveHost) {
  GameObject* parent = GameObject::Create("parent");
  Host* h = GameObject::Create("child", &parent->GetTransform())->AddComponent<Host>();
  // The child's own active flag is untouched; it is inactive only through its parent. Steps would
  // have written "s0" at once if it had been allowed to start.
  parent->SetActive(false);
  EXPECT_FALSE(h->StartRoutine(Steps(&j, "s", 1)).IsRunning());
  EXPECT_TRUE(j.empty());
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeParentResumes) {
  Host* h = MakeHost();
  auto parent = [](Journal* j) -> Routine {
    j->push_back("parent.before");
    // Awaiting a routine costs no frame of its own. The child's first step runs in the same call
    // as "parent.before", and "parent.after" follows in the very frame in which the child ends.
    co_await Steps(j, "child", 2);
    j->push_back("parent.after");
    co_await NextFrame{};
    j->push_back("parent.end");
  };
  h->StartRoutine(parent(&j));
  EXPECT_EQ(j, (Journal{"parent.before", "child0"}));
  Frames(1);
  EXPECT_EQ(j, (Journal{"parent.before", "child0", "child1"}));
  Frames(1);
  EXPECT_EQ(j, (Journal{"parent.before", "child0", "child1", "child.end", "parent.after"}));
  Frames(1);
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back(), "parent.end");
}

TEST_F(RoutineTest, NestedFailureReachesParentAndUncaughtFailureIsLogged) {
  Host* h = MakeHost();
  auto failing = []() -> Routine {
    // Waiting a frame first makes the exception leave a resumed routine, not the StartRoutine
    // call.
    co_await NextFrame{};
    throw std::runtime_error("child broke");
  };
  // This closure captures failing by reference and the coroutine reads it through the closure, so
  // both must stay alive until the routine has ended. The test's scope sees to that.
  auto catching = [&](Journal* j) -> Routine {
    try {
      co_await failing();
    } catch (const std::runtime_error& e) {
      j->push_back(e.what());
    }
  };
  h->StartRoutine(catching(&j));
  // The same body without a parent to catch its error: the exception goes to the log, and the
  // journal keeps the single entry from the caught one.
  h->StartRoutine(failing());
  Frames(2);
  EXPECT_EQ(j, (Journal{"child broke"}));
  EXPECT_TRUE(sink_->Contains("child broke"));
  EXPECT_EQ(h->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterDrawingInTheSameFrame) {
  Host* h = MakeHost();
  const int hook = FrameHooks::Add(FrameStage::Drawing, [&] { j.push_back("draw"); });
  auto* updater = GameObject::Create("u")->AddComponent<enginetest::Recorder>(nullptr);
  updater->onUpdate = [&] {
    // Acts in frame 2 only, so frame 1 contributes just a "draw" to the expected journal.
    if (Time::FrameCount() != 2) return;
    j.push_back("update");
    // This lambda is gone once onUpdate returns, while its routine is still waiting. That works
    // because it captures nothing and the journal pointer is a parameter.
    auto afterFrame = [](Journal* j) -> Routine {
      co_await WaitForEndOfFrame{};
      j->push_back("after frame " + std::to_string(Time::FrameCount()));
      co_await WaitForEndOfFrame{};  // awaited at end of frame: the next one's
      j->push_back("after frame " + std::to_string(Time::FrameCount()));
    };
    h->StartRoutine(afterFrame(&j));
  };
  Frames(3);
  // The hook is registered globally and writes to this fixture's journal, so it must be removed
  // before the fixture goes away.
  FrameHooks::Remove(hook);
  EXPECT_EQ(j, (Journal{"draw", "update", "draw", "after frame 2", "draw", "after frame 3"}));
}

TEST_F(RoutineTest, FixedStepWaitFollowsThePhysicsClock) {
  Time::SetFixedDeltaTime(0.02f);
  E().SetClock(std::make_unique<VirtualClock>(0.04));  // two fixed steps per frame
  Host* h = MakeHost();
  auto body = [](int* steps) -> Routine {
    for (;;) {
      co_await WaitForFixedUpdate{};
      ++*steps;
    }
  };
  int steps = 0;
  h->StartRoutine(body(&steps));
  Frames(3);
  // Three frames of 0.04 s hold two fixed steps of 0.02 s each, and the wait resumes on each of
  // the six. At time scale 0 the physics clock stands still and the count stays.
  EXPECT_EQ(steps, 6);
  Time::SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(steps, 6);
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrame) {
  Host* h = MakeHost();
  int tests = 0;
  bool flag = false, done = false;
  auto body = [&]() -> Routine {
    co_await WaitUntil([&] {
      ++tests;
      return flag;
    });
    done = true;
  };
  h->StartRoutine(body());
  Frames(3);
  // Three frames give three tests, so StartRoutine itself must not test the condition; that would
  // make four.
  EXPECT_EQ(tests, 3);
  flag = true;
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopHandleStopAllAndNamedStop) {
  Host* h = MakeHost();
  int live = 0;
  auto forever = [](int* live) -> Routine {
    Guard g(live);
    for (;;) co_await NextFrame{};
  };
  auto a = h->StartRoutine(forever(&live));
  auto b = h->StartRoutine("idle", forever(&live));
  auto c = h->StartRoutine(forever(&live));
  EXPECT_EQ(live, 3);
  a.Stop();
  // Stopping destroys the routine's locals within the call, so the count drops without a frame
  // having run.
  EXPECT_EQ(live, 2);
  EXPECT_FALSE(a.IsRunning());
  // Only b was started under this name; c shares the host but must keep running.
  h->StopRoutine("idle");
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(c.IsRunning());
  h->StopAllRoutines();
  EXPECT_EQ(live, 0);
  a.Stop();  // stopping twice is harmless
  Frames(1);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnHostEndsAfterThatStep) {
  Host* h = MakeHost();
  auto body = [](Host* h, Journal* j) -> Routine {
    co_await NextFrame{};
    // The routine is running its own code here, so it cannot be torn down on the spot. It goes on
    // to its next co_await and is ended there, which is why "never" does not appear.
    h->GetGameObject().SetActive(false);
    j->push_back("rest of the step");
    co_await NextFrame{};
    j->push_back("never");
  };
  h->StartRoutine(body(h, &j));
  Frames(3);
  EXPECT_EQ(j, (Journal{"rest of the step"}));
  EXPECT_EQ(h->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, RoutinesStepInStartOrder) {
  Host* a = MakeHost("a");
  Host* b = MakeHost("b");
  b->StartRoutine(Steps(&j, "b", 2));
  a->StartRoutine(Steps(&j, "a", 2));
  b->StartRoutine(Steps(&j, "c", 2));
  // Drops the first steps, which ran inside the start calls. What remains shows the order within
  // one frame: by start across both hosts, not grouped by host and not by creation, since a was
  // created before b.
  j.clear();
  Frames(1);
  EXPECT_EQ(j, (Journal{"b1", "a1", "c1"}));
}

TEST_F(RoutineTest, RoutineStartedInsideARoutineRunsItsFirstStepAtOnce) {
  Host* h = MakeHost();
  auto outer = [](Host* h, Journal* j) -> Routine {
    co_await NextFrame{};
    // The inner routine writes "inner0" before this call returns. Its wait for the next frame then
    // counts from here, so "inner.end" comes one frame later.
    h->StartRoutine(Steps(j, "inner", 1));
    j->push_back("outer after start");
  };
  h->StartRoutine(outer(h, &j));
  Frames(2);
  EXPECT_EQ(j, (Journal{"inner0", "outer after start", "inner.end"}));
}

TEST_F(RoutineTest, ValuesAreCapturedAtTheCall) {
  Host* h = MakeHost();
  int value = 1;
  int seen = 0;
  // seen is captured by reference but value by copy, so the change to 2 during the wait does not
  // reach the action. The wait of 0.1 s ends after 6 of the 10 frames.
  h->StartRoutine(DelayedCall([&seen, value] { seen = value; }, 0.1f, false));
  value = 2;
  Frames(10);
  EXPECT_EQ(seen, 1);
}

TEST_F(RoutineTest, AwaitingAnEmptyRoutineContinuesAtOnce) {
  Host* h = MakeHost();
  auto body = [](Journal* j) -> Routine {
    // A default-constructed Routine has no body to wait for, so the awaiting routine continues
    // within the same step. Starting one gives a handle that is not running.
    co_await Routine{};
    j->push_back("went on");
  };
  h->StartRoutine(body(&j));
  EXPECT_EQ(j, (Journal{"went on"}));
  EXPECT_FALSE(h->StartRoutine(Routine{}).IsRunning());
}

TEST_F(RoutineTest, WaitWhileResumesWhenTheConditionFails) {
  Host* h = MakeHost();
  bool busy = true, done = false;
  auto body = [&]() -> Routine {
    co_await WaitWhile([&] { return busy; });
    done = true;
  };
  h->StartRoutine(body());
  Frames(5);
  EXPECT_FALSE(done);
  busy = false;
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StepSecondsRunsFramesUntilThatMuchTimeHasPassed) {
  Host* h = MakeHost();
  bool fired = false;
  h->StartRoutine(DelayedCall([&] { fired = true; }, 2.0f, false));
  E().StepSeconds(1.9);
  EXPECT_FALSE(fired);
  E().StepSeconds(0.1);
  EXPECT_TRUE(fired);
  // 1.9 s are 114 frames and 0.1 s are 6 more. The sum must be exactly the 120 frames of two
  // seconds, so splitting the time over two calls neither loses nor adds a frame.
  EXPECT_EQ(Time::FrameCount(), 120);
}

// A wait condition is game code too: it may end its own routine.
TEST_F(RoutineTest, WaitConditionThatEndsItsOwnRoutine) {
  enum class Ends { ByHandle, ByDeactivatingTheHost, ByThrowing };
  for (Ends how : {Ends::ByHandle, Ends::ByDeactivatingTheHost, Ends::ByThrowing}) {
    SCOPED_TRACE(static_cast<int>(how));
    Host* h = MakeHost();
    int live = 0;
    bool resumed = false;
    RoutineHandle handle;
    auto body = [](Host* h, RoutineHandle* handle, Ends how, int* live, bool* resumed) -> Routine {
      Guard g(live);
      // Captures read after the routine has been ended (more than fit inside
      // a std::function, so the condition lives on the heap).
      co_await WaitUntil([h, handle, how, live] {
        if (how == Ends::ByHandle) handle->Stop();
        if (how == Ends::ByDeactivatingTheHost) h->GetGameObject().SetActive(false);
        if (how == Ends::ByThrowing) throw std::runtime_error("bad condition");
        // False in every case, as live is at most 1: the routine has to end through one of the
        // branches above, not because the wait is over.
        return *live > 100;
      });
      *resumed = true;
    };
    // The handle is filled only when StartRoutine returns, while the condition stops the routine
    // through a pointer to it. This relies on the condition being tested first in a later frame.
    handle = h->StartRoutine(body(h, &handle, how, &live, &resumed));
    Frames(2);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(h->RunningRoutineCount(), 0);
  }
}

// ---- member routines hold their behaviour's life

namespace {
// A view-like behaviour whose member routine touches its own state after
// each wait, as a fade does.
class Fader : public Behaviour {
 public:
  int steps = 0;
  Journal* journal = nullptr;
  // Waits before it counts, so steps equals the number of frames run since the start, and "fade
  // done" is written in the same step as the last increment.
  Routine Fade(int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await NextFrame{};
      ++steps;
    }
    if (journal) journal->push_back("fade done");
  }
  Routine FadeAndHide() {
    co_await NextFrame{};
    GetGameObject().SetActive(false);  // ends this routine once the step is over
    // Still runs, as the step is finished first; the increment after the next wait must not, so
    // steps ends at 1.
    ++steps;
    co_await NextFrame{};
    ++steps;
  }
};

// Shows by the journal how an aborted fade reaches its caller. When caught, "aborted" and "after"
// are written. When not, the exception leaves this routine at the co_await and neither "went on"
// nor "after" appears. The tests take the fader's object away well before the ten frames are over.
Routine AwaitFade(Fader* f, Journal* j, bool catchIt) {
  if (catchIt) {
    try {
      co_await f->Fade(10);
      j->push_back("no error");
    } catch (const RoutineAbortedError&) {
      j->push_back("aborted");
    }
  } else {
    co_await f->Fade(10);
    j->push_back("went on");
  }
  j->push_back("after");
}
}  // namespace

enum class OwnerLoss { Deactivated, ObjectDestroyed, ComponentDestroyed };
struct OwnerLossCase {
  OwnerLoss loss;
  bool caught;
  const char* name;
};
class OwnerLossTest : public RoutineTest, public ::testing::WithParamInterface<OwnerLossCase> {};

TEST_P(OwnerLossTest, AwaitedMemberRoutineEndsWithItsObject) {
  const auto c = GetParam();
  Host* caller = MakeHost("caller");
  auto* fader = GameObject::Create("view")->AddComponent<Fader>();
  auto handle = caller->StartRoutine(AwaitFade(fader, &j, c.caught));
  Frames(3);
  EXPECT_EQ(fader->steps, 3);
  if (c.loss == OwnerLoss::Deactivated) fader->GetGameObject().SetActive(false);
  if (c.loss == OwnerLoss::ObjectDestroyed) Destroy(&fader->GetGameObject());
  if (c.loss == OwnerLoss::ComponentDestroyed) Destroy(fader);
  Frames(1);  // the loss happens at the end of this frame for destruction
  Frames(3);
  // The counter is read only here, because in the other cases the component has been destroyed by
  // now. Deactivation acts at once, so the fade gets no fourth step.
  if (c.loss == OwnerLoss::Deactivated) {
    EXPECT_EQ(fader->steps, 3);
  }
  if (c.caught) {
    EXPECT_EQ(j, (Journal{"aborted", "after"}));
    EXPECT_FALSE(handle.IsRunning());
  } else {
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(sink_->Contains("the awaited routine of"));
  }
  EXPECT_EQ(caller->RunningRoutineCount(), 0);
  // Counts the whole world, so a fade left behind without its caller would be noticed too.
  EXPECT_EQ(E().GetWorld().ActiveRoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OwnerLossTest,
    ::testing::Values(OwnerLossCase{OwnerLoss::Deactivated, true, "DeactivatedCaught"},
                      OwnerLossCase{OwnerLoss::Deactivated, false, "DeactivatedUncaught"},
                      OwnerLossCase{OwnerLoss::ObjectDestroyed, true, "ObjectDestroyedCaught"},
                      OwnerLossCase{OwnerLoss::ObjectDestroyed, false, "ObjectDestroyedUncaught"},
                      OwnerLossCase{OwnerLoss::ComponentDestroyed, true, "ComponentDestroyedCaught"}),
    [](const ::testing::TestParamInfo<OwnerLossCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, MemberRoutineStartedOnAnotherHostEndsWithItsObject) {
  Host* caller = MakeHost("caller");
  auto* fader = GameObject::Create("view")->AddComponent<Fader>();
  fader->journal = &j;
  // The caller runs the fade and stays active throughout, yet the handle stops as soon as the
  // fader's object is deactivated.
  auto handle = caller->StartRoutine(fader->Fade(10));
  Frames(2);
  fader->GetGameObject().SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  fader->GetGameObject().SetActive(true);
  // More than the 8 frames the fade still had to go, so a revived routine would change steps and
  // write "fade done".
  Frames(12);
  EXPECT_EQ(fader->steps, 2);
  EXPECT_TRUE(j.empty());
}

TEST_F(RoutineTest, MemberRoutineOfAnInactiveBehaviourIsRefused) {
  Host* caller = MakeHost("caller");
  auto* fader = GameObject::Create("view")->AddComponent<Fader>();
  fader->GetGameObject().SetActive(false);
  EXPECT_FALSE(caller->StartRoutine(fader->Fade(1)).IsRunning());
  caller->StartRoutine(AwaitFade(fader, &j, true));
  // Checked before any frame has run: the co_await itself throws into AwaitFade, within the start
  // call.
  EXPECT_EQ(j, (Journal{"aborted", "after"})) << "awaiting it fails at once";
  EXPECT_EQ(fader->steps, 0);
}

TEST_F(RoutineTest, MemberRoutineThatDeactivatesItsOwnObjectFinishesThatStepFirst) {
  Host* caller = MakeHost("caller");
  auto* fader = GameObject::Create("view")->AddComponent<Fader>();
  auto body = [](Fader* f, Journal* j) -> Routine {
    try {
      co_await f->FadeAndHide();
    } catch (const RoutineAbortedError&) {
      // The deactivation happens in frame 1, but the caller learns of it one frame later, hence
      // the 2 in the expected entry.
      j->push_back("aborted at frame " + std::to_string(Time::FrameCount()));
    }
  };
  caller->StartRoutine(body(fader, &j));
  Frames(1);
  EXPECT_EQ(fader->steps, 1);
  Frames(3);
  EXPECT_EQ(fader->steps, 1);
  EXPECT_EQ(j, (Journal{"aborted at frame 2"}));
}

TEST_F(RoutineTest, FreeRoutinesAndLambdasBelongToTheirHostOnly) {
  Host* caller = MakeHost("caller");
  Host* other = MakeHost("other");
  auto body = [](Host* h, Journal* j) -> Routine {
    co_await NextFrame{};
    j->push_back(h->GetGameObject().Name());
  };
  // The body is handed a pointer to other but is no member of it, so only the caller's state
  // counts. Deactivating other leaves the routine running, and its name can still be read.
  caller->StartRoutine(body(other, &j));
  other->GetGameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(j, (Journal{"other"}));
}

// ---- timed waits, stepping and the stack

TEST_F(RoutineTest, TimedWaitsDueInTheSameFrameResumeInStartOrder) {
  std::vector<Host*> hosts;
  for (int i = 0; i < 6; ++i) hosts.push_back(MakeHost());
  auto polled = [](Journal* j, std::string name) -> Routine {
    // Reaches frame 30 by counting frames instead of time, so it checks that polled and timed
    // waits share a single start order.
    for (int f = 0; f < 30; ++f) co_await NextFrame{};
    j->push_back(name);
  };
  hosts[0]->StartRoutine(polled(&j, "polled first"));
  // Different lengths and kinds that all end in frame 30, started in an
  // order the due times do not follow.
  const float seconds[] = {0.5f, 0.49f, 0.495f, 0.5f, 0.485f, 0.499f};
  for (int i = 0; i < 6; ++i) {
    const std::string name = std::to_string(i);
    hosts[static_cast<std::size_t>(i)]->StartRoutine(
        DelayedCall([this, name] { j.push_back(name); }, seconds[i], i % 2 == 1));
    // Started between timers 2 and 3, and must resume between them as well.
    if (i == 2) hosts[0]->StartRoutine(polled(&j, "polled between"));
  }
  Frames(29);
  EXPECT_TRUE(j.empty());
  Frames(1);
  EXPECT_EQ(j, (Journal{"polled first", "0", "1", "2", "polled between", "3", "4", "5"}));
}

TEST_F(RoutineTest, StoppedTimedWaitsNeverResume) {
  Host* h = MakeHost();
  int fired = 0;
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 200; ++i)
    handles.push_back(h->StartRoutine(DelayedCall([&] { ++fired; }, 0.1f + 0.01f * (i % 7), i % 3 == 0)));
  // Stops every second one of 200 waits, which leaves 100 to fire. The longest lasts 0.16 s, well
  // within the 60 frames that follow.
  for (std::size_t i = 0; i < handles.size(); i += 2) handles[i].Stop();
  Frames(60);
  EXPECT_EQ(fired, 100);
  EXPECT_EQ(E().GetWorld().ActiveRoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitingManyRoutinesThatEndAtOnceKeepsTheStackFlat) {
  Host* h = MakeHost();
  auto quick = [](int* n) -> Routine {
    ++*n;
    co_return;
  };
  auto many = [quick](int* n, bool* done) -> Routine {
    // None of these routines suspends. If each one resumed its parent by a nested call, the stack
    // would grow with every turn and overflow long before the end.
    for (int i = 0; i < 200'000; ++i) co_await quick(n);
    co_await NextFrame{};
    // Repeated after a wait, because the routine is now resumed by the frame loop and no longer
    // runs inside StartRoutine.
    for (int i = 0; i < 200'000; ++i) co_await quick(n);
    *done = true;
  };
  int n = 0;
  bool done = false;
  h->StartRoutine(many(&n, &done));
  EXPECT_EQ(n, 200'000);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(n, 400'000);
}

// A routine started in Start or Update that awaits the next frame resumes in
// the next frame, never in the one it was started in.
TEST_F(RoutineTest, NextFrameFromStartOrUpdateIsTheFollowingFrame) {
  struct Starter : Behaviour {
    Journal* j = nullptr;
    bool fromUpdate = false;
    bool started = false;
    Routine Body() {
      j->push_back("begin " + std::to_string(Time::FrameCount()));
      co_await NextFrame{};
      j->push_back("resumed " + std::to_string(Time::FrameCount()));
    }
    void Begin() {
      // Update calls this every frame, and without the flag a new routine would start each time.
      if (started) return;
      started = true;
      StartRoutine(Body());
    }
    void Start() override {
      if (!fromUpdate) Begin();
    }
    void Update() override {
      if (fromUpdate) Begin();
    }
  };
  for (bool fromUpdate : {false, true}) {
    SCOPED_TRACE(fromUpdate ? "Update" : "Start");
    j.clear();
    auto* s = GameObject::Create("starter")->AddComponent<Starter>();
    s->j = &j;
    s->fromUpdate = fromUpdate;
    // Start and Update first run in the coming frame, not inside AddComponent, so the fields set
    // above are in place when Begin reads them.
    const auto first = Time::FrameCount() + 1;
    Frames(2);
    EXPECT_EQ(j, (Journal{"begin " + std::to_string(first), "resumed " + std::to_string(first + 1)}));
  }
}
