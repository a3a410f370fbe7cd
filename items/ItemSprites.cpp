/*
 * Finds item sprites by name through one process-wide source, which a caller may replace. The
 * default source checks that image files exist and returns names without reading pixels from
 * single files or folders. An atlas is looked up first as a folder of images, then as an engine
 * atlas.
 */
#include "items/ItemSprites.h"

#include <algorithm>
#include <filesystem>

#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "framework/utilities/UtilitiesResources.h"

namespace {

const std::vector<std::string>& ImageExtensions() {
  static const std::vector<std::string> extensions = {".png", ".svg"};
  return extensions;
}

class ResourceFileSource final : public ItemSprites::ISource {
 public:
  SpriteRef LoadSprite(std::string_view name) override {
    if (!engine::Resources::Resolve(framework::Utilities::SpritePath(name), ImageExtensions())) return nullptr;
    return std::make_shared<const ItemSprite>(ItemSprite{std::string(name)});
  }

  std::optional<std::vector<SpriteRef>> LoadAtlas(std::string_view name) override {
    const auto folder = engine::Resources::Root() / framework::Utilities::SpritePath(name);
    std::error_code ec;
    // The error code overload makes a missing folder an ordinary false instead of an exception.
    // When a folder exists it wins over an engine atlas of the same name, even if it holds no
    // images.
    if (!std::filesystem::is_directory(folder, ec)) return EngineAtlas(name);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const auto ext = entry.path().extension().string();
      const auto& known = ImageExtensions();
      if (std::find(known.begin(), known.end(), ext) != known.end()) names.push_back(entry.path().stem().string());
    }
    // Directory iteration has no defined order; sorting gives the same sprite order on each
    // platform.
    std::sort(names.begin(), names.end());
    std::vector<SpriteRef> sprites;
    for (auto& n : names) sprites.push_back(std::make_shared<const ItemSprite>(ItemSprite{std::move(n)}));
    return sprites;
  }

 private:
  // An atlas picture with its description (what the art generator writes),
  // under any resource root; none when there is neither.
  static std::optional<std::vector<SpriteRef>> EngineAtlas(std::string_view name) {
    const auto atlas = engine::Resources::LoadAtlas(framework::Utilities::SpritePath(name));
    if (!atlas) return std::nullopt;
    std::vector<SpriteRef> sprites;
    for (const auto& sprite : atlas->Sprites())
      if (sprite) sprites.push_back(std::make_shared<const ItemSprite>(ItemSprite{sprite->Name()}));
    return sprites;
  }
};

std::shared_ptr<ItemSprites::ISource>& SourceSlot() {
  static std::shared_ptr<ItemSprites::ISource> source;
  return source;
}

}  // namespace

ItemSprites::ISource& ItemSprites::Source() {
  auto& slot = SourceSlot();
  // Created on first use, and again on the next use after SetSource(nullptr).
  if (!slot) slot = std::make_shared<ResourceFileSource>();
  return *slot;
}

// Drops the slot's hold on the previous source, so a reference obtained earlier from Source() must
// not be kept across this call.
void ItemSprites::SetSource(std::shared_ptr<ISource> source) { SourceSlot() = std::move(source); }

SpriteRef ItemSprites::Find(const std::optional<std::vector<SpriteRef>>& atlas, std::string_view name) {
  if (!atlas) return nullptr;
  for (const auto& sprite : *atlas)
    if (sprite && sprite->Name == name) return sprite;
  return nullptr;
}
