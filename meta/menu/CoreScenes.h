#pragma once
// The first scene's controller `CoreLoading`, which starts the device
// services once per process and loads the main menu, and the reset scene's
// controller `CoreReset`, which reloads the scene named before it loaded.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/fitters/Fitters.h"
#include "framework/services/CommonData.h"
#include "meta/menu/LoadingViews.h"

namespace menus {

class CoreLoading : public engine::Behaviour {
 public:
  // ---- designer-set
  engine::Ref<framework::CameraScaler> cameraScaler;
  engine::Ref<engine::RectTransform> cameraScalerSizeView;
  engine::Ref<LoadingView> loadingView;

  void Start() override;
  // The attribution tracker, then the device plugin bridge.
  static void InitializeManagers();

 private:
  CommonData commonData_;
};

class CoreReset : public engine::Behaviour {
 public:
  // The scene to reload; whoever loads "reset" sets it first.
  static const std::string& ResetSceneName();
  static void SetResetSceneName(std::string name);
  // Where a reset with no usable name goes instead of staying on the cover.
  static constexpr const char* FallbackSceneName = "main_menu";

  // ---- designer-set
  engine::Ref<framework::CameraScaler> cameraScaler;
  engine::Ref<engine::RectTransform> cameraScalerSizeView;
  engine::Ref<ResetLoadingView> resetLoadingView;

  void OnEnable() override;
  void Start() override;
};

}  // namespace menus
