#pragma once
// The shop's screens on a drawn portrait screen (360 x 640) over the real
// shop and player: a camera, a screen-space canvas, the shipped texts and
// the templates of the shop screen, the item views and widgets and the
// inventory. Frames go to $GAME_TEST_SHOTS as PNG files when it is set.

#include <cstdlib>
#include <string>
#include <vector>

#include "../engine/EngineTestSupport.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ViewTemplates.h"
#include "meta/CommonData.h"
#include "shop/ShopTestSupport.h"
#include "shop/inventory/InventoryTemplates.h"
#include "shop/screen/ShopScreenTemplates.h"
#include "support/LanguageTestSupport.h"
#include "support/ShotSupport.h"

namespace shop_test {

// Remembers the sounds asked for, by name.
class RecordingSoundPlayer : public framework::ISoundPlayer {
 public:
  void PlayClickButtonSound() override { sounds.push_back("click"); }
  void PlayBuySound(const PriceData&) override { sounds.push_back("buy"); }
  void PlayChoiceSound() override { sounds.push_back("choice"); }
  void PlayRewardSound() override { sounds.push_back("reward"); }
  std::vector<std::string> sounds;
};

class DrawnShopTest : public ShopFixture {
 protected:
  static constexpr int kWidth = 360, kHeight = 640;

  void SetUp() override {
    ShopFixture::SetUp();
    engine::Engine::ResetInstance();
    std::string error;
    const bool draw = std::getenv("GAME_TEST_SHOTS") != nullptr;
    ASSERT_TRUE(engine::Engine::GetInstance().SetBackend(
        std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, draw), error))
        << error;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>()->SetBackgroundColor({0.2f, 0.3f, 0.25f, 1});
    framework::ViewTemplates::RegisterAll();
    framework::DialogTemplates::RegisterAll();
    shop_screen::RegisterTemplates();
    shop_inventory::RegisterTemplates();
    common.LanguageManager = &LanguageManager::GetInstance();
    common.ShopManager = &shop;
    canvasGo = engine::RectTransform::CreateObject("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    static_cast<engine::RectTransform&>(canvasGo->GetTransform()).SetSizeDelta({kWidth, kHeight});
  }
  void TearDown() override {
    engine::Engine::ResetInstance();
    engine::Templates::Clear();
    ShopFixture::TearDown();
  }

  static void Step(double seconds) { engine::Engine::GetInstance().StepSeconds(seconds); }
  static void Shot(const std::string& name) {
    if (auto* device = engine::Engine::GetInstance().GetBackend()->Device()) test_support::WriteShot(*device, name);
  }
  engine::Transform& Canvas() { return canvasGo->GetTransform(); }

  test_support::ShippedLanguages languages;
  CommonData common;
  RecordingSoundPlayer sounds;
  engine::GameObject* canvasGo = nullptr;
};

inline const LanguageISOCode kShotLanguages[] = {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru};

}  // namespace shop_test
