#pragma once
// Sprites as the item stores hand them to widgets: a named picture, resolved
// to pixels by whoever draws it. Headless runs only compare names.
//
// Sprites load through one replaceable source (tests install their own); the
// default looks for image files under the resource root: a sprite "x" is
// "Sprites/x.png" (or .svg), an atlas "a" is the folder "Sprites/a/" whose
// image files are its sprites.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ItemSprite {
  std::string Name;
};
using SpriteRef = std::shared_ptr<const ItemSprite>;

// The four button sprites of a widget; any may be empty.
struct SpriteState {
  SpriteRef Normal;
  SpriteRef Highlighted;
  SpriteRef Pressed;
  SpriteRef Disabled;

  bool IsEmpty() const { return !Normal && !Highlighted && !Pressed && !Disabled; }
  static SpriteState NormalOnly(SpriteRef normal) { return SpriteState{std::move(normal), {}, {}, {}}; }
};

class ItemSprites {
 public:
  class ISource {
   public:
    virtual ~ISource() = default;
    // The sprite "Sprites/" + name, or none.
    virtual SpriteRef LoadSprite(std::string_view name) = 0;
    // Every sprite of the atlas "Sprites/" + name, or none when it is missing.
    virtual std::optional<std::vector<SpriteRef>> LoadAtlas(std::string_view name) = 0;
  };

  static ISource& Source();
  // Replaces the source; nullptr restores the resource-file source.
  static void SetSource(std::shared_ptr<ISource> source);

  static SpriteRef LoadSprite(std::string_view name) { return Source().LoadSprite(name); }
  static std::optional<std::vector<SpriteRef>> LoadAtlas(std::string_view name) {
    return Source().LoadAtlas(name);
  }
  // The sprite of that name in a loaded atlas, or none.
  static SpriteRef Find(const std::optional<std::vector<SpriteRef>>& atlas, std::string_view name);
};
