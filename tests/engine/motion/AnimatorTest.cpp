/*
 * Checks how clips and controllers are read from JSON and how an Animator plays them on a small
 * object tree. Clips come from JSON text in the tests, Frames steps the engine by 1/60 s per
 * frame, and the tests then read transforms, active flags, event logs and state names. The
 * fixtures build on each other: AnimatorTest makes the objects, and ControllerTest adds a
 * temporary resource folder, a door controller and logging state handlers. Tables of bad files at
 * the end check that a parse error names both the file and the key at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "MotionTestSupport.h"

namespace {
using engine::AnimationClip;
using engine::AnimationFormatError;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorTransition;

std::shared_ptr<const AnimationClip> Clip(const std::string& json) { return AnimationClip::Parse(json, "test_clip"); }

// Moves "Body" right over 1 s, switches "Flag" off at 0.5 s, pings at 0.25 s.
const char* kMoveClip = R"({
  "name": "move", "length": 1.0, "loop": false,
  "curves": [
    {"path": "Body", "component": "Transform", "property": "localPosition.x", "keys": [[0, 0], [0.5, 2], [1, 4]]},
    {"path": "Body", "component": "Transform", "property": "localScale.y", "interpolation": "constant",
     "keys": [[0, 1], [0.75, 3]]},
    {"path": "Body/Flag", "component": "GameObject", "property": "active", "interpolation": "constant",
     "keys": [[0, 1], [0.5, 0]]}
  ],
  "events": [{"time": 0.25, "function": "Ping", "string": "quarter"}]
})";

// The curve has no path and so moves the animator's own object. It turns at 360 degrees per
// second, and the event at 0.1 s comes round again at 0.6 s in the second pass.
const char* kLoopClip = R"({"name": "spin", "length": 0.5, "loop": true,
  "curves": [{"component": "Transform", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 180]]}],
  "events": [{"time": 0.1, "function": "Ping"}]})";

// Logs the string parameter of a Ping event, or "ping" when it has none, so a test can tell which
// event fired and how often. Events with another function name return false and leave no entry.
class Pinged : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  bool OnAnimationEvent(const engine::AnimationEvent& e) override {
    if (e.function != "Ping") return false;
    log.push_back(e.stringParameter.empty() ? "ping" : e.stringParameter);
    return true;
  }
  std::vector<std::string> log;
};

// The object names must match the paths in the clips: "Body" is a child of root, where the
// animator sits, and "Body/Flag" is a child of that. The host is there to start routines that wait
// for a playback.
class AnimatorTest : public motiontest::MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    root = engine::GameObject::Create("root");
    body = engine::GameObject::Create("Body", &root->GetTransform());
    flag = engine::GameObject::Create("Flag", &body->GetTransform());
    animator = root->AddComponent<Animator>();
    pinged = root->AddComponent<Pinged>();
    host = root->AddComponent<enginetest::Host>();
  }
  engine::GameObject* root = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* flag = nullptr;
  Animator* animator = nullptr;
  Pinged* pinged = nullptr;
  enginetest::Host* host = nullptr;
};

TEST(AnimationCurve, SampledAtSetTimes) {
  auto clip = Clip(kMoveClip);
  const auto& linear = clip->curves[0];
  const auto& step = clip->curves[1];
  // Times before the first key and after the last take the value of the nearest key. Between keys
  // the linear curve at 0.74 s gives 2 + 0.24 * 4 = 2.96, while the constant curve holds 1 until
  // its key at 0.75 s is reached.
  const struct {
    float t, linear, step;
  } cases[] = {{-1, 0, 1}, {0, 0, 1}, {0.25f, 1, 1}, {0.5f, 2, 1}, {0.74f, 2.96f, 1}, {0.75f, 3, 3}, {1, 4, 3}, {2, 4, 3}};
  for (const auto& c : cases) {
    // The interpolated value may carry rounding, so it gets a tolerance; a held key value must
    // come back exactly.
    EXPECT_NEAR(linear.Evaluate(c.t), c.linear, 1e-5) << c.t;
    EXPECT_EQ(step.Evaluate(c.t), c.step) << c.t;
  }
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
  EXPECT_FALSE(clip->IsLooping());
}

TEST_F(AnimatorTest, PlaybackPosesChildrenByPathAndFiresEvents) {
  animator->PlayClip(Clip(kMoveClip), 1);
  Frames(15);  // 0.25 s
  EXPECT_NEAR(body->GetTransform().LocalPosition().x, 1.0f, 1e-4);
  // The flag's curve switches at 0.5 s, so at 0.25 s it must still be on.
  EXPECT_TRUE(flag->ActiveSelf());
  EXPECT_EQ(pinged->log, (std::vector<std::string>{"quarter"}));
  // 45 frames in all. The position is 2 + 0.25 * 4 = 3, and the scale has just reached its key at
  // 0.75 s.
  Frames(30);  // 0.75 s
  EXPECT_NEAR(body->GetTransform().LocalPosition().x, 3.0f, 1e-4);
  EXPECT_EQ(body->GetTransform().LocalScale().y, 3.0f);
  EXPECT_FALSE(flag->ActiveSelf());
  EXPECT_NEAR(animator->TimeLeft(), 0.25f, 1e-4);
  // 65 frames in all, which overshoots the 1 s clip. The pose must stop at the last key, and the
  // event must not fire again.
  Frames(20);
  EXPECT_TRUE(animator->IsPlaybackDone());
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 4.0f);
  EXPECT_EQ(pinged->log.size(), 1u);
}

TEST_F(AnimatorTest, RoutineEndsAfterLengthOverSpeedAndReleasesThePlayback) {
  std::int64_t endFrame = 0;
  // The lambda captures nothing and takes all it needs as parameters, because a coroutine keeps
  // copies of its parameters in its own frame, while captures stay in the lambda object and die
  // with it. The end pointer refers to a local of the test, which must outlive the routine.
  auto play = [](Animator* a, std::shared_ptr<const AnimationClip> c, std::int64_t* end) -> engine::Routine {
    co_await engine::PlayClipRoutine(a, std::move(c), 2.0f);
    *end = engine::Time::FrameCount();
  };
  host->StartRoutine(play(animator, Clip(kMoveClip), &endFrame));
  // The routine runs up to its first wait inside StartRoutine, so the playback exists before a
  // frame has passed.
  EXPECT_TRUE(animator->HasPlayback());
  // One second at speed 2 takes 0.5 s, which is 30 frames. After 29 the routine must still be
  // waiting, and endFrame keeps its starting 0.
  Frames(29);
  EXPECT_EQ(endFrame, 0);
  Frames(1);
  EXPECT_EQ(endFrame, 30);
  EXPECT_FALSE(animator->HasPlayback());
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 4.0f) << "the last frame is posed";
}

TEST_F(AnimatorTest, LoopingClipReportsDoneAtOnceAndPlaysOn) {
  bool done = false;
  auto play = [](Animator* a, std::shared_ptr<const AnimationClip> c, bool* d) -> engine::Routine {
    co_await engine::PlayClipRoutine(a, std::move(c), 1.0f);
    *d = true;
  };
  host->StartRoutine(play(animator, Clip(kLoopClip), &done));
  // Checked before a frame has run: a looping clip has no end to wait for, so the await must
  // return within StartRoutine.
  EXPECT_TRUE(done);
  Frames(45);  // 0.75 s: half-way through the second pass
  EXPECT_NEAR(root->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3);
  EXPECT_TRUE(animator->IsPlaying());
  // A loop has no end to count down to, so its time left is 0 even though it is still playing.
  EXPECT_EQ(animator->TimeLeft(), 0.0f);
  EXPECT_EQ(pinged->log.size(), 2u) << "the event fires once per pass";
}

TEST_F(AnimatorTest, NewPlaybackReplacesThePlayingOne) {
  host->StartRoutine(engine::PlayClipRoutine(animator, Clip(kMoveClip), 1.0f));
  Frames(10);
  auto spin = Clip(kLoopClip);
  animator->PlayClip(spin, 1);
  // The first clip would end at frame 60, and 10 + 60 frames run past that point.
  Frames(60);  // the first routine ends meanwhile: it must not release the new playback
  EXPECT_EQ(animator->PlaybackClip(), spin);
  EXPECT_TRUE(animator->IsPlaying());
  animator->Stop();
  EXPECT_FALSE(animator->HasPlayback());
  EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, HoldLastFrameKeepsTheEndPose) {
  animator->HoldLastFrame(Clip(kMoveClip));
  // No frame has run yet, so HoldLastFrame must pose the object itself.
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 4.0f);
  // Moves the object away to show that the held pose is written again on later frames, not just
  // once at the start.
  body->GetTransform().SetLocalPosition({9, 0, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 4.0f);
  EXPECT_TRUE(animator->IsPlaybackDone());
  animator->ReleasePlayback();
  // With no playback left the answer is still true, so a caller waiting for the end does not hang
  // after a release.
  EXPECT_TRUE(animator->IsPlaybackDone());
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileGameTimeIsFrozen) {
  animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  animator->PlayClip(Clip(kMoveClip), 1);
  // The frames still pass real time. Half a second of it puts the curve at its middle key, where x
  // is 2; game time would have left it at 0. The scale is shared by the whole engine, so it is set
  // back before the checks.
  engine::Time::SetTimeScale(0);
  Frames(30);
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(body->GetTransform().LocalPosition().x, 2.0f, 1e-4);
}

// The time left of a played clip is the clip's time left at the clip's speed
// times the animator's own: the time the playback really takes to finish.
struct PlaybackSpeedCase {
  const char* name;
  float animatorSpeed, clipSpeed;
};

// The two speeds multiply to rates of 2, 2 and 3, so the one-second clip takes 30, 30 and 20
// frames. The second row mixes a slow animator with a fast clip, so leaving out either factor
// gives a wrong time.
const PlaybackSpeedCase kPlaybackSpeedCases[] = {
    {"FastAnimator", 2.0f, 1.0f},
    {"SlowAnimatorFastClip", 0.5f, 4.0f},
    {"BothFast", 2.0f, 1.5f},
};

class PlaybackTimeLeft : public AnimatorTest, public ::testing::WithParamInterface<PlaybackSpeedCase> {};

TEST_P(PlaybackTimeLeft, CountsTheAnimatorsSpeedAsWellAsTheClips) {
  const auto& c = GetParam();
  const float rate = c.animatorSpeed * c.clipSpeed;
  animator->SetSpeed(c.animatorSpeed);
  animator->PlayClip(Clip(kMoveClip), c.clipSpeed);  // 1 s long
  EXPECT_NEAR(animator->TimeLeft(), 1.0f / rate, 1e-5);
  Frames(6);  // 0.1 s
  const float left = animator->TimeLeft();
  // For BothFast the rate is 3: after 0.1 s, 0.3 s of the clip has gone, and the other 0.7 s needs
  // 0.7 / 3 = 0.233 s, or 14 frames.
  EXPECT_NEAR(left, (1.0f - 0.1f * rate) / rate, 1e-4);
  // Rounded and not cut off, since a product just under 14 would otherwise become 13 frames and
  // shift both checks below.
  const int frames = static_cast<int>(std::lround(left * 60));
  Frames(frames - 1);
  EXPECT_FALSE(animator->IsPlaybackDone()) << "one frame before the time left has passed";
  Frames(1);
  EXPECT_TRUE(animator->IsPlaybackDone());
  EXPECT_EQ(animator->TimeLeft(), 0.0f);
}

// The row's name becomes part of the test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, PlaybackTimeLeft, ::testing::ValuesIn(kPlaybackSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Plays "spin" from an event at the end of the clip it sits in.
class ChainsClips : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  bool OnAnimationEvent(const engine::AnimationEvent& e) override {
    if (e.function != "Next") return false;
    // This replaces the playback from inside the event call, while the animator is still working
    // on the clip that sent it. What the animator does after the call must not touch the new
    // playback.
    GetGameObject().GetComponent<Animator>()->PlayClip(next, 1);
    return true;
  }
  std::shared_ptr<const AnimationClip> next;
};

// The event time equals the clip's length, so it fires when the clip ends and not before.
const char* kChainingClip = R"({"name": "lead", "length": 0.5,
  "curves": [{"path": "Body", "component": "Transform", "property": "localPosition.x", "keys": [[0, 0], [0.5, 1]]}],
  "events": [{"time": 0.5, "function": "Next"}]})";

TEST_F(AnimatorTest, AClipStartedByTheEndEventOfAnotherPlaysOnWhenTheFirstFinishes) {
  auto* chain = root->AddComponent<ChainsClips>();
  chain->next = Clip(kLoopClip);
  // Finished at once: the end event fires inside FinishPlayback.
  animator->PlayClip(Clip(kChainingClip), 1);
  // 0.1 s of the 0.5 s clip has played, so the end event is still ahead when FinishPlayback jumps
  // to it.
  Frames(6);
  animator->FinishPlayback();
  EXPECT_EQ(animator->PlaybackClip(), chain->next);
  EXPECT_TRUE(animator->IsPlaying());
  // Through the routine that waits for the playback, on an animator twice as
  // fast: the end event fires while the animator steps, a quarter second
  // before the routine's wait is over.
  animator->ReleasePlayback();
  animator->SetSpeed(2);
  host->StartRoutine(engine::PlayClipRoutine(animator, Clip(kChainingClip), 1.0f));
  // The animator is through the clip after 15 frames, while the routine waits for 30. At frame 20
  // the new clip is playing and the routine has not yet woken.
  Frames(20);
  EXPECT_EQ(animator->PlaybackClip(), chain->next);
  // Frame 40 is past the routine's wake-up at 30. Its clean-up must see that the playback is no
  // longer its own and leave it alone.
  Frames(20);
  EXPECT_EQ(animator->PlaybackClip(), chain->next);
  EXPECT_TRUE(animator->IsPlaying());
  // The spin clip does not touch Body, so the value left there is the end pose of the first clip.
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 1.0f) << "the first clip reached its end";
}

// ---- controller

const char* kDoorController = R"({
  "name": "door",
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Broken", "type": "bool"},
                 {"name": "Hits", "type": "int", "default": 0}],
  "defaultState": "Closed",
  "states": [{"name": "Closed"}, {"name": "Opening", "clip": "Animations/test_open"}, {"name": "Opened"},
             {"name": "Shaking"}, {"name": "Rubble"}],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open", "mode": "if"}]},
    {"from": "Opening", "to": "Opened", "exitTime": 1.0},
    {"from": "Opened", "to": "Shaking", "conditions": [{"parameter": "Hits", "mode": "greater", "threshold": 2}]},
    {"from": "*", "to": "Rubble", "conditions": [{"parameter": "Broken", "mode": "if"}]}
  ]
})";

// Gives the door controller a real clip to load and logs each state entered or left. Tests set the
// controller themselves, so that they can choose parameters or another controller first.
class ControllerTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    folder = std::make_unique<test_support::TempFolder>("motion_anim");
    std::filesystem::create_directories(folder->Path() / "Animations");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the controller is parsed.
    std::ofstream(folder->Path() / "Animations" / "test_open.json")
        << R"({"name": "open", "length": 0.5, "curves": [{"path": "Body", "component": "Transform",
              "property": "localEulerAngles.y", "keys": [[0, 0], [0.5, 90]]}]})";
    // Must come before Parse, which resolves the clip named by the Opening state and refuses the
    // controller if it is not found.
    engine::Resources::SetRoot(folder->Path());
    controller = AnimatorController::Parse(kDoorController, "door");
    // The handlers are registered by name before the animator has a controller, and they must work
    // once one is set. Capturing the bare pointer s is enough because it points to a string
    // literal.
    for (const char* s : {"Closed", "Opening", "Opened", "Shaking", "Rubble"}) {
      animator->OnStateEnter(s, [this, s] { log.push_back(std::string("enter ") + s); });
      animator->OnStateExit(s, [this, s] { log.push_back(std::string("exit ") + s); });
    }
  }
  // The resource root and the clip cache are shared by all tests. Both are reset so that later
  // tests do not look in the temporary folder or get clips read from it.
  void TearDown() override {
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    AnimationClip::ClearCache();
    AnimatorTest::TearDown();
  }
  std::unique_ptr<test_support::TempFolder> folder;
  std::shared_ptr<const AnimatorController> controller;
  std::vector<std::string> log;
};

TEST_F(ControllerTest, TransitionsParametersAndStateHandlersInOrder) {
  animator->SetController(controller);
  // The first frame only enters the default state; transitions are looked at from the next frame
  // on.
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  animator->SetTrigger("Open");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Opening");
  // 0.25 s of the 0.5 s clip gives half of 90 degrees. One frame more or less would be 3 degrees
  // off, so this also checks that the state started at time 0 in the frame that entered it.
  Frames(15);
  EXPECT_NEAR(body->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3);
  EXPECT_TRUE(animator->IsPlaying());
  Frames(15);  // the clip's end: its exit time
  EXPECT_EQ(animator->CurrentStateName(), "Opened");
  // Opened has no clip, so the pose stays where Opening left it.
  EXPECT_NEAR(body->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3);
  // The mode "greater" is strict: with a threshold of 2, the value 2 must not pass and 3 must.
  animator->SetInteger("Hits", 2);
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Opened");
  animator->SetInteger("Hits", 3);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Shaking");
  animator->SetBool("Broken", true);
  // Unlike a trigger, the bool stays true, so the any-state transition is satisfied on each of
  // these frames. A second entry into Rubble would show up in the log below.
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Rubble") << "any-state transitions never re-enter their own state";
  EXPECT_EQ(log, (std::vector<std::string>{"enter Closed", "exit Closed", "enter Opening", "exit Opening",
                                           "enter Opened", "exit Opened", "enter Shaking", "exit Shaking",
                                           "enter Rubble"}));
}

TEST_F(ControllerTest, TriggerStaysSetUntilATransitionTakesIt) {
  animator->SetController(controller);
  animator->SetTrigger("Open");
  Frames(1);  // enters the default state only
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Opening");
  // Long enough for the half-second Opening clip to end and lead on to Opened.
  Frames(60);
  animator->Play("Closed");
  // A trigger still set would take Closed to Opening within these frames.
  Frames(5);
  EXPECT_EQ(animator->CurrentStateName(), "Closed") << "the trigger was used up";
}

TEST_F(ControllerTest, RemovingTheControllerLeavesOnlyPlayback) {
  animator->SetController(controller);
  Frames(2);
  animator->RemoveController();
  EXPECT_EQ(animator->CurrentStateName(), "");
  animator->SetTrigger("Open");  // warned, ignored
  Frames(2);
  EXPECT_FALSE(animator->IsPlaying());
}

// "" as the default state is the first state, in a controller built in code
// as in one read from a file.
struct DefaultStateCase {
  const char* name;
  const char* json;  // nullptr: built in code
};

// The same two states in the same order, reached in three ways. Opening must come first in each
// row, as the test expects the first state to be entered.
const DefaultStateCase kDefaultStateCases[] = {
    {"BuiltInCode", nullptr},
    {"ReadWithAnEmptyName",
     R"({"defaultState": "", "states": [{"name": "Opening", "clip": "Animations/test_open"}, {"name": "Opened"}],
        "transitions": [{"from": "Opening", "to": "Opened", "exitTime": 1.0}]})"},
    {"ReadWithoutOne",
     R"({"states": [{"name": "Opening", "clip": "Animations/test_open"}, {"name": "Opened"}],
        "transitions": [{"from": "Opening", "to": "Opened", "exitTime": 1.0}]})"},
};

class EmptyDefaultState : public ControllerTest, public ::testing::WithParamInterface<DefaultStateCase> {
 protected:
  // Called from the test body, since both ways of building need the resource root from SetUp to
  // find the clip.
  std::shared_ptr<const AnimatorController> Make() const {
    if (GetParam().json) return AnimatorController::Parse(GetParam().json, "opening");
    auto c = std::make_shared<AnimatorController>();
    c->name = "opening";
    c->states.push_back({"Opening", AnimationClip::Load("Animations/test_open"), 1});
    c->states.push_back({"Opened", nullptr, 1});
    AnimatorTransition t;
    t.from = "Opening";
    t.to = "Opened";
    // The exit time itself keeps its default. The test expects the same moment as for the 1.0 in
    // the JSON rows, the end of the clip.
    t.hasExitTime = true;
    c->transitions.push_back(t);
    return c;
  }
};

TEST_P(EmptyDefaultState, EntersTheFirstStateWithItsPoseTransitionsAndHandlers) {
  // Hides the fixture's door controller, which this test does not use.
  auto controller = Make();
  ASSERT_NE(controller->DefaultState(), nullptr);
  EXPECT_EQ(controller->DefaultState()->name, "Opening");
  // Capturing starts before the controller is set, so that a warning given by SetController would
  // be caught too.
  test_support::LogCapture logged;
  animator->SetController(controller);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Opening");
  Frames(15);
  EXPECT_NEAR(body->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3);
  Frames(15);
  EXPECT_EQ(animator->CurrentStateName(), "Opened");
  EXPECT_EQ(log, (std::vector<std::string>{"enter Opening", "exit Opening", "enter Opened"}));
  EXPECT_FALSE(logged.Contains("Animator")) << "nothing to warn about";
}

INSTANTIATE_TEST_SUITE_P(Table, EmptyDefaultState, ::testing::ValuesIn(kDefaultStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A controller built in code does not go through Parse, which refuses such a name, so the animator
// meets it itself. It must log the name and stay in no state.
TEST_F(ControllerTest, ADefaultStateNamingNoStateIsLogged) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "lost";
  c->states.push_back({"A", nullptr, 1});
  c->defaultState = "Z";
  test_support::LogCapture logged;
  animator->SetController(c);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "");
  EXPECT_TRUE(logged.Contains("'Z'"));
}

// ---- bad input

struct BadFile {
  const char* name;
  const char* json;
  const char* key;  // the message names this key
};

// Each key is the text the message must contain. Indices count from 0, so curves[0].keys[1] is the
// second key of the first curve, the one whose time 0.2 comes after 0.5.
const BadFile kBadClips[] = {
    {"NotJson", "{ length: 1", "not valid JSON"},
    {"NegativeLength", R"({"length": -1})", "length: must not be negative"},
    {"MissingLength", R"({"loop": true})", "length: is missing"},
    {"KeysOutOfOrder",
     R"({"length": 1, "curves": [{"component": "Transform", "property": "localScale.x", "keys": [[0.5, 1], [0.2, 2]]}]})",
     "curves[0].keys[1]: keys must be in time order"},
    {"KeyNotAPair",
     R"({"length": 1, "curves": [{"component": "Transform", "property": "localScale.x", "keys": [[0.5]]}]})",
     "curves[0].keys[0]"},
    {"MissingComponent", R"({"length": 1, "curves": [{"property": "x", "keys": []}]})", "curves[0].component"},
    {"UnknownInterpolation",
     R"({"length": 1, "curves": [{"component": "T", "property": "x", "interpolation": "cubic", "keys": []}]})",
     "curves[0].interpolation"},
    {"EventWithoutMethod", R"({"length": 1, "events": [{"time": 0.5}]})", "events[0].function"},
};

// Calls the parser and requires an AnimationFormatError whose text holds both the file name and
// the expected key. FAIL returns from the function, which therefore has to be void. Another type
// of exception is not caught here and fails the test.
template <typename Parse>
void ExpectFormatError(Parse parse, const BadFile& bad, const std::string& file) {
  try {
    parse(bad.json, file);
    FAIL() << "no error";
  } catch (const AnimationFormatError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(file), std::string::npos) << what;
    EXPECT_NE(what.find(bad.key), std::string::npos) << what;
  }
}

class BadClip : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadClip, IsAnErrorNamingTheFileAndKey) {
  ExpectFormatError(&AnimationClip::Parse, GetParam(), "Animations/broken");
}

INSTANTIATE_TEST_SUITE_P(Table, BadClip, ::testing::ValuesIn(kBadClips),
                         [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

// Besides wrong values, this covers names that point nowhere: states, parameters and clips.
// AlwaysTaken is refused because a transition with neither conditions nor an exit time has nothing
// to hold it back.
const BadFile kBadControllers[] = {
    {"MissingState", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
     "transitions[0].to: names no state: 'B'"},
    {"MissingDefault", R"({"states": [{"name": "A"}], "defaultState": "Z"})", "defaultState"},
    {"NoStates", R"({"states": []})", "states"},
    {"UnknownParameter",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P"}]}]})",
     "transitions[0].conditions[0].parameter"},
    {"ModeDoesNotSuit",
     R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A"}],
        "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "P", "mode": "if"}]}]})",
     "transitions[0].conditions[0].mode"},
    {"AlwaysTaken", R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
     "transitions[0]: needs conditions or an exit time"},
    {"MissingClip", R"({"states": [{"name": "A", "clip": "Animations/nowhere"}]})", "states[0].clip"},
    {"NegativeSpeed", R"({"states": [{"name": "A", "speed": -2}]})", "states[0].speed"},
};

class BadController : public ::testing::TestWithParam<BadFile> {
 protected:
  // The MissingClip row logs an error from the clip load as well as throwing, and this member
  // keeps that out of the output for the whole test.
  test_support::LogCapture quiet;
};

TEST_P(BadController, IsAnErrorNamingTheFileAndKey) {
  ExpectFormatError(&AnimatorController::Parse, GetParam(), "Animations/broken_controller");
}

INSTANTIATE_TEST_SUITE_P(Table, BadController, ::testing::ValuesIn(kBadControllers),
                         [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

TEST(AnimationLoad, MissingOrBrokenResourceGivesNoneAndALoggedError) {
  test_support::LogCapture log;
  EXPECT_EQ(AnimationClip::Load("Animations/does_not_exist"), nullptr);
  EXPECT_TRUE(log.Contains("does_not_exist"));
}

// Every clip and controller shipped under assets/Animations/ reads.
TEST(AnimationAssets, EveryShippedFileReads) {
  engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  const auto dir = std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Animations";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    const std::string path = "Animations/" + e.path().stem().string();
    const std::string text = *engine::Resources::LoadText(path);
    // Both kinds of file share the folder, so the text decides which parser to use: a file with a
    // "states" key is taken as a controller.
    if (text.find("\"states\"") != std::string::npos)
      EXPECT_NO_THROW(AnimatorController::Parse(text, path)) << path;
    else
      EXPECT_NO_THROW(AnimationClip::Parse(text, path)) << path;
    ++files;
  }
  // Without this check an empty folder would pass.
  EXPECT_GT(files, 0);
  // Parsing controllers loads the clips they name, so the cache is emptied for the tests that
  // follow.
  AnimationClip::ClearCache();
}

}  // namespace
