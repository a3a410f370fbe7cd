#pragma once
// The picture of one item stack: the item's icon with an optional counter
// label. The factory makes one from an Item with one of three templates
// chosen by the item's root kind; ItemViewUtils gives an item's icon without
// a view; ZonalShapeView is the small icon-and-counter of a zonal resource.

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SpriteState.h"
#include "items/IItemManager.h"
#include "items/IItemManagerProvider.h"
#include "items/Item.h"
#include "items/ItemSprites.h"

class LanguageManager;

namespace shop_views {

using ScreenSpritePtr = std::shared_ptr<engine::Sprite>;

class ItemView : public framework::ImageView {
 public:
  // ---- designer-set (optional)
  engine::Ref<framework::TextView> counterTextView;

  virtual void Init(ScreenSpritePtr sprite, int32_t count, bool hideCount, int32_t hideCountLimit);
  // Hidden while hideCount is set and count is at most hideCountLimit.
  virtual void SetCounter(int32_t count, bool hideCount, int32_t hideCountLimit);
  void SetCounterTextColor(engine::Color color);
  virtual void ChangeItemEffectData(const ItemEffectData& data);
  virtual void ChangeLanguageData(const LanguageManager& languageManager);
  virtual std::string PrepareCounterText(int32_t count) const;
};

class CrystalItemView : public ItemView {
 public:
  static constexpr int32_t MaxCounterTextSymbols = 5;
  static constexpr int32_t CounterPadWidth = 3;

  std::string PrepareCounterText(int32_t count) const override;
  // 9999 stays 9999, 12345 becomes 12K, 2500000 becomes 2.5M.
  static std::string PrepareCounterText(int64_t count, engine::TextAnchor alignment);
};

class PlusItemView : public ItemView {
 public:
  static constexpr const char* CounterFormatStr = "+{0}";
  std::string PrepareCounterText(int32_t count) const override;
};

class MovesPackView : public ItemView {
 public:
  // ---- designer-set
  engine::Ref<framework::TextView> movesCountTextView;
  engine::Ref<framework::TextView> movesTextView;

  void ChangeItemEffectData(const ItemEffectData& data) override;
  void ChangeLanguageData(const LanguageManager& languageManager) override;
};

class IItemViewFactory {
 public:
  virtual ~IItemViewFactory() = default;
  virtual ItemView* GenerateItemView(engine::Transform* parent, const Item& item) = 0;
};

// The three templates are object template paths (the scene's choice); the
// defaults are those of ItemViewTemplates.h.
class ItemViewFactory : public IItemViewFactory {
 public:
  ItemViewFactory() = default;
  ItemViewFactory(IItemManagerProvider* itemManagerProvider, std::string itemViewTemplate,
                  std::string movesPackItemViewTemplate, std::string boosterItemViewTemplate,
                  const LanguageManager* languageManager)
      : itemManagerProvider(itemManagerProvider),
        itemViewTemplate(std::move(itemViewTemplate)),
        movesPackItemViewTemplate(std::move(movesPackItemViewTemplate)),
        boosterItemViewTemplate(std::move(boosterItemViewTemplate)),
        languageManager(languageManager) {}

  // A ready view under parent; the caller shows, places and destroys it.
  // Throws framework::ArgumentException for a kind without a store, and
  // std::logic_error without a provider or when the kind's template makes
  // no item view.
  ItemView* GenerateItemView(engine::Transform* parent, const Item& item) override;
  ItemView* InstantiateItemView(ItemType type, engine::Transform* parent) const;
  // The template path the kind is drawn with.
  const std::string& TemplateFor(ItemType type) const;

  IItemManagerProvider* itemManagerProvider = nullptr;
  std::string itemViewTemplate;
  std::string movesPackItemViewTemplate;
  std::string boosterItemViewTemplate;
  const LanguageManager* languageManager = nullptr;
};

class ItemViewUtils {
 public:
  static SpriteRef GetItemSprite(IItemManager& itemManager, const ItemSubtype& subtype);
  static SpriteRef GetItemSprite(IItemManagerProvider& provider, const Item& item);
  static SpriteState GetItemSpriteState(IItemManagerProvider& provider, const Item& item);
  static SpriteState GetItemSpriteState(IItemManager& itemManager, const ItemSubtype& subtype);
  static SpriteState GetItemSpriteState(IItemManagerProvider& provider, const ItemSubtype& subtype);

  // An item store's named picture as the screen draws it: "Sprites/" + its
  // name, or the sprite of that name in one of the item atlases; none for
  // none or a name nothing holds.
  static ScreenSpritePtr ScreenSprite(const SpriteRef& sprite);
  // The four button sprites of a store's sprite state.
  static framework::SpriteState ScreenSpriteState(const SpriteState& state);
  // The moves count of a moves pack's effect data, and the upper-cased moves
  // label, into their labels (either may be none).
  static void ShowMovesCount(framework::TextView* movesCountTextView, const ItemEffectData& data);
  static void ShowMovesLabel(framework::TextView* movesTextView, const LanguageManager& languageManager);
  // Upper case of the Latin, Latin-1 and Cyrillic letters of a UTF-8 text.
  static std::string ToUpper(std::string_view text);
};

class ZonalShapeView : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<ItemView> shapeItemView;
  ScreenSpritePtr shapeBlankSprite;
  engine::Ref<framework::ImageView> counterImageView;
  ScreenSpritePtr counterOnSprite;
  engine::Color counterOnTextColor = engine::Color::White();
  ScreenSpritePtr counterOffSprite;
  engine::Color counterOffTextColor = engine::Color::White();

  void Init(const SpriteState& spriteState, int32_t count, bool available);
  void InitBlank();
};

}  // namespace shop_views
