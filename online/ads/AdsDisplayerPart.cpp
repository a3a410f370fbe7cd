/*
 * Passes the ad service's displayer calls on to the scene's helper, which exists only once
 * SetUpAdsHelper has run. Until then a call is dropped: requests, dialogs, the overlay and
 * handed-over actions leave a warning, while hiding the overlay, show reports and ad events end
 * silently. OnAdShowed and EnqueueAdEvent give the scene its own step first, whether or not there
 * is a helper.
 */
#include "online/ads/AdsDisplayerPart.h"

#include "engine/Log.h"

namespace {
// A scene whose UI is not set up yet has nothing to show an ad with.
bool Missing(const std::unique_ptr<AdsManagerDisplayerHelper>& helper, const char* what) {
  if (helper) return false;
  engine::Log::Get("Ads")->warn("No ads helper in this scene yet: {} dropped", what);
  return true;
}
}  // namespace

AdsDisplayerPart::~AdsDisplayerPart() = default;

// A second call builds the new helper first and then destroys the earlier one, so a pointer taken
// from AdsHelper() must not be kept across it.
void AdsDisplayerPart::SetUpAdsHelper(AdsManagerDisplayerHelper::Parts parts, AnalyticsHelper* analytics) {
  adsHelper_ = std::make_unique<AdsManagerDisplayerHelper>(AdsManager::GetInstance(), std::move(parts));
  if (analytics) adsHelper_->SetAnalyticsHelper(analytics);
}

// Clears the service's displayer only while it is still this one: if the next scene has already
// registered, its displayer stays. The destructor here does not call this.
void AdsDisplayerPart::LeaveAdsManager() {
  if (AdsManager::GetInstance().Displayer() == this) AdsManager::GetInstance().OnDisplayerSceneInited(nullptr);
}

void AdsDisplayerPart::ShowAdRequest(AdPlacement placement, std::function<void()> prePlayAction) {
  if (!Missing(adsHelper_, "an ad request")) adsHelper_->ShowAdRequest(placement, std::move(prePlayAction));
}

void AdsDisplayerPart::ShowAdDialog(AdData& ad, std::function<void()> playAction, std::function<void()> prePlayAction,
                                    std::function<void()> closeAction) {
  if (!Missing(adsHelper_, "an ad dialog"))
    adsHelper_->ShowAdDialog(ad, std::move(playAction), std::move(prePlayAction), std::move(closeAction));
}

void AdsDisplayerPart::ShowAdLoading() {
  if (!Missing(adsHelper_, "the ad loading")) adsHelper_->ShowAdLoading();
}

void AdsDisplayerPart::HideAdLoading() {
  if (adsHelper_) adsHelper_->HideAdLoading();
}

void AdsDisplayerPart::OnAdShowing(const AdData& ad) {
  if (adsHelper_) adsHelper_->OnAdShowing(ad);
}

void AdsDisplayerPart::OnAdShowed(const AdData& ad) {
  OnSceneAdShowed();
  if (adsHelper_) adsHelper_->OnAdShowed(ad);
}

void AdsDisplayerPart::AddOnNotCompleteAction(std::function<void()> action) {
  if (!Missing(adsHelper_, "an action after an unfinished video")) adsHelper_->AddOnNotCompleteAction(std::move(action));
}

void AdsDisplayerPart::AddOnCompleteAction(std::function<void()> action) {
  if (!Missing(adsHelper_, "an action after a watched video")) adsHelper_->AddOnCompleteAction(std::move(action));
}

void AdsDisplayerPart::DispatchAdAction(std::function<void()> action) {
  if (!Missing(adsHelper_, "an ad callback")) adsHelper_->DispatchAdAction(std::move(action));
}

void AdsDisplayerPart::EnqueueAdEvent(const std::string& eventName, const AdData& ad, std::optional<std::string> result,
                                      AnalyticsBody extra) {
  // `extra` is this call's own copy, so the scene can add to it before it is moved on.
  AddSceneAdEventData(extra);
  if (adsHelper_) adsHelper_->EnqueueAdEvent(eventName, ad, std::move(result), std::move(extra));
}
