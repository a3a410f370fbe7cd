#pragma once
// What the frame loop needs of a platform: a clock, events, and a surface to
// draw into. Two implementations: SdlBackend (a window) and HeadlessBackend
// (no window, virtual clock).

#include <chrono>
#include <memory>
#include <string>

#include "engine/Time.h"

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  virtual bool IsHeadless() const = 0;
  // False with a reason when the platform cannot start.
  virtual bool Open(std::string& error) = 0;
  virtual void Close() {}
  virtual std::unique_ptr<ClockSource> CreateClock() = 0;
  // Queues input, reports quit (App::Quit) and pause (Engine::SetPaused).
  virtual void PollEvents() {}
  virtual void BeginDraw() {}
  virtual void EndDraw() {}
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(double frameStep = 1.0 / 60.0, int width = 720, int height = 1280)
      : step_(frameStep), width_(width), height_(height) {}
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }
  bool Open(std::string& error) override;
  std::unique_ptr<ClockSource> CreateClock() override { return std::make_unique<VirtualClock>(step_); }
  // Paced: each frame takes at least its step of real time (an endless
  // headless run then does not keep a core busy).
  void SetPaced(bool paced) { paced_ = paced; }
  void EndDraw() override;

 private:
  double step_;
  int width_, height_;
  bool paced_ = false;
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace engine
