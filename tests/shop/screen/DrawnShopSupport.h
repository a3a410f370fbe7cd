#pragma once
// The shop's screens on a drawn portrait screen (360 x 640) over the real
// shop and player: a camera, a screen-space canvas, the shipped texts and
// the templates of the shop screen, the item views and widgets and the
// inventory. Frames go to $GAME_TEST_SHOTS as PNG files when it is set.

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ViewTemplates.h"
#include "framework/services/CommonData.h"
#include "tests/shop/ShopTestSupport.h"
#include "shop/inventory/InventoryTemplates.h"
#include "shop/screen/ShopScreenTemplates.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/DrawnCanvas.h"
#include "tests/support/GameTemplates.h"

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
    canvasGo = test_support::StartDrawnCanvas(kWidth, kHeight, {0.2f, 0.3f, 0.25f, 1});
    ASSERT_NE(canvasGo, nullptr);
    common.LanguageManager = &LanguageManager::GetInstance();
    common.ShopManager = &shop;
  }
  void TearDown() override {
    engine::Engine::ResetInstance();
    test_support::RestoreGameTemplates();
    ShopFixture::TearDown();
  }

  static void Step(double seconds) { engine::Engine::GetInstance().StepSeconds(seconds); }
  static void Shot(const std::string& name) { test_support::ShotOfEngine(name); }
  engine::Transform& Canvas() { return canvasGo->GetTransform(); }

  test_support::ShippedLanguages languages;
  CommonData common;
  RecordingSoundPlayer sounds;
  engine::GameObject* canvasGo = nullptr;
};

inline const LanguageISOCode kShotLanguages[] = {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru};

}  // namespace shop_test
