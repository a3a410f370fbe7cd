#pragma once
// The loading screens of every scene change: the base screen that loads the
// next scene asynchronously and holds its activation back until its own
// routines are done, the cross-loading wrapper with replaceable pre-load and
// post-load routines, and the fade of the reset scene and the zone switch.

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Scene.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/fitters/Fitters.h"
#include "engine/motion/AnimationClip.h"
#include "framework/views/View.h"
#include "framework/services/CommonData.h"

namespace menus {

using LoadRoutine = std::function<engine::Routine()>;

class LoadingView : public framework::View {
 public:
  // Load progress at which the engine stops while activation is held back.
  static constexpr float ProgressLimit = 0.9f;
  // Real seconds between two looks at the progress.
  static constexpr float WaitingDelay = 1.0f;

  // Either routine may be empty: it then costs one frame.
  void Init(CommonData* commonData, LoadRoutine preLoadCoroutine, LoadRoutine postLoadCoroutine);
  // Starts the load routine on this view; false (logged) when the view is
  // not initialised or the scene is not registered, and nothing is loaded.
  bool LoadScene(const std::string& sceneName);

  CommonData* GetCommonData() const { return commonData_; }
  // The load while it runs (tests read its progress).
  const std::shared_ptr<engine::AsyncSceneLoad>& CurrentLoad() const { return load_; }

 protected:
  // Runs while the scene loads; the base looks at the progress a frame after
  // the load starts, then once per WaitingDelay of real time until it
  // reaches ProgressLimit.
  virtual engine::Routine AnimateLoadCoroutine(std::shared_ptr<engine::AsyncSceneLoad> load);

 private:
  engine::Routine LoadCoroutine(std::string sceneName);

  CommonData* commonData_ = nullptr;
  LoadRoutine preLoadCoroutine_;
  LoadRoutine postLoadCoroutine_;
  std::shared_ptr<engine::AsyncSceneLoad> load_;
};

// A loading screen with a cone that fills with the progress: it blinks
// while the load is young, pushes off once it is well on, and always closes
// with the light cone, however fast the load.
class ConeLoadingView : public LoadingView {
 public:
  static constexpr float LeanBlinkingProgressLimit = 0.4f;
  // Real seconds between two lean blinks at the least.
  static constexpr float BlinkingDelay = 3.0f;

  // ---- designer-set
  engine::Ref<engine::Image> fullConeView;
  framework::ClipPtr leanBlinkingClip;
  framework::ClipPtr pushOffClip;
  framework::ClipPtr lightConeClip;

  bool PushOffDone() const { return pushOffDone_; }

 protected:
  engine::Routine AnimateLoadCoroutine(std::shared_ptr<engine::AsyncSceneLoad> load) override;

 private:
  void ProgressStep(float progress);
  engine::Routine ActionClip(framework::ClipPtr clip, bool isPushOff);
  engine::Routine BlinkDelay();

  bool waitingBlinkDelay_ = false;
  bool perfomingActionClip_ = false;
  bool pushOffDone_ = false;
};

class CrossLoadingView : public framework::View {
 public:
  // Designer-set.
  engine::Ref<menus::LoadingView> loadingView;

  menus::LoadingView* GetLoadingView() const { return loadingView.Get(); }

  // Makes the pre-load and post-load routines once and hands them to the
  // inner screen; a scene initialises its screens at its start.
  virtual void Init(CommonData* commonData);
  // Shows itself, then loads through the inner screen.
  virtual bool LoadScene(const std::string& sceneName);
  // Each waits one frame here.
  virtual LoadRoutine PreLoadCoroutine();
  virtual LoadRoutine PostLoadCoroutine();

 protected:
  CommonData* commonData_ = nullptr;
};

// The loading screen towards and from the pet scene: the cross-loading
// screen with its own background fitted to the screen and a loading text
// that follows the language.
class PetSceneLoadingView : public CrossLoadingView {
 public:
  // ---- designer-set
  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<framework::CameraScaler> cameraScaler;
  engine::Ref<engine::RectTransform> sizeRect;
  float pixelPerUnit = 1.0f;
  engine::Ref<engine::Text> loadingText;

  void Init(CommonData* commonData) override;
  bool LoadScene(const std::string& sceneName) override;
  void UpdateLanguage();
  // Stops following the language (the scene controller calls it at teardown).
  void OnSceneDectroyed();

 private:
  LanguageManager* languageManager_ = nullptr;
  std::optional<uint64_t> languageSubscription_;
};

class ResetLoadingView : public framework::View {
 public:
  static constexpr const char* ResetSceneName = "reset";

  // Designer-set.
  framework::ClipPtr fadeInClip;
  framework::ClipPtr fadeOutClip;
  engine::Ref<engine::GameObject> toningUI;  // may be absent
  std::vector<framework::View*> cloudViews;

  // Shows itself, then loads "reset" behind the fade-in; with unscaledTime
  // the fade plays while the game's time scale is 0.
  void LoadFadeIn(bool unscaledTime);
  // Shows itself and loads the scene, which becomes active once loaded.
  bool LoadScene(const std::string& sceneName);
  // Covers the screen; the action runs once the fade-in clip has ended.
  void ShowFadeIn(std::function<void()> onCompletedAction);
  // Uncovers the screen from the clouds' designer-set places, then hides.
  void ShowFadeOut();
  void ResetInternalsCloudViews();

 private:
  engine::Routine LoadFadeInCoroutine(bool unscaledTime);
  engine::Routine FadeInCoroutine(std::function<void()> onCompletedAction);
  engine::Routine FadeOutCoroutine();
};

}  // namespace menus
