#pragma once
// Pictures in memory (Texture), regions of them (Sprite) and named sets of
// regions over one picture (SpriteAtlas). A texture keeps its pixels on the
// CPU; each render device uploads it on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

class Texture {
 public:
  // Adopts the surface (converted to 32-bit RGBA); none for a null surface.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
  // A w × h picture of one colour.
  static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = "solid");
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  std::uint64_t Id() const { return id_; }
  SDL_Surface* Surface() const { return surface_; }
  // Colour of one pixel, x and y from the top-left corner.
  Color PixelAt(int x, int y) const;

 private:
  Texture(SDL_Surface* surface, std::string name);
  SDL_Surface* surface_;
  std::string name_;
  std::uint64_t id_;
  int width_, height_;
};

// Nine-slice borders in source pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
 public:
  // A region of `texture` in pixels from its top-left corner. None (with a
  // logged error naming `name`) when the region leaves the picture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect region, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100, SpriteBorder border = {}, std::string name = {});
  // The whole picture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                             SpriteBorder border = {});

  const std::string& Name() const { return name_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  Rect TextureRect() const { return rect_; }  // pixels, top-left origin
  Vector2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return ppu_; }
  const SpriteBorder& Border() const { return border_; }
  // Size in world units and the local rectangle around the pivot.
  Vector2 Size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
  Rect LocalBounds() const;
  // Texture coordinates of the region: u0, v0 at the top-left.
  float U0() const, V0() const, U1() const, V1() const;

 private:
  Sprite() = default;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float ppu_ = 100;
  SpriteBorder border_;
  std::string name_;
};

class SpriteAtlas {
 public:
  SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
      : name_(std::move(name)), sprites_(std::move(sprites)) {}
  const std::string& Name() const { return name_; }
  // In the order the atlas lists them.
  const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites_; }
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }

 private:
  std::string name_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
