#pragma once
// The ad screens of a scene: the offer dialog, the overlay over a show (with
// its time limit), the desktop "video" that plays our own dialog for a few
// seconds, and the scene's main-thread dispatcher, whose posts are dropped
// once the scene is gone.

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/views/View.h"
#include "online/ads/AdsManager.h"
#include "platform/ads/MediationSdk.h"

class CommonData;
namespace engine {
class Text;
class RectTransform;
}  // namespace engine
namespace framework {
class TextButtonView;
class DialogButtonRow;
}  // namespace framework

// Takes actions from any thread; they run on the main thread while this
// scene component lives, and are dropped after it is destroyed.
class MainThreadDispatcher final : public engine::Behaviour {
 public:
  // False when the dispatcher is already gone (the action is dropped).
  static bool Post(const engine::Ref<MainThreadDispatcher>& dispatcher, std::function<void()> action);
};

class AdDialog final : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<engine::Text> messageText;

  void Init(CommonData* commonData, AdsManager::IDisplayer* displayer);
  void Show(AdData& ad, std::function<void()> playAction, std::function<void()> prePlayAction,
            std::function<void()> closeAction);
  using framework::View::Show;
  void OnClickPlay();
  void OnClickClose();
  const std::string& Message() const { return message_; }
  // The button labels in the current language.
  void UpdateLanguage();

 private:
  CommonData* commonData_ = nullptr;
  AdsManager::IDisplayer* displayer_ = nullptr;
  AdData* ad_ = nullptr;
  std::function<void()> playAction_;
  std::function<void()> prePlayAction_;
  std::function<void()> closeAction_;
  std::string message_;
};

// The overlay over a show. Past its time limit (real seconds) it tells its
// owner, so time never stays frozen under a video the SDK never ends.
class AdLoadingView final : public framework::View {
 public:
  engine::Ref<engine::Text> label;

  void ShowFor(double timeLimitSeconds, std::function<void()> onTimeLimit);
  using framework::View::Show;
  void Update() override;
  // One frame of `unscaledSeconds`; Update passes the engine's.
  void Advance(double unscaledSeconds);
  void UpdateLanguage();

 private:
  double left_ = 0;
  std::function<void()> onTimeLimit_;
};

// Our desktop "video": a panel that counts the seconds down with a bar; Skip
// closes it unfinished, Close (once the time has run) finished. It counts
// real time: game time stands still under the show.
class DesktopAdView final : public framework::View, public platform::ads::IDesktopAdScreen {
 public:
  // ---- designer-set
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::RectTransform> bar;
  framework::TextButtonView* closeButton = nullptr;  // shown once the video has run
  framework::TextButtonView* skipButton = nullptr;
  // Centres whichever of the two shows.
  engine::Ref<framework::DialogButtonRow> buttonRow;
  float barWidth = 150;

  void PlayDesktopAd(const std::string& placementId, double seconds,
                     std::function<void(bool finished)> onClosed) override;
  void Update() override;
  void Advance(double unscaledSeconds);
  void OnClickSkip();
  void OnClickClose();
  bool IsPlaying() const { return onClosed_ != nullptr; }
  bool IsFinished() const { return IsPlaying() && elapsed_ >= seconds_; }
  void UpdateLanguage();

 private:
  void Refresh();
  void Close(bool finished);

  double seconds_ = 0;
  double elapsed_ = 0;
  std::function<void(bool)> onClosed_;
};

namespace ad_views {

inline constexpr const char* AdDialogTemplate = "Prefabs/Views/AdDialog";
inline constexpr const char* AdLoadingTemplate = "Prefabs/Views/AdLoadingView";
inline constexpr const char* DesktopAdTemplate = "Prefabs/Views/DesktopAdView";

// Text ids of the ad screens.
inline constexpr int32_t TitleTextId = 9000;
inline constexpr int32_t SkipTextId = 9001;
inline constexpr int32_t WatchTextId = 9002;
inline constexpr int32_t SecondsLeftTextId = 9003;
inline constexpr int32_t WatchedTextId = 9004;
inline constexpr int32_t WaitTextId = 9005;

// Registers the three templates (again after the registry was cleared).
void RegisterAll();

}  // namespace ad_views
