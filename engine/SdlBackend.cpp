#include "engine/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}
// Drivers with no screen behind them, fine only when asked for by name.
bool ShowsNothingAllowed(const std::string& driver) {
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasecmp(asked, driver.c_str()) == 0;
}

// Shrinks a portrait size to fit the usable area of the first display (less
// room for the title bar), keeping its aspect.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  constexpr int kTitleBar = 40;
  const double scale = std::min({1.0, static_cast<double>(usable.w) / width,
                                 static_cast<double>(std::max(usable.h - kTitleBar, 1)) / height});
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
}

// Whether the game draws the window's picture itself (the off-screen
// device, as headless) and hands it to SDL's window surface, instead of a
// GPU renderer: when SDL_RENDER_DRIVER asks for "software", or, with no
// renderer asked for, when there is no GPU to draw with. The GL driver
// would then rasterise on the CPU, slower than the game's own copies, and
// hold its shader compiler, threads and a copy of every texture.
bool DrawsInSoftware() {
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked)
    return SDL_strcasecmp(asked, "software") == 0;
#ifdef __linux__
  // A GPU that programs may draw with has a DRM render node.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

}  // namespace

SdlBackend::SdlBackend() = default;
SdlBackend::SdlBackend(Options options) : options_(std::move(options)) {}
SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video cannot start: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // With no display SDL falls back to drivers that show nothing: a window
  // there would run unseen for ever, so only an explicit SDL_VIDEODRIVER
  // may choose them.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
  if (!ShowsNothingAllowed(driver)) {
    error = "no display to open a window on (SDL found only its '" + driver +
            "' video driver; set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=" + driver + " to run unseen)";
    Close();
    return false;
  }
  int width = options_.width, height = options_.height;
  FitToDisplay(width, height);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("Cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  software_ = DrawsInSoftware();
  if (software_) {
    // The window surface in plain memory, not a GL texture behind it (SDL's
    // choice on X11), so that no GL driver is loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (shown) device_ = RenderDevice::CreateOffscreen(shown->w, shown->h, error);
    if (!device_) {
      error = "Cannot draw into the window: " + (shown ? error : std::string(SDL_GetError()));
      Close();
      return false;
    }
  } else {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    vsync_ = renderer_ != nullptr;
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("Cannot create a renderer: ") + SDL_GetError();
      Close();
      return false;
    }
    device_ = RenderDevice::Wrap(renderer_);
  }
  // A frame that repeats the one on show is neither drawn nor presented.
  device_->SetSkipUnchanged(true);
  UpdateScreenSize();
  Screen::SetSafeArea(options_.safeArea);
  Log::Engine()->info("Window {}x{} ({} video driver, {})", Screen::Width(), Screen::Height(), driver,
                      software_ ? "drawn in software" : vsync_ ? "vsync renderer" : "no vsync renderer");
  return true;
}

void SdlBackend::Close() {
  if (device_ && !screenshot_.empty()) {
    WriteScreenshot(lastFrame_);
    screenshot_.clear();
  }
  if (lastFrame_) SDL_FreeSurface(lastFrame_);
  lastFrame_ = nullptr;
  device_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

void SdlBackend::UpdateScreenSize() {
  int w = 0, h = 0;
  if (software_) {
    if (SDL_Surface* shown = SDL_GetWindowSurface(window_)) {
      device_->Resize(shown->w, shown->h);
      Screen::SetSize(shown->w, shown->h);
      shownStale_ = true;
    }
    return;
  }
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) Screen::SetSize(w, h);
}

bool SdlBackend::ShowPicture() {
  const SDL_Surface* picture = device_->Picture();
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!picture || !shown || shown->w != picture->w || shown->h != picture->h) return false;
  if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return false;
  const Uint32 format = shown->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) {
    const int converted = SDL_ConvertPixels(picture->w, picture->h, picture->format->format, picture->pixels,
                                            picture->pitch, format, shown->pixels, shown->pitch);
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    return converted == 0 && SDL_UpdateWindowSurface(window_) == 0;
  }
  // The same bytes (the window ignores alpha): only the band of rows that
  // changed is copied and sent to the display.
  const auto row = [](const SDL_Surface* s, int y) {
    return static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  };
  const std::size_t bytes = static_cast<std::size_t>(picture->w) * 4;
  const bool whole = shownStale_;
  // Rows outside the part the device redrew are as they were shown.
  const SDL_Rect& redrawn = device_->ChangedRegion();
  const int from = whole ? 0 : std::clamp(redrawn.y, 0, picture->h);
  const int to = whole ? picture->h : std::clamp(redrawn.y + redrawn.h, from, picture->h);
  int first = -1, last = -1;
  for (int y = from; y < to; ++y) {
    auto* to = static_cast<Uint8*>(shown->pixels) + static_cast<std::ptrdiff_t>(y) * shown->pitch;
    if (!whole && std::memcmp(to, row(picture, y), bytes) == 0) continue;
    std::memcpy(to, row(picture, y), bytes);
    if (first < 0) first = y;
    last = y;
  }
  if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
  shownStale_ = false;
  if (first < 0) return true;
  const SDL_Rect band{0, first, picture->w, last - first + 1};
  return SDL_UpdateWindowSurfaceRects(window_, &band, 1) == 0;
}

void SdlBackend::PollEvents() {
  SDL_Event e;
  // Window coordinates to bottom-left-origin pixels of the drawing surface.
  auto toScreen = [this](int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(wh, 1));
    return Vector2{static_cast<float>(x) * sx, static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: App::Quit(); break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) Input::EnqueueKeyDown(MapKey(e.key.keysym.sym));
        break;
      case SDL_KEYUP: Input::EnqueueKeyUp(MapKey(e.key.keysym.sym)); break;
      case SDL_TEXTINPUT: Input::EnqueueText(e.text.text); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touches are pointers 1 and up; SDL's mouse copies of them are skipped below.
        const int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
        const Vector2 p{e.tfinger.x * static_cast<float>(Screen::Width()),
                        (1 - e.tfinger.y) * static_cast<float>(Screen::Height())};
        if (e.type == SDL_FINGERDOWN) Input::EnqueuePointerDown(id, p);
        else if (e.type == SDL_FINGERUP) Input::EnqueuePointerUp(id, p);
        else Input::EnqueuePointerMove(id, p);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT) Input::EnqueuePointerDown(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT) Input::EnqueuePointerUp(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::EnqueuePointerMove(toScreen(e.motion.x, e.motion.y)); break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        Input::EnqueueWheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
        break;
      case SDL_APP_WILLENTERBACKGROUND: Engine::GetInstance().SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Engine::GetInstance().SetPaused(false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: Engine::GetInstance().SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
            Engine::GetInstance().SetPaused(false);
            Redraw();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            Redraw();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_MAXIMIZED: Redraw(); break;
          default: break;
        }
        break;
      // The window's contents are gone with the renderer's.
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: Redraw(); break;
      default: break;
    }
  }
}

void SdlBackend::BeginDraw() {
  if (!device_) return;
  device_->RefreshSize();
  DrawSystem::DrawFrame(*device_, options_.clearColor);
}

void SdlBackend::Redraw() {
  if (device_) device_->Invalidate();
  shownStale_ = true;
}

void SdlBackend::EndDraw() {
  if (!device_) return;
  // A skipped frame left the picture on show as it was: nothing to present.
  if (!device_->FrameSkipped()) {
    if (!screenshot_.empty()) {
      // The back buffer is undefined after presenting: keep a copy now.
      if (lastFrame_) SDL_FreeSurface(lastFrame_);
      lastFrame_ = device_->Capture();
    }
    if (!software_) SDL_RenderPresent(renderer_);
    else if (!ShowPicture()) {
      // The window surface went with a resize: the next frame is drawn at the new size.
      UpdateScreenSize();
      device_->Invalidate();
    }
  }
  pacer_.Wait(App::PacedFrameRate());
}

}  // namespace engine
