#pragma once
// The map scene in a test: a fresh engine over a headless portrait screen
// (drawn into only for pictures), the shipped assets or the three-zone chain
// fixture, a save in a scratch folder that a test fills before the scene
// loads, and the scene "level_menu" with its host.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ZoneManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/levelmenu/LevelMenuUI.h"
#include "meta/quest/QuestManager.h"
#include "meta/map/MapTemplates.h"
#include "meta/menu/MainMenu.h"
#include "items/AnalyticsHelper.h"
#include "online/StartupServices.h"
#include "save/SaveManager.h"
#include "tests/support/SceneProcess.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace map_test {

class MapTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  virtual bool Draws() const { return false; }
  // The chain fixture's three zones instead of the shipped one.
  virtual bool Chain() const { return false; }

  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  // The save as the scene will read it: levels of `zoneId` done with their stars.
  static void MarkDone(int64_t zoneId, std::initializer_list<int64_t> levelIds, int32_t stars = 3) {
    auto& save = SaveManager::GetInstance();
    for (int64_t id : levelIds) {
      auto* level = save.GetSaveLevelData(zoneId, id, true);
      level->IsDone = true;
      level->Stages = stars;
    }
  }
  // A zone is done once its last non-king level is.
  static void MarkZoneDone(int64_t zoneId) {
    MarkDone(zoneId, {ZoneManager::GetInstance().GetZone(zoneId, true)->Data()->LastNonKingLevelId});
  }
  static void SetLastZone(int64_t zoneId) { SaveManager::GetInstance().SaveData()->LastZoneId = zoneId; }

  // The map scene's UI root; none before the scene has started.
  static level_menu::LevelMenuUIManager* UI() {
    auto* ctrl = level_menu::LevelMenuCtrl::Current();
    return ctrl ? ctrl->UIManager.Get() : nullptr;
  }
  // Loads the map scene and steps until it has shown a zone.
  // The quests passed and today's visit counted, so that no quest line and
  // no daily reward covers the map these tests use.
  level_menu::LevelMenuUIManager& LoadMap() {
    auto& quests = QuestManager::GetInstance();
    SaveManager::GetInstance().UpdateSaveQuestData(quests.QuestDataVersion(), quests.OrderedQuests().back()->Id, true,
                                                   true, true);
    Player::GetInstance().LoginData().SetLastLoginTime(
        static_cast<int32_t>(framework::TaskManager::CurrentTimestamp()));
    EXPECT_TRUE(engine::SceneManager::LoadScene(menus::LevelMenuSceneName));
    for (int i = 0; i < 10 && !(UI() && UI()->Zones()); ++i) Step();
    if (!UI() || !UI()->Zones()) throw std::runtime_error("the map scene did not start");
    Step();
    return *UI();
  }

  static map::ZoneMapCtrl& Ctrl() { return *UI()->zoneMapCtrl; }
  static map::LevelMenuZones& Zones() { return *UI()->Zones(); }
  static map::ZoneMapView& View() { return *Ctrl().GetZoneMapView(); }
  static float ContainerY() { return Ctrl().zoneMapContainer->AnchoredPosition().y; }
  static float ContainerHeight() { return Ctrl().zoneMapContainer->SizeDelta().y; }

  static void Step(int frames = 1) { engine::Engine::GetInstance().StepFrames(frames); }

  // A drag from `from` by `dy` screen pixels (up positive), in steps.
  static void Drag(engine::Vector2 from, float dy, int steps = 12) {
    engine::EventSystem::GetInstance().RaycastUI({0, 0});
    engine::Input::EnqueuePointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      engine::Input::EnqueuePointerMove({from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(steps)});
      Step();
    }
    engine::Input::EnqueuePointerUp({from.x, from.y + dy});
    Step();
  }

  // A tap in the middle of a rectangle on the screen.
  static void Tap(engine::Transform& transform) {
    engine::EventSystem::GetInstance().RaycastUI({0, 0});
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform&>(transform).GetWorldCorners(corners);
    const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::Input::EnqueuePointerDown(at);
    Step();
    engine::Input::EnqueuePointerUp(at);
    Step();
  }

  static void Shot(const std::string& name) {
    test_support::WriteShot(*engine::Engine::GetInstance().GetBackend()->Device(), name);
  }

  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) names.push_back(e.Name);
    return names;
  }

 private:
  void Open() {
    engine::Engine::ResetInstance();
    std::string error;
    ASSERT_TRUE(engine::Engine::GetInstance().SetBackend(
        std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, Draws()), error))
        << error;
    engine::Time::SetTimeScale(1.0f);
    previousRoot_ = engine::Resources::Root();
    previousExtraRoots_ = engine::Resources::ExtraRoots();
    if (Chain()) {
      // The chain's zones first, the shipped tables and texts behind them.
      engine::Resources::SetRoot(std::string(GAME_FIXTURES_DIR) + "/zones/chain");
      engine::Resources::AddRoot(GAME_TEST_ASSETS_DIR);
    } else {
      engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    }
    engine::App::SetDataFolder(folder_.Path());
    ResetProcess();
    if (Chain()) RegisterChainMaps();
    level_menu::Register();
    scene_process::StartPlayer();
  }

  void Close() {
    engine::Engine::ResetInstance();
    ResetProcess();
    test_support::RestoreGameTemplates();
    engine::App::ResetDataFolder();
    engine::Resources::SetRoot(previousRoot_);
    engine::Resources::ClearExtraRoots();
    for (const auto& root : previousExtraRoots_) engine::Resources::AddRoot(root);
  }

  static void ResetProcess() {
    scene_process::ResetManagers();
    online::ResetStartupServices();
  }

  // The chain's zones get plain maps: a slot every 200 units up a map as
  // tall as its levels need.
  static void RegisterChainMaps() {
    for (const char* name : {"Prefabs/zone_map_0", "Prefabs/zone_map_1", "Prefabs/zone_map_2"}) {
      engine::Templates::Register(name, [](engine::Transform* parent) {
        engine::GameObject* root = engine::RectTransform::CreateObject("ChainMap", parent);
        auto& rt = static_cast<engine::RectTransform&>(root->GetTransform());
        rt.SetAnchors({0.5f, 0}, {0.5f, 0});
        rt.SetPivot({0.5f, 0});
        rt.SetSizeDelta({720, 200 * 16 + 200});
        auto* view = root->AddComponent<map::ZoneMapView>();
        view->rectTransform = &rt;
        for (int i = 0; i < 16; ++i) {
          engine::GameObject* slot = engine::RectTransform::CreateObject("Level", &root->GetTransform());
          auto& s = static_cast<engine::RectTransform&>(slot->GetTransform());
          s.SetAnchors({0.5f, 0}, {0.5f, 0});
          s.SetSizeDelta({10, 10});
          s.SetAnchoredPosition({i % 2 == 0 ? -150.0f : 150.0f, 200.0f + 200.0f * static_cast<float>(i)});
          view->levelContainers.push_back(&slot->GetTransform());
        }
        return root;
      });
    }
  }

  test_support::TempFolder folder_{"map"};
  std::filesystem::path previousRoot_;
  std::vector<std::filesystem::path> previousExtraRoots_;
};

}  // namespace map_test
