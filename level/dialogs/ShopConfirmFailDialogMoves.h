#pragma once
// The out-of-moves offer: a shop confirm dialog carrying the fail panel. The
// first offer of a level play is a free moves pack for a rewarded ad when an
// ad is available; every other offer sells a moves pack for crystals. What
// the player chose reaches the observer only once the panel has disappeared.

#include <array>
#include <vector>

#include "level/dialogs/FailDialogMoves.h"
#include "shop/dialogs/ShopConfirmDialog.h"

class ShopConfirmFailDialogMoves : public ShopConfirmAdsRequestDialog, public FailDialog::IObserver {
 public:
  class IObserver : public virtual FailDialog::IObserver {
   public:
    virtual void OnGrantSuccessFailDialogMoves(int32_t cost, bool forAds, const std::vector<Item>& items) = 0;
  };

  // The purchase offers in turn; the last one repeats.
  static constexpr std::array<ShopItemBundleType, 2> BuyRequestIdxToItemBundleType{
      ShopItemBundleType::moves_pack_first, ShopItemBundleType::moves_pack_second};

  // Set on the template.
  engine::Ref<FailDialogMoves> failDialogMoves;

  // Given by the level's UI manager before Init; passed on to the panel.
  framework::ITweenContainer* TweenContainer = nullptr;

  void Init(::Player* player, ShopManager::IDisplayer* displayer, framework::ISoundPlayer* soundPlayer,
            ::CommonData* commonData) override;
  // The ad checker is never joined: the offer decides at each Change.
  void InitAdv(::AdsManager* adsManager, bool registerToAdsChecker) override;
  void SetObserver(IObserver* observer) { observer_ = observer; }
  void InitRequiredResources(engine::Transform* leftUIRequiredResourcesPanelTransform,
                             FailDialogMoves::TrailViewPool* trailViewPool,
                             const FailDialogMoves::RequiredResourceViews& requiredResourceToView);

  // Chooses the next offer and advances the level play's two counters.
  void Change(int32_t& requestIdx, int32_t& buyRequestIdx);
  // Refused: the offer chooses its own bundle.
  void Change(ShopItemBundleType itemBundleType, std::function<void()> successAction,
              std::function<void()> cancelAction) override;
  void OnClickBuy() override;
  void Dispose() override;

  bool IsAdsRequestShowing() const override;
  void SetIsAdsRequestShowing(bool value) override;
  AdPlacement AdsRequestPlacement() const override;
  void SetAdsRequestPlacement(AdPlacement value) override;

  // The panel's buttons.
  void OnClickContinueFailDialog(::FailReason reason) override;
  void OnClickQuitFailDialog(::FailReason reason) override;

  const ShopItemBundle& ItemBundle() const { return itemBundle_; }

 protected:
  void OnShowed() override;
  void HideImpl(std::function<void()> popAction, std::function<void()> onHiddenAction) override;
  void UpdateAdvAviabilityView(int64_t cooldownLeftTicks) override;
  void UpdateAdvAviabilityCooldown(int64_t cooldownLeftTicks) override;

 private:
  FailDialogMoves& Panel() const;
  void OnAdsPrePlay();
  void OnPurchaseSuccess();

  IObserver* observer_ = nullptr;
  ShopItemBundle itemBundle_ = NullShopItemBundle();
};
