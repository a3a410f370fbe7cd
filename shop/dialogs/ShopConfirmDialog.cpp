/*
 * Runs the purchase dialog from opening to closing: Init wires in the services, Change sets the
 * bundle and the callbacks, and the click handlers buy or cancel and then ask the shop displayer
 * to hide the dialog. Hiding drops the callbacks, so Change has to run again before the next
 * opening. The ads form adds an offer whose availability is pushed in through SetAdvAviability.
 */
#include "shop/dialogs/ShopConfirmDialog.h"

#include <utility>

#include "framework/services/CommonData.h"

// Pointers are kept, not owned. The :: prefixes are needed because the members Player and
// CommonData hide the types of the same names.
void ShopConfirmDialog::Init(::Player* player, ShopManager::IDisplayer* displayer,
                             framework::ISoundPlayer* soundPlayer, ::CommonData* commonData) {
  Player = player;
  ShopDisplayer = displayer;
  SoundPlayer = soundPlayer;
  CommonData = commonData;
}

void ShopConfirmDialog::Change(ShopItemBundleType itemBundleType, std::function<void()> successAction,
                               std::function<void()> cancelAction) {
  ItemBundleType = itemBundleType;
  SuccessAction = std::move(successAction);
  CancelAction = std::move(cancelAction);
  if (PriceTextView) PriceTextView->SetText(Shop().GetItemBundle(itemBundleType).PriceData.PriceToString());
}

void ShopConfirmDialog::OnClickBuy() {
  PlayClickSound();
  // The shop may run the success action, which may change ours.
  const auto success = SuccessAction;
  // A purchase that answers false leaves the dialog open with its actions intact, so the player
  // can try again or close it.
  if (Shop().TryPlayerPurchaseIngame(ItemBundleType, success, false) && ShopDisplayer)
    ShopDisplayer->HideShopConfirmDialog(*this);
}

void ShopConfirmDialog::OnClickClose() {
  PlayClickSound();
  if (CancelAction) {
    // Runs a copy, because the action may call Change and replace CancelAction while it is still
    // executing.
    const auto cancel = CancelAction;
    cancel();
  }
  if (ShopDisplayer) ShopDisplayer->HideShopConfirmDialog(*this);
}

void ShopConfirmDialog::Show(std::function<void()> liftHudItemsSortingAction) {
  ShowImpl(liftHudItemsSortingAction, [this] { OnShowed(); });
}

void ShopConfirmDialog::Hide(std::function<void()> popHudItemsSortingAction) {
  HideImpl(std::move(popHudItemsSortingAction), [this] { OnHidden(); });
}

// Until there is a canvas, the initial value answers, so the bars can be sorted against the dialog
// either way.
int32_t ShopConfirmDialog::SortingLayerID() const {
  return Canvas() ? CanvasView::SortingLayerID() : InitialSortingLayerID;
}

int32_t ShopConfirmDialog::SortingOrder() const {
  return Canvas() ? CanvasView::SortingOrder() : InitialSortingOrder;
}

// The lift comes before the canvas is shown, and OnShowed last.
void ShopConfirmDialog::ShowImpl(const std::function<void()>& liftAction,
                                 const std::function<void()>& onShowedAction) {
  if (liftAction) liftAction();
  CanvasView::Show();
  if (onShowedAction) onShowedAction();
}

// The pop action runs last, after OnHidden has cleared the callbacks. If it calls Change for a
// next purchase, the new actions are not wiped.
void ShopConfirmDialog::HideImpl(std::function<void()> popAction, std::function<void()> onHiddenAction) {
  CanvasView::Hide();
  if (onHiddenAction) onHiddenAction();
  if (popAction) popAction();
}

void ShopConfirmDialog::OnHidden() {
  SuccessAction = nullptr;
  CancelAction = nullptr;
}

// Looked up on each call, so a shop placed in CommonData after Init is picked up.
ShopManager& ShopConfirmDialog::Shop() const {
  return CommonData && CommonData->ShopManager ? *CommonData->ShopManager : ShopManager::GetInstance();
}

void ShopConfirmDialog::PlayClickSound() {
  if (SoundPlayer) SoundPlayer->PlayClickButtonSound();
}

ShopConfirmAdsRequestDialog::~ShopConfirmAdsRequestDialog() {
  // Also runs for a dialog that InitAdv did not register. The ads manager has to outlive the
  // dialog.
  if (AdsManager) AdsManager->AdsChecker().UnregisterAdsRequestDialog(this);
}

void ShopConfirmAdsRequestDialog::Init(::Player* player, ShopManager::IDisplayer* displayer,
                                       framework::ISoundPlayer* soundPlayer, ::CommonData* commonData) {
  ShopConfirmDialog::Init(player, displayer, soundPlayer, commonData);
  // SetAdvAviability refreshes the view only on a change, and the flag starts as false. Without
  // this call a first "not available" would leave the view as it was built.
  UpdateAdvAviabilityView(0);
  UpdateAdvAviabilityCooldown(0);
}

void ShopConfirmAdsRequestDialog::InitAdv(::AdsManager* adsManager, bool registerToAdsChecker) {
  AdsManager = adsManager;
  if (registerToAdsChecker && adsManager) adsManager->AdsChecker().RegisterAdsRequestDialog(this);
}

// The flag is stored before the view update, so an override can read it. Going from false to true
// runs both updates; true again runs the cooldown one alone.
void ShopConfirmAdsRequestDialog::SetAdvAviability(bool isAvailableShowAdv, int64_t cooldownLeftTicks) {
  if (IsAdsRequestShowing() != isAvailableShowAdv) {
    SetIsAdsRequestShowing(isAvailableShowAdv);
    UpdateAdvAviabilityView(cooldownLeftTicks);
  }
  UpdateAdvAviabilityCooldown(cooldownLeftTicks);
}

void ShopConfirmAdsRequestDialog::OnClickShowAdv() {
  PlayClickSound();
  if (!AdsManager || !AdsManager->Displayer()) return;  // no scene to play an ad in
  AdsManager->Displayer()->ShowAdRequest(AdsRequestPlacement(), AdsRequestPrePlayAction);
}

void ShopConfirmAdsRequestDialog::OnHidden() {
  ShopConfirmDialog::OnHidden();
  AdsRequestPrePlayAction = nullptr;
}
