/*
 * Owns the world, the backend and the clock, and drives them one frame at a time. Step sets the
 * world's stage, does the engine's own work for it and then runs that stage's hooks, so the order
 * of its calls is the order game code observes. Run repeats Step until quit is requested and ends
 * in Shutdown, while ResetInstance replaces the whole engine and resets the static services around
 * it.
 */
#include "engine/Engine.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/App.h"
#include "engine/Dispatcher.h"
#include "engine/FrameHooks.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Never destroyed at exit: objects' OnDestroy must not run during static
// destruction. main() calls Shutdown.
Engine*& Instance() {
  static Engine* instance = nullptr;
  return instance;
}
}  // namespace

bool HeadlessBackend::Open(std::string& error) {
  Screen::SetSize(width_, height_);
  // Without drawing no device is opened, so this succeeds and leaves the error text untouched.
  return !draw_ || OpenDevice(error);
}

void HeadlessBackend::EndDraw() {
  if (!paced_) return;
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(step_));
  const auto now = std::chrono::steady_clock::now();
  // A zero time point means no frame has ended yet, so the first one is not delayed. Later ones
  // sleep only for what is left of the step: with a 16 ms step and 10 ms already spent, about 6
  // ms.
  if (lastFrame_.time_since_epoch().count() != 0 && now < lastFrame_ + step) std::this_thread::sleep_until(lastFrame_ + step);
  // Read again after the sleep, so a late frame moves the schedule along instead of making the
  // next frames hurry to catch up.
  lastFrame_ = std::chrono::steady_clock::now();
}

World& World::Current() { return Engine::GetInstance().GetWorld(); }

Engine::Engine() : world_(std::make_unique<World>()), clock_(std::make_unique<VirtualClock>()) {
  App::SetHeadless(true);
}

Engine& Engine::GetInstance() {
  auto& p = Instance();
  if (!p) p = new Engine();
  return *p;
}

void Engine::ResetInstance() {
  auto& p = Instance();
  if (p) {
    // Objects first: their OnDestroy may still use the world.
    p->world_->DestroyAll();
    if (p->backend_) p->backend_->Close();
  }
  delete p;
  // The pointer stays set up to here, so World::Current() called from an OnDestroy finds the old
  // engine instead of creating another.
  p = nullptr;
  SceneManager::Reset();
  Time::Reset();
  Input::Reset();
  Dispatcher::ResetInstance();
  App::ClearQuitRequest();
  p = new Engine();
}

bool Engine::SetBackend(std::unique_ptr<Backend> backend, std::string& error) {
  // The old backend closes before the new one opens, so the two are never open together; if Open
  // then fails, no backend is installed.
  if (backend_) backend_->Close();
  backend_.reset();
  if (!backend) {
    clock_ = std::make_unique<VirtualClock>();
    App::SetHeadless(true);
    return true;
  }
  if (!backend->Open(error)) return false;
  clock_ = backend->CreateClock();
  App::SetHeadless(backend->IsHeadless());
  backend_ = std::move(backend);
  return true;
}

void Engine::SetClock(std::unique_ptr<ClockSource> clock) {
  // Null is ignored because Step uses the clock without a check.
  if (clock) clock_ = std::move(clock);
}

void Engine::Step() {
  World& w = *world_;
  SceneManager::ProcessPendingLoad();
  Time::BeginFrame(clock_->NextFrameDelta());

  w.SetStage(FrameStage::Input);
  if (backend_) backend_->PollEvents();
  // Must follow PollEvents: events the backend queues there are applied in this same frame rather
  // than one frame later. Dispatched callbacks run after it and so see the new input state.
  Input::BeginFrame();
  Dispatcher::GetInstance().RunPending();
  FrameHooks::Run(FrameStage::Input);

  w.SetStage(FrameStage::Starts);
  w.RunStarts();
  FrameHooks::Run(FrameStage::Starts);

  w.SetStage(FrameStage::FixedStep);
  // The number of steps is taken once, before the loop; when it is zero, neither the fixed-step
  // routines nor their hooks run in this frame.
  for (int i = Time::TakeFixedSteps(); i > 0; --i) {
    w.StepRoutines(WaitKind::FixedStep);
    FrameHooks::Run(FrameStage::FixedStep);
  }

  w.SetStage(FrameStage::Update);
  w.RunUpdate();
  FrameHooks::Run(FrameStage::Update);

  w.SetStage(FrameStage::Routines);
  w.StepRoutines(WaitKind::NextFrame);
  w.StepInvokes();
  FrameHooks::Run(FrameStage::Routines);

  w.SetStage(FrameStage::Tweens);
  FrameHooks::Run(FrameStage::Tweens);
  w.SetStage(FrameStage::Animators);
  FrameHooks::Run(FrameStage::Animators);
  w.SetStage(FrameStage::Particles);
  FrameHooks::Run(FrameStage::Particles);

  w.SetStage(FrameStage::LateUpdate);
  w.RunLateUpdate();
  FrameHooks::Run(FrameStage::LateUpdate);

  w.SetStage(FrameStage::Drawing);
  if (backend_) backend_->BeginDraw();
  FrameHooks::Run(FrameStage::Drawing);
  if (backend_) backend_->EndDraw();

  w.SetStage(FrameStage::EndOfFrame);
  w.StepRoutines(WaitKind::EndOfFrame);
  FrameHooks::Run(FrameStage::EndOfFrame);

  w.SetStage(FrameStage::Destruction);
  w.RunDestruction();
  FrameHooks::Run(FrameStage::Destruction);

  w.SetStage(FrameStage::Idle);
  SceneManager::ProcessPendingLoad();
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
  // The small margin absorbs rounding: sixty steps of 1/60 s may sum to just under 1.0, and
  // without it a 61st frame would run. The guard in the loop ends it even if the clock never
  // advances.
  const double end = Time::UnscaledTimeAsDouble() + seconds - 1e-9;
  for (int guard = 0; Time::UnscaledTimeAsDouble() < end && guard < 10'000'000; ++guard) Step();
}

std::int64_t Engine::Run(std::int64_t maxFrames) {
  std::int64_t frames = 0;
  // A negative limit means no limit; with 0 no frame runs, but Shutdown still does.
  while (!App::IsQuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    Step();
    ++frames;
  }
  Shutdown();
  return frames;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before the broadcast, so a quit handler that calls Shutdown returns at once. Preferences
  // are saved after the broadcast to include what the handlers changed.
  shutDown_ = true;
  world_->BroadcastQuit();
  Preferences::SaveIfDirty();
  world_->DestroyAll();
  if (backend_) backend_->Close();
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Stored before the broadcast, so handlers that ask IsPaused get the new state.
  paused_ = paused;
  world_->BroadcastPause(paused);
  if (paused) Preferences::SaveIfDirty();
}

}  // namespace engine
