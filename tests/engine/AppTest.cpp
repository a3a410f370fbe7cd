/*
 * Runs the engine through counted frames and whole runs and checks what its components get to see:
 * pause and quit, the order of the stages in a frame, injected input, the two backends and the
 * data folder. Most cases put a Recorder on an object, let it write its hooks into the fixture's
 * journal j, and compare the journal with an exact list. Creating an object already writes
 * entries, so a test interested in later ones clears j first. Pointer and key events are queued
 * and take effect in the next frame, so each input step is followed by a frame before it is read.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "EngineTestSupport.h"
#include "tests/support/TestSupport.h"
#include "engine/App.h"
#include "engine/FrameHooks.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

class AppTest : public EngineTest {};

TEST_F(AppTest, PauseAndResumeReachActiveBehavioursOncePerChange) {
  GameObject::Create("on")->AddComponent<Recorder>(&j, "on");
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&j, "off");
  off->SetActive(false);
  // Drops the entries written while the objects were created and switched off, so the journal
  // holds the pause changes alone.
  j.clear();
  E().SetPaused(true);
  // Pausing a paused engine is no change and must add no second entry. The inactive object hears
  // of neither change.
  E().SetPaused(true);
  E().SetPaused(false);
  EXPECT_EQ(j, (Journal{"on.Pause", "on.Resume"}));
}

TEST_F(AppTest, QuitEndsTheRunAndIsBroadcastBeforeDestruction) {
  auto* r = GameObject::Create("r")->AddComponent<Recorder>(&j, "r");
  r->onUpdate = [] {
    // The frame that asks to quit is still finished and counted, so Run returns 3 and not the 100
    // it was allowed.
    if (Time::FrameCount() == 3) App::Quit();
  };
  EXPECT_EQ(E().Run(100), 3);
  EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(AppTest, HeadlessRunOfManyFramesStopsAtTheCount) {
  SceneManager::RegisterScene("boot", [] { GameObject::Create("Boot"); });
  SceneManager::LoadScene("boot");
  EXPECT_EQ(E().Run(600), 600);
  // 600 frames of 1/60 s make 10 s of virtual time. The margin takes up the rounding of the added
  // steps.
  EXPECT_NEAR(Time::UnscaledTime(), 10.0, 1e-3);
}

// An endless headless run is paced to real time; a counted one is not.
TEST_F(AppTest, PacedHeadlessFramesTakeTheirStepOfRealTime) {
  for (bool paced : {true, false}) {
    auto backend = std::make_unique<HeadlessBackend>(1.0 / 60.0);
    backend->SetPaced(paced);
    std::string error;
    ASSERT_TRUE(E().SetBackend(std::move(backend), error));
    const auto start = std::chrono::steady_clock::now();
    // Seven frames have six full steps between the first and the last, so 6/60 = 0.1 s is the
    // least a paced run takes even if its first frame does not wait. The unpaced run must stay
    // below that same mark.
    Frames(7);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (paced) {
      EXPECT_GE(seconds, 6.0 / 60.0 - 1e-3);
    } else {
      EXPECT_LT(seconds, 6.0 / 60.0);
    }
  }
}

// Data folders: made when missing, refused with the system's reason when
// they cannot be made or written.
TEST_F(AppTest, DataFolderMustBeWritable) {
  test_support::TempFolder tmp("app_data");
  App::SetDataFolder(tmp.Path() / "new" / "deeper");
  EXPECT_EQ(App::DataFolder(), tmp.Path() / "new" / "deeper");
  // Files() names the top level of the temporary folder: the new folder is there and nothing lies
  // beside it.
  EXPECT_TRUE(tmp.Files() == std::vector<std::string>{"new"});
  try {
    // This folder exists, so the refusal comes from the attempt to write and not from creating it.
    // The path further down covers the failed creation.
    App::SetDataFolder("/proc/self");
    ADD_FAILURE() << "accepted an unwritable folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot be written: "), std::string::npos) << e.what();
  }
  EXPECT_EQ(App::DataFolder(), tmp.Path() / "new" / "deeper") << "the old folder stays";
  EXPECT_THROW(App::SetDataFolder("/proc/self/no/such"), std::runtime_error);
  // The fixture resets the engine, not this setting of App. Left alone, it would point later tests
  // to a temporary folder that is gone.
  App::ResetDataFolder();
}

TEST_F(AppTest, FrameRunsItsStagesInOrder) {
  auto* r = GameObject::Create("r")->AddComponent<Recorder>(&j, "r");
  r->logUpdates = true;
  std::vector<int> hooks;
  // One hook per stage writes the stage's number, which marks the stage borders between the
  // component hooks in the journal.
  for (auto stage : {FrameStage::Input, FrameStage::Tweens, FrameStage::Animators, FrameStage::Particles,
                     FrameStage::Drawing, FrameStage::Destruction})
    hooks.push_back(FrameHooks::Add(stage, [this, stage] { j.push_back("hook" + std::to_string(int(stage))); }));
  // The journal is passed as a parameter because a coroutine keeps copies of its parameters in its
  // own frame. A capture would stay in the lambda object, which the routine could outlive.
  auto body = [](Journal* j) -> Routine {
    co_await NextFrame{};
    j->push_back("routine");
    co_await WaitForEndOfFrame{};
    j->push_back("endOfFrame");
  };
  r->StartRoutine(body(&j));
  // A delay of 0 does not call at once: the call waits for the frame and comes after the routine.
  r->Invoke("call", [this] { j.push_back("invoke"); }, 0);
  // The object is marked before the frame and still gets all of it, Start included. Its teardown
  // comes after the end-of-frame routines and before the Destruction hook.
  Destroy(r);
  j.clear();
  Frames(1);
  // The hooks capture this test, so they are taken out before it ends.
  for (int id : hooks) FrameHooks::Remove(id);
  const auto H = [](FrameStage s) { return "hook" + std::to_string(int(s)); };
  EXPECT_EQ(j, (Journal{H(FrameStage::Input), "r.Start", "r.Update", "routine", "invoke", H(FrameStage::Tweens),
                        H(FrameStage::Animators), H(FrameStage::Particles), "r.LateUpdate", H(FrameStage::Drawing),
                        "endOfFrame", "r.OnDisable", "r.OnDestroy", H(FrameStage::Destruction)}));
}

TEST_F(AppTest, InjectedPointerAndBackKeyAreSeenForOneFrame) {
  Input::EnqueuePointerDown({10, 20});
  Input::EnqueueKeyDown(Input::kBackKey);
  Frames(1);
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // No new event arrives for this frame: the down signals last a single frame, while held stays
  // true until the matching up event.
  Frames(1);
  EXPECT_FALSE(Input::PointerDown());
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));  // held, not newly pressed
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Input::EnqueuePointerUp({11, 21});
  Input::EnqueueKeyUp(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

// The window backend on SDL's dummy video driver (no display needed).
TEST_F(AppTest, SdlBackendRunsFramesAndHandlesQuitAndInput) {
  // The driver is chosen when SDL's video starts, so the hint must be set before the backend is
  // handed to the engine.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string error;
  auto backend = std::make_unique<SdlBackend>();
  // The engine takes ownership of the backend, so a plain pointer is kept to look at it
  // afterwards.
  SdlBackend* sdl = backend.get();
  if (!E().SetBackend(std::move(backend), error)) GTEST_SKIP() << error;
  EXPECT_FALSE(E().IsHeadless());
  EXPECT_NE(sdl->Device(), nullptr);
  auto* r = GameObject::Create("r")->AddComponent<Recorder>(&j, "r");
  r->onUpdate = [] {
    // Update runs after the frame's input was read, so an event pushed here shows up one frame
    // later. The key pushed in frame 2 is seen in frame 3, and the quit pushed in frame 3 ends the
    // run in frame 4.
    if (Time::FrameCount() == 2) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&key);
    }
    if (Time::FrameCount() == 3) {
      EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  EXPECT_EQ(E().Run(1000), 4);
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back(), "r.OnDestroy");
  EXPECT_NE(std::find(j.begin(), j.end(), "r.Quit"), j.end());
}
