/*
 * Opens TrueType fonts through SDL_ttf and caches one face for each size and style asked for. Open
 * starts the library and proves the file readable; Face then adds faces on demand, and the
 * destructor closes them.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/Log.h"

#ifndef GAME_DEJAVU_DIR
#define GAME_DEJAVU_DIR ""
#endif

namespace engine {
namespace {
bool StartTtf() {
  // The static runs once, so a failed start is logged once and remembered for the rest of the
  // process.
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Engine()->error("SDL_ttf cannot start: {}", TTF_GetError());
    return false;
  }();
  return ok;
}

// The fonts the design names and the DejaVu face that stands in for each.
constexpr std::pair<std::string_view, std::string_view> kStandIns[] = {
    {"Fonts/Grobold", "DejaVuSans-Bold.ttf"},
    {"Fonts/Default", "DejaVuSans.ttf"},
    {"Fonts/Arial", "DejaVuSans.ttf"},
    {"Arial", "DejaVuSans.ttf"},
    {"Fonts/Bold", "DejaVuSans-Bold.ttf"},
    {"Fonts/Condensed", "DejaVuSansCondensed-Bold.ttf"},
    {"Fonts/Mono", "DejaVuSansMono.ttf"},
};
}  // namespace

std::filesystem::path Font::StandIn(const std::string& resourcePath) {
  for (const auto& [name, file] : kStandIns)
    if (name == resourcePath) return std::filesystem::path(GAME_DEJAVU_DIR) / std::string(file);
  return {};
}

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, std::string name) {
  if (!StartTtf()) return nullptr;
  TTF_Font* probe = TTF_OpenFont(file.string().c_str(), 16);
  if (!probe) {
    Log::Engine()->error("Font '{}': cannot open '{}': {}", name, file.string(), TTF_GetError());
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font(file, std::move(name)));
  // The probe becomes the first cached face, so a normal face at 16 needs no second open.
  f->faces_.push_back({16, kFontNormal, probe});
  return f;
}

Font::~Font() {
  // Once SDL_ttf has been shut down its faces must not be closed, so they are left alone.
  if (!TTF_WasInit()) return;
  for (auto& f : faces_) TTF_CloseFont(f.face);
}

TTF_Font* Font::Face(int size, int style) {
  // Clamping comes before the lookup, so requests for 600 and 512 share one cached face.
  size = std::clamp(size, 1, 512);
  for (const auto& f : faces_)
    if (f.size == size && f.style == style) return f.face;
  TTF_Font* face = TTF_OpenFont(file_.string().c_str(), size);
  // A failure isn't cached; the next request tries again.
  if (!face) return nullptr;
  TTF_SetFontStyle(face, (style & kFontBold ? TTF_STYLE_BOLD : 0) | (style & kFontItalic ? TTF_STYLE_ITALIC : 0));
  faces_.push_back({size, style, face});
  return face;
}

}  // namespace engine
