// The save as the disk holds it on the road map -> level -> win -> map: the
// saves are written off the frame, and the change of scene waits for the
// last one, so the map starts on a file that holds the win.

#include <chrono>
#include <thread>

#include "level/scenario/HeadlessScenarioHud.h"
#include "RoadSupport.h"
#include "save/SaveFileStore.h"

namespace road_test {
namespace {

using namespace std::chrono_literals;

class SaveOnDiskRoad : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    level_scene::SetBoardChoice(level_scene::BoardChoice::Headless);
  }
  LevelGameCtrl& WaitForLevel() {
    for (int i = 0; i < 900 && !(level_scene::Current() && Ctrl().IsGameStatePlay()); ++i) {
      if (auto* tutorial = level_scene::Current() ? dynamic_cast<HeadlessScenarioHud*>(Ctrl().UIManager().ScenarioHud())
                                                  : nullptr;
          tutorial && tutorial->AllScreenClickEnabled())
        tutorial->ClickAllScreen();
      Step();
    }
    if (!level_scene::Current()) throw std::runtime_error("the first level did not load");
    return Ctrl();
  }
  // The record in the save file now, read past the store.
  static ::SaveData OnDisk() {
    auto& save = SaveManager::GetInstance();
    auto bytes = SaveFileStore::ReadFile(save.FilePath());
    if (!bytes) throw std::runtime_error("no save file");
    auto payload = save.Crypto().Decrypt(*bytes);
    if (!payload) throw std::runtime_error("the save file does not decipher");
    return SaveManager::Load(*payload);
  }
  static bool DoneOnDisk(const ::SaveData& data, int64_t zoneId, int64_t levelId) {
    auto zone = data.ZoneIdToSZoneData->TryGet(zoneId);
    if (!zone || !zone->LevelIdToSLevelData) return false;
    auto level = zone->LevelIdToSLevelData->TryGet(levelId);
    return level && level->IsDone;
  }
};

TEST_F(SaveOnDiskRoad, TheMapAfterAWinStartsOnASaveFileThatHoldsIt) {
  OpenMap();
  TapThroughQuestRun();
  auto& ctrl = WaitForLevel();
  const int64_t zoneId = CurrentLevel::GetInstance().Level->ZoneId();
  engine::Random::Seed(100);
  engine::Random::LookAhead().Seed(100);
  devtools::UseBotMode(ctrl);
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain() - 1);
  devtools::PlayBotToEnd(600);
  for (int i = 0; i < 20000 && level_scene::Current() && !Ctrl().GameStateCtrl().IsGameStateEnd(); ++i) Step();
  ASSERT_TRUE(level_scene::Current());
  ASSERT_EQ(Ctrl().GameStateCtrl().Result, GameResult::Win);
  for (int i = 0; i < 600 && !Parts().BuiltDialog.Visible; ++i) Step();
  ASSERT_TRUE(Parts().BuiltDialog.Visible);

  // From here the disk is slow: each write takes one and a half seconds,
  // far longer than the frames to the map take (a fraction of one).
  auto& save = SaveManager::GetInstance();
  save.FileStore().SetStepHook([](SaveFileStore::WriteStep step) {
    if (step == SaveFileStore::WriteStep::TempSynced) std::this_thread::sleep_for(1500ms);
  });
  // A mark no other part of the game writes.
  constexpr int64_t kMarkLevel = 987654;
  save.IncLevelAttempts(kMarkLevel);
  Parts().BuiltDialog.Continue();
  for (int i = 0; i < 600 && engine::SceneManager::ActiveSceneName() != menus::LevelMenuSceneName; ++i) Step();
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), menus::LevelMenuSceneName);

  const auto disk = OnDisk();
  const auto* mark = disk.SGameStats->LevelsAttempts->TryGet(kMarkLevel);
  EXPECT_TRUE(mark && *mark == 1) << "the last save before the scene change is not on disk";
  EXPECT_TRUE(DoneOnDisk(disk, zoneId, 0));
  save.FileStore().SetStepHook(nullptr);
  WaitForMap();
}

}  // namespace
}  // namespace road_test
