#pragma once
// What the frame loop needs of a platform: a clock, events, and a surface to
// draw into. Two implementations: SdlBackend (a window) and HeadlessBackend
// (no window, virtual clock).

#include <filesystem>
#include <chrono>
#include <memory>
#include <string>

#include "engine/Time.h"

struct SDL_Surface;

namespace engine {

class RenderDevice;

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
  // The device frames are drawn into; none when this backend draws nothing.
  virtual RenderDevice* Device() { return nullptr; }
  // Where Close writes the last drawn frame as a PNG (empty: nowhere).
  void SetScreenshotPath(std::filesystem::path file) { screenshot_ = std::move(file); }
  const std::filesystem::path& ScreenshotPath() const { return screenshot_; }
  // After Close: why the asked-for screenshot was not written (empty when
  // it was, or when none was asked for).
  const std::string& ScreenshotError() const { return screenshotError_; }

 protected:
  // Writes `frame` (none: no frame was drawn) to the screenshot path and
  // logs the outcome; a failure is kept in ScreenshotError.
  void WriteScreenshot(SDL_Surface* frame);
  std::filesystem::path screenshot_;
  std::string screenshotError_;
};

class HeadlessBackend final : public Backend {
 public:
  // With `draw`, frames are drawn into an off-screen picture of the screen's
  // size (for screenshots and tests of drawing).
  explicit HeadlessBackend(double frameStep = 1.0 / 60.0, int width = 720, int height = 1280, bool draw = false);
  ~HeadlessBackend() override;
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }
  bool Open(std::string& error) override;
  std::unique_ptr<ClockSource> CreateClock() override { return std::make_unique<VirtualClock>(step_); }
  void Close() override;
  void BeginDraw() override;
  RenderDevice* Device() override { return device_.get(); }
  // Paced: each frame takes at least its step of real time (an endless
  // headless run then does not keep a core busy).
  void SetPaced(bool paced) { paced_ = paced; }
  void EndDraw() override;

 private:
  bool OpenDevice(std::string& error);
  double step_;
  int width_, height_;
  bool draw_ = false;
  std::unique_ptr<RenderDevice> device_;
  bool paced_ = false;
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace engine
