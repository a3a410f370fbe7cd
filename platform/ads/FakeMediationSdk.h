#pragma once
// A scriptable mediation SDK for tests. It records what the adapter set and
// asked, and calls the listener from a worker thread, as a device SDK does,
// joining it before it returns, so a test sees every callback done and can
// check that nothing reached the game before the main thread ran it.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/MediationSdk.h"

namespace platform::ads {

class FakeMediationSdk final : public IMediationSdk {
 public:
  enum class LoadAnswer { Loaded, Failed, Silent };
  enum class ShowAnswer { Finish, Close, Silent };

  // ---- script ------------------------------------------------------------------
  LoadAnswer loadAnswer = LoadAnswer::Loaded;
  // Finish: shown, finished, closed; Close: shown, closed unfinished;
  // Silent: shown only (a video that never ends).
  ShowAnswer showAnswer = ShowAnswer::Finish;

  // ---- what happened -------------------------------------------------------------
  struct Disabled {
    std::string Network;
    int32_t AdTypes;
  };
  std::vector<Disabled> disabledNetworks;
  std::vector<std::string> calls;  // option and request calls in order, e.g. "Show MovesPackVideo"
  std::string appKey;
  bool testing = true;
  LogLevel logLevel = LogLevel::Debug;
  bool muted = false;
  bool consent = true;
  IRewardedVideoListener* listener = nullptr;
  // Threads the listener was called on.
  std::vector<std::thread::id> callbackThreads;

  // Calls the listener from a worker thread (late callbacks, expiry).
  void FromWorker(std::function<void(IRewardedVideoListener&)> callback);
  bool Loaded() const { return loaded_; }

  void DisableNetwork(const std::string& network, int32_t adTypes) override;
  void SetTesting(bool value) override;
  void SetLogLevel(LogLevel level) override;
  void SetAutoCache(int32_t adTypes, bool autoCache) override;
  void SetTriggerOnLoadedOnPrecache(int32_t adTypes, bool trigger) override;
  void DisableLocationPermissionCheck() override;
  void DisableWriteExternalStoragePermissionCheck() override;
  void SetRewardedVideoCallbacks(IRewardedVideoListener* value) override;
  void Initialize(const std::string& key, int32_t adTypes, bool consentGiven) override;
  void MuteVideosIfCallsMuted(bool mute) override;
  void Cache(int32_t adTypes) override;
  bool IsLoaded(int32_t adTypes) const override;
  bool CanShow(int32_t adTypes, const std::string& placementId) const override;
  void Show(int32_t adTypes, const std::string& placementId) override;

 private:
  void Call(std::string text);
  std::atomic<bool> loaded_{false};
  std::mutex mutex_;
};

}  // namespace platform::ads
