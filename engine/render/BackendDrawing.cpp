// How the backends draw: both through a RenderDevice and DrawSystem; the
// headless one into an off-screen picture.

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/RenderDevice.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double frameStep, int width, int height, bool draw)
    : step_(frameStep), width_(width), height_(height), draw_(draw) {}

// After a Close the device is gone, so closing again here does nothing; otherwise a pending
// screenshot is still written.
HeadlessBackend::~HeadlessBackend() { HeadlessBackend::Close(); }

bool HeadlessBackend::OpenDevice(std::string& error) {
  device_ = RenderDevice::CreateOffscreen(Screen::Width(), Screen::Height(), error);
  return device_ != nullptr;
}

void HeadlessBackend::BeginDraw() {
  if (!device_) return;
  // Sizing comes before drawing, so the picture follows the current Screen size.
  device_->Resize(Screen::Width(), Screen::Height());
  DrawSystem::DrawFrame(*device_);
}

void Backend::WriteScreenshot(SDL_Surface* frame) {
  if (screenshot_.empty()) return;
  std::string error;
  if (!frame) error = "no frame was drawn";
  else if (RenderDevice::SavePng(frame, screenshot_, error)) {
    Log::Engine()->info("Screenshot written to {}", screenshot_.string());
    screenshotError_.clear();
    return;
  }
  // Reached with no frame or a failed save; success returns earlier with the stored error cleared.
  screenshotError_ = error;
  Log::Engine()->error("Screenshot: {}", error);
}

void HeadlessBackend::Close() {
  // The picture must be captured before the device is released. A null frame is recorded as an
  // error, and SDL_FreeSurface accepts null.
  if (device_ && !screenshot_.empty()) {
    SDL_Surface* frame = device_->Capture();
    WriteScreenshot(frame);
    SDL_FreeSurface(frame);
    // Clearing the path keeps one request from being written twice.
    screenshot_.clear();
  }
  device_.reset();
}

}  // namespace engine
