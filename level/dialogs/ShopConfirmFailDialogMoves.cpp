/*
 * Joins the shop's confirm dialog to the fail panel it carries. Change picks an ad or a purchase
 * offer and keeps its bundle in itemBundle_; the panel's buttons come back here as observer calls
 * and lead to an ad, a purchase or a close. Results for the level are queued on the panel as
 * on-disappeared actions, and HideImpl starts the disappearance that releases them. The ad state
 * is stored in the panel, so both halves read the same values.
 */
#include "level/dialogs/ShopConfirmFailDialogMoves.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "framework/views/ViewErrors.h"
#include "items/Player.h"
#include "shop/ShopItemBundleUtils.h"

FailDialogMoves& ShopConfirmFailDialogMoves::Panel() const {
  // Every use of the panel goes through here, so a template without one fails with a clear
  // exception instead of a null dereference.
  if (!failDialogMoves) throw framework::NullReferenceException("ShopConfirmFailDialogMoves has no fail panel");
  return *failDialogMoves;
}

void ShopConfirmFailDialogMoves::Init(::Player* player, ShopManager::IDisplayer* displayer,
                                      framework::ISoundPlayer* soundPlayer, ::CommonData* commonData) {
  // Passing this as the panel's observer is what routes its continue and quit buttons to the two
  // handlers below.
  Panel().Init(commonData, this);
  Panel().SetFailReason(FailReason::EndedMoves);
  Panel().TweenContainer = TweenContainer;
  ShopConfirmAdsRequestDialog::Init(player, displayer, soundPlayer, commonData);
}

void ShopConfirmFailDialogMoves::InitAdv(::AdsManager* adsManager, bool) {
  Panel().InitAdv(adsManager, false);
  SetAdsRequestPlacement(AdPlacement::MovesPackVideo);
  ShopConfirmAdsRequestDialog::InitAdv(adsManager, false);
}

void ShopConfirmFailDialogMoves::InitRequiredResources(
    engine::Transform* leftUIRequiredResourcesPanelTransform, FailDialogMoves::TrailViewPool* trailViewPool,
    const FailDialogMoves::RequiredResourceViews& requiredResourceToView) {
  Panel().InitRequiredResources(Canvas(), leftUIRequiredResourcesPanelTransform, trailViewPool,
                                requiredResourceToView);
}

void ShopConfirmFailDialogMoves::Change(int32_t& requestIdx, int32_t& buyRequestIdx) {
  // Only the first request can be an ad. With an ad ready, counters 0 and 0 become 1 and 0, and
  // the next two calls offer moves_pack_first and moves_pack_second. Without one, the first call
  // already sells moves_pack_first and leaves 1 and 1.
  const bool adOffer = requestIdx == 0 && AdsManager && AdsManager->CanShowAdRequest(AdPlacement::MovesPackVideo);
  ShopItemBundleType bundle = ShopItemBundleType::Undefined;
  if (adOffer) {
    AdsRequestPrePlayAction = [this] { OnAdsPrePlay(); };
    const Item reward = AdsManager->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo);
    if (reward.Count > 0) bundle = ShopItemBundleUtils::DefineShopItemBundleType(reward.DefineSubtype());
  } else {
    // buyRequestIdx keeps growing, so the clamp holds the index on the last pack: 2, 3 and beyond
    // all read entry 1.
    bundle = BuyRequestIdxToItemBundleType[static_cast<size_t>(std::clamp(buyRequestIdx, 0, 1))];
    ++buyRequestIdx;
  }
  ++requestIdx;
  SetAdvAviability(adOffer, 0);
  itemBundle_ = Shop().GetItemBundle(bundle);
  ShopConfirmDialog::Change(bundle, [this] { OnPurchaseSuccess(); }, nullptr);
  if (!Player) return;
  for (const Item& item : itemBundle_.Items) {
    // Only moves packs change the continue text; other items in the bundle are passed over.
    if (!ItemUtils::IsMovesPack(item.Type)) continue;
    if (auto effect = Player->GetItemManager(item.Type).GetItemEffectData(item.DefineSubtype()))
      Panel().UpdateContinueEffectText(*effect);
  }
}

void ShopConfirmFailDialogMoves::Change(ShopItemBundleType, std::function<void()>, std::function<void()>) {
  throw framework::NotImplementedException("There are no support for this. Use Change(requestIdx, buyRequestIdx)");
}

void ShopConfirmFailDialogMoves::OnClickBuy() {
  Shop().CurrentShoppingPlace = ShoppingPlace::LevelFail;
  ShopConfirmAdsRequestDialog::OnClickBuy();
}

void ShopConfirmFailDialogMoves::OnClickContinueFailDialog(::FailReason) {
  // The offer on show decides between ad and purchase; the fail reason plays no part.
  if (IsAdsRequestShowing())
    OnClickShowAdv();
  else
    OnClickBuy();
}

void ShopConfirmFailDialogMoves::OnClickQuitFailDialog(::FailReason reason) {
  // The quit is queued before the close is requested, so it is in place when the panel starts to
  // disappear.
  Panel().AddOnDisappearedAction([this, reason] {
    if (FailDialog::IObserver* observer = observer_) observer->OnClickQuitFailDialog(reason);
  });
  OnClickClose();
}

void ShopConfirmFailDialogMoves::OnPurchaseSuccess() {
  // The cost is reported in whole units, rounded down: a price of 4.5 becomes 4.
  const int32_t cost = static_cast<int32_t>(std::floor(itemBundle_.PriceData.Price));
  // The items are copied now, so a later Change that replaces itemBundle_ cannot alter what this
  // purchase grants. The observer is looked up only when the action runs.
  Panel().AddOnDisappearedAction([this, cost, items = itemBundle_.Items] {
    if (observer_) observer_->OnGrantSuccessFailDialogMoves(cost, false, items);
  });
}

void ShopConfirmFailDialogMoves::OnAdsPrePlay() {
  AdsManager::IDisplayer* ads = AdsManager ? AdsManager->Displayer() : nullptr;
  if (!ads) return;
  // An ad that was not watched to the end grants nothing and withdraws the ad offer.
  ads->AddOnNotCompleteAction([this] { SetAdvAviability(false, 0); });
  ads->AddOnCompleteAction([this, ads] {
    ads->DispatchAdAction([this] {
      // An ad grant reports cost 0 and forAds true. It is queued before the dialog is asked to
      // hide, so the level hears of it after the panel has gone.
      Panel().AddOnDisappearedAction([this, items = itemBundle_.Items] {
        if (SoundPlayer) SoundPlayer->PlayRewardSound();
        if (observer_) observer_->OnGrantSuccessFailDialogMoves(0, true, items);
      });
      if (ShopDisplayer) ShopDisplayer->HideShopConfirmDialog(*this);
    });
  });
}

void ShopConfirmFailDialogMoves::OnShowed() { Panel().OnShowed(); }

void ShopConfirmFailDialogMoves::HideImpl(std::function<void()> popAction, std::function<void()> onHiddenAction) {
  FailDialogMoves& panel = Panel();
  // The canvas is hidden by a queued action and not at once, because hiding it here would cut off
  // the panel's disappearing animation. ShowDisappear comes last, when all three actions are
  // queued.
  panel.AddOnDisappearedAction([this] { CanvasView::Hide(); });
  panel.AddOnDisappearedAction(std::move(onHiddenAction));
  panel.AddOnDisappearedAction(std::move(popAction));
  panel.ShowDisappear();
}

bool ShopConfirmFailDialogMoves::IsAdsRequestShowing() const { return Panel().IsAdsRequestShowing; }
void ShopConfirmFailDialogMoves::SetIsAdsRequestShowing(bool value) { Panel().IsAdsRequestShowing = value; }
AdPlacement ShopConfirmFailDialogMoves::AdsRequestPlacement() const { return Panel().AdsRequestPlacement; }
void ShopConfirmFailDialogMoves::SetAdsRequestPlacement(AdPlacement value) { Panel().AdsRequestPlacement = value; }

void ShopConfirmFailDialogMoves::UpdateAdvAviabilityView(int64_t cooldownLeftTicks) {
  Panel().UpdateAdvAviabilityView(cooldownLeftTicks);
}
void ShopConfirmFailDialogMoves::UpdateAdvAviabilityCooldown(int64_t cooldownLeftTicks) {
  Panel().UpdateAdvAviabilityCooldown(cooldownLeftTicks);
}
void ShopConfirmFailDialogMoves::Dispose() { Panel().Dispose(); }
