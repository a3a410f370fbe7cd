/*
 * Moves a pretend rewarded video through loaded, showing and closed on the calling thread. Cache
 * needs an earlier Initialize with RewardedVideo, Show needs a loaded video and a placement, and a
 * show ends in OnScreenClosed whether or not there was a screen.
 */
#include "platform/ads/MediationSdk.h"

#include "engine/Log.h"

namespace platform::ads {

void DesktopMediationSdk::Initialize(const std::string&, int32_t adTypes, bool) {
  initialized_ = (adTypes & RewardedVideo) != 0;
}

void DesktopMediationSdk::Cache(int32_t adTypes) {
  // A second Cache while a video is loaded returns without a callback.
  if (!initialized_ || !(adTypes & RewardedVideo) || loaded_) return;
  loaded_ = true;
  if (listener_) listener_->OnRewardedVideoLoaded(false);
}

bool DesktopMediationSdk::IsLoaded(int32_t adTypes) const { return (adTypes & RewardedVideo) && loaded_; }

bool DesktopMediationSdk::CanShow(int32_t adTypes, const std::string& placementId) const {
  return IsLoaded(adTypes) && !showing_ && !placementId.empty();
}

void DesktopMediationSdk::Show(int32_t adTypes, const std::string& placementId) {
  if (!CanShow(adTypes, placementId)) return;
  showing_ = true;
  loaded_ = false;
  if (listener_) listener_->OnRewardedVideoShown();
  if (!screen_) {
    engine::Log::Engine()->warn("Desktop ad '{}': no screen to play on, closed at once", placementId);
    OnScreenClosed(false);
    return;
  }
  screen_->PlayDesktopAd(placementId, seconds_, [this](bool finished) { OnScreenClosed(finished); });
}

void DesktopMediationSdk::OnScreenClosed(bool finished) {
  if (!showing_) return;
  // Cleared before the callbacks, so a repeated close is ignored and a listener may Cache and Show
  // again from within the closed callback.
  showing_ = false;
  if (finished && listener_) listener_->OnRewardedVideoFinished(1, "reward");
  if (listener_) listener_->OnRewardedVideoClosed(finished);
}

}  // namespace platform::ads
