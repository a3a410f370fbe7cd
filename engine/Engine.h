#pragma once
// The frame loop. One frame, in order: input (and dispatched callbacks),
// pending Starts, fixed steps, Update, routines and delayed calls, tweens,
// animators, particles, LateUpdate, drawing, end-of-frame routines,
// destruction of what was destroyed; a scene load asked meanwhile happens
// after that.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/World.h"

namespace engine {

class Engine {
 public:
  static Engine& GetInstance();
  // Tears everything down (objects, routines, scenes, time, input, the
  // dispatcher, the quit request) and starts a fresh headless engine.
  static void ResetInstance();

  World& GetWorld() { return *world_; }

  // Opens the backend and takes its clock. Without one the engine runs
  // headless on a 1/60 s virtual clock.
  bool SetBackend(std::unique_ptr<Backend> backend, std::string& error);
  Backend* GetBackend() const { return backend_.get(); }
  bool IsHeadless() const { return !backend_ || backend_->IsHeadless(); }
  void SetClock(std::unique_ptr<ClockSource> clock);

  // One frame.
  void Step();
  void StepFrames(int frames);
  void StepSeconds(double seconds);  // virtual clock: frames until that much time has passed
  // Frames until quit is asked (or `maxFrames` have run, when >= 0); then
  // Shutdown. Returns the number of frames run.
  std::int64_t Run(std::int64_t maxFrames = -1);
  // Quit broadcast, preferences saved, every object destroyed, backend closed.
  void Shutdown();

  // Application pause / resume, broadcast to behaviours on change.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

 private:
  Engine();
  std::unique_ptr<World> world_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<ClockSource> clock_;
  bool paused_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
