#pragma once
// What the shop's displayer needs of the shop's views: the confirm dialogs of
// in-game purchases and the real-money shop screen. The screen and the
// dialogs implement these; the headless forms stand in where a scene has none.

#include <functional>
#include <string>

#include "items/AnalyticsHelper.h"

// A dialog the HUD item bars are lifted above while it is open.
class IShopSortedDialog {
 public:
  virtual ~IShopSortedDialog() = default;
  virtual int32_t SortingLayerID() const = 0;
  virtual int32_t SortingOrder() const = 0;
};

class IShopConfirmDialog : public IShopSortedDialog {
 public:
  // onShown runs once the dialog is up, onHidden once it is down.
  virtual void Show(std::function<void()> onShown) = 0;
  virtual void Hide(std::function<void()> onHidden) = 0;
};

class IShopDonationView : public IShopSortedDialog {
 public:
  // Active and enabled.
  virtual bool IsShown() const = 0;
  // Playing its appearing animation.
  virtual bool IsAppearing() const = 0;
  virtual void ShowConnectionLoading() = 0;
  virtual void HideConnectionLoading() = 0;
  // Rebuilds the pages from the catalogue now, or once the appearing ends.
  virtual void FillEnsure() = 0;
  virtual void FillEnsureAfterAppear() = 0;
  virtual void ShowShop(bool single) = 0;
  virtual void HideShop() = 0;
  // Analytics of the screen: shown, closed, a purchase's outcome.
  virtual void SendShownEvent() = 0;
  virtual void SendClosedEvent() = 0;
  virtual void SendPurchaseCallbackEvent(const std::string& productId, const std::string& callbackData) = 0;
};

// A shop screen that is never on screen: it keeps what it was asked, for the
// bot and for tests.
class HeadlessShopDonationView : public IShopDonationView {
 public:
  int32_t SortingLayerID() const override { return 0; }
  int32_t SortingOrder() const override { return 0; }
  bool IsShown() const override { return shown; }
  bool IsAppearing() const override { return appearing; }
  void ShowConnectionLoading() override { connectionLoading = true; }
  void HideConnectionLoading() override { connectionLoading = false; }
  void FillEnsure() override { ++fills; }
  void FillEnsureAfterAppear() override { ++deferredFills; }
  void ShowShop(bool isSingle) override {
    shown = true;
    single = isSingle;
  }
  void HideShop() override { shown = false; }
  void SendShownEvent() override { events.push_back("shown"); }
  void SendClosedEvent() override { events.push_back("closed"); }
  void SendPurchaseCallbackEvent(const std::string& productId, const std::string& callbackData) override {
    events.push_back("purchase " + productId + " " + callbackData);
  }

  bool shown = false;
  bool appearing = false;
  bool single = false;
  bool connectionLoading = false;
  int fills = 0;
  int deferredFills = 0;
  std::vector<std::string> events;
};

// The scene's message dialog kept for shop messages.
class IShopMessageDialog {
 public:
  virtual ~IShopMessageDialog() = default;
  // OK hides the dialog and runs onClickOk; a close button only for a choice
  // with an OK action.
  virtual void Show(const std::string& text, std::function<void()> onClickOk, bool choice) = 0;
};

// Lifts the HUD item bars (crystals, stars, lives) above an open dialog and
// lowers them again; lifts and pops pair up per dialog.
class IHudItemBarsLifter {
 public:
  virtual ~IHudItemBarsLifter() = default;
  virtual void LiftHudItemBarViewsSortingValue(const IShopSortedDialog& dialog) = 0;
  virtual void PopHudItemBarViewsSortingValue() = 0;
};
