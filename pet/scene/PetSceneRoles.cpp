// The pet scene's UI root in the roles every scene's root plays: the HUD
// bars and their dialogs, the shop's and the ads' displayer, the messages,
// the menu dialogs and the back key.

#include <utility>

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "framework/dialogs/WindowSet.h"
#include "items/Player.h"
#include "items/AnalyticsHelper.h"
#include "online/account/AccountManager.h"
#include "pet/Room.h"
#include "pet/scene/PetScene.h"
#include "save/SaveManager.h"
#include "shop/views/ItemView.h"

namespace pet_scene {

namespace {
std::shared_ptr<spdlog::logger> RolesLog() { return engine::Log::Get("PetScene"); }

template <typename V>
void Hide(const engine::Ref<V>& view) {
  if (auto* v = view.Get()) v->GetGameObject().SetActive(false);
}
// ActiveInHierarchy also counts the parents, so a window that is switched on under an inactive
// parent reads as closed. An unbound reference reads as closed too.
template <typename V>
bool IsOpen(const engine::Ref<V>& view) {
  auto* v = view.Get();
  return v && v->GetGameObject().ActiveInHierarchy();
}
}  // namespace

// Init calls this shortly before it sets inited_. The order inside matters: the HUD controller
// comes before the lifter and the lives dialog that receive it, and the message adapter comes
// before the shop helper. The scene is announced to the shop and ads managers only once the helper
// behind each role is in place.
void PetSceneUIManager::InitRoles(Player& player) {
  ::CommonData* data = commonData;
  // Either pointer in this list is null when its bar is not bound in the scene. The star bar is
  // left out of the list.
  hudCtrl_ = std::make_unique<level_menu::LivesCircleDialog::HudCtrl>(
      std::vector<shop_views::ItemBarView*>{crystalBarView.Get(), lifeBarView.Get()});
  hudLifter_ = std::make_unique<HudLifter>(*hudCtrl_);
  InitHudCounters(player);
  if (auto* lives = livesCircleDialog.Get()) {
    lives->Init(&player.LifeCtrl(), data, hudCtrl_.get(),
                [this](level_menu::LivesCircleDialog::BuyAction action) { OnClickLivesCircleDialogLifeWidget(action); });
    lives->AnalyticsHelper = &AnalyticsHelper::GetInstance();
    // Dialogs are set up first and then hidden. One left active would count as open in
    // CloseTopmost and swallow the first press of the back key.
    Hide(livesCircleDialog);
  }
  if (auto* shop = shopDonationView.Get()) {
    shop->Init(&player, this, this, data);
    Hide(shopDonationView);
  }
  if (auto* life = shopConfirmDialogLife.Get()) {
    life->Init(&player, this, this, data);
    // Both life dialogs carry a shopping place of their own, apart from the PetScene place that
    // OnSceneStart gives the shop manager.
    life->ShoppingPlace = ShoppingPlace::LivesDialogPetScene;
    life->InitAdv(&AdsManager::GetInstance(), true);
    Hide(shopConfirmDialogLife);
  }
  if (auto* slot = shopConfirmDialogLifeSlot.Get()) {
    slot->Init(&player, this, this, data);
    slot->ShoppingPlace = ShoppingPlace::LivesDialogPetScene;
    Hide(shopConfirmDialogLifeSlot);
  }
  for (auto* dialog : {systemMessageDialog.Get(), shopMessageDialog.Get()}) {
    if (!dialog) continue;
    dialog->Init(data, nullptr, nullptr);
    dialog->GetGameObject().SetActive(false);
  }
  // Without a shop message dialog the adapter stays empty, and the shop helper below receives a
  // null pointer for it.
  if (auto* shopMessage = shopMessageDialog.Get())
    shopMessageAdapter_ = std::make_unique<ShopMessageDialogAdapter>(*shopMessage);
  shopHelper_ = std::make_unique<ShopDisplayerHelper>(internetChecker.Get(), shopMessageAdapter_.get(),
                                                      shopDonationView.Get(), data, hudLifter_.get());
  // The progress is read when the helper calls this function, not now, so an event carries the
  // value of its own moment.
  shopHelper_->SetAnalyticsHelper(&AnalyticsHelper::GetInstance(), [] {
    return SaveManager::GetInstance().GetPlayerExploredInfoLevelProgress();
  });
  // From here on the shop can call back into this object. The shop methods below use shopHelper_
  // without a check, so the helper has to exist before this line.
  ShopManager::GetInstance().OnDisplayerSceneInited(this);

  AdsManagerDisplayerHelper::Parts adParts;
  adParts.internetChecker = internetChecker.Get();
  adParts.messageDialog = systemMessageDialog.Get();
  adParts.adDialog = adDialog.Get();
  adParts.loadingView = adLoading.Get();
  adParts.desktopAdView = desktopAd.Get();
  adParts.commonData = data;
  adParts.dispatcher = mainThreadDispatcher;
  SetUpAdsHelper(std::move(adParts), &AnalyticsHelper::GetInstance());
  if (auto* ad = adDialog.Get()) ad->Init(data, this);
  // As with the shop, the scene registers only after SetUpAdsHelper has received its parts and the
  // ad dialog has been set up.
  AdsManager::GetInstance().OnDisplayerSceneInited(this);

  if (auto* dialogs = menuDialogs.Get()) {
    dialogs->Init(data, this, &online::AccountManager::GetInstance(), &AnalyticsHelper::GetInstance());
    // The player's name dialog reports to the scene itself, so its result arrives in
    // OnNameInputFinished below. The common data may be null here, hence the test before its
    // language manager is read.
    if (auto* name = dialogs->nameInputDialog.Get())
      name->Init(&SaveManager::GetInstance(), data ? data->LanguageManager : nullptr, data, this);
  }
  if (auto* hint = starsHintDialog.Get()) {
    hint->Init(data);
    Hide(starsHintDialog);
  }
  UpdateProgressToNextRoomSlot();
}

void PetSceneUIManager::InitHudCounters(Player& player) { hudCounters_.Init(this, player); }

// Undoes OnSceneStart and InitRoles, each under its own flag. A scene that was set up but never
// started has inited_ without observing_, so it skips the observers and still releases its dialogs
// and displayer roles.
void PetSceneUIManager::DisposeRoles() {
  // The player is touched only while it is still initialized. The flag is cleared below in either
  // case, so a second call removes nothing twice.
  if (observing_ && Player::GetInstance().IsInitialized()) {
    Player& player = Player::GetInstance();
    player.CrystalCtrl().RemoveObserver(this);
    player.StarCtrl().RemoveObserver(this);
    player.LifeCtrl().RemoveObserver(this);
  }
  observing_ = false;
  if (!inited_) return;
  hudCounters_.Dispose();
  if (auto* hint = starsHintDialog.Get()) hint->OnSceneDestroyed();
  if (auto* dialogs = menuDialogs.Get()) dialogs->OnDestroyScene();
  // Another scene may have registered as the displayer by now, and resetting without this test
  // would take the role away from it.
  if (ShopManager::GetInstance().Displayer() == this) ShopManager::GetInstance().ResetDisplayer();
  LeaveAdsManager();
}

// Does nothing before Init has stored meta_ or when no star bar is bound. OnObjectChanged calls it
// again after each finished room change.
void PetSceneUIManager::UpdateProgressToNextRoomSlot() {
  auto* bar = starBarView.Get();
  if (!bar || !meta_) return;
  try {
    // The slot table is asked with one less than the saved progress: a saved 5 asks for 4.
    const int64_t progress = meta_->GetSaveManager().GetPlayerExploredInfoLevelProgress() - 1;
    bar->UpdateProgress(RoomLocationsInfoHolder::GetInstance().GetProgressToNextSlot(progress));
  } catch (const std::exception& e) {
    // A failed lookup costs only the bar, which falls back to empty. The exception must not
    // escape, because InitRoles runs inside the scene's set-up.
    RolesLog()->error("The progress to the next room slot cannot be shown: {}", e.what());
    bar->UpdateProgress(0);
  }
}

// ---- the back key

bool PetSceneUIManager::CloseTopmost() {
  // Windows over the scene first, in the order they stack.
  if (IsOpen(shopConfirmDialogLife)) {
    // Each branch returns once it has dealt with one window, so a press of the key closes a single
    // window. With several open, the order of the tests decides which one goes.
    HideShopConfirmDialog(*shopConfirmDialogLife);
    return true;
  }
  if (IsOpen(shopConfirmDialogLifeSlot)) {
    HideShopConfirmDialog(*shopConfirmDialogLifeSlot);
    return true;
  }
  if (IsOpen(shopDonationView)) {
    HideShopDonationDialog();
    return true;
  }
  for (auto* dialog : {shopMessageDialog.Get(), systemMessageDialog.Get()}) {
    if (dialog && dialog->GetGameObject().ActiveInHierarchy()) {
      // The key goes through the dialog's own OK handler instead of merely hiding the object, so
      // it counts as an answer to the message.
      dialog->OnClickOk();
      return true;
    }
  }
  if (IsOpen(livesCircleDialog)) {
    livesCircleDialog->HideDialog();
    return true;
  }
  if (IsOpen(starsHintDialog)) {
    starsHintDialog->Hide();
    return true;
  }
  if (auto* card = levelCardPanel.Get(); card && card->GetGameObject().ActiveInHierarchy()) {
    card->OnClickClose();
    return true;
  }
  if (Shown(messageDialog)) {
    // The same path as a tap on OK, so the action stored in messageOk_ runs here too.
    OnClickMessageOk();
    return true;
  }
  if (Shown(nextLevelDialog)) {
    OnClickCloseNextLevelDialog();
    return true;
  }
  if (Shown(confirmDialog)) {
    // Cancelling does not store the preference that the search start checks, so the explanation
    // comes up again next time.
    OnClickCancelSearch();
    return true;
  }
  // The name stands as typed (or the default one): the first visit goes on.
  if (Shown(nameDialog)) {
    ConfirmName();
    return true;
  }
  // A tutorial's bubble that waits for a tap on it goes on; one that waits
  // for its target is no window, and the key goes past it.
  if (Shown(hintDialog) && hintClick_) {
    OnHintClicked();
    return true;
  }
  // The room carousel opens while the decoration overlay is still shown, so it has to be tested
  // first. One press then cancels the choice and the next leaves decoration mode.
  if (CarouselShown()) {
    OnCarouselCancel();
    return true;
  }
  if (Shown(decorationOverlay)) {
    OnClickHideDecorationOverlay();
    return true;
  }
  // False tells OnBackButton that nothing was open, and only then does the key leave for the level
  // menu.
  return false;
}

// The key is ignored until Init has finished and after Dispose, when the dialogs and helpers used
// by CloseTopmost may not be ready or may already be released.
void PetSceneUIManager::OnBackButton() {
  if (!inited_ || disposed_) return;
  if (CloseTopmost()) return;
  OnClickReturnToLevelMenuButton();
}

// ---- the shop

void PetSceneUIManager::ProcessShopOperation(const ShopOperationData& operation) {
  // Like the other shop calls that forward to shopHelper_, this needs InitRoles to have run, since
  // the helper is created there.
  shopHelper_->ProcessShopOperation(operation);
}

// The shop asks no scene for these; the pet scene has no bundle to use.
bool PetSceneUIManager::CanShopUseItemBundle(ShopItemBundleType type) {
  RolesLog()->error("Not implemented: the pet scene uses no item bundle ({})", framework::EnumToString(type));
  return false;
}

bool PetSceneUIManager::TryShopUseItemBundle(ShopItemBundleType type) {
  RolesLog()->error("Not implemented: the pet scene uses no item bundle ({})", framework::EnumToString(type));
  return false;
}

void PetSceneUIManager::ShowShopConfirmDialog(IShopConfirmDialog& dialog) { shopHelper_->ShowShopConfirmDialog(dialog); }
void PetSceneUIManager::HideShopConfirmDialog(IShopConfirmDialog& dialog) { shopHelper_->HideShopConfirmDialog(dialog); }
void PetSceneUIManager::ShowShopDonationDialog(bool single) { shopHelper_->ShowShopDonationDialog(single); }
void PetSceneUIManager::HideShopDonationDialog() { shopHelper_->HideShopDonationDialog(); }

void PetSceneUIManager::PlayBuySound(const PriceData& priceData) {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlayBuySound(priceData);
}

void PetSceneUIManager::PlayChoiceSound() { RolesLog()->error("Not implemented: the pet scene has no choice sound"); }
void PetSceneUIManager::PlayRewardSound() { RolesLog()->error("Not implemented: the pet scene has no reward sound"); }

void PetSceneUIManager::EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body) {
  shopHelper_->EnqueueShopConfirmDialogEvent(eventName, std::move(body));
}

void PetSceneUIManager::EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                                       std::optional<AnalyticsBody> body) {
  shopHelper_->EnqueueShopDonationDialogEvent(eventName, placement, std::move(body));
}

void PetSceneUIManager::ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                                          bool onClickOkActionChoice) {
  ShowMessageDialog(LanguageManager::GetInstance().GetText(textPlace, true), std::move(onClickOkAction),
                    onClickOkActionChoice);
}

void PetSceneUIManager::ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                                          bool onClickOkActionChoice) {
  // With no system message dialog bound, nothing is shown and onClickOkAction is not run.
  if (auto* dialog = systemMessageDialog.Get()) dialog->Show(msg, std::move(onClickOkAction), onClickOkActionChoice);
}

void PetSceneUIManager::ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace,
                                                   const std::vector<Item>& items) {
  shopHelper_->ShowCantAdmitMessageDialog(textPlace, items);
}

void PetSceneUIManager::CheckInternet(std::function<void(bool)> onComplete, bool resultImmediately) {
  shopHelper_->CheckInternet(std::move(onComplete), resultImmediately);
}

// ---- the ads

// ---- the HUD counters

void PetSceneUIManager::OnChangeCrystalCount(CrystalCtrl& ctrl) { hudCounters_.OnChangeCrystalCount(ctrl); }

// Stars are drawn straight on their widget, while crystals and lives go through hudCounters_.
// Changes arrive only between OnSceneStart and DisposeRoles, when the scene observes the star
// controller.
void PetSceneUIManager::OnChangeStarCount(StarCtrl& ctrl) {
  if (auto* widget = CounterWidget(ItemType::Star)) widget->ShowCount(ctrl.Count());
}

void PetSceneUIManager::OnChangeLifeRegenRemainSeconds(int32_t seconds) {
  hudCounters_.OnChangeLifeRegenRemainSeconds(seconds);
}

void PetSceneUIManager::OnChangeLifeCount(LifeCtrl& ctrl, int32_t change) { hudCounters_.OnChangeLifeCount(ctrl, change); }

void PetSceneUIManager::OnClickItemWidgetCounter(shop_views::ItemWidget& widget) {
  hudCounters_.OnClickItemWidgetCounter(widget);
}

// The lives dialog only names the wish. The purchase itself belongs to the confirm dialog opened
// here, and any other action gives just the click sound.
void PetSceneUIManager::OnClickLivesCircleDialogLifeWidget(level_menu::LivesCircleDialog::BuyAction action) {
  PlayClick();
  if (action == level_menu::LivesCircleDialog::BuyAction::BuySlot) {
    if (auto* slot = shopConfirmDialogLifeSlot.Get()) ShowShopConfirmDialog(*slot);
  } else if (action == level_menu::LivesCircleDialog::BuyAction::BuyLife) {
    if (auto* life = shopConfirmDialogLife.Get()) ShowShopConfirmDialog(*life);
  }
}

// ---- the player's name

void PetSceneUIManager::OnNameInputFinished(const std::string& name, const std::string& defaultName) {
  // This is the player's name. The pet's name goes through PetNameObserver in the scene's UI code.
  Player::GetInstance().EnsureName(name);
  AnalyticsHelper::GetInstance().EnqueueNameEnterDialogEvent("name_entered", name, defaultName);
}

void PetSceneUIManager::OnNameInputDialogShown() {
  AnalyticsHelper::GetInstance().EnqueueEvent("name_shown", {});
}

}  // namespace pet_scene
