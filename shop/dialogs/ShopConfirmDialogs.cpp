/*
 * Fills and runs the shop's purchase dialogs. The Init methods call the base dialog first and then
 * set the labels, three of them through a DialogLanguageFollower that sets them again after a
 * language change. The life and life slot dialogs choose their bundle when shown, the chest panel
 * when it gets chest data, and the pack dialog at the buy click, from the selected widget. The
 * life dialog also has an ad path, where the ad's availability and isCooldownExists_ decide
 * together which pictures and texts are seen.
 */
#include "shop/dialogs/ShopConfirmDialogs.h"

#include <stdexcept>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/Errors.h"
#include "items/Player.h"
#include "framework/services/CommonData.h"
#include "online/ads/AdsManager.h"
#include "shop/ShopItemBundleUtils.h"
#include "shop/views/ItemView.h"

namespace {

using TP = LanguageManager::TextPlace;

std::shared_ptr<spdlog::logger> DialogLog() { return engine::Log::Get("shop"); }

// Designer-set views may be left unset, so a null view is passed over.
void ShowIf(framework::View* view, bool value) {
  if (view) view->SetActive(value);
}

}  // namespace

// ---- language ---------------------------------------------------------------------------------------------------

void DialogLanguageFollower::Follow(::CommonData* commonData, std::function<void(const LanguageManager&)> apply) {
  // Dropping the old subscription first lets Follow be called again: a second Init leaves one
  // subscription, not two. It must come before language_ changes, because the id belongs to the
  // manager that issued it.
  Stop();
  // Without common data or a manager nothing is applied, and the labels keep the text they had.
  language_ = commonData ? commonData->LanguageManager : nullptr;
  if (!language_) return;
  // The callback captures this local and a copy of apply, not the follower, so it reads the
  // manager it was registered with whatever language_ holds later.
  LanguageManager* language = language_;
  subscription_ = language->AddLanguageChanged([language, apply] { apply(*language); });
  // The manager reports changes, so the first texts have to be applied by hand.
  apply(*language);
}

// language_ is dereferenced here, also from the destructor, so the manager has to outlive the
// follower or Stop has to run before the manager goes. Clearing the id turns a second call into a
// no-op, although language_ stays set.
void DialogLanguageFollower::Stop() {
  if (language_ && subscription_) language_->RemoveLanguageChanged(*subscription_);
  subscription_.reset();
}

// ---- life -------------------------------------------------------------------------------------------------------

void ShopConfirmDialogLife::Init(::Player* player, ShopManager::IDisplayer* displayer,
                                 framework::ISoundPlayer* soundPlayer, ::CommonData* commonData) {
  // The base comes first because Follow runs ApplyLanguage at once, and that ends in ShowAdvText,
  // which already asks the base whether an ad request is showing.
  ShopConfirmAdsRequestDialog::Init(player, displayer, soundPlayer, commonData);
  if (advTimer) advTimer->InitTimer(this, true);
  language_.Follow(commonData, [this](const LanguageManager& language) { ApplyLanguage(language); });
}

// The three ad texts are stored and not shown directly: which of them is right depends on the ad
// state, and that changes without a language change. The closing ShowAdvText puts the text for the
// present state on screen in the new language.
void ShopConfirmDialogLife::ApplyLanguage(const LanguageManager& language) {
  advDescString_ = language.GetText(TP::ADV_DESC, true);
  advNoDescString_ = language.GetText(TP::ADV_NO_DESC, true);
  availableInString_ = language.GetText(TP::AVAILABLE_THROUGH, true);
  if (advTryLaterText) advTryLaterText->SetText(language.GetText(TP::TRY_LATER, true));
  if (buyText) buyText->SetText(language.GetText(TP::SH_BUY, true));
  ShowAdvText();
}

void ShopConfirmDialogLife::InitAdv(::AdsManager* adsManager, bool registerToAdsChecker) {
  // Set before the base sets up its ads, so that the dialog is already tied to the placement that
  // OnShowed asks about.
  SetAdsRequestPlacement(AdPlacement::LifeVideo);
  ShopConfirmAdsRequestDialog::InitAdv(adsManager, registerToAdsChecker);
}

// The ForAds entry tells the two buttons apart: false for buying, true for the ad. The shown event
// passes nullopt and carries no such entry.
void ShopConfirmDialogLife::SendEvent(const std::string& name, std::optional<bool> forAds) {
  if (!ShopDisplayer) return;
  AnalyticsBody body;
  // This tests whether a value was given, not the value itself, so a false is still written to the
  // body.
  if (forAds) body.insert_or_assign("ForAds", *forAds);
  ShopDisplayer->EnqueueShopConfirmDialogEvent(name, std::move(body));
}

void ShopConfirmDialogLife::OnShowed() {
  SendEvent("lives_dialog_shown", std::nullopt);
  // The present SuccessAction is handed back in, so choosing the life bundle does not lose the
  // action set by the dialog's owner.
  Change(ShopItemBundleType::life, SuccessAction, nullptr);
  // CanShowAdRequest writes the remaining cooldown here. With no AdsManager the call is skipped,
  // and the dialog is told "not available" with a cooldown of 0.
  int64_t cooldown = 0;
  const bool available = AdsManager && AdsManager->CanShowAdRequest(AdPlacement::LifeVideo, cooldown);
  SetAdvAviability(available, cooldown);
}

void ShopConfirmDialogLife::OnClickBuy() {
  SendEvent("lives_dialog_pressed", false);
  // The place is state of the shared shop and not an argument of the purchase, so it has to be set
  // before the base starts buying.
  Shop().CurrentShoppingPlace = ShoppingPlace;
  ShopConfirmAdsRequestDialog::OnClickBuy();
}

void ShopConfirmDialogLife::OnClickShowAdv() {
  SendEvent("lives_dialog_pressed", true);
  ShopConfirmAdsRequestDialog::OnClickShowAdv();
}

// Switches the pictures, the timer block and the button between "ad ready" and "not ready". The
// state comes from IsAdsRequestShowing; the cooldown argument is not used.
void ShopConfirmDialogLife::UpdateAdvAviabilityView(int64_t) {
  const bool ad = IsAdsRequestShowing();
  ShowIf(advTvLifeImage, ad);
  ShowIf(advImage, ad);
  ShowIf(advTvClockImage, !ad);
  if (notAvailableTimerContainer) notAvailableTimerContainer->GetGameObject().SetActive(!ad);
  if (advButton) advButton->SetInteractable(ad);
  // One label serves both states and moves to the container of the present one. If that container
  // is unset, the label stays where it is.
  engine::Transform* place = ad ? availableTextContainer.Get() : notAvailableTextContainer.Get();
  if (advText && place) advText->Transform()->SetParent(place, false);
}

// Takes a new cooldown and chooses between the "try later" line and the countdown. With no ad
// showing, 300 ticks set the timer to 300, show the countdown and start it; 0 or -5 sets the timer
// to 0 and shows the "try later" line.
void ShopConfirmDialogLife::UpdateAdvAviabilityCooldown(int64_t cooldownLeftTicks) {
  if (advTimer) {
    // A running countdown is stopped before its value is replaced. It starts again below only if
    // no ad is showing and time is left.
    advTimer->StopTimer();
    advTimer->Set(framework::TimeSpan(std::max<int64_t>(cooldownLeftTicks, 0)));
  }
  isCooldownExists_ = cooldownLeftTicks > 0;
  if (!IsAdsRequestShowing()) {
    ShowIf(advTryLaterText, !isCooldownExists_);
    ShowIf(advTimerTextView, isCooldownExists_);
    if (isCooldownExists_ && advTimer) advTimer->StartTimer();
  }
  ShowAdvText();
}

void ShopConfirmDialogLife::ShowAdvText() {
  if (!advText) return;
  // A ready ad wins over a cooldown. Otherwise a running cooldown gives the "available in" text,
  // and no cooldown gives the "no ad" text.
  advText->SetText(IsAdsRequestShowing() ? advDescString_ : isCooldownExists_ ? availableInString_ : advNoDescString_);
}

// Called from both OnChange and OnTick, so the text follows a newly set value as well as the
// running countdown.
void ShopConfirmDialogLife::ShowRemainingCooldown() {
  if (advTimerTextView && advTimer) advTimerTextView->SetTimer(advTimer->Get());
}

// ---- life slot --------------------------------------------------------------------------------------------------

void ShopConfirmDialogLifeSlot::Init(::Player* player, ShopManager::IDisplayer* displayer,
                                     framework::ISoundPlayer* soundPlayer, ::CommonData* commonData) {
  ShopConfirmDialog::Init(player, displayer, soundPlayer, commonData);
  language_.Follow(commonData, [this](const LanguageManager& language) {
    if (buyText) buyText->SetText(language.GetText(TP::SH_HAT_SLOT, true));
  });
}

void ShopConfirmDialogLifeSlot::OnShowed() {
  if (ShopDisplayer) ShopDisplayer->EnqueueShopConfirmDialogEvent("life_slots_dialog_shown", {});
  // Unlike the life dialog, this one passes null for both actions, so an earlier SuccessAction is
  // not handed on.
  Change(ShopItemBundleType::life_slot, nullptr, nullptr);
}

void ShopConfirmDialogLifeSlot::OnClickBuy() {
  if (ShopDisplayer) ShopDisplayer->EnqueueShopConfirmDialogEvent("life_slots_dialog_pressed", {});
  Shop().CurrentShoppingPlace = ShoppingPlace;
  ShopConfirmDialog::OnClickBuy();
}

// ---- chest multiplier -------------------------------------------------------------------------------------------

void ShopConfirmDialogChestMultiplier::Init(::Player* player, ShopManager::IDisplayer* displayer,
                                            framework::ISoundPlayer* soundPlayer, ::CommonData* commonData) {
  ShopConfirmDialog::Init(player, displayer, soundPlayer, commonData);
  language_.Follow(commonData, [this](const LanguageManager& language) { ApplyLanguage(language); });
}

// The label depends on itemBought_, so this runs after a language change and again from
// OnMultiplierBought.
void ShopConfirmDialogChestMultiplier::ApplyLanguage(const LanguageManager& language) {
  if (buyButton) buyButton->SetText(language.GetText(itemBought_ ? TP::LM_REWARD_DOUBLED : TP::LM_DOUBLE_THE_REWARD, true));
}

// Has to run before a buy click, since it sets both the bundle and the success action that
// OnClickBuy uses. The action holds a plain pointer to this panel and is valid only while the
// panel lives.
void ShopConfirmDialogChestMultiplier::UpdateChestInfo(const ChestsManager::ChestInfo& chestInfo) {
  ItemBundleType = chestInfo.MultiplierBundleType;
  Change(ItemBundleType, [this] { OnMultiplierBought(); }, nullptr);
}

// The panel stays open: the chest dialog around it shows the doubled reward.
void ShopConfirmDialogChestMultiplier::OnClickBuy() {
  PlayClickSound();
  // A local copy, so the call does not depend on the member, which a Change during the purchase
  // could replace.
  const auto success = SuccessAction;
  // Goes straight to the shop and not through ShopConfirmDialog::OnClickBuy, as the life, slot and
  // pack dialogs do.
  Shop().TryPlayerPurchaseIngame(ItemBundleType, success, false);
}

void ShopConfirmDialogChestMultiplier::OnMultiplierBought() {
  if (!itemBought_) {
    // Set before ApplyLanguage, which reads the flag to pick the "doubled" text. A repeated call
    // skips this block and only hides and disables again.
    itemBought_ = true;
    if (CommonData && CommonData->LanguageManager) ApplyLanguage(*CommonData->LanguageManager);
  }
  ShowIf(hideWhenMultiplierBought, false);
  if (buyButton) buyButton->SetInteractable(false);
}

// ---- boost packs ------------------------------------------------------------------------------------------------

void ShopConfirmMultipleDialog::Change(ShopItemBundleType, std::function<void()>, std::function<void()>) {
  // The override also catches calls made through a ShopConfirmDialog pointer or reference.
  throw std::logic_error(BundleChangeUnsupportedMsg);
}

// Checks the kind before storing anything, so a throw leaves the earlier kind, actions and widgets
// as they were. After that bundle i fills widget i. With three bundles and two widgets, two are
// filled, the third is logged, and itemBundleTypes_ still holds all three.
void ShopConfirmMultipleDialog::Change(const ItemSubtype& itemType, std::function<void()> successAction,
                                       std::function<void()> cancelAction) {
  const auto* boost = std::get_if<BoostsManager::BoostType>(&itemType);
  if (!boost) {
    // Visits the variant to name the type it really holds in the error text.
    const std::string typeName =
        std::visit([](auto value) { return std::string(framework::EnumTypeName<decltype(value)>()); }, itemType);
    throw framework::ArgumentException("There are no support for object '" + typeName + "'");
  }
  itemType_ = itemType;
  SuccessAction = std::move(successAction);
  CancelAction = std::move(cancelAction);
  framework::SpriteState sprites;
  if (Player) sprites = shop_views::ItemViewUtils::ScreenSpriteState(Player->Inventory().BoostsMng().GetItemWidgetSpriteState(itemType));
  const auto bundles = ShopItemBundleUtils::DefineShopItemBundleTypes(itemType);
  itemBundleTypes_.assign(bundles.begin(), bundles.end());
  for (std::size_t i = 0; i < itemBundleTypes_.size(); ++i) {
    if (i >= boostWidgets.size()) {
      DialogLog()->error("There are not enought containers for bundles of '{}'", framework::EnumToString(*boost));
      break;
    }
    shop_views::SelectableShopBoostWidget* widget = boostWidgets[i];
    // An unset widget still uses up its index, so the bundle at that index is not shown.
    if (!widget) continue;
    const auto& goods = Shop().GetProvideItemBundleItems(itemBundleTypes_[i]);
    // The counter shows the count of the bundle's first item; a bundle without items gets a blank
    // counter.
    const std::string counter = goods.empty() ? std::string() : std::to_string(goods.front().Count);
    // Makes this dialog the widget's observer, which brings the pointer and click reports to the
    // handlers below.
    widget->Init(this);
    widget->Change(*boost, sprites, counter, true, true);
    widget->SetShopItemBundleType(itemBundleTypes_[i]);
    widget->SetSelectedSprite(sprites.Normal);
    widget->SetDeselectedSprite(sprites.Normal);
  }
  // The first pack starts out selected. With no widgets, or an unset first one, there is no
  // selection and the price stays blank.
  selectedWidget_ = boostWidgets.empty() ? nullptr : boostWidgets.front();
}

void ShopConfirmMultipleDialog::OnShowed() {
  UpdateWindow();
  // The listener hears nothing until a Change has set the kind.
  if (listener_ && itemType_) listener_->OnShopConfirmMultipleDialogOpened(*itemType_);
}

void ShopConfirmMultipleDialog::OnHidden() {
  // The listener is told before the base does its own part of hiding.
  if (listener_ && itemType_) listener_->OnShopConfirmMultipleDialogClosed(*itemType_);
  ShopConfirmDialog::OnHidden();
}

// Brings all widgets and the price in line with selectedWidget_. Comparing addresses leaves at
// most one distinct widget selected, so a new choice clears the old one without extra bookkeeping.
void ShopConfirmMultipleDialog::UpdateWindow() {
  for (auto* widget : boostWidgets) {
    if (!widget) continue;
    widget->SetSelected(widget == selectedWidget_);
    widget->ShowSelectionAfterAnimationsDone();
  }
  if (!PriceTextView) return;
  PriceTextView->SetText(selectedWidget_
                             ? Shop().GetItemBundle(selectedWidget_->ShopItemBundleType()).PriceData.PriceToString()
                             : std::string());
}

void ShopConfirmMultipleDialog::OnPointerDownItemWidget(shop_views::SelectableShopBoostWidget& widget) {
  widget.ShowSelectionAnimation();
}

void ShopConfirmMultipleDialog::OnPointerUpItemWidget(shop_views::SelectableShopBoostWidget& widget) {
  widget.ShowSelectionAfterAnimationsDone();
}

void ShopConfirmMultipleDialog::OnClickItemWidget(shop_views::SelectableShopBoostWidget& widget) {
  // Clicking the selected pack again plays no sound but still refreshes the window.
  if (&widget != selectedWidget_) {
    if (SoundPlayer) SoundPlayer->PlayChoiceSound();
    selectedWidget_ = &widget;
  }
  UpdateWindow();
}

// Without a selection (no widgets) there is nothing to buy.
void ShopConfirmMultipleDialog::OnClickBuy() {
  if (!selectedWidget_) return;
  // Change by kind leaves ItemBundleType alone, so the selected pack's bundle is put there just
  // before the base's purchase.
  ItemBundleType = selectedWidget_->ShopItemBundleType();
  ShopConfirmDialog::OnClickBuy();
}

// ---- use or buy -------------------------------------------------------------------------------------------------

void ShopUseOrConfirmDialog::Init(::Player* player, ShopManager::IDisplayer* displayer,
                                  framework::ISoundPlayer* soundPlayer, ::CommonData* commonData) {
  ShopConfirmDialog::Init(player, displayer, soundPlayer, commonData);
  if (itemWidgetContainer) itemWidgetContainer->DestroyChildren();
  // The labels are read once, without a subscription; a new language reaches them through another
  // Init.
  const LanguageManager* language = commonData ? commonData->LanguageManager : nullptr;
  if (!language) return;
  if (useAskTextView) useAskTextView->SetText(language->GetText(TP::SH_USE_ASK, true));
  if (useTextView) useTextView->SetText(language->GetText(TP::SH_USE, true));
  if (buyTextView) buyTextView->SetText(language->GetText(TP::SH_BUY, true));
}
