#pragma once
// The rewarded-ad service: whether a placement may be offered now (adapter
// ready, time cooldown since the last show, item-count cooldown), the offer
// through the scene's displayer, the show, the reward (granted and journalled
// by the player) and the cooldown tables. The dialogs' side: the offer dialog
// interface and the checker that keeps ad dialogs up to date. Notes:
// docs/ads.md.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "items/Item.h"
#include "items/AnalyticsHelper.h"
#include "online/ads/BaseAdsManager.h"
#include "save/AdPlacement.h"

class AdsManager;
class Player;
class SaveManager;
namespace platform::ads {
class IMediationSdk;
class DesktopMediationSdk;
}  // namespace platform::ads

// A dialog that can offer a rewarded ad instead of a purchase.
class IAdsRequestDialog {
 public:
  virtual ~IAdsRequestDialog() = default;
  virtual bool IsAdsRequestShowing() const = 0;
  virtual void SetIsAdsRequestShowing(bool value) = 0;
  virtual AdPlacement AdsRequestPlacement() const = 0;
  virtual void SetAdsRequestPlacement(AdPlacement value) = 0;
  virtual void InitAdv(AdsManager* adsManager, bool registerToAdsChecker) = 0;
  virtual void SetAdvAviability(bool isAvailableShowAdv, int64_t cooldownLeftTicks) = 0;
  virtual void OnClickShowAdv() = 0;
};

// The ad dialogs the service keeps told of their placement's availability.
class AdsChecker {
 public:
  // Real seconds between two polls.
  static constexpr double AdsCheckPeriod = 3;

  explicit AdsChecker(AdsManager& adsManager) : adsManager_(adsManager) {}

  // Twice the same dialog is kept once.
  void RegisterAdsRequestDialog(IAdsRequestDialog* dialog);
  void UnregisterAdsRequestDialog(IAdsRequestDialog* dialog);
  bool IsRegistered(const IAdsRequestDialog* dialog) const;
  // One poll: every dialog gets its placement's availability and cooldown.
  void Poll();
  // A frame of `unscaledSeconds`: the first poll comes on the first frame
  // with a dialog, the next ones every AdsCheckPeriod; nothing before the
  // service has its save store.
  void Update(double unscaledSeconds);

 private:
  AdsManager& adsManager_;
  std::vector<IAdsRequestDialog*> dialogs_;
  double timeLeft_ = 0;
};

// One rewarded-ad offer; the service keeps one and reuses it.
struct AdData {
  int32_t Id = 0;  // Unix seconds of the offer
  std::string Platform;
  AdPlacement Placement = AdPlacement::RewardedVideo;
  Item RewardItem = NullItem::Instance;
  AdShowResult ShowResult = AdShowResult::Fail;
  void Reset() { *this = AdData{}; }
};

class AdsManager : public BaseAdsManager<AdPlacement> {
 public:
  // Implemented by each scene: asks the player, plays the ad and reports.
  class IDisplayer {
   public:
    virtual ~IDisplayer() = default;
    // prePlayAction runs just before the ad plays.
    virtual void ShowAdRequest(AdPlacement placement, std::function<void()> prePlayAction) = 0;
    virtual void ShowAdDialog(AdData&, std::function<void()> /*play*/, std::function<void()> /*prePlay*/,
                              std::function<void()> /*close*/) {}
    // The overlay over the show: game time stands still under it.
    virtual void ShowAdLoading() {}
    virtual void HideAdLoading() {}
    virtual void OnAdShowing(const AdData&) {}
    virtual void OnAdShowed(const AdData&) {}
    // One-shot callbacks of the next ad; both lists are cleared after its result.
    virtual void AddOnNotCompleteAction(std::function<void()> action) = 0;
    virtual void AddOnCompleteAction(std::function<void()> action) = 0;
    // Runs the action on the main thread once the ad screen has closed.
    virtual void DispatchAdAction(std::function<void()> action) = 0;
    virtual void EnqueueAdEvent(const std::string& eventName, const AdData& ad, std::optional<std::string> result,
                                AnalyticsBody extra) {
      AdsManager::EnqueueAdEventBody(eventName, ad, std::move(result), std::move(extra));
    }
  };

  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t DefaultCooldownTicks = 2 * TicksPerMinute;
  static constexpr const char* DataDirectoryPath = "Ads/";

  // Without an SDK the service has no adapter and never has an ad.
  explicit AdsManager(std::shared_ptr<platform::ads::IMediationSdk> sdk = nullptr, std::string appKey = {});
  ~AdsManager() override = default;

  // The service of the process, over the SDK the ads settings name.
  static AdsManager& GetInstance();

  void SetSaveManager(::SaveManager* saveManager) { saveManager_ = saveManager; }
  void SetPlayer(::Player* player) { player_ = player; }
  bool IsInitialized() const { return saveManager_ != nullptr; }
  ::Player* Player() const { return player_; }

  // None until a scene hands its displayer over.
  IDisplayer* Displayer() const { return displayer_; }
  void OnDisplayerSceneInited(IDisplayer* displayer) { displayer_ = displayer; }
  ::AdsChecker& AdsChecker() { return adsChecker_; }
  // The desktop SDK, when the service runs over it (its screen is the scene's).
  platform::ads::DesktopMediationSdk* DesktopSdk() const;
  // Real seconds after which a show the SDK never ends lets time run again.
  double ShowTimeLimitSeconds() const { return showTimeLimitSeconds_; }
  void SetShowTimeLimitSeconds(double seconds) { showTimeLimitSeconds_ = seconds; }

  void OnAppMuteStateChanged(bool muted);
  bool Muted() const { return muted_; }

  // Offers the placement through the displayer (nothing when it cannot be shown).
  void ShowAdRequest(AdPlacement placement, std::function<void()> prePlayAction);
  // The player pressed play.
  void ShowAd();
  const AdData& ActiveAd() const { return activeAd_; }

  // What an ad of the placement pays (a copy); the null item for a placement without reward.
  virtual Item GetRewardVideoRewardItem(AdPlacement placement) const;
  bool IsRewardVideoPlacement(AdPlacement placement) const override;

  // Merge cooldowns from the resource form; title data and A/B data call
  // these too. Unreadable text is logged and ignored.
  void SetPlacementCooldowns(const std::string& json);
  void SetPlacementItemCooldowns(const std::string& json);
  // Copies of the tables, read under their lock.
  int64_t PlacementCooldownTicks(AdPlacement placement) const;
  std::map<std::string, int32_t> PlacementItemCooldowns(AdPlacement placement) const;

  // The adapter's reports, from any thread: handed to the main thread first.
  void OnShowing() override;
  void OnShowed(AdShowResult result) override;

  // The body of an ads funnel event, sent through the analytics facade.
  static void EnqueueAdEventBody(const std::string& eventName, const AdData& ad, std::optional<std::string> result,
                                 AnalyticsBody extra);

 protected:
  void InitPlacementCooldowns() override;
  bool IsPlacementCooldownPassed(AdPlacement placement, int64_t& cooldownLeftTicks) override;
  void UpdateLastShowPlacementTicks(AdPlacement placement, int64_t ticks) override;
  void InitPlacementItemCooldowns() override;
  bool IsPlacementItemCooldownsPassed(AdPlacement placement) override;
  void OnAdManagerToggled() override;

 private:
  void OnShowingOnMainThread();
  void OnShowedOnMainThread(AdShowResult result);
  void EnqueueAdEvent(const std::string& eventName, std::optional<std::string> result);

  mutable std::mutex cooldownMutex_;
  ::SaveManager* saveManager_ = nullptr;
  ::Player* player_ = nullptr;
  IDisplayer* displayer_ = nullptr;
  ::AdsChecker adsChecker_;
  AdData activeAd_;
  bool muted_ = false;
  bool showInProgress_ = false;
  double showTimeLimitSeconds_ = 60;
  std::shared_ptr<platform::ads::IMediationSdk> sdk_;
};

// No ad network: no ad is ever available and no cooldown runs.
class HeadlessAdsManager final : public AdsManager {
 public:
  bool CanShowAdRequest(AdPlacement, int64_t& cooldownLeftTicks) override {
    cooldownLeftTicks = 0;
    return false;
  }
  using AdsManager::CanShowAdRequest;
};
