#pragma once
// The ad mediation SDK's adapter, rewarded video only. The SDK may call its
// listener on its own thread: there the adapter only sets its flags and
// reports to the owner, which hands the work to the main thread.

#include <atomic>
#include <memory>
#include <string>

#include "online/ads/BaseAdsManager.h"
#include "platform/ads/MediationSdk.h"

class MediationAdManager final : public BaseAdManager<AdPlacement>, public platform::ads::IRewardedVideoListener {
 public:
  using BaseAdManager<AdPlacement>::IsReady;
  using BaseAdManager<AdPlacement>::Load;
  using BaseAdManager<AdPlacement>::Show;

  // The networks switched off for interstitials and banners, and for every kind.
  static const char* const NonVideoNetworks[];
  static const char* const AllTypesNetworks[];

  // appKey: the mediation service's application key (a setting).
  MediationAdManager(BaseAdsManager<AdPlacement>* owner, std::shared_ptr<platform::ads::IMediationSdk> sdk,
                     std::string appKey);
  ~MediationAdManager() override;

  std::string TypeName() const override { return "MediationAdManager"; }
  bool IsInitialized() const override { return isInitialized_; }
  bool IsShowing() const override { return isShowing_; }
  void OnAppMuteStateChanged(bool muted) override;
  void Initialize() override;
  bool IsLoading(AdPlacement) const override { return isLoading_; }
  void Show(AdPlacement placement, const std::string& placementId) override;
  bool IsReady(AdPlacement placement, const std::string& placementId) const override;
  void Load(AdPlacement placement, const std::string& placementId) override;

  // ---- the SDK's rewarded-video listener
  void OnRewardedVideoLoaded(bool isPrecache) override;
  void OnRewardedVideoFailedToLoad() override;
  void OnRewardedVideoShown() override;
  void OnRewardedVideoFinished(double amount, const std::string& currencyName) override;
  void OnRewardedVideoClosed(bool finished) override;
  void OnRewardedVideoExpired() override {}
  void OnRewardedVideoClicked() override {}

 private:
  std::shared_ptr<platform::ads::IMediationSdk> sdk_;
  std::atomic<bool> isInitialized_{false};
  std::atomic<bool> isShowing_{false};
  std::atomic<bool> isLoading_{false};
  std::atomic<bool> isRewarded_{false};
  std::atomic<bool> isMuted_{false};
};
