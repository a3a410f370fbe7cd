// The pet scene's loading screen and the small shared views: the picture
// with a text and the parallax layers.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "meta/menu/SharedViews.h"
#include "MenuSupport.h"

namespace menus_test {
namespace {

TEST_F(MenuTest, ThePetLoadingScreenFollowsTheLanguageUntilItsSceneGoes) {
  CommonData data;
  data.LanguageManager = &LanguageManager::GetInstance();
  // Filled in by the scene's builder, which runs during loading and captures these locals by
  // reference. They stay null until the scene is built.
  menus::PetSceneLoadingView* pet = nullptr;
  engine::Text* text = nullptr;
  int targetBuilds = 0;
  engine::SceneManager::RegisterScene("pet_screen", [&] {
    engine::Transform* canvas = menus::BuildMenuCanvas("Canvas", 0);
    auto* go = engine::RectTransform::CreateObject("PetSceneLoadingView", canvas);
    pet = go->AddComponent<menus::PetSceneLoadingView>();
    pet->loadingView = menus::BuildLoadingView(&go->GetTransform());
    text = engine::RectTransform::CreateObject("LoadingText", &go->GetTransform())->AddComponent<engine::Text>();
    pet->loadingText = text;
  });
  engine::SceneManager::RegisterScene("target", [&] { ++targetBuilds; });
  ASSERT_TRUE(engine::SceneManager::LoadScene("pet_screen"));
  Step();
  pet->Init(&data);
  EXPECT_EQ(text->GetText(), "Loading...");
  // No frame is stepped before the check, so the text has to change within the SetLanguage call
  // itself.
  LanguageManager::GetInstance().SetLanguage(LanguageISOCode::fr, false);
  EXPECT_EQ(text->GetText(), "Chargement...");
  // Ends the view's link to the language manager. The switch to Russian that follows must leave
  // the French text in place.
  pet->OnSceneDectroyed();
  LanguageManager::GetInstance().SetLanguage(LanguageISOCode::ru, false);
  EXPECT_EQ(text->GetText(), "Chargement...");

  ASSERT_TRUE(pet->LoadScene("target"));
  // Loading takes an unknown number of frames, so this steps until the target is built, and gives
  // up after 300 frames so that a scene that never comes fails the test instead of hanging it.
  for (int i = 0; i < 300 && targetBuilds == 0; ++i) Step();
  EXPECT_EQ(targetBuilds, 1);
}

TEST_F(MenuTest, ParallaxLayersMoveBySpeedTimesTheContentOffset) {
  engine::GameObject* root = engine::GameObject::Create("Batch");
  auto* batch = root->AddComponent<menus::ScrollableLayersBatch>();
  auto* content = engine::RectTransform::CreateObject("Content");
  auto& contentRect = static_cast<engine::RectTransform&>(content->GetTransform());
  // Content 1000 high in a viewport of 300 can scroll by 700; only what goes beyond that counts as
  // offset.
  contentRect.SetSizeDelta({100, 1000});
  auto* viewport = engine::RectTransform::CreateObject("Viewport");
  static_cast<engine::RectTransform&>(viewport->GetTransform()).SetSizeDelta({100, 300});
  batch->parentTransform = &contentRect;
  batch->viewportRect = &static_cast<engine::RectTransform&>(viewport->GetTransform());
  std::vector<menus::ScrollableLayer*> layers;
  for (float speed : {0.0f, 0.5f, 2.0f}) {
    auto* go = engine::GameObject::Create("Layer");
    // The start y of 7 is there to be overwritten. The layer at speed 0 must end at 0, not 7, so y
    // is set from the offset and not added to, while x and z keep their 3 and 5.
    go->GetTransform().SetPosition({3, 7, 5});
    auto* layer = go->AddComponent<menus::ScrollableLayer>();
    layer->speed = speed;
    layers.push_back(layer);
    batch->layers.emplace_back(layer);
  }
  Step();
  contentRect.SetLocalPosition({0, 900, 0});
  // The expected numbers follow from the content's position and the two heights: with an offset of
  // 200, speed 0.5 gives 100 and speed 2 gives 400.
  batch->OnScrollProgressChanged({0, 1});
  // offset = 900 - (1000 - 300) = 200
  const float expected[] = {0, 100, 400};
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const auto p = layers[i]->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, expected[i]);
    EXPECT_FLOAT_EQ(p.z, 5);
  }
}

TEST_F(MenuTest, TheImageAndTextViewSetsItsParts) {
  auto* go = engine::RectTransform::CreateObject("ImageAndTextView", menus::BuildMenuCanvas("Canvas", 0));
  auto* view = go->AddComponent<menus::ImageAndTextView>();
  view->text = engine::RectTransform::CreateObject("Text", &go->GetTransform())->AddComponent<engine::Text>();
  view->image = engine::RectTransform::CreateObject("Image", &go->GetTransform())->AddComponent<engine::Image>();
  view->SetText("A hint line");
  EXPECT_EQ(view->text->GetText(), "A hint line");
  auto sprite = engine::Resources::LoadSprite("Sprites/Menus/cloud");
  // Without this, a sprite that failed to load would be null, and the last comparison could pass
  // with null on both sides.
  ASSERT_NE(sprite, nullptr);
  view->SetImage(sprite);
  EXPECT_EQ(view->image->GetSprite(), sprite);
}

}  // namespace
}  // namespace menus_test
