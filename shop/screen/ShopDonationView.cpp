/*
 * Fills the donation shop with pack widgets, animates its opening and passes purchases and
 * analytics on. Init prepares lookup tables from bundle type to template and sprite, then the two
 * tabs instantiate a widget for each of their containers, and each widget pulls its button, goods
 * and sprites back from the screen through IShopDonationWidgetHost. FillEnsure later refreshes
 * those same widgets from the shop manager's data. A refresh that arrives during an appearing
 * animation is only noted and runs when the animation finishes, so showingAppearing_ and
 * requestFillEnsure_ have to be changed together. A buy click travels from the button to its
 * widget, then to the screen, which logs it and starts the purchase.
 */
#include "shop/screen/ShopDonationView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/text/CompositeFormat.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/UtilitiesResources.h"
#include "framework/views/UtilitiesAnimator.h"
#include "items/Player.h"
#include "shop/ValutaUtils.h"

namespace {

std::shared_ptr<spdlog::logger> ShopLog() { return engine::Log::Get("shop"); }

std::string TypeName(ShopItemBundleType type) { return framework::EnumToString(type); }

// Is the null product data (not merely equal to it).
bool IsNull(const DonationItemData& data) { return &data == &DonationItemData::Null; }

}  // namespace

// The currency mark leads the price, at the left edge of the price panel.
static void PlaceAtLeft(engine::GameObject* go) {
  auto& rt = static_cast<engine::RectTransform&>(go->GetTransform());
  // Both anchors are the parent's centre and the pivot is the middle of the mark's right edge. The
  // x set later is therefore the distance of the mark's right edge from the panel's centre.
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetPivot({1, 0.5f});
  rt.SetAnchoredPosition({0, 0});
}

// The currency icons live in one atlas, named by the currency's code.
static std::shared_ptr<engine::Sprite> CurrencyIcon(const ::SpriteRef& name) {
  // An unset name, an absent atlas or a sprite that is not found each end in null, which makes
  // UpdateCurrencyMark fall back to the currency's text.
  if (!name) return nullptr;
  const auto atlas = engine::Resources::LoadAtlas(framework::Utilities::SpritePath(ValutaUtils::ValutaAtlas));
  return atlas ? atlas->GetSprite(name->Name) : nullptr;
}

// ---- buy button -----------------------------------------------------------------------------------------------

std::string ShopBuyButton::FormatPrice(float price) {
  // "#.##" would give ".5" for half a dollar and nothing at all for 0.
  return framework::FormatArgs("{0:0.##}", price);
}

void ShopBuyButton::Init(CommonData* commonData, IObserver* observer) {
  commonData_ = commonData;
  observer_ = observer;
}

void ShopBuyButton::SetPrice(Valuta valuta, float price) { SetPrice(PriceData(valuta, price)); }

// The text has to be set before the mark is updated, because the mark's place depends on the width
// of the new number. A price of 4.50 is shown as 4.5 and 5.00 as 5.
void ShopBuyButton::SetPrice(const PriceData& priceData) {
  priceData_ = priceData;
  if (priceText) priceText->SetText(FormatPrice(priceData_.Price));
  UpdateCurrencyMark();
}

void ShopBuyButton::PlaceMarkBesideThePrice(engine::Component& mark) {
  // The mark's right edge sits a small gap left of the number's first figure.
  float left = 0;
  if (priceText && priceText->TargetText) {
    engine::Text& text = *priceText->TargetText;
    auto& box = static_cast<engine::RectTransform&>(text.GetTransform());
    // Capped by the box, since a number that does not fit cannot push the mark further out than
    // the box's edge. With the box at x 0 and 100 wide, a 60 wide price gives left = -30, and a
    // 140 wide one gives -50.
    const float width = std::min(text.PreferredWidth(), box.GetRect().width);
    left = box.AnchoredPosition().x - width / 2;
  }
  // Relies on the right-edge pivot from PlaceAtLeft; with another pivot the mark would overlap the
  // number or drift away from it.
  static_cast<engine::RectTransform&>(mark.GetTransform()).SetAnchoredPosition({left - MarkGap, 0});
}

// Keeps at most one mark alive, an icon if the currency has one and otherwise a text. Each branch
// removes the other kind first, so a button whose currency changes does not show both.
void ShopBuyButton::UpdateCurrencyMark() {
  if (!pricePanel) return;
  ::SpriteRef iconName;
  std::shared_ptr<engine::Sprite> icon;
  if (ValutaUtils::TryDefineSprite(priceData_.Valuta, iconName)) icon = CurrencyIcon(iconName);
  const float height = pricePanel->SizeDelta().y;
  if (icon) {
    if (currencyText_) {
      engine::Destroy(&currencyText_->GetGameObject());
      // Cleared along with the destroy, so the next call without an icon creates a new text
      // instead of writing to the old one.
      currencyText_ = {};
    }
    if (!currencyImage_) {
      auto* go = engine::RectTransform::CreateObject("CurrencyImage", pricePanel.Get());
      PlaceAtLeft(go);
      auto* image = go->AddComponent<engine::Image>(nullptr);
      // The mark must not catch pointer events, or a click on it would not reach what lies
      // beneath.
      image->SetRaycastTarget(false);
      currencyImage_ = image;
    }
    // Repeated price updates in the same currency skip the resize; only the position below is
    // worked out anew each time.
    if (currencyImage_->GetSprite() != icon) {
      currencyImage_->SetSprite(icon);
      // The icon keeps its aspect at the panel's height.
      const auto size = icon->Size();
      auto& rt = static_cast<engine::RectTransform&>(currencyImage_->GetGameObject().GetTransform());
      // A 40 by 20 sprite on a panel 30 high becomes 60 by 30. A sprite of zero height gives a
      // square instead of a division by zero.
      rt.SetSizeDelta({size.y > 0 ? height * size.x / size.y : height, height});
    }
    PlaceMarkBesideThePrice(*currencyImage_);
    return;
  }
  if (currencyImage_) {
    engine::Destroy(&currencyImage_->GetGameObject());
    currencyImage_ = {};
  }
  if (!currencyText_) {
    auto* go = engine::RectTransform::CreateObject("CurrencyText", pricePanel.Get());
    PlaceAtLeft(go);
    auto* text = go->AddComponent<engine::Text>();
    // Takes over the price's font and colour so that the mark matches the number. Without a price
    // text the new text keeps its defaults.
    if (priceText && priceText->TargetText) {
      text->SetFont(priceText->TargetText->GetFont());
      text->SetColor(priceText->TargetText->GetColor());
    }
    text->SetFontSize(CurrencyTextSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Overflow in both directions keeps a long currency text on one line and uncut, whatever the
    // size of its rectangle.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    auto& rt = static_cast<engine::RectTransform&>(go->GetTransform());
    // Only a starting width; the real one is measured below once the text is known.
    rt.SetSizeDelta({CurrencyTextSize * 1.2f, height});
    currencyText_ = text;
  }
  currencyText_->SetText(ValutaUtils::DefineText(priceData_.Valuta));
  auto& rt = static_cast<engine::RectTransform&>(currencyText_->GetTransform());
  // The text has to be assigned before it is measured. The width never drops below 1, even for an
  // empty text.
  rt.SetSizeDelta({std::max(currencyText_->PreferredWidth(), 1.0f), height});
  PlaceMarkBesideThePrice(*currencyText_);
}

void ShopBuyButton::SetInteractable(bool value) {
  if (!button) return;
  button->SetInteractable(value);
  // The component stays enabled for both values; only the interactable state tells a buyable pack
  // from one that is not.
  button->SetEnabled(true);
}

void ShopBuyButton::OnClick() {
  if (commonData_ && commonData_->SoundManager)
    commonData_->SoundManager->PlaySound(framework::IButtonSoundPlayer::ClickButtonSound, false, false);
  if (observer_) observer_->OnClickBuyButton();
}

// ---- pack widgets ---------------------------------------------------------------------------------------------

void DonationItemWidget::OnClickBuyButton() {
  // The screen is null until Init has run, and a click before that is dropped.
  if (screen_) screen_->OnClickBuy(*this);
}

// The order matters: InitBuyButton reads the screen and the common data, and Ensure writes to the
// button it created. Ensure is virtual, so a derived widget draws its own content from within this
// call.
void DonationItemWidget::Init(const DonationItemData& data, IShopDonationWidgetHost& screen) {
  screen_ = &screen;
  commonData_ = screen.GetCommonData();
  InitBuyButton(data);
  Ensure(data);
}

void DonationItemWidget::InitBuyButton(const DonationItemData& data) {
  if (!buyButtonContainer) return;
  // Clears what a previous Init or the designer left in the container, so a second Init does not
  // stack buttons.
  for (auto* child : buyButtonContainer->Children()) engine::Destroy(&child->GetGameObject());
  buyButton_ = engine::Templates::Instantiate<ShopBuyButton>(screen_->GetBuyButtonPrefab(), buyButtonContainer.Get());
  // With no button the widget still works as a display, because later uses of buyButton_ test it
  // first.
  if (!buyButton_) {
    ShopLog()->error("Shop screen: no buy button template '{}'", screen_->GetBuyButtonPrefab());
    return;
  }
  buyButton_->Init(commonData_, this);
  buyButton_->SetPrice(data.Valuta, static_cast<float>(data.Price));
}

// Brings an existing widget up to date without rebuilding its button. For the null product the
// last type and price stay as they were, and only the availability is taken from it.
void DonationItemWidget::Ensure(const DonationItemData& data) {
  if (!IsNull(data)) {
    DonationItemBundleType = data.Type;
    if (buyButton_) buyButton_->SetPrice(data.Valuta, static_cast<float>(data.Price));
  }
  SetInteractable(data.AvailableToPurchase);
}

// Applies one state to the buy button, the overlapping button and the opacity, so they cannot
// disagree. Each part is optional.
void DonationItemWidget::SetInteractable(bool value) {
  if (buyButton_) buyButton_->SetInteractable(value);
  if (overlapBuyButton) overlapBuyButton->SetInteractable(value);
  if (canvasGroup) canvasGroup->SetAlpha(value ? InteractableAlpha : NonInteractableAlpha);
}

// The base Init ends in Ensure, which draws the goods.
void DonationItemPackWidget::Init(const DonationItemData& data, IShopDonationWidgetHost& screen) {
  DonationItemWidget::Init(data, screen);
}

void DonationItemPackWidget::Ensure(const DonationItemData& data) {
  DonationItemWidget::Ensure(data);
  // Goods are looked up by DonationItemBundleType, which the base call has just set, so this has
  // to come second. Null data leaves the goods already drawn in place.
  if (!IsNull(data)) ShowGoods();
}

void DonationItemPackWidget::ShowGoods() {
  // The braces wrap the single crystal panel in a list, so this kind has room for one item.
  FillContainers({crystalPanelContainer}, ItemType::Crystal);
  FillContainers(superBundleContainerViews, ItemType::SuperBundle);
}

// Empties the containers and then draws the bundle's items of one kind, one per container, in the
// order the shop manager lists them. The clearing comes before the early returns, so a kind with
// no template ends up empty rather than stale.
void DonationItemPackWidget::FillContainers(const std::vector<engine::Ref<engine::Transform>>& containers,
                                            ItemType kind) {
  for (const auto& container : containers)
    if (container)
      for (auto* child : container->Children()) engine::Destroy(&child->GetGameObject());
  if (!screen_ || screen_->GetItemViewPrefab(kind).empty()) return;
  shop_views::IItemViewFactory* factory = screen_->GetItemViewFactory();
  if (!factory) return;
  std::size_t next = 0;
  for (const Item& item : screen_->GetShopManager().GetProvideItemBundleItems(DonationItemBundleType)) {
    if (item.Type != kind) continue;
    // With two containers and three matching items, the first two are drawn, then the third logs
    // the error and ends the loop.
    if (next >= containers.size()) {
      ShopLog()->error(NotEnoughContainersMsg);
      return;
    }
    engine::Transform* container = containers[next++].Get();
    // A null entry still uses up its turn: the item matched to it is skipped and the next one goes
    // to the following container.
    if (!container) continue;
    // Limits a failure to the item that caused it; the error is logged and the loop goes on with
    // the rest of the pack.
    try {
      shop_views::ItemView* view = factory->GenerateItemView(container, item);
      auto& rt = static_cast<engine::RectTransform&>(view->GetGameObject().GetTransform());
      // Anchors at opposite corners with a zero size delta stretch the view over its container,
      // whatever that container's size.
      rt.SetAnchors({0, 0}, {1, 1});
      rt.SetSizeDelta({0, 0});
      rt.SetAnchoredPosition({0, 0});
      // A pack shows every count it gives, a single one too.
      view->SetCounter(item.Count, true, 0);
      // Only a view that has an image but no sprite gets the blank one, so a sprite set by the
      // factory is kept.
      if (view->Image() && !view->Sprite()) view->SetSprite(screen_->GetBlankSprite());
      view->Show();
    } catch (const std::exception& e) {
      ShopLog()->error("Shop screen: {} of {} cannot be drawn: {}", item.ToString(), TypeName(DonationItemBundleType),
                       e.what());
    }
  }
}

void DonationCrystalItemPackWidget::Init(const DonationItemData& data, IShopDonationWidgetHost& screen) {
  DonationItemPackWidget::Init(data, screen);
  // Types without a background of their own receive the screen's blank sprite through the getter's
  // fallback.
  if (crystalBackgroundImage) crystalBackgroundImage->SetSprite(screen.GetCrystalBackgroundSprite(data.Type));
}

// Three packs carry a tag. For the others the empty result makes ApplyLanguage clear the text, so
// no designer placeholder remains.
std::optional<LanguageManager::TextPlace> DonationTagItemPackWidget::TagTextPlace(ShopItemBundleType type) {
  using TP = LanguageManager::TextPlace;
  switch (type) {
    case ShopItemBundleType::most_popular_pack: return TP::SH_TAG_MOST_POPULAR;
    case ShopItemBundleType::best_offer_pack: return TP::SH_TAG_BEST_OFFER;
    case ShopItemBundleType::grand_pack: return TP::SH_TAG_GRAND;
    default: return std::nullopt;
  }
}

void DonationTagItemPackWidget::Init(const DonationItemData& data, IShopDonationWidgetHost& screen) {
  DonationItemPackWidget::Init(data, screen);
  // A copy, because ApplyLanguage runs again at a later language change, when the caller's
  // reference may be gone.
  itemData_ = data;
  if (auto* language = commonData_ ? commonData_->LanguageManager : nullptr) {
    // Init may run more than once, and this guard keeps it to a single subscription. The callback
    // captures this, so OnDestroy has to remove it before the widget goes away.
    if (!languageSubscription_) {
      subscribedLanguage_ = language;
      languageSubscription_ = language->AddLanguageChanged([this] { ApplyLanguage(); });
    }
  }
  ApplyLanguage();
}

void DonationTagItemPackWidget::ApplyLanguage() {
  if (!tagText) return;
  const auto place = TagTextPlace(itemData_.Type);
  auto* language = commonData_ ? commonData_->LanguageManager : nullptr;
  tagText->SetText(place && language ? language->GetText(*place, true) : std::string());
}

void DonationTagItemPackWidget::OnDestroy() {
  // The common data may belong to a controller the scene's end destroyed first.
  if (languageSubscription_ && subscribedLanguage_) subscribedLanguage_->RemoveLanguageChanged(*languageSubscription_);
  // Clearing the handle makes a second OnDestroy skip the removal.
  languageSubscription_.reset();
  DonationItemPackWidget::OnDestroy();
}

// ---- pages ------------------------------------------------------------------------------------------------------

void ShopDonationTabView::Init(IShopDonationWidgetHost& view) {
  shopDonationView_ = &view;
  // The table is rebuilt from scratch. If two containers share a bundle type, the later one in the
  // designer's list wins.
  typeToDonationItemContainerView_.clear();
  for (auto* container : donationItemContainerViews)
    if (container) typeToDonationItemContainerView_[container->DonationItemBundleType] = container;
}

// Needs Init first, since the templates and the shop manager come from the screen. Old widgets are
// destroyed with their containers' children, so the table that points to them is cleared before
// the loop.
void ShopDonationTabView::InstantiateWidgets() {
  typeToDonationItemWidget_.clear();
  for (auto* container : donationItemContainerViews) {
    if (!container) continue;
    container->DestroyChildren();
    const auto type = container->DonationItemBundleType;
    const auto prefab = shopDonationView_->GetDonationItemWidgetPrefab(type);
    // A type without a template costs only its own container: the error is logged and the loop
    // moves on.
    if (prefab.empty()) {
      ShopLog()->error("Instantiate FAIL. Product {}. Reason {}", TypeName(type), 4);
      continue;
    }
    const auto& data = shopDonationView_->GetShopManager().GetDonationItemData(type);
    auto* widget = engine::Templates::Instantiate<DonationItemWidget>(prefab, container->Transform());
    if (!widget) {
      ShopLog()->error("Instantiate FAIL. Product {}. Reason {}", TypeName(type), 4);
      continue;
    }
    // Set before the null test, so that even a widget whose product is unknown is filed under its
    // container's type.
    widget->DonationItemBundleType = type;
    if (!IsNull(data)) widget->Init(data, *shopDonationView_);
    widget->Show();
    typeToDonationItemWidget_[widget->DonationItemBundleType] = widget;
  }
}

void ShopDonationTabView::EnsureWidgets() {
  // Fetches the data again for each widget by its key. A product that is now unknown yields the
  // null data, which Ensure treats as a change of availability only.
  for (auto& [type, widget] : typeToDonationItemWidget_) widget->Ensure(shopDonationView_->GetShopManager().GetDonationItemData(type));
}

void ShopDonationTabView::ResetContainers() {
  for (auto* container : GetContainerViews()) {
    container->StopAnimator(false);
    container->ResetInternals();
  }
}

// Main containers come before the additional ones and null entries are dropped. This order is also
// the order in which the recommended page's containers appear.
std::vector<framework::View*> ShopDonationTabView::GetContainerViews() const {
  std::vector<framework::View*> out;
  for (auto* c : donationItemContainerViews)
    if (c) out.push_back(c);
  for (auto* c : additionalContainerViews)
    if (c) out.push_back(c);
  return out;
}

DonationItemWidget* ShopDonationTabView::Widget(ShopItemBundleType type) const {
  auto it = typeToDonationItemWidget_.find(type);
  return it == typeToDonationItemWidget_.end() ? nullptr : it->second;
}

// ---- the screen -------------------------------------------------------------------------------------------------

ShopManager& ShopDonationView::Shop() const {
  // The manager from the common data has priority; the singleton steps in when there are no common
  // data or they hold no manager.
  return commonData_ && commonData_->ShopManager ? *commonData_->ShopManager : ShopManager::GetInstance();
}

// Stores the collaborators, fills the lookup tables and only then builds the widgets. The tables
// have to be complete by that time, because the widgets ask for their templates, item views and
// backgrounds while they are being created.
void ShopDonationView::Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
                            CommonData* commonData) {
  player_ = player;
  displayer_ = displayer;
  soundPlayer_ = soundPlayer;
  commonData_ = commonData;
  // Subscribes once even if Init is repeated; the handler is bound to this screen and is removed
  // in OnDestroy.
  if (commonData_ && commonData_->LanguageManager && !languageSubscription_) {
    subscribedLanguage_ = commonData_->LanguageManager;
    languageSubscription_ = subscribedLanguage_->AddLanguageChanged([this] { ApplyConnectionText(); });
  }
  ApplyConnectionText();
  HideConnectionLoading();

  using T = ShopItemBundleType;
  // An unknown kind gives an empty string, which InstantiateWidgets later reports as an error for
  // the type concerned.
  const auto prefab = [this](const char* kind) {
    auto it = packWidgetPrefabs.find(kind);
    return it == packWidgetPrefabs.end() ? std::string() : it->second;
  };
  // Several types share a template: the normal and big super bundles use one, and the four crystal
  // packs use another and differ by the background sprite set below.
  typeToWidgetPrefab_ = {{T::most_popular_pack, prefab("most_popular")},
                         {T::best_offer_pack, prefab("best_offer")},
                         {T::little_super_bundle_pack, prefab("little_super_bundle")},
                         {T::normal_super_bundle_pack, prefab("super_bundle")},
                         {T::big_super_bundle_pack, prefab("super_bundle")},
                         {T::grand_pack, prefab("grand")},
                         {T::little_crystal_pack, prefab("crystal")},
                         {T::normal_crystal_pack, prefab("crystal")},
                         {T::big_crystal_pack, prefab("crystal")},
                         {T::grand_crystal_pack, prefab("crystal")}};
  typeToItemViewPrefab_ = {{ItemType::Crystal, crystalItemViewPrefab},
                           {ItemType::SuperBundle, superBundleItemViewPrefab}};
  // Crystals take the plain template, super bundles the booster one.
  itemViewFactory_ = shop_views::ItemViewFactory(player_, crystalItemViewPrefab, std::string(),
                                                 superBundleItemViewPrefab,
                                                 commonData_ ? commonData_->LanguageManager : nullptr);
  typeToCrystalBackgroundSprite_ = {{T::little_crystal_pack, littleCrystalBackgroundSprite},
                                    {T::normal_crystal_pack, normalCrystalBackgroundSprite},
                                    {T::big_crystal_pack, bigCrystalBackgroundSprite},
                                    {T::grand_crystal_pack, grandCrystalBackgroundSprite}};
  // Each tab has to know its screen before FillInit, which makes it call back for templates and
  // data.
  if (recommendedTabView) recommendedTabView->Init(*this);
  if (moreTabView) moreTabView->Init(*this);
  FillInit();
}

void ShopDonationView::OnDestroy() {
  // The common data may belong to a controller the scene's end destroyed first.
  if (languageSubscription_ && subscribedLanguage_) subscribedLanguage_->RemoveLanguageChanged(*languageSubscription_);
  languageSubscription_.reset();
  framework::CanvasView::OnDestroy();
}

// Called at Init, at each language change and each time the loading view is shown, so the message
// follows both the current language and the store's present state.
void ShopDonationView::ApplyConnectionText() {
  if (!commonData_ || !commonData_->LanguageManager) return;
  auto& language = *commonData_->LanguageManager;
  if (titleTextView) titleTextView->SetText(language.GetText(LanguageManager::TextPlace::SH_SHOP, true));
  if (!connectionLoadingTextView) return;
  // Decides between a waiting text and a failure text; in the second case the failure code is
  // formatted first and then put into the translated sentence.
  if (Shop().CanReachStore()) {
    connectionLoadingTextView->SetText(language.GetText(LanguageManager::TextPlace::SH_CONNECTION, true));
    return;
  }
  // Nothing would ever answer: say so instead of waiting for ever.
  const auto code = framework::FormatArgs(ShopManager::InitializeFailureFormatMsg,
                                          static_cast<int32_t>(platform::store::InitializationFailureReason::PurchasingUnavailable));
  connectionLoadingTextView->SetText(
      language.GetFormattedTextArgs(LanguageManager::TextPlace::SH_INITIALIZE_FAILED, true, code));
}

void ShopDonationView::FillInit() {
  if (recommendedTabView) recommendedTabView->InstantiateWidgets();
  if (moreTabView) moreTabView->InstantiateWidgets();
}

void ShopDonationView::FillEnsure() {
  // Refreshing destroys and recreates the goods views, so it is put off while containers are
  // moving. The flag holds no count: five requests during one animation lead to one refresh at its
  // end.
  if (showingAppearing_) {
    requestFillEnsure_ = true;
    return;
  }
  if (recommendedTabView) recommendedTabView->EnsureWidgets();
  if (moreTabView) moreTabView->EnsureWidgets();
}

void ShopDonationView::FillEnsureAfterAppear() {
  if (showingAppearing_) {
    requestFillEnsure_ = true;
  } else {
    FillEnsure();
  }
}

void ShopDonationView::ShowConnectionLoading() {
  // Renewed before showing, since the store may have become reachable or unreachable since the
  // last time.
  ApplyConnectionText();
  if (connectionLoadingView) connectionLoadingView->Show();
}

void ShopDonationView::HideConnectionLoading() {
  if (connectionLoadingView) connectionLoadingView->Hide();
}

bool ShopDonationView::IsConnectionLoadingShown() const {
  return connectionLoadingView && connectionLoadingView->SceneObject()->ActiveSelf();
}

// An active object under an inactive parent counts as hidden, and so does a disabled view.
bool ShopDonationView::IsShown() const { return SceneObject()->ActiveInHierarchy() && Enabled(); }

// Restarts the screen from its first page, whatever state it was left in. Running animations and
// routines are stopped first, so an earlier opening cannot move the containers after they have
// been reset.
void ShopDonationView::ShowShop(bool single) {
  Show();
  // With single set, the dialog closes itself after the first buy click; OnClickBuy reads this.
  single_ = single;
  currentPage_ = 1;
  StopAnimator(false);
  StopAllRoutines();
  // The stopped routines never reach FinishAppearing, so the flag has to be cleared by hand or
  // refreshes would stay on hold.
  showingAppearing_ = false;
  requestFillEnsure_ = false;
  for (auto* tab : {recommendedTabView, moreTabView}) {
    if (!tab) continue;
    tab->ResetInternals();
    tab->Show();
    tab->ResetContainers();
  }
  // Two separate routines, so the screen's clip and the containers' clips overlap instead of
  // waiting for each other.
  StartRoutine(AppearScreen());
  StartRoutine(AppearRecommendedContainers());
}

engine::Routine ShopDonationView::AppearScreen() {
  if (appearingClip) co_await PlayAnimationBySpeedModWithRealTimeFlag(appearingClip, 1.0f, true);
  // Runs after the clip, so the background and the close button end in their initial state.
  // Without a clip the reset is the whole effect.
  if (backgroundImageView) backgroundImageView->ResetInternals();
  if (closeButtonView) closeButtonView->ResetInternals();
}

engine::Routine ShopDonationView::AppearContainer(framework::View* container) {
  if (recommendedContainerAppearingClip)
    co_await container->PlayAnimationBySpeedModWithRealTimeFlag(recommendedContainerAppearingClip, 1.0f, true);
  // Sets the final rotation exactly, whether the clip ended slightly off or there was no clip.
  container->SetLocalEulerAnglesY(0);
}

engine::Routine ShopDonationView::AppearRecommendedContainers() {
  showingAppearing_ = true;
  const auto containers = recommendedTabView ? recommendedTabView->GetContainerViews() : std::vector<framework::View*>{};
  // All containers are reset before the first one starts, because the later ones would otherwise
  // show their old state while waiting for their turn.
  for (auto* c : containers) {
    c->StopAnimator(false);
    c->ResetInternals();
  }
  // Starts the containers one after another without waiting for each clip to end. Each routine
  // runs on its own container, so stopping the screen's routines is separate from stopping these.
  for (auto* c : containers) {
    c->StartRoutine(AppearContainer(c));
    co_await engine::WaitForSecondsRealtime(RecommendedAppearingOverlapSeconds);
  }
  const float clipLength = recommendedContainerAppearingClip ? recommendedContainerAppearingClip->Length() : 0.0f;
  // The loop has already waited one overlap after the last start, so only the rest of that clip
  // remains. With an overlap of 0.1 s, a clip of 0.5 s and four containers, the last starts at 0.3
  // s, the loop ends at 0.4 s and this wait ends at 0.8 s. A clip shorter than the overlap gives 0
  // instead of a negative wait.
  co_await engine::WaitForSecondsRealtime(std::max(0.0f, clipLength - RecommendedAppearingOverlapSeconds));
  FinishAppearing();
}

void ShopDonationView::FinishAppearing() {
  // Must be cleared before FillEnsure is called, which would otherwise just record the request
  // again.
  showingAppearing_ = false;
  if (requestFillEnsure_) {
    requestFillEnsure_ = false;
    FillEnsure();
  }
}

void ShopDonationView::OnClickMore() {
  // Set before the event is queued, so that the paging event reports page 2, the page being
  // opened.
  currentPage_ = 2;
  EnqueuePagedEvent();
  if (soundPlayer_) soundPlayer_->PlayClickButtonSound();
  StartRoutine(AppearMore());
}

engine::Routine ShopDonationView::AppearMore() {
  showingAppearing_ = true;
  if (moreAppearingClip) co_await PlayAnimationBySpeedModWithRealTimeFlag(moreAppearingClip, 1.0f, false);
  // Puts both pages at their exact end positions, which also makes the switch work when no clip is
  // assigned.
  if (recommendedTabView) recommendedTabView->SetAnchoredPositionX(PagedAwayX);
  if (moreTabView) moreTabView->SetAnchoredPositionX(0);
  FinishAppearing();
}

// The press is logged before the purchase is attempted, so it is recorded whatever the attempt
// leads to. Hiding comes last and only in single mode; otherwise the shop stays open for more
// purchases.
void ShopDonationView::OnClickBuy(DonationItemWidget& widget) {
  const auto type = widget.DonationItemBundleType;
  EnqueuePressedEvent(TypeName(type));
  if (soundPlayer_) soundPlayer_->PlayClickButtonSound();
  Shop().TryBuyDonationItemBundle(type);
  if (single_ && displayer_) displayer_->HideShopDonationDialog();
}

void ShopDonationView::OnClickClose() {
  if (soundPlayer_) soundPlayer_->PlayClickButtonSound();
  if (displayer_) displayer_->HideShopDonationDialog();
}

framework::SpritePtr ShopDonationView::GetCrystalBackgroundSprite(ShopItemBundleType type) const {
  auto it = typeToCrystalBackgroundSprite_.find(type);
  return it == typeToCrystalBackgroundSprite_.end() ? blankSprite : it->second;
}

std::string ShopDonationView::GetItemViewPrefab(ItemType type) const {
  auto it = typeToItemViewPrefab_.find(type);
  return it == typeToItemViewPrefab_.end() ? std::string() : it->second;
}

shop_views::IItemViewFactory* ShopDonationView::GetItemViewFactory() {
  // Null while the factory has no item manager provider; FillContainers then leaves its containers
  // empty.
  return itemViewFactory_.itemManagerProvider ? &itemViewFactory_ : nullptr;
}

std::string ShopDonationView::GetDonationItemWidgetPrefab(ShopItemBundleType type) const {
  auto it = typeToWidgetPrefab_.find(type);
  return it == typeToWidgetPrefab_.end() ? std::string() : it->second;
}

// ---- analytics ---------------------------------------------------------------------------------------------------

void ShopDonationView::EnqueueEvent(const std::string& name, std::optional<AnalyticsBody> body, bool withPage) {
  // The displayer is the only outlet for events, so without one nothing is assembled.
  if (!displayer_) return;
  auto& shop = Shop();
  // The place comes from the shop manager if it is defined; otherwise the active scene's name
  // stands in for it.
  const std::string placement = shop.CurrentShoppingPlace != ShoppingPlace::Undefined
                                    ? framework::EnumToString(shop.CurrentShoppingPlace)
                                    : engine::SceneManager::ActiveSceneName();
  // Page 0 means that no page is reported. The body is created only when there is a page to put in
  // it, so an event without details keeps an empty optional.
  if (withPage && currentPage_ != 0) {
    if (!body) body.emplace();
    body->insert_or_assign("Page", static_cast<int32_t>(currentPage_));
  }
  displayer_->EnqueueShopDonationDialogEvent(name, placement, std::move(body));
}

// Sent without the page, unlike the other events here.
void ShopDonationView::EnqueueShownEvent() { EnqueueEvent("shop_dialog_shown", std::nullopt, false); }
void ShopDonationView::EnqueueClosedEvent() { EnqueueEvent("shop_dialog_closed", std::nullopt, true); }
void ShopDonationView::EnqueuePagedEvent() { EnqueueEvent("shop_dialog_paged", std::nullopt, true); }

void ShopDonationView::EnqueuePressedEvent(const std::string& typeName) {
  AnalyticsBody body;
  body.insert_or_assign("SelectedDonationBundle", typeName);
  EnqueueEvent("shop_dialog_pressed", std::move(body), true);
}

// Puts the product id under the same key that the press event uses for the bundle name, so a
// reader of that key meets both kinds of value.
void ShopDonationView::EnqueueCallbackEvent(const std::string& productId, const std::string& callbackData) {
  AnalyticsBody body;
  body.insert_or_assign("Callback", callbackData);
  body.insert_or_assign("SelectedDonationBundle", productId);
  EnqueueEvent("shop_dialog_pressed_callback", std::move(body), true);
}
