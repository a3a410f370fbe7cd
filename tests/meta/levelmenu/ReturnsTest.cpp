// What the map does with a level's return: the won stars fly into the
// counter, the next level opens, a finished zone moves on to the next, and
// a win outside the shown zone still gets its quest step and chest offer.

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "RoadSupport.h"

namespace road_test {
namespace {

using level_menu::QuestStepKind;

class Returns : public RoadTest {
 protected:
  // Frames until the won stars have all landed (false when they never do).
  bool StepUntilStarsLanded(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && UI().StarsInFlight() > 0; ++i) Step();
    return UI().StarsInFlight() == 0;
  }
};

TEST_F(Returns, TwoNewStarsAreCountedUpAndTheNextLevelOpens) {
  NotFirstRun();
  LeaveLevelDone(0, 2);
  const int32_t stars = Stars();
  auto& ui = OpenMap();
  // The counter starts two short and counts each star in as it lands.
  EXPECT_EQ(ui.StarsInFlight(), 2);
  EXPECT_EQ(StarCounterText(), std::to_string(stars - 2));
  EXPECT_TRUE(ui.achieveStarsPanel->GetGameObject().ActiveInHierarchy());
  Step(10);
  EXPECT_EQ(ui.achieveStarsPanel->ShownFullCount(), 2);
  int lastShown = stars - 2;
  bool monotonic = true;
  for (int i = 0; i < 600 && ui.StarsInFlight() > 0; ++i) {
    Step();
    const int shown = std::stoi(StarCounterText());
    monotonic = monotonic && shown >= lastShown && shown <= stars;
    lastShown = shown;
  }
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(ui.StarsInFlight(), 0);
  EXPECT_EQ(StarCounterText(), std::to_string(stars));

  const auto& levels = ui.Zones()->CurrentLevels();
  ASSERT_TRUE(levels.contains(1));
  EXPECT_TRUE(levels.at(0)->IsDone());
  EXPECT_FALSE(levels.at(1)->IsLockedByDone());
  EXPECT_EQ(ui.Zones()->NextLevel()->Id(), 1);
  EXPECT_NE(Widget(1), nullptr);
}

TEST_F(Returns, AFailedLevelFliesNoStars) {
  NotFirstRun();
  LeaveLevelFailed(1);
  const int32_t stars = Stars();
  auto& ui = OpenMap();
  EXPECT_EQ(ui.StarsInFlight(), 0);
  EXPECT_EQ(StarCounterText(), std::to_string(stars));
  EXPECT_FALSE(ui.achieveStarsPanel->GetGameObject().ActiveInHierarchy());
}

// The mended case: the shown zone is another one, yet the return's quest
// step and chest offer still happen; the shown map is left as it is.
TEST_F(Returns, AWinOutsideTheShownZoneStillEndsItsQuestStepAndOffersItsChest) {
  PassFirstQuest();
  NotFirstRun();
  LeaveLevelDone(0, 2);
  CurrentLevel::GetInstance().RequestedChestEventId = 2;
  // A level the map does not show: its zone is not the one on screen.
  auto outside = std::make_shared<Level>(*CurrentLevel::GetInstance().Level);
  CurrentLevel::GetInstance().Level = std::make_shared<Level>(7, outside->Data(), false, false, true, 0, 2);
  auto& ui = OpenMap();
  EXPECT_EQ(ui.Zones()->CurrentZone()->Id(), 0);
  EXPECT_EQ(ui.EndedQuestSteps(), (std::vector{QuestStepKind::LevelDone}));
  EXPECT_EQ(ui.ChestsDialog().ShownChests(), (std::vector<int32_t>{2}));
}

// Content with a second zone: zone 0 as shipped leading to a copy of it as
// zone 1, in a folder searched before the shipped assets.
class TwoZones : public Returns {
 protected:
  void SetUp() override {
    Returns::SetUp();
    namespace fs = std::filesystem;
    const fs::path shipped = engine::Resources::Root();
    const fs::path zones = root_.Path() / "Zones";
    fs::create_directories(zones / "zone0");
    fs::create_directories(zones / "zone1");
    for (const auto& entry : fs::directory_iterator(shipped / "Zones" / "zone0")) {
      const std::string name = entry.path().filename().string();
      std::string text = Read(entry.path());
      if (name == "Zone_Info.xml") {
        Write(zones / "zone0" / name, std::regex_replace(text, std::regex(R"x(<next_id value="-1"/>)x"),
                                                         R"x(<next_id value="1"/>)x"));
        text = std::regex_replace(text, std::regex(R"x(<id value="0"/>)x"), R"x(<id value="1"/>)x");
        text = std::regex_replace(text, std::regex(R"x(<prev_id value="-1"/>)x"), R"x(<prev_id value="0"/>)x");
        text = std::regex_replace(text, std::regex(R"x(<next_id value="1"/>)x"), R"x(<next_id value="-1"/>)x");
        text = std::regex_replace(text, std::regex(R"x(<last_level_id value="(\d+)"/>)x"),
                                  R"x(<last_level_id value="1000$1"/>)x");
        text = std::regex_replace(text, std::regex(R"x(name="level0000(\d))x"), R"x(name="level1000$1)x");
        text = std::regex_replace(text, std::regex(R"x(name="level000(\d\d))x"), R"x(name="level100$1)x");
        Write(zones / "zone1" / name, text);
        continue;
      }
      fs::copy_file(entry.path(), zones / "zone0" / name);
      std::smatch m;
      if (!std::regex_match(name, m, std::regex(R"x(level000(\d\d)\.xml)x"))) {
        fs::copy_file(entry.path(), zones / "zone1" / name);
        continue;
      }
      const int index = std::stoi(m[1]);
      text = std::regex_replace(text, std::regex(R"x(<id value=")x" + std::to_string(index) + R"x("/>)x"),
                                "<id value=\"" + std::to_string(10000 + index) + "\"/>",
                                std::regex_constants::format_first_only);
      Write(zones / "zone1" / ("level1" + std::string(index < 10 ? "000" : "00") + std::to_string(index) + ".xml"),
            text);
    }
    extraRoots_ = engine::Resources::ExtraRoots();
    engine::Resources::SetRoot(root_.Path());
    engine::Resources::AddRoot(shipped);
    ZoneManager::ResetInstance();
    ZoneDataManager::Reset();
  }
  void TearDown() override {
    engine::Resources::ClearExtraRoots();
    for (const auto& root : extraRoots_) engine::Resources::AddRoot(root);
    Returns::TearDown();
  }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

  // Every playable level of zone 0 before its last non-king one, done.
  void DoneUpToLastOfZoneZero() {
    auto zone = ZoneManager::GetInstance().GetZone(0, true);
    for (const auto& data : *zone->Data()->LevelsData)
      if (data->Id < zone->Data()->LastNonKingLevelId)
        SaveManager::GetInstance().UpdateAfterFinishLevel({0, data->Id}, {}, 1000, 3, true);
  }

 private:
  test_support::TempFolder root_{"road_zones"};
  std::vector<std::filesystem::path> extraRoots_;
};

TEST_F(TwoZones, FinishingTheZoneMovesTheMapToTheNextZone) {
  ASSERT_EQ(ZoneManager::GetInstance().GetZone(0, true)->Data()->NextId, 1);
  ASSERT_NE(ZoneManager::GetInstance().GetZone(1, true), nullptr);
  DoneUpToLastOfZoneZero();
  const int64_t last = ZoneManager::GetInstance().GetZone(0, true)->Data()->LastNonKingLevelId;
  // The quests are past this zone's.
  SaveManager::GetInstance().UpdateSaveQuestData(QuestManager::GetInstance().QuestDataVersion(),
                                                 QuestManager::GetInstance().OrderedQuests().back()->Id, true, true,
                                                 true);
  NotFirstRun();
  LeaveLevelDone(last, 3);
  auto& ui = OpenMap();
  EXPECT_EQ(ui.EndedQuestSteps(), (std::vector{QuestStepKind::LevelDone}));
  // Behind the zone's intro, the next zone comes up and is the one saved.
  auto* intro = level_menu::CurrentCtrl()->introPlayerView.Get();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(ui.Zones()->CurrentZone()->Id(), 0);
  for (int i = 0; i < 120 && !intro->IsPlaying(); ++i) Step();
  EXPECT_TRUE(intro->IsPlaying());
  EXPECT_EQ(intro->CurrentId(), 1);
  SkipZoneIntro();
  for (int i = 0; i < 900 && ui.Zones()->CurrentZone()->Id() != 1; ++i) Step();
  EXPECT_EQ(ui.Zones()->CurrentZone()->Id(), 1);
  EXPECT_EQ(SaveManager::GetInstance().SaveData()->LastZoneId, 1);
  EXPECT_EQ(ui.zoneMapCtrl->GetZoneMapView()->RequestAutoChangeZoneNextId, -1);
}

TEST_F(TwoZones, ReplayingTheLastLevelOfAFinishedZoneStaysOnIt) {
  DoneUpToLastOfZoneZero();
  const int64_t last = ZoneManager::GetInstance().GetZone(0, true)->Data()->LastNonKingLevelId;
  SaveManager::GetInstance().UpdateAfterFinishLevel({0, last}, {}, 1000, 3, true);
  NotFirstRun();
  LeaveLevelDone(last, 3, false);
  auto& ui = OpenMap();
  Step(120);
  EXPECT_EQ(ui.Zones()->CurrentZone()->Id(), 0);
  EXPECT_EQ(SaveManager::GetInstance().SaveData()->LastZoneId, 0);
}

}  // namespace
}  // namespace road_test
