#pragma once
// The ad mediation SDK as the game's adapter drives it: network switches,
// options, rewarded-video caching and showing, and the rewarded-video
// listener. A device SDK may call the listener on a thread of its own; the
// adapter only sets flags there and hands the rest to the main thread.

#include <cstdint>
#include <functional>
#include <string>

namespace platform::ads {

// Ad kinds, as bit flags.
enum AdTypes : int32_t {
  Interstitial = 1 << 0,
  Banner = 1 << 1,
  RewardedVideo = 1 << 2,
};

enum class LogLevel { None, Debug, Verbose };

class IRewardedVideoListener {
 public:
  virtual ~IRewardedVideoListener() = default;
  virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
  virtual void OnRewardedVideoFailedToLoad() = 0;
  virtual void OnRewardedVideoShown() = 0;
  virtual void OnRewardedVideoFinished(double amount, const std::string& currencyName) = 0;
  virtual void OnRewardedVideoClosed(bool finished) = 0;
  virtual void OnRewardedVideoExpired() = 0;
  virtual void OnRewardedVideoClicked() = 0;
};

class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;
  // Options: an SDK without the option ignores it.
  virtual void DisableNetwork(const std::string& /*network*/, int32_t /*adTypes*/) {}
  virtual void SetTesting(bool) {}
  virtual void SetLogLevel(LogLevel) {}
  virtual void SetAutoCache(int32_t /*adTypes*/, bool) {}
  virtual void SetTriggerOnLoadedOnPrecache(int32_t /*adTypes*/, bool) {}
  virtual void DisableLocationPermissionCheck() {}
  virtual void DisableWriteExternalStoragePermissionCheck() {}
  virtual void MuteVideosIfCallsMuted(bool) {}
  // Requests.
  virtual void SetRewardedVideoCallbacks(IRewardedVideoListener* listener) = 0;
  virtual void Initialize(const std::string& appKey, int32_t adTypes, bool consent) = 0;
  virtual void Cache(int32_t adTypes) = 0;
  virtual bool IsLoaded(int32_t adTypes) const = 0;
  virtual bool CanShow(int32_t adTypes, const std::string& placementId) const = 0;
  virtual void Show(int32_t adTypes, const std::string& placementId) = 0;
};

// No SDK on this platform: nothing ever loads.
class NullMediationSdk final : public IMediationSdk {
 public:
  void SetRewardedVideoCallbacks(IRewardedVideoListener*) override {}
  void Initialize(const std::string&, int32_t, bool) override {}
  void Cache(int32_t) override {}
  bool IsLoaded(int32_t) const override { return false; }
  bool CanShow(int32_t, const std::string&) const override { return false; }
  void Show(int32_t, const std::string&) override {}
};

// What plays the desktop "video": a screen of the game's current scene. It
// calls onClosed(finished) once, when the player closes it.
class IDesktopAdScreen {
 public:
  virtual ~IDesktopAdScreen() = default;
  virtual void PlayDesktopAd(const std::string& placementId, double seconds,
                             std::function<void(bool finished)> onClosed) = 0;
};

// The desktop game's SDK: a video is ready at once after caching, and a show
// plays on the screen the current scene set, for `seconds`, skippable. With
// no screen set a show closes at once, unfinished. Callbacks come on the
// calling (main) thread.
class DesktopMediationSdk final : public IMediationSdk {
 public:
  explicit DesktopMediationSdk(double seconds = 5.0) : seconds_(seconds) {}

  // The scene's screen, or none when its scene goes.
  void SetScreen(IDesktopAdScreen* screen) { screen_ = screen; }
  IDesktopAdScreen* Screen() const { return screen_; }
  double Seconds() const { return seconds_; }
  bool IsInitialized() const { return initialized_; }

  void SetRewardedVideoCallbacks(IRewardedVideoListener* listener) override { listener_ = listener; }
  void Initialize(const std::string&, int32_t adTypes, bool) override;
  void Cache(int32_t adTypes) override;
  bool IsLoaded(int32_t adTypes) const override;
  bool CanShow(int32_t adTypes, const std::string& placementId) const override;
  void Show(int32_t adTypes, const std::string& placementId) override;

 private:
  void OnScreenClosed(bool finished);

  double seconds_;
  IDesktopAdScreen* screen_ = nullptr;
  IRewardedVideoListener* listener_ = nullptr;
  bool initialized_ = false;
  bool loaded_ = false;
  bool showing_ = false;
};

}  // namespace platform::ads
