#pragma once
// The ad side of a scene's UI root: it owns the scene's ad dialog, the
// overlay over a show, the desktop video's screen and the main-thread
// hand-over, and keeps the actions to run after the next show. A UI root
// forwards its AdsManager::IDisplayer operations here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/dialogs/MessageDialog.h"
#include "online/IInternetChecker.h"
#include "online/ads/AdViews.h"
#include "online/ads/AdsManager.h"

class CommonData;
class AnalyticsHelper;

class AdsManagerDisplayerHelper final : public AdsManager::IDisplayer,
                                        public IInternetChecker,
                                        public framework::IMessageDisplayer {
 public:
  struct Parts {
    IInternetChecker* internetChecker = nullptr;
    framework::MessageDialog* messageDialog = nullptr;
    AdDialog* adDialog = nullptr;
    AdLoadingView* loadingView = nullptr;
    // Plays the desktop video when the service runs over the desktop SDK.
    DesktopAdView* desktopAdView = nullptr;
    CommonData* commonData = nullptr;
    engine::Ref<MainThreadDispatcher> dispatcher;
  };

  AdsManagerDisplayerHelper(AdsManager& adsManager, Parts parts);
  ~AdsManagerDisplayerHelper() override;
  AdsManagerDisplayerHelper(const AdsManagerDisplayerHelper&) = delete;
  AdsManagerDisplayerHelper& operator=(const AdsManagerDisplayerHelper&) = delete;

  void SetAnalyticsHelper(AnalyticsHelper* analytics) { analytics_ = analytics; }

  // ---- IInternetChecker, IMessageDisplayer
  void CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) override;
  void ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                         bool onClickOkActionChoice) override;
  void ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                         bool onClickOkActionChoice) override;
  void ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace, const std::vector<Item>& items) override;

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

  size_t CompleteActionCount() const { return completeActions_.size(); }
  size_t NotCompleteActionCount() const { return notCompleteActions_.size(); }
  bool IsLoadingShown() const;

 private:
  AdsManager& adsManager_;
  Parts parts_;
  AnalyticsHelper* analytics_ = nullptr;
  std::vector<std::function<void()>> completeActions_;
  std::vector<std::function<void()>> notCompleteActions_;
};
