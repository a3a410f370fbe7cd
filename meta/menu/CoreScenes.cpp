#include "meta/menu/CoreScenes.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "meta/menu/MainMenu.h"
#include "online/KWPlugins.h"
#include "online/PetReminders.h"
#include "online/StartupServices.h"

namespace menus {

namespace {
std::string& ResetNameSlot() {
  static std::string name;
  return name;
}

void FitCamera(const engine::Ref<framework::CameraScaler>& scaler, const engine::Ref<engine::RectTransform>& size) {
  if (scaler && size) scaler->ScaleByRect(*size, 1.0f, nullptr, true, true);
}
}  // namespace

void CoreLoading::Start() {
  FitCamera(cameraScaler, cameraScalerSizeView);
  InitializeManagers();
  if (auto* view = loadingView.Get()) {
    view->Init(&commonData_, nullptr, nullptr);
    view->LoadScene(MainMenuSceneName);
  } else {
    engine::Log::Get("menus")->error("The first scene has no loading screen; the main menu is not loaded");
  }
}

void CoreLoading::InitializeManagers() {
  online::AttributionTrackManager::GetInstance().Initialize();
  KWPlugins::GetInstance().Initialize();
  SetPetNotifications(&online::PetReminders::ForProcess());
}

const std::string& CoreReset::ResetSceneName() { return ResetNameSlot(); }
void CoreReset::SetResetSceneName(std::string name) { ResetNameSlot() = std::move(name); }

void CoreReset::OnEnable() {
  auto* view = resetLoadingView.Get();
  if (!view) {
    engine::Log::Get("menus")->error("The reset scene has no cover; nothing is reloaded");
    return;
  }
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
