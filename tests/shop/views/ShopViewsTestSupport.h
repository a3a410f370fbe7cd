#pragma once
// Item views and widgets on a headless engine that draws into a 480 x 480
// off-screen picture (a canvas in pixels), a real player over a temporary
// save as the item store provider, the shipped assets and generated art,
// the shipped texts, and the item view and widget templates registered.
// Frames go to $GAME_TEST_SHOTS as PNG files when it is set.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"
#include "tests/shop/ShopTestSupport.h"
#include "content/localisation/LanguageManager.h"
#include "engine/Dispatcher.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/AnimationManager.h"
#include "framework/tasks/TaskManager.h"
#include "framework/views/ViewTemplates.h"
#include "items/Player.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "shop/views/ItemView.h"
#include "shop/views/ItemViewTemplates.h"
#include "shop/views/ItemWidgetTemplates.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace shopviews_test {

// A behaviour with no hooks, to host routines.
class Host : public engine::Behaviour {};

class ShopViewsTest : public enginetest::EngineTest {
 protected:
  static constexpr int kWidth = 480, kHeight = 480;

  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(E().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, true), error))
        << error;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>()->SetBackgroundColor({0.16f, 0.2f, 0.3f, 1});
    engine::Dispatcher::ResetInstance();
    framework::AnimationManager::ResetInstance();
    save = std::make_unique<SaveManager>(folder.Path(), std::make_shared<shop_test::NoZones>(), SaveCipherSettings::Default());
    save->Load();
    player = std::make_unique<Player>();
    player->SetSaveManager(save.get());
    player->SetTaskManager(&tasks);
    player->Initialize();
  }
  void TearDown() override {
    player.reset();
    test_support::RestoreGameTemplates();
    engine::Dispatcher::ResetInstance();
    EngineTest::TearDown();
  }

  // A screen-space canvas over the whole picture (canvas units = pixels).
  engine::Transform& CanvasRoot() {
    if (!canvasGo_) {
      canvasGo_ = engine::RectTransform::CreateObject("Canvas");
      canvasGo_->AddComponent<engine::Canvas>();
    }
    return canvasGo_->GetTransform();
  }
  // Centres a UI object at (x, y) pixels from the bottom-left corner.
  static void PlaceAt(engine::GameObject& go, float x, float y) {
    auto& rt = static_cast<engine::RectTransform&>(go.GetTransform());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition({x, y});
  }

  // A press and release at (x, y) pixels, a frame each.
  void Tap(float x, float y) {
    engine::Input::EnqueuePointerDown({x, y});
    Frames(1);
    engine::Input::EnqueuePointerUp({x, y});
    Frames(1);
  }
  // The item store's sprites of a subtype, as the screen draws them.
  framework::SpriteState ScreenState(const ItemSubtype& subtype) {
    return shop_views::ItemViewUtils::ScreenSpriteState(player->DefineItemManager(subtype).GetItemWidgetSpriteState(subtype));
  }

  void Seconds(double s) { E().StepSeconds(s); }
  void Frames(int n = 1) { E().StepFrames(n); }
  void Shot(const std::string& name) { test_support::WriteShot(*E().GetBackend()->Device(), name); }

  test_support::ShippedLanguages languages;
  test_support::TempFolder folder{"shopviews_test"};
  test_support::ScopedWallClock clock{1'750'000'000};
  std::unique_ptr<SaveManager> save;
  framework::TaskManager tasks;
  std::unique_ptr<Player> player;

 private:
  engine::GameObject* canvasGo_ = nullptr;
};

}  // namespace shopviews_test
