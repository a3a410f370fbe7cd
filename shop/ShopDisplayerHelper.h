#pragma once
// The shared body of ShopManager::IDisplayer: each scene that shows the shop
// builds one at UI set-up and forwards to it, adding only its own side
// effects. It turns queued shop operations into the shop screen's connection
// loading view, a refill of the screen, or a message whose OK lets the queue
// go on; it raises and lowers the shop dialogs with the HUD item bars on top,
// plays the buy sound and passes shop analytics on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/MessageDialog.h"
#include "framework/services/CommonData.h"
#include "items/AnalyticsHelper.h"
#include "online/IInternetChecker.h"
#include "shop/ShopManager.h"
#include "shop/ShopViews.h"

class ShopDisplayerHelper {
 public:
  // None of these is owned; each must outlive the helper.
  ShopDisplayerHelper(IInternetChecker* internetChecker, IShopMessageDialog* messageDialog,
                      IShopDonationView* shopDonationView, CommonData* commonData, IHudItemBarsLifter* hudCtrl);

  // Receives the shop dialog events; the level progress fills "LevelNumber".
  void SetAnalyticsHelper(::AnalyticsHelper* helper, std::function<int64_t()> exploredLevelProgress) {
    analyticsHelper_ = helper;
    exploredLevelProgress_ = std::move(exploredLevelProgress);
  }

  void CheckInternet(std::function<void(bool)> onComplete, bool resultImmediately);
  // The scenes answer the first themselves.
  bool CanProcessShopOperation() const { return false; }
  bool CanShopUseItemBundle(ShopItemBundleType) const { return false; }
  bool TryShopUseItemBundle(ShopItemBundleType) const { return false; }

  void ProcessShopOperation(const ShopOperationData& operation);

  void ShowMessageDialog(const std::string& text, std::function<void()> onClickOk, bool choice);
  void ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOk, bool choice);
  void ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace, const std::vector<Item>& items);

  void ShowShopConfirmDialog(IShopConfirmDialog& dialog);
  void HideShopConfirmDialog(IShopConfirmDialog& dialog);
  void ShowShopDonationDialog(bool single);
  void HideShopDonationDialog();
  void PlayBuySound(const PriceData& priceData);
  void EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body);
  void EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                      std::optional<AnalyticsBody> body);

 private:
  // The shop's queue goes on.
  void Report();
  // The message whose OK reports.
  void ShowReportingMessage(const std::string& text);
  bool IsShopShown() const;
  std::string TextOf(LanguageManager::TextPlace textPlace) const;
  std::string FormatText(LanguageManager::TextPlace textPlace, const std::string& argument) const;
  std::string CantAdmitText(LanguageManager::TextPlace textPlace, const std::vector<Item>* items) const;

  IInternetChecker* internetChecker_;
  IShopMessageDialog* messageDialog_;
  IShopDonationView* shopDonationView_;
  CommonData* commonData_;
  IHudItemBarsLifter* hudCtrl_;
  ::AnalyticsHelper* analyticsHelper_ = nullptr;
  std::function<int64_t()> exploredLevelProgress_;
};

// The scene's framework message dialog as the shop's message dialog.
class ShopMessageDialogAdapter final : public IShopMessageDialog {
 public:
  explicit ShopMessageDialogAdapter(framework::MessageDialog& dialog) : dialog_(dialog) {}
  void Show(const std::string& text, std::function<void()> onClickOk, bool choice) override {
    dialog_.Show(text, std::move(onClickOk), choice);
  }

 private:
  framework::MessageDialog& dialog_;
};

// framework::HudCtrl over a scene's item bar type as the shop's lifter.
template <typename THudCtrl>
class HudItemBarsLifter final : public IHudItemBarsLifter {
 public:
  explicit HudItemBarsLifter(THudCtrl& hud) : hud_(hud) {}
  void LiftHudItemBarViewsSortingValue(const IShopSortedDialog& dialog) override {
    hud_.LiftHudItemBarViewsSortingValue(dialog);
  }
  void PopHudItemBarViewsSortingValue() override { hud_.PopHudItemBarViewsSortingValue(); }

 private:
  THudCtrl& hud_;
};
