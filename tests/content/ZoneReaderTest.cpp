// The zone file and level header reader, and the XML text utilities.

#include <gtest/gtest.h>

#include "content/StepsCtrlRegistry.h"
#include "content/XMLZonesLoader.h"
#include "content/XmlUtilities.h"
#include "content/ZoneDataManager.h"
#include "ContentTestSupport.h"

namespace {

using content_test::ContentTest;
using content_test::ScratchChain;

class ZoneReader : public ContentTest {
 protected:
  // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
  // returns one. The zone can therefore come back null, with the loader's error already in the
  // failure message.
  std::shared_ptr<ZoneData> Zone(int64_t id) {
    auto zone = ZoneDataManager::GetZoneData(id);
    EXPECT_TRUE(zone) << ZoneDataManager::XmlLoader().LastLoadError();
    return zone;
  }
};

TEST_F(ZoneReader, ZoneFileFields) {
  auto zone = Zone(1);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->Id, 1);
  EXPECT_EQ(zone->MapPrefabName, "zone_map_1");
  EXPECT_EQ(zone->MapGuideType, ZoneMapGuideType::Dicky);
  EXPECT_EQ(zone->MapTransitGuideType, ZoneMapGuideType::Balloon);
  EXPECT_EQ(zone->NextId, 2);
  EXPECT_EQ(zone->PreviosId, 0);
  // The last non-king level is 10010 and the last level 10011, so the zone ends with one king. Ids
  // 10000 to 10011 make the 12 levels below.
  EXPECT_EQ(zone->LastNonKingLevelId, 10010);
  EXPECT_EQ(zone->FirstLevelId, 10000);
  EXPECT_EQ(zone->LastLevelId, 10011);
  ASSERT_EQ(zone->LevelsData->size(), 12u);
  ASSERT_EQ(zone->AvailableResources->size(), 6u);
  EXPECT_EQ(zone->AvailableResources->front(), ShapeType::Timber);

  auto first = Zone(0);
  ASSERT_TRUE(first->LevelNumberToStorySpritesheetInfo);
  EXPECT_EQ(first->LevelNumberToStorySpritesheetInfo->at(1).CardSpriteSheetName, "story_card_1");
  EXPECT_TRUE(ZoneDataManager::IsFirstZone(*first));
}

TEST_F(ZoneReader, OneZoneHeldAtATime) {
  auto zone0 = Zone(0);
  EXPECT_EQ(ZoneDataManager::GetZoneData(0), zone0);
  auto zone1 = Zone(1);
  EXPECT_EQ(ZoneDataManager::CurrentZoneData(), zone1);
  // Asked again after another zone, zone 0 is read anew.
  EXPECT_NE(ZoneDataManager::GetZoneData(0), zone0);
  EXPECT_EQ(ZoneDataManager::GetZoneData(7), nullptr);
  // The failed request for zone 7 did not displace zone 0 as the current one.
  EXPECT_EQ(ZoneDataManager::CurrentZoneData()->Id, 0);
  auto ordered = ZoneDataManager::GetOrderedZoneDatas();
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[2]->Id, 2);
}

TEST_F(ZoneReader, LevelHeaders) {
  auto zone = Zone(0);
  const auto& levels = *zone->LevelsData;
  EXPECT_EQ(levels[0]->Type, LevelType::Houseless);
  EXPECT_EQ(levels[0]->ScenarioName, "default");
  ASSERT_EQ(levels[0]->ShiftDatas.size(), 1u);
  EXPECT_EQ(levels[0]->ShiftDatas[0].CollectForActivate, 2000);
  // Reading the zone gives level headers only; the flag stays false until the rest of the level is
  // loaded.
  EXPECT_FALSE(levels[0]->IsFullyLoaded);
  EXPECT_EQ(levels[3]->BuildingFileName, "plot_3");
  EXPECT_TRUE(levels[3]->AvailableSuperBundleTypes.contains(SuperBundleType::ScotchXFirework));
  EXPECT_EQ(levels[4]->Type, LevelType::House);

  // This refers into the zone, which the local pointer has to keep alive: the facade drops it once
  // another zone is asked for.
  const auto& rich = *levels[5];
  EXPECT_TRUE(rich.IsDifficult);
  EXPECT_EQ(rich.ScenarioName, "tutorial_ice");
  EXPECT_EQ(rich.BoostTypes, (std::vector{BoostsManager::BoostType::AddMoves, BoostsManager::BoostType::Dynamite}));
  ASSERT_EQ(rich.PartDataList.size(), 1u);
  const auto& part = rich.PartDataList[0];
  EXPECT_EQ(part.Id, 5);
  const auto& grid = *part.GridData;
  EXPECT_EQ(grid.AvailableCellCount, 71);
  // Rows 1 to 8 and columns 0 to 8 span 8 * 9 = 72 cells, one more than are available. The bounds
  // are thus a box around the available cells, and a cell inside it may still be missing.
  EXPECT_EQ(grid.StartAvailableRow, 1);
  EXPECT_EQ(grid.EndAvailableRow, 8);
  EXPECT_EQ(grid.StartAvailableColumn, 0);
  EXPECT_EQ(grid.EndAvailableColumn, 8);
  ASSERT_TRUE(grid.CellEffects);
  // These two ice cells are what the Variable goal below is counted from.
  EXPECT_EQ(grid.CellEffects->at(CellEffectType::Ice).at(2).size(), 2u);
  ASSERT_EQ(part.ReqiuredResourceDatas.size(), 2u);
  EXPECT_EQ(part.ReqiuredResourceDatas[0].Type, ShapeType::Ice);
  EXPECT_EQ(part.ReqiuredResourceDatas[0].Required, 2);  // Variable: the ice cells
  EXPECT_EQ(part.ReqiuredResourceDatas[1].Required, 15);
  EXPECT_EQ(part.AvailableSteps, 30);

  ASSERT_TRUE(part.EventsBuildersData);
  ASSERT_EQ(part.EventsBuildersData->size(), 1u);
  const auto& event = part.EventsBuildersData->front();
  EXPECT_EQ(event.ReqShapeType, ShapeType::Timber);
  EXPECT_EQ(event.ReqCountShapes, 12);
  EXPECT_EQ(event.CountMatchForActivation, 3);
  ASSERT_EQ(event.RewardData.size(), 2u);
  // The checks rely on order: the entry with 1.0 comes first and the one with 0.5 second.
  auto it = event.RewardData.begin();
  const auto& boost = *it->first;
  EXPECT_FLOAT_EQ(it->second, 1.0f);
  EXPECT_EQ(boost.RewardType, ItemType::Boost);
  EXPECT_EQ(boost.CountReward, 2);
  ASSERT_TRUE(boost.SubRewardType);
  EXPECT_EQ(std::get<BoostsManager::BoostType>(*boost.SubRewardType), BoostsManager::BoostType::AddMoves);
  using E = EventsOfBuildersCtrl::EventData;
  // std::get throws when the variant holds another type, so these three lines check that each
  // parameter was read as the right kind, as well as its value.
  EXPECT_EQ(std::get<E::IntRewardParam>(boost.Parameters.at("radius")).value, 3);
  EXPECT_FLOAT_EQ(std::get<E::FloatRewardParam>(boost.Parameters.at("power")).value, 1.5f);
  EXPECT_EQ(std::get<E::StringRewardParam>(boost.Parameters.at("mode")).value, "x");
  ++it;
  EXPECT_FLOAT_EQ(it->second, 0.5f);
  EXPECT_EQ(it->first->CountReward, 1);
  EXPECT_FALSE(it->first->SubRewardType);
}

TEST_F(ZoneReader, KingAndDummyLevels) {
  auto zone = Zone(0);
  const auto& king = *zone->LevelsData->at(8);
  EXPECT_EQ(king.Type, LevelType::King);
  ASSERT_TRUE(king.KingReqiuredResourceData);
  EXPECT_EQ(king.KingReqiuredResourceData->Type, ShapeType::Timber);
  // The same 30 Timber decide in the model tests whether this king level is locked.
  EXPECT_EQ(king.KingReqiuredResourceData->Required, 30);
  EXPECT_EQ(king.KingNeedProgressCount, 100);
  // Durations compare by length whatever their unit, so this holds even if the field counts in
  // something finer than seconds.
  EXPECT_EQ(king.PartDataList[0].AvailableTimeSpan, std::chrono::seconds(150));
  ASSERT_EQ(king.ShiftDatas.size(), 1u);
  EXPECT_EQ(king.ShiftDatas[0].CollectType, ShiftCtrl::ShiftCollectType::Step);

  auto last = Zone(2);
  const auto& dummy = *last->LevelsData->at(1);
  EXPECT_TRUE(dummy.IsDummy);
  EXPECT_TRUE(dummy.PartDataList.empty());
  EXPECT_FALSE(dummy.ScenarioName);
  // A dummy has neither parts nor scenario, but it still carries one shift rule.
  EXPECT_EQ(dummy.ShiftDatas.size(), 1u);
}

TEST_F(ZoneReader, KingLevelBoxes) {
  auto zone = Zone(1);
  ASSERT_EQ(zone->BoxRewards.size(), 2u);
  const auto& box = *zone->BoxRewards.at(3);
  EXPECT_EQ(box.PointsRequired, 50);
  ASSERT_EQ(box.Rewards.size(), 2u);
  EXPECT_EQ(box.Rewards[0].MinCount, 2);
  EXPECT_EQ(box.Rewards[0].MaxCount, 4);
  EXPECT_EQ(box.Rewards[0].Weight, 3);
  EXPECT_EQ(box.Rewards[1].Item.Subtype, "MagicWand");
  // This reward has a fixed count, as both bounds are 1. The total of 4 below leaves it a weight
  // of 1 beside the first reward's 3.
  EXPECT_EQ(box.Rewards[1].MinCount, 1);
  EXPECT_EQ(box.Rewards[1].MaxCount, 1);
  EXPECT_EQ(box.TotalWeight(), 4);
  // The default entry and the one under key 3 make up the two counted above.
  EXPECT_TRUE(zone->BoxRewards.contains(KWRewardCollection::BoxRewardDefaultKey));
  EXPECT_TRUE(Zone(0)->BoxRewards.empty());
}

TEST(XmlUtilitiesTest, CommentsRemovedOneByOne) {
  EXPECT_EQ(XmlUtilities::RemoveXMLComments(std::string_view("a<!-- x -->b<!--\ny\n-->c")), "abc");
  EXPECT_EQ(XmlUtilities::RemoveXMLComments(std::optional<std::string>()), std::nullopt);
  // An opening mark that is not closed is no comment: the text stays whole, including the mark.
  EXPECT_EQ(XmlUtilities::RemoveXMLComments(std::string_view("<a/><!-- open")), "<a/><!-- open");
  const struct {
    const char* text;
    // "<!---->" is the shortest comment. "<!- x -->" lacks the second dash, so it is kept up to
    // its end mark and only the real comment after it goes. In the last row two comments are
    // removed and the open one remains.
    const char* kept;
  } cases[] = {{"", ""},
               {"<!---->", ""},
               {"!<!-- a -->!", "!!"},
               {"<!DOCTYPE a><a b='!'/><!-- c --><d/>", "<!DOCTYPE a><a b='!'/><d/>"},
               {"<!- x --><!-- y -->z", "<!- x -->z"},
               {"<!-- a --><!-- b --><!-- c", "<!-- c"}};
  for (const auto& c : cases) {
    // A copy, since the text is edited in place and the table holds string literals.
    std::string text = c.text;
    XmlUtilities::RemoveXMLCommentsInPlace(text);
    EXPECT_EQ(text, c.kept) << c.text;
  }
}

// The resource's own file is read straight away; whatever the store's search
// would decide otherwise (a folder under the name, another extension, a path
// leaving the root) gives what the store gives.
TEST_F(ZoneReader, ResourceTextAsTheStoreFindsIt) {
  test_support::TempFolder folder("resource_text");
  const auto& root = folder.Path();
  content_test::WriteFile(root / "a" / "plain.xml", "<a/><!-- note -->");
  // The first three bytes are the UTF-8 byte order mark, which must not reach the parser. The last
  // escape ends only because '<' is no hex digit; a letter from a to f there would become part of
  // it.
  content_test::WriteFile(root / "a" / "bom.xml", "\xEF\xBB\xBF<b/>");
  // A folder that bears the resource's file name, so opening that path as a file cannot work and
  // the search has to go on to folder.txt.
  content_test::WriteFile(root / "a" / "folder.xml" / "inside.xml", "<no/>");
  content_test::WriteFile(root / "a" / "folder.txt", "<txt/>");
  content_test::WriteFile(root / "a" / "other.json", "<json/>");
  content_test::WriteFile(root / "outside.xml", "<out/>");
  // The root is the inner folder, so outside.xml exists on disk but lies beyond the root, and a
  // path that climbs out must find nothing.
  UseRoot(root / "a");
  EXPECT_EQ(XmlUtilities::ReadXMLResourceContent("plain"), "<a/>");
  // A leading slash still means the resource root, not the root of the file system.
  EXPECT_EQ(XmlUtilities::ReadXMLResourceContent("/plain"), "<a/>");
  EXPECT_EQ(XmlUtilities::ReadXMLResourceContent("bom"), "<b/>");
  EXPECT_EQ(XmlUtilities::ReadXMLResourceContent("folder"), "<txt/>");
  EXPECT_EQ(XmlUtilities::ReadXMLResourceContent("other"), "<json/>");
  EXPECT_EQ(XmlUtilities::ReadXMLResourceContent("../outside"), std::nullopt);
  EXPECT_EQ(XmlUtilities::ReadXMLResourceContent("missing"), std::nullopt);
}

TEST(TimeSpanText, Forms) {
  const struct {
    const char* text;
    // "1.02:00:00" is one day and two hours, 26 * 3600000 = 93600000. A bare "3" counts days, 3 *
    // 86400000 = 259200000, and "00:10" is hours and minutes, so 600000.
    int64_t ms;
  } good[] = {{"00:02:30", 150000}, {"1.02:00:00", 93600000}, {"00:00:01.5", 1500}, {"3", 259200000},
              {"00:10", 600000},    {" -00:01:00 ", -60000}};
  for (const auto& c : good) {
    pugi::xml_document doc;
    auto node = doc.append_child("t");
    node.append_attribute("value") = c.text;
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(XMLZonesLoader::ParseTimeSpan(node, "value")).count(),
              c.ms)
        << c.text;
  }
  // Each field must stay within its range: 60 minutes, 25 hours and 99 seconds are refused, not
  // carried over. More than a day needs the day field, and a dot must be followed by digits.
  for (const char* bad : {"", "2:60", "25:00:00", "a:b", "00:00:00.", "1.2.3:00", "00:01:99"}) {
    pugi::xml_document doc;
    auto node = doc.append_child("t");
    node.append_attribute("value") = bad;
    EXPECT_THROW(XMLZonesLoader::ParseTimeSpan(node, "value"), content::XmlReadError) << bad;
  }
}

// Overrides that do nothing, just enough to create an object. The counting happens in the factory
// registered below, not here.
struct CountingCtrl : CurrentLevel::IStepsCtrl {
  void Init(CurrentLevel::ILinkCtrl*) override {}
  void FirstRun() override {}
  void OnProcessCombo(int) override {}
  void OnProcessSuperCombo(int) override {}
  void OnPlayerStep(TurnStarter::TurnMode, bool) override {}
};

TEST_F(ZoneReader, StepsControllersComeFromTheFixedRegistry) {
  // Known but not supplied yet: the level loads without a controller.
  EXPECT_FALSE(Zone(0)->LevelsData->at(6)->StepsCtrl);
  // The set of names is closed: registering one outside it throws, so content cannot be given new
  // controllers this way.
  EXPECT_THROW(StepsCtrlRegistry::Register("StepsCtrls+NotAController", [] { return nullptr; }), std::invalid_argument);
  int made = 0;
  StepsCtrlRegistry::Register(StepsCtrlRegistry::RandomGravity, [&made] {
    ++made;
    return std::make_shared<CountingCtrl>();
  });
  // Zone 0 was read above without a controller and is still the held zone. Without the reset the
  // next request would return that same object and the new factory would not run.
  ResetFacades();
  auto zone = Zone(0);
  EXPECT_TRUE(zone->LevelsData->at(6)->StepsCtrl);
  // The factory ran once for the whole zone: level 6 asked for the controller and level 5, checked
  // next, has none.
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(zone->LevelsData->at(5)->StepsCtrl);

  // Any other name is a content error naming the file and element.
  ScratchChain chain;
  std::string text = chain.Get("Zones/zone0/level00006.xml");
  // 34 is the length of the name being replaced. If the fixture no longer had it, find would
  // return npos and replace would throw, so the test cannot pass on an unchanged file.
  text.replace(text.find("StepsCtrls+StepsCtrl_RandomGravity"), 34, "System.IO.File");
  chain.Put("Zones/zone0/level00006.xml", text);
  UseRoot(chain.Root());
  // An error in the zone's own content does not throw out of the facade: the result is null, and
  // the reason is kept by the loader and written to the log.
  EXPECT_EQ(ZoneDataManager::GetZoneData(0), nullptr);
  const auto& error = ZoneDataManager::XmlLoader().LastLoadError();
  EXPECT_NE(error.find("Zones/zone0/level00006"), std::string::npos) << error;
  EXPECT_NE(error.find("steps_controller"), std::string::npos) << error;
  EXPECT_NE(error.find("'System.IO.File' names no steps controller"), std::string::npos) << error;
  EXPECT_NE(Log().find("Load ZoneData ERROR!"), std::string::npos);
}

TEST_F(ZoneReader, GoalsCountTheirBlockersAndShiftRulesReplaceTheDefault) {
  ScratchChain chain;
  std::string text = chain.Get("Zones/zone2/level20000.xml");
  // Replaces the first match only. A text absent from the fixture makes replace throw, so a
  // changed fixture shows up at once.
  auto put = [&](const std::string& from, const std::string& to) { text.replace(text.find(from), from.size(), to); };
  // Ten columns instead of six bring the grid to the 60 cells that the second goal is worked out
  // from.
  put("<columns value=\"6\"/>", "<columns value=\"10\"/>");
  // Adds five ice cells in one row and two plated cells in the next, so that the goals below get
  // different counts.
  put("<default_gravity value=\"Bottom\"/>",
      "<default_gravity value=\"Bottom\"/><cell_effects><effect type=\"Ice\"><row index=\"1\">"
      "<column index=\"0\"/><column index=\"1\"/><column index=\"2\"/><column index=\"3\"/><column index=\"4\"/>"
      "</row></effect><effect type=\"Plate\"><row index=\"2\"><column index=\"0\"/><column index=\"1\"/></row>"
      "</effect></cell_effects>");
  // The Ice goal has a value that must lose against the count, and the Plate goal has none, so its
  // number can only come from the grid.
  put("<required_resource type=\"Timber\" value=\"10\" count_type=\"Constant\"/>",
      "<required_resource type=\"Ice\" value=\"99\" count_type=\"Variable\"/>"
      "<required_resource type=\"Plate\" count_type=\"Filling\"/>");
  put("<type value=\"Houseless\"/>",
      "<type value=\"Houseless\"/><shift_datas><shift_data turn_mode=\"Swap\" collect_type=\"Score\" "
      "collect_for_activate=\"10\"/></shift_datas>");
  chain.Put("Zones/zone2/level20000.xml", text);
  UseRoot(chain.Root());
  auto zone = Zone(2);
  ASSERT_TRUE(zone);
  const auto& level = *zone->LevelsData->at(0);
  const auto& goals = level.PartDataList[0].ReqiuredResourceDatas;
  // A Variable goal counts the cells that carry its effect, here five, in place of the 99 in the
  // file.
  EXPECT_EQ(goals[0].Required, 5);   // the value is overwritten
  EXPECT_EQ(goals[1].Required, 58);  // 60 cells less the 2 plated ones
  // One rule and not two: a list in the file takes the place of the default rule and is not added
  // to it.
  ASSERT_EQ(level.ShiftDatas.size(), 1u);
  EXPECT_EQ(level.ShiftDatas[0].TurnMode, TurnStarter::TurnMode::Swap);
  EXPECT_EQ(level.ShiftDatas[0].CollectForActivate, 10);
}

}  // namespace
