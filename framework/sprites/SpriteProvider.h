#pragma once
// Where screens get their pictures: single sprites, sprites out of atlases
// and out of sprite sheets, each loaded once and kept for the provider's
// life; a missing single or atlas sprite reads as the blank sprite.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/collections/OrderedMap.h"
#include "framework/project/ProjectUtilities.h"
#include "items/ItemSprites.h"

class IItemManagerProvider;

namespace framework {

class ISpriteProvider {
 public:
  virtual ~ISpriteProvider() = default;
  virtual std::shared_ptr<engine::Sprite> ProvideSprite(const std::string& spriteName,
                                                        const std::optional<std::string>& atlasName) = 0;
  virtual std::shared_ptr<engine::Sprite> ProvideSpriteFromSpritesheet(const std::string& spriteName,
                                                                       const std::string& spritesheetPath) = 0;
  virtual std::shared_ptr<engine::Sprite> ProvideBlankSprite() = 0;
  virtual ::SpriteState ProvideItemSpriteState(const Item& item) = 0;
  virtual ::SpriteState ProvideItemSpriteState(const ItemSubtype& type) = 0;
};

class SpriteProvider final : public ISpriteProvider {
 public:
  static constexpr const char* BlankSpriteName = "blank";

  struct SpriteSheetSpritesCollection {
    OrderedMap<std::string, std::shared_ptr<engine::Sprite>> SpriteNameToSprite;  // lower-case names
  };

  explicit SpriteProvider(IItemManagerProvider* itemManagerProvider = nullptr)
      : itemManagerProvider_(itemManagerProvider) {}

  std::shared_ptr<engine::Sprite> ProvideSprite(const std::string& spriteName,
                                                const std::optional<std::string>& atlasName) override;
  // Names without regard to case, paths with it. No blank fallback: a name
  // the sheet lacks throws KeyNotFoundException.
  std::shared_ptr<engine::Sprite> ProvideSpriteFromSpritesheet(const std::string& spriteName,
                                                               const std::string& spritesheetPath) override;
  std::shared_ptr<engine::Sprite> ProvideBlankSprite() override;
  ::SpriteState ProvideItemSpriteState(const Item& item) override;
  ::SpriteState ProvideItemSpriteState(const ItemSubtype& type) override;

  std::size_t CachedSpriteCount() const { return nameToSprite_.size(); }
  std::size_t CachedAtlasCount() const { return nameToAtlas_.size(); }

 private:
  ProjectUtilities::SpriteMap nameToSprite_;
  ProjectUtilities::AtlasMap nameToAtlas_;
  OrderedMap<std::string, SpriteSheetSpritesCollection> pathToSpritesheetSprites_;
  IItemManagerProvider* itemManagerProvider_;
};

}  // namespace framework
