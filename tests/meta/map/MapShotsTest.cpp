// Pictures of the valley's map (GAME_TEST_SHOTS): at its start and scrolled
// for a new player, midway and with the zone done (the kings' crowns); the
// peaks' map midway, and the to-be-continued message in each language; with the checks that every
// level widget lies on the map and the guide stands in view.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/ZoneManager.h"
#include "content/localisation/LanguageManager.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/Player.h"
#include "MapSupport.h"

namespace map_test {
namespace {

class MapShotsTest : public MapTest {
 protected:
  bool Draws() const override { return true; }

  // Every widget within the map's width; the guide inside the screen.
  void ExpectLaidOut() {
    for (const auto& [id, widget] : View().LevelWidgets()) {
      engine::Vector3 corners[4];
      static_cast<engine::RectTransform&>(widget->GetTransform()).GetWorldCorners(corners);
      EXPECT_GE(corners[0].x, 0) << "level " << id;
      EXPECT_LE(corners[2].x, kWidth) << "level " << id;
    }
    const engine::Vector3 guide = View().GuideView()->GetTransform().Position();
    EXPECT_GT(guide.y, 0);
    EXPECT_LT(guide.y, kHeight);
  }
  void Wheel(float notches, int frames = 2) {
    engine::Input::EnqueueWheel(notches);
    Step(frames);
  }
};

TEST_F(MapShotsTest, NewPlayer) {
  LoadMap();
  Step(30);
  ExpectLaidOut();
  Shot("map_valley_start");
  // A new player's range is one screen: the wheel cannot take the map on.
  Wheel(5);
  EXPECT_NEAR(ContainerY(), 0, 0.01);
}

TEST_F(MapShotsTest, Midway) {
  MarkDone(0, {0, 1, 3}, 3);
  MarkDone(0, {2}, 1);
  MarkDone(0, {4}, 2);
  MarkDone(0, {5}, 3);
  LoadMap();
  Step(30);
  ExpectLaidOut();
  Shot("map_valley_midway");
  Wheel(-4, 30);
  Shot("map_valley_midway_scrolled");
}

TEST_F(MapShotsTest, ZoneDoneWithTheKings) {
  for (int64_t id = 0; id <= 9; ++id) MarkDone(0, {id}, id % 3 + 1);
  MarkDone(0, {10});
  Player::GetInstance().Inventory().SetItem(ItemUtils::DefineItemSubtype(ItemType::Resource, std::string("Timber")),
                                            40, false);
  Player::GetInstance().Inventory().SetItem(ItemUtils::DefineItemSubtype(ItemType::Resource, std::string("Dirt")),
                                            24, false);
  LoadMap();
  Step(30);
  ExpectLaidOut();
  Shot("map_valley_done_top");
  Wheel(-6, 30);
  Shot("map_valley_done_scrolled");
  Wheel(-100, 30);
  Shot("map_valley_done_bottom");
}

// The coast's long road: a slot for each of its levels, the plot pictures
// beside their chips, the kings side by side at the top.
TEST_F(MapShotsTest, TheCoastHasASlotForEveryLevel) {
  for (int64_t id = 0; id <= 11; ++id) MarkDone(0, {id});
  const auto coast = ZoneManager::GetInstance().GetZone(1, true);
  ASSERT_TRUE(coast);
  const auto& levels = *coast->Data()->LevelsData;
  for (const auto& level : levels)
    if (level->Id <= 10012) MarkDone(1, {level->Id}, static_cast<int32_t>(level->Id % 3) + 1);
  SetLastZone(1);
  LoadMap();
  Step(30);
  ASSERT_EQ(UI()->Zones()->CurrentZone()->Id(), 1);
  EXPECT_EQ(View().LevelWidgets().size(), levels.size()) << "a level without a slot stays off the map";
  ExpectLaidOut();
  Shot("map_coast_midway");
  Wheel(-100, 30);
  Shot("map_coast_bottom");
  for (const auto& level : levels) MarkDone(1, {level->Id});
  LoadMap();
  Step(30);
  Wheel(100, 30);
  ExpectLaidOut();
  Shot("map_coast_done_top");
}

// The peaks' taller map: every level on its own slot, the guide on the way up.
TEST_F(MapShotsTest, PeaksMidway) {
  MarkZoneDone(0);
  MarkZoneDone(1);
  for (int64_t id = 20000; id <= 20006; ++id) MarkDone(2, {id}, id % 3 + 1);
  SetLastZone(2);
  LoadMap();
  ASSERT_EQ(UI()->Zones()->CurrentZone()->Id(), 2);
  Step(30);
  EXPECT_EQ(View().LevelWidgets().size(), 22u);
  ExpectLaidOut();
  Shot("map_peaks_midway");
  Wheel(-4, 30);
  Shot("map_peaks_midway_scrolled");
  Wheel(100, 30);
  Shot("map_peaks_top");
}

class MapMessageShotsTest : public MapShotsTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    const std::string code = GetParam();
    LanguageManager::ResetInstance();
    LanguageEnvironment env;
    env.ReadLanguagePreference = [code] { return std::optional<int32_t>(code == "ru" ? 0 : code == "fr" ? 2 : 1); };
    env.StoreLanguagePreference = [](int32_t) {};
    env.SystemLanguage = [code] { return code; };
    LanguageManager::SetEnvironment(env);
    MapShotsTest::SetUp();
  }
  void TearDown() override {
    MapShotsTest::TearDown();
    LanguageManager::ResetInstance();
    LanguageManager::ResetEnvironment();
  }
};

TEST_P(MapMessageShotsTest, PastTheTopOfTheLastZone) {
  // Every level of the chain done, on the last zone's map.
  int64_t last = -1;
  for (const auto& zone : ZoneManager::GetInstance().GetAllZonesOrdered()) {
    for (const auto& level : *zone->Data()->LevelsData) MarkDone(zone->Id(), {level->Id});
    last = zone->Id();
  }
  ASSERT_NE(last, 0);
  SetLastZone(last);
  LoadMap();
  ASSERT_EQ(UI()->Zones()->CurrentZone()->Id(), last);
  Wheel(100);
  Drag({360, 900}, -800);
  Step(30);
  auto& dialog = *UI()->messageDialog;
  ASSERT_TRUE(dialog.GetGameObject().ActiveSelf());
  EXPECT_EQ(dialog.messageText->GetText(),
            LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::LM_ZONE_DONE_TO_BE_CONTINUED, true));
  Shot("map_last_zone_to_be_continued_" + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, MapMessageShotsTest, ::testing::Values("en", "fr", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace map_test
