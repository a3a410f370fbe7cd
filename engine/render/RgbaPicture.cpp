/*
 * Loads picture files into tightly packed RGBA bytes and saves such bytes as PNG, with an SDL
 * surface in between both ways. A failed read gives an empty result, while a failed write throws.
 */
#include "engine/render/RgbaPicture.h"

#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

namespace rgba_picture {

std::optional<Pixels> Read(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return std::nullopt;
  // RGBA32 names the byte order R, G, B, A in memory on either endianness, so the rows can be
  // copied as they are.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Pixels out;
  out.Width = rgba->w;
  out.Height = rgba->h;
  out.Bytes.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width × 4.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(out.Bytes.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

void WritePng(const std::filesystem::path& path, int width, int height,
              std::span<const uint8_t> bytes) {
  // The sign checks come first, since a negative size would wrap in the size_t product. A 2 × 3
  // picture needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || bytes.size() != static_cast<std::size_t>(width) * height * 4)
    throw std::runtime_error("picture size does not match its pixel bytes");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(fmt::format("cannot make a picture: {}", SDL_GetError()));
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                bytes.data() + static_cast<std::size_t>(y) * width * 4,
                static_cast<std::size_t>(width) * 4);
  }
  SDL_UnlockSurface(surface);
  int rc = IMG_SavePNG(surface, path.string().c_str());
  // Freed before the result is checked, so the throw below leaks nothing.
  SDL_FreeSurface(surface);
  if (rc != 0)
    throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), IMG_GetError()));
}

}  // namespace rgba_picture
