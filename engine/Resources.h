#pragma once
// The resource store: resources by extensionless path under the assets root
// ("Zones/zone0/Zone_Info" finds assets/Zones/zone0/Zone_Info.xml), then
// under the folder of resources the build generates (sounds, art).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class Sprite;
class SpriteAtlas;

class Resources {
 public:
  // The folder resources are read from; tests point it at fixtures.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // Text of the first file matching path + one of the text extensions; none
  // when absent.
  static std::optional<std::string> LoadText(std::string_view path);
  // Raw bytes of path + any extension (or the exact file name); none when absent.
  static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view path);
  // The file a path resolves to, if any.
  static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                      const std::vector<std::string>& extensions);
  static const std::vector<std::string>& TextExtensions();

  // Further folders searched after the root, in order (the generated art
  // of the build tree is one).
  static void AddRoot(std::filesystem::path root);
  static const std::vector<std::filesystem::path>& ExtraRoots();
  static void ClearExtraRoots();

  // ---- pictures and fonts (engine/render/SpriteResources.cpp)
  // "Path" reads Path.png, with Path.sprite.json beside it for pixels per
  // unit, pivot and nine-slice border. "Atlas/Name" also finds the sprite
  // Name of the atlas "Atlas". None (with a logged warning or error naming
  // the file) when missing or damaged.
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // Path.png with Path.atlas.json: every sprite in atlas order.
  static std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);
  // A font file under the roots, or the stand-in for a font we do not ship.
  static std::shared_ptr<Font> LoadFont(std::string_view path);
  // Drops one cached resource (holders keep theirs), or every cached
  // resource nobody else holds.
  static void Unload(std::string_view path);
  static void UnloadUnused();
  static int CachedCount();
};

}  // namespace engine
