/*
 * Steps tweens and sequences on a virtual clock and checks their values, the order of their
 * callbacks and the end of their lives. Frames last 1/60 s unless a test calls UseStep, so
 * durations translate into frame counts: 0.5 s is 30 frames. Tweens advance during frames, while
 * calls such as Kill, Complete and Rewind take effect at once. The last test runs one script of
 * tweens, a clip and particles with and without a window and compares the logged values exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Random.h"
#include "engine/SdlBackend.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleSystem.h"
#include "MotionTestSupport.h"

namespace {
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

class TweenTest : public motiontest::MotionTest {};

TEST_F(TweenTest, MoveEndsOnTheFrameItsDurationHasPassed) {
  auto& t = NewTransform();
  int completed = 0;
  std::int64_t completeFrame = 0;
  Tween tw = Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
    completeFrame = engine::Time::FrameCount();
  });
  EXPECT_FLOAT_EQ(tw.TotalDuration(), 0.5f);
  Frames(15);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-5);
  Frames(15);
  EXPECT_EQ(completed, 1);
  // 0.5 s at 60 frames a second is reached on frame 30 itself, not one frame later.
  EXPECT_EQ(completeFrame, 30);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f);
  EXPECT_FALSE(tw.IsActive());
  // A few frames more show that the completion handler doesn't run again.
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStepsFromTheNextFrame) {
  auto& t = NewTransform();
  auto* host = t.GetGameObject().AddComponent<enginetest::Recorder>(nullptr);
  Tween tw;
  host->onUpdate = [&] {
    // 1/6 s is exactly 10 frames, which leaves no slack: counted from the frame it is made in, the
    // tween would end one frame early.
    if (engine::Time::FrameCount() == 2) tw = Tweens::LocalMove(t, {1, 0, 0}, 1.0f / 6).SetEase(Ease::Linear);
  };
  Frames(2);
  // After frame 2, in which the tween was made, the object has not moved yet. The next 10 frames
  // then take it exactly to the end.
  EXPECT_EQ(t.LocalPosition().x, 0.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
  auto& t = NewTransform();
  Tweens::LocalMove(t, {1, 0, 0}, 0.25f).SetRelative().SetDelay(0.5f);
  Frames(10);
  // Moves the object at about 0.17 s, inside the delay of 0.5 s. The relative end is therefore 5 +
  // 1 = 6; a start read at creation would have given 1.
  t.SetLocalPosition({5, 0, 0});
  Frames(50);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 6.0f);
}

TEST_F(TweenTest, RelativeLoopsRestartFromTheFirstStartAndPingPongReturns) {
  auto& a = NewTransform("a");
  auto& b = NewTransform("b");
  a.SetLocalPosition({2, 0, 0});
  b.SetLocalPosition({2, 0, 0});
  // Relative means an end of 2 + 1 = 3. Each of the three passes begins again at 2, so the tween
  // ends at 3; passes that built on each other would end at 5.
  Tween ta = Tweens::LocalMove(a, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetRelative().SetLoops(3);
  Tween tb = Tweens::LocalMove(b, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetRelative().SetLoops(2, LoopType::PingPong);
  EXPECT_FLOAT_EQ(ta.TotalDuration(), 1.5f);
  Frames(45);  // 0.75 s: second pass half-way (a) / coming back half-way (b)
  EXPECT_NEAR(a.LocalPosition().x, 2.5f, 1e-4);
  EXPECT_NEAR(b.LocalPosition().x, 2.5f, 1e-4);
  // 60 frames are 1 s, the end of the second pass of b, which leaves it at its start value.
  Frames(15);
  EXPECT_NEAR(b.LocalPosition().x, 2.0f, 1e-5);
  EXPECT_FALSE(tb.IsActive());
  Frames(30);
  EXPECT_FLOAT_EQ(a.LocalPosition().x, 3.0f);
  EXPECT_FALSE(ta.IsActive());
}

// Leftover time carries over: the sequence ends on the first step at which
// 0.3 s have passed, whatever the step.
class SequenceTiming : public motiontest::MotionTest, public ::testing::WithParamInterface<double> {};

// The parts last 0.1 s and 0.2 s, and most of the steps used do not divide these evenly. Time left
// over in the step that ends the first part has to go to the second, or the sequence would end a
// step late.
TEST_P(SequenceTiming, EndsOnTheFirstStepPastTheSumOfItsParts) {
  const double step = GetParam();
  UseStep(step);
  auto& t = NewTransform();
  std::vector<std::int64_t> frames;
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.1f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMove(t, {3, 0, 0}, 0.2f).SetEase(Ease::Linear));
  seq.OnComplete([&] { frames.push_back(engine::Time::FrameCount()); });
  EXPECT_FLOAT_EQ(seq.TotalDuration(), 0.3f);
  // Number of steps until 0.3 s have passed: 0.07 s gives 4.29, so 5, and 0.25 s gives 2. Taking
  // off 1e-6 keeps a quotient that rounds to slightly more than 18 from becoming 19.
  const auto expected = static_cast<std::int64_t>(std::ceil(0.3 / step - 1e-6));
  Frames(static_cast<int>(expected) - 1);
  EXPECT_TRUE(frames.empty());
  // Time reached one step before the end. With a step of 0.07 s that is 0.28 s, so the second part
  // has run for 0.18 of its 0.2 s and x is 1 + 2 * 0.9 = 2.8. With a step of 0.5 s no step has run
  // yet, and the check is left out.
  const double now = static_cast<double>(expected - 1) * step;
  if (now > 0.1) {
    EXPECT_NEAR(t.LocalPosition().x, 1 + 2 * (now - 0.1) / 0.2, 1e-4);
  }
  Frames(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], expected);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Steps, SequenceTiming, ::testing::Values(1.0 / 60, 1.0 / 30, 0.07, 0.25, 0.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                           // Rounds to whole milliseconds to get a valid test name: 1/60 s becomes
                           // Step17ms. Steps that round to the same number would clash.
                           return "Step" + std::to_string(static_cast<int>(std::lround(info.param * 1000))) + "ms";
                         });

TEST_F(TweenTest, TimelinePlacesPartsAtTheirTimes) {
  auto& a = NewTransform("a");
  auto& b = NewTransform("b");
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  // Join starts its part together with the one added last, at 0.25 s. PrependInterval then moves
  // everything back by 0.5 s: a starts at 0.5 s, b at 0.75 s, and the joined delay ends at 0.85 s.
  // The total is 0.5 + 0.25 + 0.5 = 1.25 s.
  seq.Insert(0, Tweens::LocalMove(a, {1, 0, 0}, 0.5f).OnStart([&] { log.push_back("a"); }))
      .Insert(0.25f, Tweens::LocalMove(b, {1, 0, 0}, 0.5f).OnStart([&] { log.push_back("b"); }))
      .Join(Tweens::Delay(0.1f).OnComplete([&] { log.push_back("joined"); }))
      .PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq.TotalDuration(), 1.25f);
  // 30 frames end exactly at 0.5 s. The part that begins there gets its OnStart in the next frame,
  // once time has moved into it.
  Frames(30);
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  Frames(15);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  Frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "joined"}));
  Frames(30);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(b.LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, CallbacksFireOncePerPassInTimeOrderEvenWhenJumpedOver) {
  // With half-second frames the first one jumps over the end of the part and over both callbacks.
  UseStep(0.5);
  auto& t = NewTransform();
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  // The callbacks are added out of order on purpose; they must run by their time. The one at 0.4 s
  // stretches the sequence to 0.4 s, so with the interval a pass lasts 0.9 s.
  seq.Insert(0, Tweens::LocalMove(t, {1, 0, 0}, 0.3f).OnComplete([&] { log.push_back("part"); }))
      .InsertCallback(0.4f, [&] { log.push_back("0.4"); })
      .InsertCallback(0.2f, [&] { log.push_back("0.2"); })
      .AppendInterval(0.5f);
  seq.SetLoops(2);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"0.2", "part", "0.4"}));
  // Three frames reach 1.5 s, which is 0.6 s into the second pass, so each entry has run once
  // more. The fourth frame reaches 2 s, past the end at 1.8 s, and adds nothing.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"0.2", "part", "0.4", "0.2", "part", "0.4"}));
  Frames(1);
  EXPECT_EQ(log.size(), 6u);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, CallbacksNeverFireWhileAPingPongPassRunsBack) {
  int fired = 0;
  auto seq = Tweens::NewSequence();
  // The forward pass meets the callback at 0.2 s. The way back crosses the same place at 0.8 s and
  // must leave it alone.
  seq.AppendInterval(0.5f).InsertCallback(0.2f, [&] { ++fired; });
  seq.SetLoops(2, LoopType::PingPong);
  Frames(60);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SettingAHandlerReplacesThePreviousOne) {
  std::vector<std::string> log;
  Tween tw = Tweens::Delay(0.1f)
                 .OnStart([&] { log.push_back("start1"); })
                 .OnStart([&] { log.push_back("start2"); })
                 .OnComplete([&] { log.push_back("done1"); });
  // A Tween is a handle: the handler set here through tw replaces the one set in the chain above,
  // since there is one slot for each event.
  tw.OnComplete([&] { log.push_back("done2"); });
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"start2", "done2"}));
}

TEST_F(TweenTest, KillMidwayCallsNothingAndLeavesTheValue) {
  auto& t = NewTransform();
  int calls = 0;
  auto seq = Tweens::NewSequence();
  // Handlers on the part, in the sequence and on the sequence share one counter, so a call from
  // any of the three would show.
  seq.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++calls; }))
      .AppendCallback([&] { ++calls; });
  seq.OnComplete([&] { ++calls; });
  Frames(15);
  const float x = t.LocalPosition().x;
  // The kill comes half-way through the part. The 60 frames after it would be enough for the rest,
  // so both the unchanged x and the count of 0 show that nothing runs on.
  seq.Kill();
  Frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(t.LocalPosition().x, x);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, CompleteMidwayAppliesEndValuesAndFiresTheRestInOrder) {
  auto& a = NewTransform("a");
  auto& b = NewTransform("b");
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalMove(a, {1, 0, 0}, 0.5f).OnComplete([&] { log.push_back("a"); }))
      .InsertCallback(0.1f, [&] { log.push_back("0.1"); })
      .InsertCallback(0.7f, [&] { log.push_back("0.7"); })
      .Append(Tweens::Scale(b, {2, 2, 2}, 0.5f).OnStart([&] { log.push_back("b start"); }));
  seq.OnComplete([&] { log.push_back("seq"); });
  // 12 frames are 0.2 s, past the callback at 0.1 s and inside the first part. Complete must not
  // run that callback a second time.
  Frames(12);
  EXPECT_EQ(log, (std::vector<std::string>{"0.1"}));
  // Complete does all the remaining work inside the call, with no frame needed: it runs through
  // the parts and callbacks in order of time and calls the sequence's own handler last.
  seq.Complete();
  // The 0.7 callback made the sequence 0.7 s long: b starts after it.
  EXPECT_EQ(log, (std::vector<std::string>{"0.1", "a", "0.7", "b start", "seq"}));
  EXPECT_FLOAT_EQ(a.LocalPosition().x, 1.0f);
  EXPECT_EQ(b.LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_FALSE(seq.IsActive());
  Frames(5);
  EXPECT_EQ(log.size(), 5u);
}

// Complete on a tween that loops forever ends the pass it is in; a ping-pong
// tween ends only where a backward pass ends, so it leaves the start value
// even when completed while it runs forth.
struct EndlessCompleteCase {
  const char* name;
  LoopType type;
  int frames;  // before Complete, of 0.5 s passes at 1/60 s
  float x;     // where it leaves the target (start 1, end 3)
};

// With passes of 0.5 s, 15 frames are the middle of the first pass, 45 the middle of the second
// and 75 the middle of the third. The target is at x = 2 each time, so the result depends on the
// loop type and not on the position.
const EndlessCompleteCase kEndlessCompleteCases[] = {
    {"PingPongInItsFirstForwardPass", LoopType::PingPong, 15, 1.0f},
    {"PingPongComingBack", LoopType::PingPong, 45, 1.0f},
    {"PingPongInALaterForwardPass", LoopType::PingPong, 75, 1.0f},
    {"RestartMidPass", LoopType::Restart, 45, 3.0f},
};

class EndlessComplete : public motiontest::MotionTest, public ::testing::WithParamInterface<EndlessCompleteCase> {};

TEST_P(EndlessComplete, EndsTheCurrentPassWhereThatPassEnds) {
  const auto& c = GetParam();
  auto& t = NewTransform();
  t.SetLocalPosition({1, 0, 0});
  int completed = 0;
  Tween tw = Tweens::LocalMove(t, {3, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, c.type).OnComplete([&] {
    ++completed;
  });
  Frames(c.frames);
  // Makes sure the target is well away from both ends; otherwise the value after Complete could be
  // right by chance.
  ASSERT_GT(t.LocalPosition().x, 1.1f);
  ASSERT_LT(t.LocalPosition().x, 2.9f) << "mid-pass";
  tw.Complete();
  EXPECT_FLOAT_EQ(t.LocalPosition().x, c.x);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tw.IsActive());
  // 40 frames are longer than one pass, so a tween that went on looping would have moved the
  // target.
  Frames(40);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, c.x);
}

INSTANTIATE_TEST_SUITE_P(Table, EndlessComplete, ::testing::ValuesIn(kEndlessCompleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, PrependIntervalDelaysTheCallbacksWithTheParts) {
  auto& t = NewTransform();
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.25f).OnComplete([&] { log.push_back("part"); }))
      .InsertCallback(0.1f, [&] { log.push_back("0.1"); })
      .AppendCallback([&] { log.push_back("end"); });
  // Called after the parts and callbacks are in place, so it has to shift both. The callbacks move
  // from 0.1 to 0.6 s and from 0.25 to 0.75 s.
  seq.PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
  Frames(35);  // 0.58 s
  EXPECT_TRUE(log.empty()) << "the 0.1 s callback now falls at 0.6 s";
  Frames(2);  // 0.62 s
  EXPECT_EQ(log, std::vector<std::string>{"0.1"});
  Frames(7);  // 0.73 s
  EXPECT_EQ(log, std::vector<std::string>{"0.1"}) << "the appended callback now falls at 0.75 s";
  Frames(2);  // 0.77 s
  // The part and the appended callback both fall at 0.75 s; the part's completion is reported
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"0.1", "part", "end"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RewindPutsBackTheStartValuesAndPauses) {
  auto& t = NewTransform();
  t.SetLocalPosition({1, 0, 0});
  // Without automatic killing the tween outlives its end, so the handle can still answer
  // IsComplete below.
  Tween tw = Tweens::LocalMove(t, {3, 0, 0}, 1.0f).SetAutoKill(false);
  Frames(20);
  // Rewind writes the start value at once and leaves the tween paused. Play is needed to set it
  // going again, as the 10 frames in between show.
  tw.Rewind();
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Play();
  Frames(70);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 3.0f);
  EXPECT_TRUE(tw.IsComplete());
  // A tween that doesn't kill itself has to be ended by hand.
  tw.Kill();
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
  auto& t = NewTransform();
  auto* tint = t.GetGameObject().AddComponent<motiontest::Tinted>();
  int completed = 0, writes = 0;
  Tween move = Tweens::LocalMove(t, {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
  // This tween has no transform to follow. The last argument ties it to the tint component, so it
  // ends when that component is destroyed.
  Tween prop = Tweens::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f, tint)
                   .OnComplete([&] { ++completed; });
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::Scale(t, 2.0f, 1.0f));
  Frames(5);
  const int writesBefore = writes;
  engine::Destroy(&t.GetGameObject());
  Frames(1);  // the destruction happens at the end of this frame
  const int writesAtDestruction = writes;
  // The object still exists while the tweens are stepped in the frame that destroys it, so exactly
  // one more write is expected. After that the count must stand still.
  EXPECT_EQ(writesAtDestruction, writesBefore + 1);
  Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(prop.IsActive());
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(writes, writesAtDestruction);
  EXPECT_FALSE(seq.IsActive()) << "a sequence completes without its dead part";
}

TEST_F(TweenTest, KillAllOnATargetLeavesOthers) {
  auto& a = NewTransform("a");
  auto& b = NewTransform("b");
  int completed = 0;
  Tweens::LocalMove(a, {1, 0, 0}, 1);
  Tweens::Scale(a, 2.0f, 1).OnComplete([&] { ++completed; });
  Tween other = Tweens::LocalMove(b, {1, 0, 0}, 1);
  // Without the second argument the two tweens are dropped where they are, and the scale tween's
  // handler is not called. The return value is the number of tweens ended.
  EXPECT_EQ(Tweens::KillAll(&a), 2);
  EXPECT_TRUE(other.IsActive());
  Tweens::Scale(a, 3.0f, 1).OnComplete([&] { ++completed; });
  // With true they are completed first: the end value is written and the handler runs. completed
  // is therefore 1, from this tween alone.
  EXPECT_EQ(Tweens::KillAll(&a, true), 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(a.LocalScale(), (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, TotalDurationIsKnownBeforeTheStart) {
  // The delay is counted once and not for each pass: 0.2 + 3 * 0.5 = 1.7.
  EXPECT_FLOAT_EQ(Tweens::Delay(0.5f).SetDelay(0.2f).SetLoops(3).TotalDuration(), 1.7f);
  EXPECT_EQ(Tweens::Delay(0.5f).SetLoops(-1).TotalDuration(), std::numeric_limits<float>::infinity());
  auto seq = Tweens::NewSequence();
  // The first part takes 0.25 + 0.5 = 0.75 s with its delay. The inserted one ends at 2 + 0.1 =
  // 2.1 s, and the interval is added after the latest end, which gives 2.5 s.
  seq.Append(Tweens::Delay(0.5f).SetDelay(0.25f)).Insert(2, Tweens::Delay(0.1f)).AppendInterval(0.4f);
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  // A delay on the sequence itself counts in TotalDuration, while Duration above covers the parts.
  EXPECT_FLOAT_EQ(seq.SetDelay(1).TotalDuration(), 3.5f);
}

TEST_F(TweenTest, EmptyTweenServesAsATimer) {
  std::int64_t frame = 0;
  Tweens::Delay(0.5f).OnComplete([&] { frame = engine::Time::FrameCount(); });
  Frames(40);
  EXPECT_EQ(frame, 30);
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsFrozen) {
  auto& a = NewTransform("a");
  auto& b = NewTransform("b");
  Tweens::LocalMove(a, {1, 0, 0}, 0.5f);
  Tweens::LocalMove(b, {1, 0, 0}, 0.5f).SetUnscaled();
  // A time scale of 0 stops game time while frames go on. The first tween stays where it is, and
  // the unscaled one runs on the time of the clock.
  engine::Time::SetTimeScale(0);
  Frames(40);
  EXPECT_EQ(a.LocalPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(b.LocalPosition().x, 1.0f);
  engine::Time::SetTimeScale(1);
}

TEST_F(TweenTest, BezierPathPassesThePullOfItsControlPoint) {
  auto& t = NewTransform();
  auto& s = NewTransform("scaled");
  Tweens::MovePath(t, {1, 2, 0}, {2, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tweens::ScalePath(s, {2, 2, 2}, {1.5f, 1.5f, 1.5f}, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  // (1-u)^2 p0 + 2u(1-u) c + u^2 p1 at u = 0.5
  EXPECT_TRUE(engine::Approximately(t.Position(), {1, 1, 0}));
  // The scale starts at 1, so the terms are 0.25 * 1, 0.5 * 2 and 0.25 * 1.5, together 1.625. The
  // end scale is 1.5, so the pull of the control point takes it beyond the end on the way.
  EXPECT_NEAR(s.LocalScale().x, 0.25f + 1.0f + 0.375f, 1e-4);
  Frames(30);
  EXPECT_TRUE(engine::Approximately(t.Position(), {2, 0, 0}));
}

TEST_F(TweenTest, ColourAndAlphaOfAnyComponentThatHasThem) {
  auto& t = NewTransform();
  auto* tint = t.GetGameObject().AddComponent<motiontest::Tinted>();
  auto* group = t.GetGameObject().AddComponent<motiontest::Faded>();
  // Tinted and Faded share no drawing base class; what they offer is GetColor with SetColor, and
  // Alpha with SetAlpha. That is enough to be a target.
  Tweens::ColorTo(*tint, {1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
  Tweens::AlphaTo(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(tint->GetColor().g, 0.5f, 1e-4);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);
  // Overlaps the colour tween for its last 15 frames. The colour tween ends first, so the alpha
  // tween makes the final write and the alpha ends at 0, not at the 1 of the colour's target.
  Tweens::AlphaTo(*tint, 0.0f, 0.5f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_EQ(tint->GetColor(), (engine::Color{1, 0, 0, 0}));
  EXPECT_EQ(group->Alpha(), 0.0f);
}

// Any callable serves as getter and setter: a small lambda is kept in the
// tween's own memory, a large one or a std::function on the heap, and what a
// setter holds is released when the tween ends.
TEST_F(TweenTest, GetterAndSetterMayBeAnyCallable) {
  // Serves as a probe: its use count tells how many copies of the second tween's setter are still
  // alive.
  auto held = std::make_shared<int>(0);
  std::string big(64, 'x');  // too large to keep in the tween
  float small = 0, large = 0, wrapped = 0;
  engine::Vector2 pair{};
  Tween a = Tweens::To([&small] { return small; }, [&small](float v) { small = v; }, 1.0f, 0.5f);
  Tween b = Tweens::To([] { return 0.0f; }, [&large, held, big](float v) { large = big.empty() ? 0.0f : v; },
                       2.0f, 0.5f);
  const std::function<float()> get = [&wrapped] { return wrapped; };
  const std::function<void(float)> set = [&wrapped](float v) { wrapped = v; };
  Tween c = Tweens::To(get, set, 3.0f, 0.5f);
  Tween d = Tweens::To([&pair] { return pair; }, [&pair](engine::Vector2 v) { pair = v; }, engine::Vector2{4, 5}, 0.5f);
  // Calling an empty std::function throws, so the tween has to notice that both are empty and call
  // neither.
  Tween none = Tweens::To(std::function<float()>{}, std::function<void(float)>{}, 1.0f, 0.5f);
  // One owner is this test and one the setter kept in the tween. A leftover copy from handing the
  // lambda over would make it 3.
  EXPECT_EQ(held.use_count(), 2);
  Frames(15);
  EXPECT_GT(small, 0.0f);
  EXPECT_LT(small, 1.0f);
  Frames(20);
  EXPECT_FLOAT_EQ(small, 1.0f);
  EXPECT_FLOAT_EQ(large, 2.0f);
  EXPECT_FLOAT_EQ(wrapped, 3.0f);
  EXPECT_EQ(pair, (engine::Vector2{4, 5}));
  EXPECT_FALSE(none.IsActive()) << "a tween without getter or setter runs as a timer";
  EXPECT_FALSE(a.IsActive() || b.IsActive() || c.IsActive() || d.IsActive());
  EXPECT_EQ(held.use_count(), 1) << "the ended tween let go of its setter";
}

TEST_F(TweenTest, HandlerThatKillsAndStartsTweensIsSafe) {
  auto& t = NewTransform();
  Tween second;
  Tween first = Tweens::LocalMove(t, {1, 0, 0}, 0.1f);
  // The handler kills the tween it is running for and starts another on the same target. The
  // engine must cope with its tweens changing during the call, and the second tween must survive
  // the end of the first.
  first.OnComplete([&] {
    first.Kill();
    second = Tweens::LocalMove(t, {0, 0, 0}, 0.1f).SetEase(Ease::Linear);
  });
  Frames(6);
  EXPECT_TRUE(second.IsActive());
  Frames(7);
  EXPECT_FALSE(second.IsActive());
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.0f);
}

TEST_F(TweenTest, TweensDoNotOutliveAnEngineReset) {
  int oldCalls = 0, newCalls = 0;
  Tweens::Delay(0.2f).OnComplete([&] { ++oldCalls; });
  Frames(3);
  // Resets the engine alone, without Tweens::Reset, so the pending delay has to go with the
  // engine. It would otherwise fire within the 20 frames below.
  engine::Engine::ResetInstance();
  Tweens::Delay(0.1f).OnComplete([&] { ++newCalls; });
  Frames(20);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newCalls, 1);
}

// The same frames give the same values, headless and in a window.
std::vector<float> RunScript(bool window) {
  // Each run begins with a new engine and no tweens, so what the previous run left behind can't
  // change the log. An empty log stands for a window that could not be opened.
  engine::Engine::ResetInstance();
  Tweens::Reset();
  auto& e = engine::Engine::GetInstance();
  if (window) {
    // SDL's dummy driver needs no display. The hint must be set before the backend starts SDL's
    // video, or it has no effect.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    if (!e.SetBackend(std::make_unique<engine::SdlBackend>(), error)) return {};
    // Gives the window run fixed steps of 1/60 s, so the time a real frame takes doesn't enter the
    // values.
    e.SetClock(std::make_unique<engine::VirtualClock>(1.0 / 60));
  }
  auto& t = engine::GameObject::Create("flyer")->GetTransform();
  std::vector<float> log;
  // A pass lasts 0.3 + 0.25 = 0.55 s and there are two, so the 75 frames (1.25 s) cover the way
  // forth, the way back and the rest after it. The callback puts a -1 into the log, which also
  // fixes the place among the frames where it ran.
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::MovePath(t, {1, 3, 0}, {2, 0, 0}, 0.3f).SetEase(Ease::OutExpo))
      .Join(Tweens::Scale(t, 2.0f, 0.2f).SetEase(Ease::InOutBack))
      .AppendCallback([&] { log.push_back(-1); })
      .Append(Tweens::LocalRotate(t, {0, 0, 90}, 0.25f).SetEase(Ease::OutElastic));
  seq.SetLoops(2, LoopType::PingPong);
  auto* other = engine::GameObject::Create("animated");
  auto* animator = other->AddComponent<engine::Animator>();
  animator->PlayClip(engine::AnimationClip::Parse(R"({"length": 0.7, "loop": true, "curves": [
      {"component": "Transform", "property": "localPosition.y", "keys": [[0, 0], [0.3, 2], [0.7, -1]]}]})",
                                                  "script"),
                     1.3f);
  engine::Random::Cosmetic().Seed(77);  // the effect draws from it when it plays
  auto* effect = other->AddComponent<engine::ParticleSystem>(100);
  effect->emissionRate = 40;
  effect->gravityModifier = 0.3f;
  effect->Play();
  for (int f = 0; f < 75; ++f) {
    e.Step();
    log.push_back(t.Position().x);
    log.push_back(t.LocalScale().y);
    log.push_back(t.LocalEulerAngles().z);
    log.push_back(other->GetTransform().LocalPosition().y);
    log.push_back(static_cast<float>(effect->ParticleCount()));
    // Index 0 holds a particle only when the count is above zero. The log's length thus varies
    // with the count, which is logged just before.
    if (effect->ParticleCount() > 0) log.push_back(effect->Positions()[0].y);
  }
  engine::Engine::ResetInstance();
  return log;
}

TEST_F(TweenTest, SameFramesGiveSameValuesHeadlessAndInAWindow) {
  const auto headless = RunScript(false);
  // A second run without a window shows that the script repeats itself; without that, a difference
  // in the window run would say nothing about the window.
  const auto again = RunScript(false);
  const auto window = RunScript(true);
  // Two empty logs would compare equal, so the run has to have produced something.
  ASSERT_FALSE(headless.empty());
  EXPECT_EQ(headless, again);
  if (window.empty()) GTEST_SKIP() << "no SDL video driver";
  // Compared exactly, without a tolerance: the backend must not influence the simulation at all.
  EXPECT_EQ(headless, window);
}

}  // namespace
