#pragma once
// What the dialogs use of the rewarded-ad service: whether an ad can be
// offered for a placement, the placement's reward, the scene's displayer that
// asks and plays, and the checker that keeps ad dialogs up to date. Until the
// ad networks come, HeadlessAdsManager stands in and never has an ad.

#include <cstdint>
#include <functional>
#include <vector>

#include "items/Item.h"
#include "online/AdPlacement.h"

class AdsManager;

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
  static constexpr double PollPeriodSeconds = 3;

  explicit AdsChecker(AdsManager& adsManager) : adsManager_(adsManager) {}

  // Twice the same dialog is kept once.
  void RegisterAdsRequestDialog(IAdsRequestDialog* dialog);
  void UnregisterAdsRequestDialog(IAdsRequestDialog* dialog);
  bool IsRegistered(const IAdsRequestDialog* dialog) const;
  // One poll: every dialog gets its placement's availability and cooldown.
  void Poll();

 private:
  AdsManager& adsManager_;
  std::vector<IAdsRequestDialog*> dialogs_;
};

class AdsManager {
 public:
  // Implemented by each scene: asks the player, plays the ad and reports.
  class IDisplayer {
   public:
    virtual ~IDisplayer() = default;
    // prePlayAction runs just before the ad plays.
    virtual void ShowAdRequest(AdPlacement placement, std::function<void()> prePlayAction) = 0;
    // One-shot callbacks of the next ad; both lists are cleared after its result.
    virtual void AddOnNotCompleteAction(std::function<void()> action) = 0;
    virtual void AddOnCompleteAction(std::function<void()> action) = 0;
    // Runs the action on the main thread once the ad screen has closed.
    virtual void DispatchAdAction(std::function<void()> action) = 0;
  };

  AdsManager() : adsChecker_(*this) {}
  virtual ~AdsManager() = default;
  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

  // The service of the process: the headless one until the ad networks come.
  static AdsManager& GetInstance();

  // None until a scene hands its displayer over.
  IDisplayer* Displayer() const { return displayer_; }
  void OnDisplayerSceneInited(IDisplayer* displayer) { displayer_ = displayer; }
  ::AdsChecker& AdsChecker() { return adsChecker_; }

  // Whether an ad can be offered now; the cooldown left comes back in ticks
  // (100 ns).
  virtual bool CanShowAdRequest(AdPlacement placement, int64_t& cooldownLeftTicks) = 0;
  bool CanShowAdRequest(AdPlacement placement) {
    int64_t ignored = 0;
    return CanShowAdRequest(placement, ignored);
  }
  // What an ad of the placement pays; the null item for a placement without reward.
  virtual Item GetRewardVideoRewardItem(AdPlacement placement) const;

 private:
  IDisplayer* displayer_ = nullptr;
  ::AdsChecker adsChecker_;
};

// No ad network: no ad is ever available and no cooldown runs.
class HeadlessAdsManager final : public AdsManager {
 public:
  bool CanShowAdRequest(AdPlacement, int64_t& cooldownLeftTicks) override {
    cooldownLeftTicks = 0;
    return false;
  }
};
