/*
 * Turns requests into short text lines and answers Cache and Show as the script fields tell it.
 * The answers go through FromWorker, which runs them on a fresh thread and joins it before
 * returning. The mutex guards additions to the call log and the thread list, and the loaded flag
 * is atomic because a callback may read it from the worker.
 */
#include "platform/ads/FakeMediationSdk.h"

namespace platform::ads {

namespace {
// Letters come in the fixed order I, B, R. Interstitial | RewardedVideo is 1 | 4 = 5 and gives
// "IR"; 0 gives an empty string.
std::string Types(int32_t adTypes) {
  std::string out;
  if (adTypes & Interstitial) out += "I";
  if (adTypes & Banner) out += "B";
  if (adTypes & RewardedVideo) out += "R";
  return out;
}
}  // namespace

void FakeMediationSdk::Call(std::string text) {
  std::lock_guard lock(mutex_);
  calls.push_back(std::move(text));
}

void FakeMediationSdk::FromWorker(std::function<void(IRewardedVideoListener&)> callback) {
  // With no listener no thread starts, so callbackThreads stays as it was.
  if (!listener) return;
  std::thread worker([this, callback = std::move(callback)] {
    {
      // Released before the callback runs, because a listener that asks for another Cache or Show
      // from there needs the same mutex in Call.
      std::lock_guard lock(mutex_);
      callbackThreads.push_back(std::this_thread::get_id());
    }
    callback(*listener);
  });
  worker.join();
}

void FakeMediationSdk::DisableNetwork(const std::string& network, int32_t adTypes) {
  disabledNetworks.push_back({network, adTypes});
}
void FakeMediationSdk::SetTesting(bool value) {
  testing = value;
  Call("SetTesting " + std::to_string(value));
}
void FakeMediationSdk::SetLogLevel(LogLevel level) {
  logLevel = level;
  Call(level == LogLevel::None ? "SetLogLevel None" : "SetLogLevel Verbose");
}
void FakeMediationSdk::SetAutoCache(int32_t adTypes, bool autoCache) {
  Call("SetAutoCache " + Types(adTypes) + " " + std::to_string(autoCache));
}
void FakeMediationSdk::SetTriggerOnLoadedOnPrecache(int32_t adTypes, bool trigger) {
  Call("SetTriggerOnLoadedOnPrecache " + Types(adTypes) + " " + std::to_string(trigger));
}
void FakeMediationSdk::DisableLocationPermissionCheck() { Call("DisableLocationPermissionCheck"); }
void FakeMediationSdk::DisableWriteExternalStoragePermissionCheck() {
  Call("DisableWriteExternalStoragePermissionCheck");
}
void FakeMediationSdk::SetRewardedVideoCallbacks(IRewardedVideoListener* value) {
  listener = value;
  Call("SetRewardedVideoCallbacks");
}
void FakeMediationSdk::Initialize(const std::string& key, int32_t adTypes, bool consentGiven) {
  appKey = key;
  consent = consentGiven;
  Call("Initialize " + Types(adTypes));
}
void FakeMediationSdk::MuteVideosIfCallsMuted(bool mute) {
  muted = mute;
  Call("MuteVideosIfCallsMuted " + std::to_string(mute));
}

void FakeMediationSdk::Cache(int32_t adTypes) {
  Call("Cache " + Types(adTypes));
  switch (loadAnswer) {
    case LoadAnswer::Loaded:
      // Set before the worker starts, so IsLoaded is already true inside the loaded callback. The
      // other two answers leave the flag alone.
      loaded_ = true;
      FromWorker([](IRewardedVideoListener& l) { l.OnRewardedVideoLoaded(false); });
      break;
    case LoadAnswer::Failed:
      FromWorker([](IRewardedVideoListener& l) { l.OnRewardedVideoFailedToLoad(); });
      break;
    case LoadAnswer::Silent:
      break;
  }
}

bool FakeMediationSdk::IsLoaded(int32_t adTypes) const { return (adTypes & RewardedVideo) && loaded_; }
bool FakeMediationSdk::CanShow(int32_t adTypes, const std::string& placementId) const {
  return IsLoaded(adTypes) && !placementId.empty();
}

void FakeMediationSdk::Show(int32_t adTypes, const std::string& placementId) {
  Call("Show " + Types(adTypes) + " " + placementId);
  // A show uses up the video, so CanShow is false from the shown callback on, until Cache loads
  // another.
  loaded_ = false;
  FromWorker([answer = showAnswer](IRewardedVideoListener& l) {
    l.OnRewardedVideoShown();
    if (answer == ShowAnswer::Finish) l.OnRewardedVideoFinished(1, "reward");
    if (answer != ShowAnswer::Silent) l.OnRewardedVideoClosed(answer == ShowAnswer::Finish);
  });
}

}  // namespace platform::ads
