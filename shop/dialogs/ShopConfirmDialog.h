#pragma once
// The in-game purchase dialog: shows one bundle's price, buys it through the
// shop with the in-game currency and reports success to its caller; and the
// form that can offer a rewarded ad instead. The scene's shop displayer
// shows and hides them (lifting the HUD item bars above them).

#include <functional>

#include "framework/sound/SoundManager.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SortingViews.h"
#include "online/ads/AdsManager.h"
#include "shop/ShopManager.h"
#include "shop/ShopViews.h"

class CommonData;
class Player;

class ShopConfirmDialog : public framework::CanvasView, public IShopConfirmDialog {
 public:
  using framework::CanvasView::Hide;
  using framework::CanvasView::Show;

  std::function<void()> SuccessAction;
  std::function<void()> CancelAction;
  ShopItemBundleType ItemBundleType = ShopItemBundleType::Undefined;
  ::Player* Player = nullptr;
  ShopManager::IDisplayer* ShopDisplayer = nullptr;
  framework::ISoundPlayer* SoundPlayer = nullptr;
  ::CommonData* CommonData = nullptr;
  // Optional.
  engine::Ref<framework::TextView> PriceTextView;

  virtual void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
                    ::CommonData* commonData);
  virtual void Dispose() {}
  virtual void Change(ShopItemBundleType itemBundleType, std::function<void()> successAction,
                      std::function<void()> cancelAction);
  virtual void OnClickBuy();
  void OnClickClose();

  // Called by the shop displayer.
  void Show(std::function<void()> liftHudItemsSortingAction) override;
  void Hide(std::function<void()> popHudItemsSortingAction) override;
  int32_t SortingLayerID() const override;
  int32_t SortingOrder() const override;

 protected:
  virtual void ShowImpl(const std::function<void()>& liftAction, const std::function<void()>& onShowedAction);
  virtual void OnShowed() {}
  virtual void HideImpl(std::function<void()> popAction, std::function<void()> onHiddenAction);
  virtual void OnHidden();

  // The scene's shop, else the process's.
  ShopManager& Shop() const;
  void PlayClickSound();
};

class ShopConfirmAdsRequestDialog : public ShopConfirmDialog, public IAdsRequestDialog {
 public:
  std::function<void()> AdsRequestPrePlayAction;
  ::AdsManager* AdsManager = nullptr;

  // Leaves the ad checker, which must not poll a dialog that is gone.
  ~ShopConfirmAdsRequestDialog() override;

  void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
            ::CommonData* commonData) override;

  bool IsAdsRequestShowing() const override { return isAdsRequestShowing_; }
  void SetIsAdsRequestShowing(bool value) override { isAdsRequestShowing_ = value; }
  AdPlacement AdsRequestPlacement() const override { return adsRequestPlacement_; }
  void SetAdsRequestPlacement(AdPlacement value) override { adsRequestPlacement_ = value; }
  void InitAdv(::AdsManager* adsManager, bool registerToAdsChecker) override;
  void SetAdvAviability(bool isAvailableShowAdv, int64_t cooldownLeftTicks) override;
  void OnClickShowAdv() override;

 protected:
  void OnHidden() override;
  virtual void UpdateAdvAviabilityView(int64_t) {}
  virtual void UpdateAdvAviabilityCooldown(int64_t) {}

 private:
  bool isAdsRequestShowing_ = false;
  AdPlacement adsRequestPlacement_ = AdPlacement::RewardedVideo;
};
