#pragma once
// The intro "videos": sequences of illustrated scenes with subtitles, joined
// by cloud and glow transitions. A player view owns its scene's videos and
// the shared transition scenes; the first-time intro plays on the way from
// the main menu to the map, the zone intros on the map.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/views/View.h"
#include "framework/services/CommonData.h"

class Player;

namespace intro {

class AnimationVideoPlayerView;

// Analytics ids of the videos.
inline constexpr int32_t FirstIntroVideoId = 0;
inline constexpr int32_t NoVideoId = -1;

class AnimationScene : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<framework::View> AlternativeView;  // optional, shown and hidden with the scene
  framework::ClipPtr AnimationClip;
  engine::Ref<engine::Image> BackgoundView;
  std::vector<engine::Ref<engine::Image>> ScaleByWidthSpriteViews;
  // The subtitles, in display order.
  std::vector<engine::Ref<engine::Text>> TextFields;

  void Show() override;
  void Hide() override;
};

class CloudsTransitionAnimationScene : public AnimationScene {
 public:
  framework::ClipPtr transitionCloudsIn;
  framework::ClipPtr transitionCloudsOut;
};

class GlowTransitionAnimationScene : public AnimationScene {
 public:
  framework::ClipPtr transitionGlowIn;
  framework::ClipPtr transitionGlowOut;
};

class AnimationVideoView : public framework::View {
 public:
  using Event = std::function<void()>;
  // Each runs only when set.
  Event FirstTransitionStarted;
  Event FirstSceneStarted;
  Event FinalSceneCompleted;
  Event FinalTransitionCompleted;

  // ---- designer-set
  std::vector<engine::Ref<AnimationScene>> animationScenes;
  // Scenes entered through a glow instead of clouds.
  std::vector<int> sceneIndexesToGlowTransition;

  void Init(AnimationVideoPlayerView* videoPlayerView);
  virtual engine::Routine Play();
  virtual void UpdateLanguage() {}
  virtual engine::Routine PlayStartTransition();
  virtual engine::Routine PlayFinalTransition();
  virtual engine::Routine PlaySkipTransition();
  // Hides every scene.
  void Reset();
  // What stands on the screen from the video's first frame, before its
  // opening transition has begun (nothing but the player's cover by default).
  virtual void ShowOpening() {}
  engine::Routine PlayScene(int index);
  bool NeedGlowOutTransition(int index) const;
  bool NeedGlowInTransition(int index) const { return NeedGlowOutTransition(index + 1); }
  static void RaiseEvent(const Event& action);

  int CurrentSceneIndex() const { return currentSceneIndex_; }
  // The seconds scene `index` shows before its closing transition.
  float SceneHoldSeconds(int index) const;

 protected:
  // Subtitle k of the video (scenes and their fields in order) gets line k.
  void FillSubtitles(int32_t zoneIndex);
  engine::Routine WhiteFlashIn();

  AnimationVideoPlayerView* videoPlayerView_ = nullptr;
  GlowTransitionAnimationScene* glowTransitionScene_ = nullptr;
  CloudsTransitionAnimationScene* cloudsTransitionScene_ = nullptr;
  CommonData* commonData_ = nullptr;
  int currentSceneIndex_ = 0;
};

// The first-time intro.
class IntroZone0 : public AnimationVideoView {
 public:
  void UpdateLanguage() override;
  // The first picture, so that the intro never opens on a blank screen.
  void ShowOpening() override;
  engine::Routine PlayStartTransition() override;
  engine::Routine PlayFinalTransition() override;
  engine::Routine PlaySkipTransition() override;
};

class ZoneIntro : public AnimationVideoView {
 public:
  int32_t zoneId = 1;

  engine::Routine Play() override;
  void UpdateLanguage() override;
  engine::Routine PlayStartTransition() override;
  engine::Routine PlayFinalTransition() override;
  engine::Routine PlaySkipTransition() override;
};

class AnimationVideoPlayerView : public framework::View {
 public:
  // ---- designer-set
  engine::Ref<CloudsTransitionAnimationScene> CloudsScene;
  engine::Ref<GlowTransitionAnimationScene> GlowScene;
  // A full-screen image for white flashes.
  engine::Ref<engine::Image> glowImage;
  std::vector<engine::Ref<AnimationVideoView>> videos;
  // The skip control's label and its text id: it follows the language like the subtitles.
  engine::Ref<engine::Text> skipLabel;
  int32_t skipTextId = 0;

  void Init(CommonData* commonData, Player* player);
  // Plays videos[index]; false (logged) when there is none or the player is not shown.
  bool Play(int index, int32_t id);
  bool Play(AnimationVideoView* videoView, int32_t id);
  virtual void OnPlayingFinished(std::function<void()> action, bool skipped);
  // Bound to the skip control.
  virtual void Skip();
  // Hides the clouds, shows the glow scene and makes the flash image clear.
  void Reset();
  void UpdateLanguage();

  ::CommonData* CommonData() const { return commonData_; }
  bool IsPlaying() const { return isPlaying_; }
  int32_t CurrentId() const { return currentId_; }
  AnimationVideoView* CurrentVideoView() const { return currentVideoView_; }

  void Start() override;
  // Subtitles follow the language while the player exists, shown or not.
  void OnDestroy() override;

 private:
  engine::Routine PlayRoutine(AnimationVideoView* videoView, int32_t id);
  engine::Routine SkipRoutine();
  void Unsubscribe();

  ::CommonData* commonData_ = nullptr;
  bool isPlaying_ = false;
  AnimationVideoView* currentVideoView_ = nullptr;
  int32_t currentId_ = NoVideoId;
  std::optional<uint64_t> languageSubscription_;
  LanguageManager* languageManager_ = nullptr;
  std::shared_ptr<framework::SleepTimeoutManager> sleepTimeout_;
};

}  // namespace intro
