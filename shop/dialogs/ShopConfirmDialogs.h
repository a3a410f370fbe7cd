/*
 * Builds the shop's ready-made purchase dialogs on top of ShopConfirmDialog, with the life dialog
 * on its ad-request form. The designer-set members are plain pointers or refs filled from outside,
 * and the code tests them before use, so a layout may leave some out. Init comes first; opening,
 * closing and clicks then arrive through the virtual overrides. Three dialogs own a
 * DialogLanguageFollower, which ends their language subscription when they are destroyed.
 */
#pragma once
// The confirm dialogs of fixed goods: a life (with a rewarded ad instead),
// a life slot, a chest's reward multiplier, the packs of one boost kind to
// choose from, and the use-or-buy form.

#include <optional>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "framework/timers/TimerViews.h"
#include "framework/timers/Timers.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "items/Item.h"
#include "meta/ChestsManager.h"
#include "shop/dialogs/ShopConfirmDialog.h"
#include "shop/views/SelectableWidgets.h"

// Follows the language of its dialog's common data while it lives.
class DialogLanguageFollower {
 public:
  // The applied function usually points back at the dialog that owns the follower, so the
  // subscription must not outlive it.
  ~DialogLanguageFollower() { Stop(); }
  // Applies at once and after every language change.
  void Follow(::CommonData* commonData, std::function<void(const LanguageManager&)> apply);
  // May be called at any time; without a live subscription it does nothing.
  void Stop();

 private:
  // Not owned. It stays set after Stop, so the subscription id and not this pointer tells whether
  // the follower is active.
  LanguageManager* language_ = nullptr;
  // Empty while not subscribed; an id is meaningful only together with language_.
  std::optional<LanguageManager::SubscriptionId> subscription_;
};

// The dialog is the callback of its own timer: Init passes it to advTimer, and the timer's reports
// repaint the remaining time.
class ShopConfirmDialogLife : public ShopConfirmAdsRequestDialog, public framework::ITimeSpanTimerCallback {
 public:
  ::ShoppingPlace ShoppingPlace = ::ShoppingPlace::Undefined;

  // ---- designer-set
  framework::TimeSpanTimer* advTimer = nullptr;
  // Shown together with advImage while an ad can be requested; advTvClockImage is shown otherwise.
  framework::View* advTvLifeImage = nullptr;
  framework::View* advTvClockImage = nullptr;
  framework::View* advImage = nullptr;
  // Can be pressed only while an ad can be requested.
  framework::ButtonView* advButton = nullptr;
  // One label for both ad states. It moves between the two text containers below, and ShowAdvText
  // picks its words.
  framework::TextView* advText = nullptr;
  // With no ad to show, this line and advTimerTextView take turns: this one when no cooldown is
  // known, the countdown when there is one.
  framework::TextView* advTryLaterText = nullptr;
  framework::TextView* buyText = nullptr;
  engine::Ref<engine::Transform> availableTextContainer;
  engine::Ref<engine::Transform> notAvailableTextContainer;
  engine::Ref<engine::Transform> notAvailableTimerContainer;
  framework::TimerTextView* advTimerTextView = nullptr;

  void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
            ::CommonData* commonData) override;
  void InitAdv(::AdsManager* adsManager, bool registerToAdsChecker) override;
  void OnClickBuy() override;
  void OnClickShowAdv() override;
  // Tells whether the last reported cooldown was above zero, not whether the timer is still
  // running.
  bool IsCooldownExists() const { return isCooldownExists_; }

  // ---- the ad cooldown's timer
  void OnStartTimer() override {}
  void OnChange() override { ShowRemainingCooldown(); }
  void OnTick() override { ShowRemainingCooldown(); }
  // Running out changes nothing by itself; the ad state is renewed through
  // UpdateAdvAviabilityCooldown.
  void OnElapsed() override {}
  void OnStopTimer() override {}

 protected:
  void OnShowed() override;
  // Reads the state from IsAdsRequestShowing and ignores the argument.
  void UpdateAdvAviabilityView(int64_t cooldownLeftTicks) override;
  void UpdateAdvAviabilityCooldown(int64_t cooldownLeftTicks) override;

 private:
  void ApplyLanguage(const LanguageManager& language);
  void ShowAdvText();
  void ShowRemainingCooldown();
  void SendEvent(const std::string& name, std::optional<bool> forAds);

  // Kept from the last language change, so that ShowAdvText can switch between them without a
  // language manager.
  std::string advDescString_, advNoDescString_, availableInString_;
  bool isCooldownExists_ = false;
  // Declared last and so destroyed first: the subscription ends while the strings its callback
  // writes to still exist.
  DialogLanguageFollower language_;
};

// Sells a life slot, reporting its own events and naming its ShoppingPlace to the shop before it
// buys.
class ShopConfirmDialogLifeSlot : public ShopConfirmDialog {
 public:
  ::ShoppingPlace ShoppingPlace = ::ShoppingPlace::Undefined;

  // ---- designer-set
  framework::TextView* buyText = nullptr;

  void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
            ::CommonData* commonData) override;
  void OnClickBuy() override;

 protected:
  void OnShowed() override;

 private:
  DialogLanguageFollower language_;
};

// A panel of the chest progress dialog: it stays open after the purchase.
class ShopConfirmDialogChestMultiplier : public ShopConfirmDialog {
 public:
  // ---- designer-set
  framework::TextButtonView* buyButton = nullptr;
  // Hidden once the multiplier is bought; this class does not show it again.
  framework::View* hideWhenMultiplierBought = nullptr;
  framework::View* multiplierBoughtView = nullptr;

  void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
            ::CommonData* commonData) override;
  // Has to be called before the first buy click, as it supplies the bundle and the success action.
  void UpdateChestInfo(const ChestsManager::ChestInfo& chestInfo);
  void OnClickBuy() override;
  // Runs as the purchase's success action. A repeated call leaves the panel in the same state.
  void OnMultiplierBought();
  bool ItemBought() const { return itemBought_; }

 private:
  void ApplyLanguage(const LanguageManager& language);
  // Goes from false to true at the purchase, and nothing in this class sets it back.
  bool itemBought_ = false;
  DialogLanguageFollower language_;
};

// The packs of one boost kind, one selectable widget each; buying takes the
// selected pack.
class ShopConfirmMultipleDialog : public ShopConfirmDialog, public shop_views::SelectableShopBoostWidget::IObserver {
 public:
  // Told which boost kind the dialog opened or closed with. Before the first Change there is no
  // kind, and no report is sent.
  class IShopConfirmMultipleDialogListener {
   public:
    virtual ~IShopConfirmMultipleDialogListener() = default;
    virtual void OnShopConfirmMultipleDialogOpened(const ItemSubtype& itemType) = 0;
    virtual void OnShopConfirmMultipleDialogClosed(const ItemSubtype& itemType) = 0;
  };

  static constexpr const char* BundleChangeUnsupportedMsg =
      "There are no support for this. Use Change(object, confirmAction, cancelAction)";

  // ---- designer-set
  std::vector<shop_views::SelectableShopBoostWidget*> boostWidgets;

  // Not owned, and may be null. A listener has to stay valid until it is replaced or the dialog is
  // no longer used.
  void SetListener(IShopConfirmMultipleDialogListener* listener) { listener_ = listener; }
  // Not for this dialog: its bundle is the selected pack (throws std::logic_error).
  void Change(ShopItemBundleType itemBundleType, std::function<void()> successAction,
              std::function<void()> cancelAction) override;
  // A boost kind; any other value throws framework::ArgumentException.
  void Change(const ItemSubtype& itemType, std::function<void()> successAction, std::function<void()> cancelAction);
  void OnClickBuy() override;

  // Null before the first Change, and also after one when there is no usable first widget.
  shop_views::SelectableShopBoostWidget* SelectedWidget() const { return selectedWidget_; }
  // Holds all packs of the kind, which can be more than there are widgets to show them.
  const std::vector<ShopItemBundleType>& ItemBundleTypes() const { return itemBundleTypes_; }

  // ---- the widgets' reports
  void OnPointerDownItemWidget(shop_views::SelectableShopBoostWidget& widget) override;
  void OnPointerUpItemWidget(shop_views::SelectableShopBoostWidget& widget) override;
  void OnClickItemWidget(shop_views::SelectableShopBoostWidget& widget) override;
  void OnClickItemWidgetCounter(shop_views::SelectableShopBoostWidget&) override {}

 protected:
  void OnShowed() override;
  void OnHidden() override;

 private:
  void UpdateWindow();

  // One of the pointers in boostWidgets or null; UpdateWindow compares it by address.
  shop_views::SelectableShopBoostWidget* selectedWidget_ = nullptr;
  // Entry i belongs to boostWidgets[i].
  std::vector<ShopItemBundleType> itemBundleTypes_;
  std::optional<ItemSubtype> itemType_;
  IShopConfirmMultipleDialogListener* listener_ = nullptr;
};

// Adds the texts of the use question and its buttons to the base dialog; buying goes through the
// base unchanged.
class ShopUseOrConfirmDialog : public ShopConfirmDialog {
 public:
  // ---- designer-set
  framework::View* itemWidgetContainer = nullptr;
  framework::TextView* useAskTextView = nullptr;
  framework::TextView* useTextView = nullptr;
  framework::TextView* buyTextView = nullptr;  // optional

  void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
            ::CommonData* commonData) override;
  void InitItemWidgets() {}
  void OnClickUse() {}
};
