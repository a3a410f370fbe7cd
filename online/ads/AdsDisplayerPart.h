#pragma once
// The ads' displayer role that every scene's UI root plays (the map, the
// level, the pet scene): it forwards AdsManager::IDisplayer to the scene's
// ads helper. A scene adds only its own steps: what comes back after a video
// (its music) and what its ad events carry.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/ads/AdsManager.h"
#include "online/ads/AdsManagerDisplayerHelper.h"

class AnalyticsHelper;

class AdsDisplayerPart : public AdsManager::IDisplayer {
 public:
  AdsDisplayerPart() = default;
  ~AdsDisplayerPart() override;
  AdsDisplayerPart(const AdsDisplayerPart&) = delete;
  AdsDisplayerPart& operator=(const AdsDisplayerPart&) = delete;

  // None until the scene's UI is set up.
  AdsManagerDisplayerHelper* AdsHelper() const { return adsHelper_.get(); }

  // ---- AdsManager::IDisplayer
  void ShowAdRequest(AdPlacement placement, std::function<void()> prePlayAction) override;
  void ShowAdDialog(AdData& ad, std::function<void()> playAction, std::function<void()> prePlayAction,
                    std::function<void()> closeAction) override;
  void ShowAdLoading() override;
  void HideAdLoading() override;
  void OnAdShowing(const AdData& ad) override;
  void OnAdShowed(const AdData& ad) override;
  void AddOnNotCompleteAction(std::function<void()> action) override;
  void AddOnCompleteAction(std::function<void()> action) override;
  void DispatchAdAction(std::function<void()> action) override;
  void EnqueueAdEvent(const std::string& eventName, const AdData& ad, std::optional<std::string> result,
                      AnalyticsBody extra) override;

 protected:
  // Builds the scene's helper over its views; analytics may be none.
  void SetUpAdsHelper(AdsManagerDisplayerHelper::Parts parts, AnalyticsHelper* analytics);
  // The ads service forgets this scene when it still shows through it.
  void LeaveAdsManager();

  // Whatever the end of a video (watched, skipped, failed), before the helper hears of it.
  virtual void OnSceneAdShowed() {}
  // What the scene adds to each ad event's body.
  virtual void AddSceneAdEventData(AnalyticsBody& body) { (void)body; }

 private:
  std::unique_ptr<AdsManagerDisplayerHelper> adsHelper_;
};
