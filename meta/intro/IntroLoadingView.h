#pragma once
// The first Play's road to the map: the first-time intro plays while the
// map scene loads behind it, held back until the intro has finished (or was
// skipped) and half a second has passed.

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "meta/intro/IntroVideos.h"
#include "meta/menu/MainMenu.h"

namespace intro {

class IntroLoadingView : public framework::View, public menus::IIntroLoadingView {
 public:
  // Game seconds between Play and the start of the map's load.
  static constexpr float TransitionStartGlowInWhiteScreenDelay = 0.5f;

  // ---- designer-set
  engine::Ref<AnimationVideoPlayerView> introPlayerView;

  void Init(CommonData* commonData, Player* player) override;
  void Show() override { View::Show(); }
  void Hide() override { View::Hide(); }
  // Marks the intro played (persisted at once), plays it and loads the scene.
  bool LoadScene(const std::string& sceneName) override;
  void OnIntroComplete();

  bool IsInited() const { return isInited_; }
  const std::shared_ptr<engine::AsyncSceneLoad>& SceneLoad() const { return loadSceneAsyncOperation_; }

 private:
  engine::Routine LoadRoutine(std::string sceneName);
  engine::Routine ActivateWhenLoaded();

  std::shared_ptr<engine::AsyncSceneLoad> loadSceneAsyncOperation_;
  bool isInited_ = false;
};

}  // namespace intro
