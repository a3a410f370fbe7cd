/*
 * Gives each test a room with one carpet slot and a pet scene run over a headless UI and fake
 * services.
 */
#include "SceneTestSupport.h"

#include "pet/SearchingTreasureHelper.h"
#include "save/SaveManager.h"

namespace pet_test {

void PetSceneFixture::SetUp() {
  PetFixture::SetUp();
  pet_content::RoomLocationInfoCollection slots;
  // Loaded before a scene opens; PriceShop sells this same slot at 30.7.
  slots.Collection.push_back({"Room1Carpet", "slot_room1_carpet", 2});
  RoomLocationsInfoHolder::LoadInstance(slots, [](int64_t n) { return n; });
}

void PetSceneFixture::TearDown() {
  CloseScene();
  RoomLocationsInfoHolder::ResetInstance();
  SearchingTreasureHelper::ChestsInfoHolder::ResetInstance();
  PetFixture::TearDown();
}

PetSceneCtrl& PetSceneFixture::OpenScene() {
  CloseScene();
  ui = std::make_unique<HeadlessPetSceneUi>();
  PetSceneCtrl::Services services;
  services.Analytics = &analytics;
  services.Notifications = &notifications;
  services.Sounds = &sounds;
  services.Shop = &shop;
  scene = std::make_unique<PetSceneCtrl>(*meta, *ui, services);
  scene->Start();
  return *scene;
}

void PetSceneFixture::CloseScene() {
  // The scene was built on *ui, so it is disposed and destroyed first; with no scene open, nothing
  // happens.
  if (scene) scene->Dispose();
  scene.reset();
  ui.reset();
}

void PetSceneFixture::SettledPet() {
  env->save->SetPetTutorialDone(true);
  env->save->SetPetDecorTutorialDone(true);
  env->save->SetPetSkinTutorialDone(true);
  // Both starts lie ahead of Now(), hunger before sickness, so neither has begun.
  PetRecord().HungryStartTime = Now() + 97200;
  PetRecord().SickStartTime = Now() + 108000;
}

}  // namespace pet_test
