/*
 * Declares the inventory screen as a tree of views that report upward through small observer
 * interfaces. The screen hands itself to its panels in Init, and cards receive it the same way, so
 * they can reach the player, the language texts and the graphic sets through its getters. A panel
 * is the observer of the cards it holds, while the screen is the observer of its tab buttons and
 * has an owner as its own observer. The Others panel also listens to the item and boost stores,
 * and that link has to be undone when the screen hides or the scene ends. Views are held by raw
 * pointer throughout, so none of these classes deletes another through a member.
 */
#pragma once
// The inventory screen: what the player owns, in two tabs. Collections holds
// one house card per king level of a zone (its building, the zone name, the
// resource the level's king house needs and the level's story line); Others
// one card per moves pack and per boost kind with the held count and the use
// and buy buttons. The screen reports house taps and closing to its owner and
// plays the click sounds of its buttons.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Level.h"
#include "engine/ui/Text.h"
#include "framework/collections/OrderedMap.h"
#include "framework/fitters/ShadeScrollView.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/utilities/Enum.h"
#include "items/BoostsManager.h"
#include "items/StuffManager.h"
#include "shop/ShopTypes.h"
#include "shop/views/ItemView.h"
#include "shop/views/ItemWidget.h"

// Only pointers and references to these types appear below, so declaring them is enough.
// InventoryView has to be named here because the cards and panels take it in Init before the class
// itself is defined.
class CommonData;
class Inventory;
class LanguageManager;
class Player;
class InventoryView;

// Used as the key of the screen's button sprites and as the type a tab button carries. A new tab
// also needs its name in the GAME_ENUM_NAMES line at the end of the header.
enum class InventoryTabType : int32_t { Collections = 0, Others = 1 };

struct InventoryTabButtonSpriteSet {
  framework::SpritePtr ButtonSprite;
  framework::SpritePtr IconSprite;
};

// The look of one boost kind's card. The screen keeps one set per kind and hands it out as a
// pointer through BoostGraphicSet, so test the result before reading it.
struct InventoryBoostWidgetGraphicSet {
  engine::Color NameTextColor = engine::Color::White();
  framework::SpritePtr FrameBackSprite;
  framework::SpritePtr FrameSprite;
  framework::SpritePtr BackSprite;
};

// What a house card is built from; the screen stores these by level id. The level is shared, and
// it is empty until someone fills it in. The type is written ::Level because the member of the
// same name hides it inside the struct.
struct InventoryCollectionHouseData {
  int64_t ZoneId = 0;
  bool IsZoneOpen = false;
  std::shared_ptr<::Level> Level;
};

class InventoryTabButtonView : public framework::View {
 public:
  // The click hands over the button itself, so one observer can serve several tabs and tell them
  // apart by Type().
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickTab(InventoryTabButtonView& tabButton) = 0;
  };

  // ---- designer-set
  framework::View* openedView = nullptr;
  framework::ButtonView* buttonView = nullptr;
  framework::ImageView* iconImageView = nullptr;

  InventoryTabType Type() const { return type_; }
  bool IsOpened() const { return isOpened_; }

  void Init(InventoryTabType type, const InventoryTabButtonSpriteSet& spriteSet, IObserver* observer);
  void OnClick();
  void SetOpened(bool value);

 private:
  InventoryTabType type_ = InventoryTabType::Collections;
  bool isOpened_ = false;
  // Not owned, and null until Init, so the observer has to outlive the button or be replaced
  // first.
  IObserver* observer_ = nullptr;
};

// The button meant to open the inventory.
class InventoryButtonView : public framework::ButtonView {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickInventory() = 0;
  };
  // The pointer is kept without ownership. Passing null is allowed and turns the click into a
  // no-op, because OnClick tests it first.
  void Init(IObserver* observer) { observer_ = observer; }
  void OnClick() {
    if (observer_) observer_->OnClickInventory();
  }

 private:
  IObserver* observer_ = nullptr;
};

class InventoryCollectionHouseWidget : public framework::View {
 public:
  // Receives the card rather than an id; the level behind the tap is read from the card's Level().
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickCollectionHouse(InventoryCollectionHouseWidget& widget) = 0;
  };

  static constexpr float NotDoneAlpha = 0.5f;

  // ---- designer-set
  framework::ButtonView* houseButtonView = nullptr;
  framework::MaterialPtr colorFlashMaterial;
  shop_views::ZonalShapeView* zonalShapeView = nullptr;
  framework::TextView* descriptionTextView = nullptr;
  framework::TextView* zoneNameTextView = nullptr;
  engine::Color zoneNameOnTextColor = engine::Color::White();
  engine::Color zoneNameOffTextColor = engine::Color::White();

  // Returns a reference to the card's own pointer, which is empty before the level is set. Copy it
  // to keep the level alive longer than the card.
  const std::shared_ptr<::Level>& Level() const { return level_; }

  void Init(InventoryView& view, const InventoryCollectionHouseData& data, IObserver* observer);
  // The house button's click.
  void OnClickHouse();

 private:
  std::shared_ptr<::Level> level_;
  IObserver* observer_ = nullptr;
};

// ---- the cards of the Others tab

// T the subtype, O the inner widget's observer, R the inner widget class.
template <typename T, typename O, typename R>
class BaseInventoryItemWidget : public framework::View {
 public:
  // ---- designer-set (the texts optional)
  framework::TextView* nameTextView = nullptr;
  framework::TextView* descriptionTextView = nullptr;
  framework::TextView* priceTextView = nullptr;
  // Null is tolerated by ShowAvailability, which then changes nothing.
  framework::CompositeEventfulButtonView* itemButton = nullptr;

  ::ShopItemBundleType ShopItemBundleType() const { return shopItemBundleType_; }
  // Null until the inner widget has been set, and possibly later too, since InstantiateItemWidget
  // may return none. Check it before use.
  R* ItemWidget() const { return itemWidget_; }

  // The language, price and widget steps are separate virtual methods, so a subclass can replace
  // one of them and keep the rest. An override that still wants the common work has to call the
  // base version itself.
  virtual void Init(InventoryView& view, T type, O* observer);
  virtual void ShowAvailability(bool available) {
    if (itemButton) itemButton->SetInteractable(available);
  }
  virtual void InitLanguage(T type, const LanguageManager& languageManager);
  virtual void InitPriceData(const PriceData& priceData);
  virtual void InitWidget(T type, O* observer);
  // The card's buttons.
  void OnClickUse();
  void OnClickBuy();

 protected:
  // The point where card kinds differ: a boost card returns a widget already placed inside it,
  // while a stuff card makes a copy of a template chosen by type.
  virtual R* InstantiateItemWidget(T type) = 0;
  InventoryView* inventoryView_ = nullptr;

 private:
  ::ShopItemBundleType shopItemBundleType_ = ::ShopItemBundleType::Undefined;
  // Private on purpose of access: subclasses supply the widget through InstantiateItemWidget and
  // read it back through ItemWidget().
  R* itemWidget_ = nullptr;
};

class InventoryBoostWidget
    : public BaseInventoryItemWidget<BoostsManager::BoostType, shop_views::BoostWidget::IObserver,
                                     shop_views::BoostWidget> {
 public:
  // ---- designer-set
  shop_views::BoostWidget* boostWidget = nullptr;
  framework::ImageView* frameBackImageView = nullptr;
  framework::ImageView* frameImageView = nullptr;
  framework::ImageView* backImageView = nullptr;

  void InitWidget(BoostsManager::BoostType type, shop_views::BoostWidget::IObserver* observer) override;

 protected:
  // Ignores the type and returns the designer-set child, so nothing is created here. The result is
  // null when that field was left unset.
  shop_views::BoostWidget* InstantiateItemWidget(BoostsManager::BoostType) override { return boostWidget; }
};

class InventoryStuffWidget
    : public BaseInventoryItemWidget<ItemType, shop_views::ItemWidget::IObserver, shop_views::ItemWidget> {
 public:
  // ---- designer-set
  framework::TextButtonView* UseButtonView = nullptr;
  framework::TextButtonView* BuyButtonView = nullptr;
  framework::View* itemWidgetContainer = nullptr;

  void InitLanguage(ItemType type, const LanguageManager& languageManager) override;

 protected:
  // A copy of the inventory's widget template of the kind; none (logged)
  // when it has none.
  shop_views::ItemWidget* InstantiateItemWidget(ItemType type) override;
};

// Changes only the widget step; the template copy and the texts come from InventoryStuffWidget.
class InventoryMovesPackWidget : public InventoryStuffWidget {
 public:
  void InitWidget(ItemType type, shop_views::ItemWidget::IObserver* observer) override;
};

// ---- the tab panels

class BaseInventoryTabPanelView : public framework::View {
 public:
  // ---- designer-set
  framework::ScrollHelper* scrollHelper = nullptr;

  // Stores the screen for later calls. An override has to call this version, or inventoryView_
  // stays null for the panel's other methods.
  virtual void Init(InventoryView& view) { inventoryView_ = &view; }
  // The three hooks do nothing by default, so a panel that holds no outside registration, such as
  // Collections, can leave them alone.
  virtual void OnShowInventory() {}
  virtual void OnHideInventory() {}
  virtual void OnDestroyScene() {}
  // Shows the panel and scrolls it in the screen's scroll area, from its
  // start only the first time.
  void Show() override;

 protected:
  // Removes the panel's cards (at the end of the frame; they leave the
  // layout at once).
  void DestroyCards();
  // Widens the content to the cards its grid holds.
  void FitContent(std::size_t cards);
  engine::Transform& ContentTransform();

  InventoryView* inventoryView_ = nullptr;

 private:
  // Kept per panel, so opening one tab for the first time does not use up the first scroll of the
  // other.
  bool firstShow_ = true;
};

class InventoryCollectionsTabPanelView : public BaseInventoryTabPanelView,
                                         public InventoryCollectionHouseWidget::IObserver {
 public:
  // ---- designer-set
  std::string houseWidgetTemplate;

  void Init(InventoryView& view) override;
  void OnClickCollectionHouse(InventoryCollectionHouseWidget& widget) override;

  const std::vector<InventoryCollectionHouseWidget*>& HouseWidgets() const { return houseWidgets_; }

 private:
  // Plain pointers to the cards. They do not keep a card alive, so the list has to be emptied
  // whenever the cards are destroyed.
  std::vector<InventoryCollectionHouseWidget*> houseWidgets_;
};

// Implements the observer interfaces of both stores. The overloads share their names and differ
// only in the controller type, so check the parameter when changing one of them.
class InventoryOthersTabPanelView : public BaseInventoryTabPanelView,
                                    public ItemCtrl::IObserver,
                                    public BoostCtrl::IObserver {
 public:
  // ---- designer-set
  std::string inventoryMovesPackWidgetTemplate;
  std::string inventoryBoostWidgetTemplate;

  void OnShowInventory() override;
  // Hiding and the scene's end both unregister, because the scene can end while the inventory is
  // still open. After an ordinary hide both calls may arrive, so Unregister must cope with being
  // called twice.
  void OnHideInventory() override { Unregister(); }
  void OnDestroyScene() override { Unregister(); }

  const framework::OrderedMap<ItemType, InventoryStuffWidget*>& StuffCards() const { return stuffToInventoryWidget_; }
  const framework::OrderedMap<BoostsManager::BoostType, InventoryBoostWidget*>& BoostCards() const {
    return boostToInventoryWidget_;
  }

  // ---- the stores' reports
  void OnChangeItemCount(ItemCtrl& ctrl) override;
  // Items react to count and enable changes, boosts to count changes alone; the other reports are
  // deliberately empty bodies.
  void OnChangeItemAvailability(ItemCtrl&) override {}
  void OnChangeItemActivation(ItemCtrl&) override {}
  void OnChangeItemEnable(ItemCtrl& ctrl) override;
  void OnChangeItemCount(BoostCtrl& ctrl) override;
  void OnChangeItemAvailability(BoostCtrl&) override {}
  void OnChangeItemActivation(BoostCtrl&) override {}
  void OnChangeItemEnable(BoostCtrl&) override {}

 private:
  void BuildCards();
  void Register();
  void Unregister();

  framework::OrderedMap<ItemType, InventoryStuffWidget*> stuffToInventoryWidget_;
  framework::OrderedMap<BoostsManager::BoostType, InventoryBoostWidget*> boostToInventoryWidget_;
  // Remembers whether the panel is currently listed with the stores, which lets repeated show and
  // hide calls be told apart.
  bool registered_ = false;
};

// ---- the screen

class InventoryView : public framework::View, public InventoryTabButtonView::IObserver {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickInventoryCollectionHouse(InventoryCollectionHouseWidget& widget) = 0;
    virtual void OnClickInventoryClose() = 0;
  };

  // ---- designer-set
  framework::ShadeScrollView* TabsView = nullptr;
  std::string tabButtonViewTemplate;
  std::vector<engine::Ref<engine::Transform>> tabButtonContainers;
  std::vector<BaseInventoryTabPanelView*> tabPanelViews;

  // The house data is taken by value, so the screen has its own map and a caller may move its map
  // in. The remaining arguments are raw pointers that the screen does not own.
  void Init(::Player* player, ::Inventory* inventory,
            framework::OrderedMap<int64_t, InventoryCollectionHouseData> levelIdToCollectionHouseData,
            framework::ISoundPlayer* soundPlayer, CommonData* commonData, IObserver* observer);
  void Show() override;
  void Hide() override;
  void OpenTab(InventoryTabType type);
  void OnDestroyScene();

  void OnClickTab(InventoryTabButtonView& tabButton) override;
  void OnClickUse(::ShopItemBundleType bundle);
  void OnClickBuy(::ShopItemBundleType bundle);
  void OnClickCollectionHouse(InventoryCollectionHouseWidget& widget);
  // The close button's click.
  void OnClickClose();

  ::Player* Player() const { return player_; }
  ::Inventory* Inventory() const { return inventory_; }
  // The leading :: is needed because this getter has the same name as the type it returns; the
  // getters for the player and the inventory follow the same pattern.
  const ::LanguageManager* LanguageManager() const { return languageManager_; }
  // A reference into the screen, valid only while the screen lives; a later Init may change its
  // content.
  const framework::OrderedMap<int64_t, InventoryCollectionHouseData>& LevelIdToCollectionHouseData() const {
    return levelIdToCollectionHouseData_;
  }
  const InventoryBoostWidgetGraphicSet* BoostGraphicSet(BoostsManager::BoostType type) const {
    return boostTypeToGraphicSet_.TryGet(type);
  }
  const std::vector<InventoryTabButtonView*>& TabButtonViews() const { return tabButtonViews_; }

 private:
  ::Player* player_ = nullptr;
  ::Inventory* inventory_ = nullptr;
  framework::ISoundPlayer* soundPlayer_ = nullptr;
  const ::LanguageManager* languageManager_ = nullptr;
  IObserver* observer_ = nullptr;
  framework::OrderedMap<int64_t, InventoryCollectionHouseData> levelIdToCollectionHouseData_;
  framework::OrderedMap<BoostsManager::BoostType, InventoryBoostWidgetGraphicSet> boostTypeToGraphicSet_;
  framework::OrderedMap<InventoryTabType, InventoryTabButtonSpriteSet> tabTypeToButtonSpriteSet_;
  std::vector<InventoryTabButtonView*> tabButtonViews_;
};

GAME_ENUM_NAMES(InventoryTabType, Collections, Others)
