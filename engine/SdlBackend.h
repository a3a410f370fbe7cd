#pragma once
// The windowed backend: an SDL2 window and renderer, cleared each frame,
// with quit, pointer, key (Escape is the back key) and pause events. With
// no GPU to draw with, the off-screen device draws the frame and the
// window surface shows it (no renderer then).

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Math.h"
#include "engine/render/DrawSystem.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlBackend final : public Backend {
 public:
  struct Options {
    std::string title = "Puzzle game";
    int width = 540;
    int height = 960;
    Color clearColor = DrawSystem::kDefaultClear;
    // The safe area to report, in pixels from the bottom-left corner (to
    // try layouts for notched screens); empty: the full screen.
    Rect safeArea{};
  };
  SdlBackend();
  explicit SdlBackend(Options options);
  ~SdlBackend() override;

  const char* Name() const override { return "sdl"; }
  bool IsHeadless() const override { return false; }
  bool Open(std::string& error) override;
  void Close() override;
  std::unique_ptr<ClockSource> CreateClock() override { return std::make_unique<SteadyClock>(); }
  void PollEvents() override;
  void BeginDraw() override;
  void EndDraw() override;
  RenderDevice* Device() override { return device_.get(); }

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }  // none when drawn in software

 private:
  void UpdateScreenSize();
  // Drawing in software: the device's picture into the window surface, shown.
  bool ShowPicture();
  // The next frame is drawn and presented even if it repeats the last.
  void Redraw();
  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<RenderDevice> device_;
  SDL_Surface* lastFrame_ = nullptr;  // kept only while a screenshot is asked for
  bool vsync_ = false;
  bool software_ = false;  // the off-screen device draws, the window surface shows it
  bool shownStale_ = true;  // the window surface may not hold the last picture shown
  bool sdlStarted_ = false;
  FramePacer pacer_;
};

}  // namespace engine
