/*
 * Carries the game through two scenes that only lead to another one. The first fits its camera,
 * has the process start its device services and then hands the main menu's name to a loading
 * screen. The reset scene reads a scene name kept by the framework, swaps an unusable one for the
 * main menu and loads it behind a cover.
 */
#include "meta/menu/CoreScenes.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "meta/menu/MainMenu.h"
#include "framework/services/ProcessComposer.h"
#include "framework/services/SceneToReload.h"

namespace menus {

namespace {
void FitCamera(const engine::Ref<framework::CameraScaler>& scaler, const engine::Ref<engine::RectTransform>& size) {
  if (scaler && size) scaler->ScaleByRect(*size, 1.0f, nullptr, true, true);
}
}  // namespace

void CoreLoading::Start() {
  FitCamera(cameraScaler, cameraScalerSizeView);
  InitializeManagers();
  if (auto* view = loadingView.Get()) {
    // LoadScene returns false while the screen holds no record, so Init must come first.
    view->Init(&commonData_, nullptr, nullptr);
    view->LoadScene(MainMenuSceneName);
  } else {
    engine::Log::Get("menus")->error("The first scene has no loading screen; the main menu is not loaded");
  }
}

// The process's composer starts them, once, whichever scene comes first.
void CoreLoading::InitializeManagers() { framework::Process().StartDeviceServices(); }

const std::string& CoreReset::ResetSceneName() { return framework::SceneToReload(); }
void CoreReset::SetResetSceneName(std::string name) { framework::SetSceneToReload(std::move(name)); }

void CoreReset::OnEnable() {
  auto* view = resetLoadingView.Get();
  if (!view) {
    engine::Log::Get("menus")->error("The reset scene has no cover; nothing is reloaded");
    return;
  }
  // A copy, so the fallback below leaves the stored name untouched.
  std::string scene = ResetSceneName();
  // A reset that names no scene it can load would leave the cover up for ever.
  if (scene.empty() || scene == ResetLoadingView::ResetSceneName || !engine::SceneManager::HasScene(scene)) {
    engine::Log::Get("menus")->error("Reset: cannot reload scene '{}'; going to '{}'", scene, FallbackSceneName);
    scene = FallbackSceneName;
  }
  view->LoadScene(scene);
}

void CoreReset::Start() { FitCamera(cameraScaler, cameraScalerSizeView); }

}  // namespace menus
