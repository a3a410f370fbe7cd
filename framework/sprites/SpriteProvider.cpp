/*
 * Looks up sprites by name through three caches, for single sprites, atlases and sprite sheets,
 * each filled on the first request. Single and atlas lookups that yield no sprite fall back to the
 * blank one, which is itself fetched through the single-sprite path; sheet lookups throw instead.
 * Item sprite states bypass the caches and come from the item's manager.
 */
#include "framework/sprites/SpriteProvider.h"

#include <cctype>

#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "framework/utilities/Errors.h"
#include "items/IItemManager.h"
#include "items/IItemManagerProvider.h"

namespace framework {

namespace {
std::string Lower(std::string s) {
  // tolower is undefined for negative values, so a char above 127 must pass through unsigned char
  // first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The constructor accepts a null provider, so its absence surfaces only when an item state is
// requested.
IItemManagerProvider& Require(IItemManagerProvider* provider) {
  if (!provider) throw NullReferenceException("This sprite provider has no item manager provider.");
  return *provider;
}
}  // namespace

std::shared_ptr<engine::Sprite> SpriteProvider::ProvideSprite(const std::string& spriteName,
                                                              const std::optional<std::string>& atlasName) {
  // An empty atlas name counts as no atlas.
  if (!atlasName || atlasName->empty()) {
    std::shared_ptr<engine::Sprite> sprite;
    if (auto it = nameToSprite_.find(spriteName); it != nameToSprite_.end()) sprite = it->second;
    else sprite = ProjectUtilities::LoadSpriteTo(spriteName, nameToSprite_);
    if (!sprite) {
      // The blank sprite itself missing: none rather than asking again for ever.
      if (spriteName == BlankSpriteName) return nullptr;
      return ProvideBlankSprite();
    }
    return sprite;
  }
  std::shared_ptr<engine::Sprite> sprite;
  if (auto it = nameToAtlas_.find(*atlasName); it != nameToAtlas_.end()) {
    // A cached null atlas throws, whereas a null sprite from a present atlas becomes the blank
    // one.
    if (!it->second) throw NullReferenceException("The sprite atlas \"" + *atlasName + "\" is missing.");
    sprite = it->second->GetSprite(spriteName);
  } else {
    sprite = ProjectUtilities::LoadSpriteAndStoreAtlasTo(spriteName, *atlasName, nameToAtlas_);
  }
  return sprite ? sprite : ProvideBlankSprite();
}

std::shared_ptr<engine::Sprite> SpriteProvider::ProvideBlankSprite() { return ProvideSprite(BlankSpriteName, std::nullopt); }

std::shared_ptr<engine::Sprite> SpriteProvider::ProvideSpriteFromSpritesheet(const std::string& spriteName,
                                                                             const std::string& spritesheetPath) {
  const std::string key = Lower(spriteName);
  auto it = pathToSpritesheetSprites_.find(spritesheetPath);
  if (it == pathToSpritesheetSprites_.end()) {
    SpriteSheetSpritesCollection collection;
    if (auto sheet = engine::Resources::LoadAtlas(spritesheetPath)) {
      for (const auto& sprite : sheet->Sprites()) {
        const std::string name = Lower(sprite->Name());
        // Names differing only in case collide: "Icon" and "icon" both become "icon" and throw.
        // The collection is not stored yet, so the next request loads the sheet again.
        if (collection.SpriteNameToSprite.contains(name))
          throw ArgumentException("An item with the same key has already been added. Key: " + name);
        collection.SpriteNameToSprite.emplace(name, sprite);
      }
    }
    // A sheet that failed to load is stored as an empty collection, so later requests throw below
    // without another load.
    it = pathToSpritesheetSprites_.emplace(spritesheetPath, std::move(collection)).first;
  }
  auto found = it->second.SpriteNameToSprite.find(key);
  if (found == it->second.SpriteNameToSprite.end())
    throw KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
  return found->second;
}

::SpriteState SpriteProvider::ProvideItemSpriteState(const Item& item) {
  return Require(itemManagerProvider_).GetItemManager(item.Type).GetItemWidgetSpriteState(item.DefineSubtype());
}

::SpriteState SpriteProvider::ProvideItemSpriteState(const ItemSubtype& type) {
  return Require(itemManagerProvider_).DefineItemManager(type).GetItemWidgetSpriteState(type);
}

}  // namespace framework
