/*
 * Keeps pictures as RGBA32 surfaces and cuts sprites out of them. Surfaces enter through
 * Texture::FromSurface, which settles the format that PixelAt depends on. Sprite::Create checks a
 * region against its picture once, so the coordinate methods can divide without checks. A sprite
 * shares ownership of its texture, which therefore lives at least as long as the sprite.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
// Atomic, so textures made on several threads still get distinct ids. Unlike an address, an id is
// not reused after its texture is gone.
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

// Takes over the surface, which must not be null: its size is read here.
Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)), id_(NextTextureId()), width_(surface->w), height_(surface->h) {}

Texture::~Texture() {
  RenderDevice::ForgetTexture(id_);
  SDL_FreeSurface(surface_);
}

// Owns `surface` from the call on, even on failure, so the caller must not free it. One already in
// RGBA32 is kept without a copy.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
      Log::Engine()->error("Picture '{}' cannot be converted: {}", name, SDL_GetError());
      return nullptr;
    }
  }
  return std::shared_ptr<Texture>(new Texture(rgba, std::move(name)));
}

// Sizes below 1 are raised to 1, so the result has at least one pixel.
std::shared_ptr<Texture> Texture::Solid(int width, int height, Color c, std::string name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Clamped before the cast, since a float outside a byte's range has no defined conversion. The
  // added half rounds: 0.5 becomes 128.
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, b(c.r), b(c.g), b(c.b), b(c.a)));
  return FromSurface(s, std::move(name));
}

// Row 0 is the first in memory. Points outside the picture read as clear.
Color Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  // RGBA32 is four bytes in the order r, g, b, a on any machine.
  const Uint8* p = row + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect region, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border, std::string name) {
  if (!texture) return nullptr;
  if (name.empty()) name = texture->Name();
  // A region may touch the far edge: in a picture 64 wide, x 48 with width 16 passes and width 17
  // is refused.
  if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
      region.XMax() > static_cast<float>(texture->Width()) || region.YMax() > static_cast<float>(texture->Height())) {
    Log::Engine()->error("Sprite '{}': region ({}, {}, {}x{}) lies outside its picture '{}' ({}x{})", name, region.x,
                         region.y, region.width, region.height, texture->Name(), texture->Width(), texture->Height());
    return nullptr;
  }
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->texture_ = std::move(texture);
  s->rect_ = region;
  s->pivot_ = pivot;
  // Zero or less would make no usable scale, so 100 is taken, the default PpuOf also uses.
  s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->border_ = border;
  s->name_ = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                            SpriteBorder border) {
  if (!texture) return nullptr;
  const Rect all(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  return Create(texture, all, {0.5f, 0.5f}, pixelsPerUnit, border, texture->Name());
}

// Places the pivot at the origin: a 2 by 1 sprite with pivot (0.5, 0.5) spans from (-1, -0.5) to
// (1, 0.5).
Rect Sprite::LocalBounds() const {
  const Vector2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Edges as fractions of the whole picture: x 16 and width 32 in a picture 64 wide give 0.25 and
// 0.75.
float Sprite::U0() const { return rect_.x / static_cast<float>(texture_->Width()); }
float Sprite::V0() const { return rect_.y / static_cast<float>(texture_->Height()); }
float Sprite::U1() const { return rect_.XMax() / static_cast<float>(texture_->Width()); }
float Sprite::V1() const { return rect_.YMax() / static_cast<float>(texture_->Height()); }

// Searched in list order, so of two sprites with the same name the first is returned.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  for (const auto& s : sprites_)
    if (s->Name() == name) return s;
  return nullptr;
}

}  // namespace engine
