#pragma once
// The real-money shop screen: two pages side by side (recommended, more),
// each a set of fixed containers, one per real-money bundle, holding a pack
// widget made from its template with the pack's tag, crystal background and
// a buy button showing the store price. A buy click queues a store purchase;
// the screen refreshes when the shop's catalogue or store data change.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Routine.h"
#include "engine/motion/AnimationClip.h"
#include "engine/ui/Canvas.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SortingViews.h"
#include "framework/services/CommonData.h"
#include "shop/ShopItemBundle.h"
#include "shop/ShopManager.h"
#include "shop/ShopViews.h"
#include "shop/views/ItemView.h"

class Player;
class DonationItemWidget;

// What the pages and the pack widgets ask of the screen.
class IShopDonationWidgetHost {
 public:
  virtual ~IShopDonationWidgetHost() = default;
  virtual framework::SpritePtr GetBlankSprite() const = 0;
  virtual framework::SpritePtr GetCrystalBackgroundSprite(ShopItemBundleType type) const = 0;
  virtual CommonData* GetCommonData() const = 0;
  // The shop whose catalogue and store data the packs show.
  virtual ShopManager& GetShopManager() const = 0;
  virtual std::string GetBuyButtonPrefab() const = 0;
  // Empty for a bundle the screen has no widget for.
  virtual std::string GetDonationItemWidgetPrefab(ShopItemBundleType type) const = 0;
  // The template a pack's goods of that kind are drawn with; empty for the
  // kinds the packs do not show.
  virtual std::string GetItemViewPrefab(ItemType type) const = 0;
  // Makes the pictures of the packs' goods (none without a player).
  virtual shop_views::IItemViewFactory* GetItemViewFactory() = 0;
  virtual void OnClickBuy(DonationItemWidget& widget) = 0;
};

// The price and its currency mark (an icon when the currency has one, its
// symbol text otherwise).
class ShopBuyButton : public framework::View {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickBuyButton() = 0;
  };

  static constexpr int CurrencyTextSize = 22;
  static constexpr float MarkGap = 3;

  // ---- designer-set
  framework::ButtonView* button = nullptr;
  framework::TextView* priceText = nullptr;
  engine::Ref<engine::RectTransform> pricePanel;

  void Init(CommonData* commonData, IObserver* observer);
  void SetPrice(Valuta valuta, float price);
  void SetPrice(const PriceData& priceData);
  void SetInteractable(bool value);
  void OnClick();

  const PriceData& Price() const { return priceData_; }
  // The price with at most two decimals and no trailing zeros; below 1 it
  // keeps its leading zero and 0 stays "0".
  static std::string FormatPrice(float price);
  // Looking in.
  engine::Image* CurrencyImage() const { return currencyImage_.Get(); }
  engine::Text* CurrencyText() const { return currencyText_.Get(); }

 private:
  void UpdateCurrencyMark();
  void PlaceMarkBesideThePrice(engine::Component& mark);

  CommonData* commonData_ = nullptr;
  IObserver* observer_ = nullptr;
  PriceData priceData_;
  engine::Ref<engine::Image> currencyImage_;
  engine::Ref<engine::Text> currencyText_;
};

class DonationItemWidget : public framework::View, public ShopBuyButton::IObserver {
 public:
  static constexpr float InteractableAlpha = 1.0f;
  static constexpr float NonInteractableAlpha = 0.75f;

  // ---- designer-set
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Transform> buyButtonContainer;
  framework::ButtonView* overlapBuyButton = nullptr;

  ShopItemBundleType DonationItemBundleType = ShopItemBundleType::Undefined;

  void OnClickBuyButton() override;
  virtual void Init(const DonationItemData& data, IShopDonationWidgetHost& screen);
  virtual void Ensure(const DonationItemData& data);
  virtual void SetInteractable(bool value);

  ShopBuyButton* BuyButton() const { return buyButton_; }

 protected:
  IShopDonationWidgetHost* screen_ = nullptr;
  CommonData* commonData_ = nullptr;

 private:
  void InitBuyButton(const DonationItemData& data);
  ShopBuyButton* buyButton_ = nullptr;
};

class DonationItemPackWidget : public DonationItemWidget {
 public:
  // ---- designer-set
  engine::Ref<engine::Transform> crystalPanelContainer;
  std::vector<engine::Ref<engine::Transform>> superBundleContainerViews;

  static constexpr const char* NotEnoughContainersMsg = "Not enough SuperBundleContainers!";

  void Init(const DonationItemData& data, IShopDonationWidgetHost& screen) override;
  void Ensure(const DonationItemData& data) override;

 private:
  // The pack's goods of one kind, one picture per container in order.
  void FillContainers(const std::vector<engine::Ref<engine::Transform>>& containers, ItemType kind);
  void ShowGoods();
};

class DonationCrystalItemPackWidget : public DonationItemPackWidget {
 public:
  framework::ImageView* crystalBackgroundImage = nullptr;
  void Init(const DonationItemData& data, IShopDonationWidgetHost& screen) override;
};

class DonationTagItemPackWidget : public DonationItemPackWidget {
 public:
  framework::TextView* tagText = nullptr;

  static std::optional<LanguageManager::TextPlace> TagTextPlace(ShopItemBundleType type);

  void Init(const DonationItemData& data, IShopDonationWidgetHost& screen) override;
  void OnDestroy() override;

 private:
  void ApplyLanguage();
  DonationItemData itemData_;
  std::optional<LanguageManager::SubscriptionId> languageSubscription_;
  LanguageManager* subscribedLanguage_ = nullptr;  // where the subscription was made
};

// One fixed place of a page, for the pack of one bundle.
class DonationItemContainerView : public framework::RectTransformView {
 public:
  ShopItemBundleType DonationItemBundleType = ShopItemBundleType::Undefined;
};

class ShopDonationTabView : public framework::RectTransformView {
 public:
  // ---- designer-set
  std::vector<DonationItemContainerView*> donationItemContainerViews;
  std::vector<framework::View*> additionalContainerViews;

  void Init(IShopDonationWidgetHost& view);
  void InstantiateWidgets();
  void EnsureWidgets();
  void ResetContainers();
  // The donation containers, then the additional ones.
  std::vector<framework::View*> GetContainerViews() const;

  DonationItemWidget* Widget(ShopItemBundleType type) const;

 private:
  IShopDonationWidgetHost* shopDonationView_ = nullptr;
  std::map<ShopItemBundleType, DonationItemContainerView*> typeToDonationItemContainerView_;
  std::map<ShopItemBundleType, DonationItemWidget*> typeToDonationItemWidget_;
};

class ShopDonationView : public framework::CanvasView, public IShopDonationView, public IShopDonationWidgetHost {
 public:
  static constexpr float RecommendedAppearingOverlapSeconds = 0.05f;
  static constexpr float PagedAwayX = -2200.0f;

  // ---- designer-set
  framework::View* connectionLoadingView = nullptr;
  framework::TextView* connectionLoadingTextView = nullptr;
  ShopDonationTabView* recommendedTabView = nullptr;
  ShopDonationTabView* moreTabView = nullptr;
  std::string buyButtonPrefab;
  std::map<std::string, std::string> packWidgetPrefabs;  // by pack kind name, see Init
  framework::SpritePtr littleCrystalBackgroundSprite, normalCrystalBackgroundSprite, bigCrystalBackgroundSprite,
      grandCrystalBackgroundSprite, blankSprite;
  framework::ClipPtr appearingClip, recommendedContainerAppearingClip, moreAppearingClip;
  framework::View* backgroundImageView = nullptr;
  framework::View* closeButtonView = nullptr;
  framework::TextView* titleTextView = nullptr;
  std::string crystalItemViewPrefab;
  std::string superBundleItemViewPrefab;

  void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
            CommonData* commonData);
  void OnDestroy() override;

  void ShowShop(bool single) override;
  void FillInit();
  void FillEnsure() override;
  void ShowConnectionLoading() override;
  void HideConnectionLoading() override;

  void OnClickMore();
  void OnClickClose();

  // ---- IShopDonationView (the displayer's side)
  int32_t SortingLayerID() const override { return framework::CanvasView::SortingLayerID(); }
  int32_t SortingOrder() const override { return framework::CanvasView::SortingOrder(); }
  bool IsShown() const override;
  bool IsAppearing() const override { return showingAppearing_; }
  void FillEnsureAfterAppear() override;
  void HideShop() override { Hide(); }
  void SendShownEvent() override { EnqueueShownEvent(); }
  void SendClosedEvent() override { EnqueueClosedEvent(); }
  void SendPurchaseCallbackEvent(const std::string& productId, const std::string& callbackData) override {
    EnqueueCallbackEvent(productId, callbackData);
  }

  // ---- IShopDonationWidgetHost
  framework::SpritePtr GetBlankSprite() const override { return blankSprite; }
  framework::SpritePtr GetCrystalBackgroundSprite(ShopItemBundleType type) const override;
  CommonData* GetCommonData() const override { return commonData_; }
  ShopManager& GetShopManager() const override { return Shop(); }
  std::string GetBuyButtonPrefab() const override { return buyButtonPrefab; }
  std::string GetDonationItemWidgetPrefab(ShopItemBundleType type) const override;
  std::string GetItemViewPrefab(ItemType type) const override;
  shop_views::IItemViewFactory* GetItemViewFactory() override;
  void OnClickBuy(DonationItemWidget& widget) override;

  void EnqueueShownEvent();
  void EnqueueClosedEvent();
  void EnqueuePagedEvent();
  void EnqueuePressedEvent(const std::string& typeName);
  void EnqueueCallbackEvent(const std::string& productId, const std::string& callbackData);

  // ---- looking in
  int CurrentPage() const { return currentPage_; }
  bool IsSingle() const { return single_; }
  bool IsRefillRequested() const { return requestFillEnsure_; }
  bool IsConnectionLoadingShown() const;

 private:
  ShopManager& Shop() const;
  engine::Routine AppearScreen();
  engine::Routine AppearRecommendedContainers();
  engine::Routine AppearContainer(framework::View* container);
  engine::Routine AppearMore();
  void FinishAppearing();
  void ApplyConnectionText();
  void EnqueueEvent(const std::string& name, std::optional<AnalyticsBody> body, bool withPage);

  ::Player* player_ = nullptr;
  ShopManager::IDisplayer* displayer_ = nullptr;
  framework::ISoundPlayer* soundPlayer_ = nullptr;
  CommonData* commonData_ = nullptr;
  bool single_ = false;
  int currentPage_ = 0;
  bool showingAppearing_ = false;
  bool requestFillEnsure_ = false;
  std::map<ShopItemBundleType, std::string> typeToWidgetPrefab_;
  std::map<ShopItemBundleType, framework::SpritePtr> typeToCrystalBackgroundSprite_;
  std::map<ItemType, std::string> typeToItemViewPrefab_;
  shop_views::ItemViewFactory itemViewFactory_;
  std::optional<LanguageManager::SubscriptionId> languageSubscription_;
  LanguageManager* subscribedLanguage_ = nullptr;  // where the subscription was made
};
