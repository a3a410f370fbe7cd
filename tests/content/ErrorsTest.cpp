// Broken content: every fault ends in an error naming the file, the part and
// the element, nothing crashes, and nothing half-read is handed out.

#include <gtest/gtest.h>

#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "ContentTestSupport.h"

namespace {

using content_test::BrokenDir;
using content_test::ContentTest;
using content_test::ReadFile;
using content_test::ScratchChain;

// Feeds the content loaders one faulty file at a time and checks where the fault surfaces and what
// state it leaves behind. A table row puts a broken fixture in place of one file of a scratch zone
// chain, points the loaders at that chain and follows the branch its Fails value picks. ZoneLoad
// faults come back as null plus a stored error, ZoneCheck and FullLoad faults are thrown as
// ContentError, and Guarded faults go to the log while the level still loads. The MendedFaults
// tests change files between loads, to show that a failure is not remembered.
enum class Fails { ZoneLoad, ZoneCheck, FullLoad, Guarded };

// The table fills these fields by position, so a field added or moved in the middle shifts the
// initialisers of the rows below.
struct BrokenCase {
  const char* broken;    // file under tests/fixtures/zones/broken
  const char* resource;  // the chain file it replaces
  Fails fails;
  // Stays 0 in the ZoneLoad and ZoneCheck rows, whose branches work from the zone number in
  // resource and never read this field.
  int64_t levelId;       // the level readied for FullLoad and Guarded
  // Fragments of the error text, each looked up on its own, so neither their order nor the text
  // between them is checked. A row can thus pin 'Part[000000001]' and the faulty element without
  // fixing the path in between.
  std::vector<std::string> expected;
};

// gtest finds this operator through the namespace of BrokenCase and prints the fixture name for a
// failing row; without it the parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.broken; }

// The replaced file and the file named in the error can differ: a Zone_Info.xml that makes 20001
// the last non-king level yields an error about level20002, whose own file is untouched. Indexes
// count from zero, so column 6 is already outside a 6x6 grid. The stage of a row tells which read
// meets the fault: a blocked cell outside the grid stops the zone load, while a spawn cell outside
// the grid gets past it and stops the full load of level 20000.
const BrokenCase kCases[] = {
    {"zone_info_lists_missing_level.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20003: the level file that Zone_Info lists is missing"}},
    {"zone_info_missing_next_id.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/Zone_Info: <zone_data>: element <next_id> is missing"}},
    {"zone_info_malformed.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/Zone_Info: malformed XML"}},
    {"zone_info_bad_file_name.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/Zone_Info", "name 'lvl_20002'"}},
    // The level numbering rests on the shape of the zone's level list.
    {"zone_info_wrong_id.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/Zone_Info: <zone_data/id> 1 is not the id of its folder zone2"}},
    {"zone_info_negative_id.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/Zone_Info: <zone_data/id> -2 is no zone id"}},
    {"zone_info_second_chain_start.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/Zone_Info: <zone_data/prev_id> -1: only zone 0 starts the zone chain, zone 2 needs its previous "
      "zone"}},
    {"zone_info_levels_out_of_order.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/Zone_Info: <zone_data/files/file> name 'level20002' stands where level20001 must be listed"}},
    {"zone_info_last_level_outside.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/Zone_Info: <zone_data/last_level_id> 2 is none of the zone's levels 20000 to 20002"}},
    {"zone_info_plot_after_last_level.xml", "Zones/zone2/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20002: <level_data/type> Plot comes after the zone's last non-king level 20001 and must be "
      "King"}},
    {"zone_info_king_before_last_level.xml", "Zones/zone0/Zone_Info.xml", Fails::ZoneLoad, 0,
     {"Zones/zone0/level00008: <level_data/type> a King level must come after the zone's last non-king level 9"}},
    {"level_malformed.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[-000000001] Exception! "}},
    {"level_unknown_type.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000", "<level_data/type> attribute 'value': 'Castle' is no LevelType member"}},
    {"level_bad_rows.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001]", "grid_data/rows> attribute 'value': 'nine' is not a 32-bit integer"}},
    {"level_zero_columns.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001] A grid of 6 rows and 0 columns is no board!"}},
    {"level_blocked_outside_grid.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001] Cell row[9]column[0] of <blocked_cells> is outside the 6x6 grid!"}},
    {"level_blocked_column_outside_grid.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Part[000000001] Cell row[2]column[6] of <blocked_cells>"}},
    {"level_blocked_row_twice.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001] Row index '2' is listed twice in <blocked_cells>!"}},
    {"level_blocked_empty_piece.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Part[000000001]", "blocked_cells/row> attribute 'columns': '' in '1,,3' is not an integer"}},
    {"level_effect_on_blocked.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000", "Attempt to add cell effect 'Ice' to unavailable cell on row '2' column '3'!"}},
    {"level_effect_outside_grid.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001] Cell effect 'Plate' on row '9' column '1' is outside the grid"}},
    {"level_required_without_value.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Part[000000001] In node 'required_resource' NOT set 'value' nor 'count_type' attribute!"}},
    {"level_empty_required_resources.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Part[000000001]", "required_resources>: holds no <required_resource>"}},
    {"level_id_mismatch.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: <level_data/id> 20005 does not match the file name level20000"}},
    {"level_bad_event_subtype.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Part[000000001]", "builders_event/reward> attribute 'subtype'"}},
    {"level_king_without_resource.xml", "Zones/zone0/level00008.xml", Fails::ZoneLoad, 0,
     {"Zones/zone0/level00008", "a king level needs <king_required_resource>"}},
    {"king_rewards_duplicate_box.xml", "Zones/zone1/KingLevelRewards.xml", Fails::ZoneLoad, 0,
     {"Zones/zone1/KingLevelRewards", "a box for 3 collected is listed twice"}},
    {"king_rewards_box_without_collected.xml", "Zones/zone1/KingLevelRewards.xml", Fails::ZoneLoad, 0,
     {"Zones/zone1/KingLevelRewards", "<boxes/box> attribute 'collected': is missing"}},
    {"king_rewards_bad_count.xml", "Zones/zone1/KingLevelRewards.xml", Fails::ZoneLoad, 0,
     {"Zones/zone1/KingLevelRewards", "attribute 'count': 'lots' is not a 32-bit integer"}},
    {"level_house_with_builders_events.xml", "Zones/zone2/level20002.xml", Fails::ZoneCheck, 0,
     {"Zones/zone2/level20002: Level[20002][22] Wrong builders events setting"}},
    {"level_super_bundle_too_early.xml", "Zones/zone0/level00001.xml", Fails::ZoneCheck, 0,
     {"Zones/zone0/level00001: Part[-000000001] Wrong tools setting in level 1. Tool PropellerXPropeller allowed "
      "before it unlocked."}},
    {"level_spawn_on_blocked.xml", "Zones/zone2/level20000.xml", Fails::FullLoad, 20000,
     {"Zones/zone2/level20000: Part[000000001] Setting <spawn_cells> on blocked cell! row[5]column[0]"}},
    {"level_spawn_outside_grid.xml", "Zones/zone2/level20000.xml", Fails::FullLoad, 20000,
     {"Zones/zone2/level20000: Part[000000001] Cell row[7]column[0] of <spawn_cells> is outside the 6x6 grid!"}},
    {"level_score_stage_missing.xml", "Zones/zone2/level20000.xml", Fails::FullLoad, 20000,
     {"Zones/zone2/level20000", "/level_data/level_score_data/score_stage_2 is missing"}},
    {"level_duplicate_generate_shape.xml", "Zones/zone2/level20000.xml", Fails::FullLoad, 20000,
     {"Zones/zone2/level20000: Part[000000001]", "Dublicate shape 'Timber' in <shapes_generate_data>!"}},
    {"level_unknown_generic_id.xml", "Zones/zone2/level20000.xml", Fails::FullLoad, 20000,
     {"Zones/zone2/level20000: Part[000000001]", "No id [4] in <generic_shape>!"}},
    {"level_rows_101.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001] A grid of 101 rows and 6 columns is no board!"}},
    {"level_columns_101.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001] A grid of 6 rows and 101 columns is no board!"}},
    {"level_time_span_overflow.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001]",
      "available_time_span> attribute 'value': '999999999.00:00:00' is longer than the largest time span"}},
    {"level_negative_time_span.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001]", "available_time_span> attribute 'value': a negative time span"}},
    {"level_negative_goal.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001]", "required_resource> attribute 'value': a goal of -10 makes no sense"}},
    {"level_negative_steps.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001]", "available_steps> attribute 'value': -5 moves make no sense"}},
    {"level_second_steps.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001]", "available_steps>: a second <available_steps>"}},
    {"level_misspelt_steps.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001]", "has neither <available_steps> nor <available_time_span>"}},
    {"level_timed_zero_span.xml", "Zones/zone2/level20000.xml", Fails::ZoneLoad, 0,
     {"Zones/zone2/level20000: Part[000000001]", "has no moves and a time span of zero"}},
    {"king_rewards_min_above_max.xml", "Zones/zone1/KingLevelRewards.xml", Fails::ZoneLoad, 0,
     {"Zones/zone1/KingLevelRewards", "attribute 'max_count': max_count 2 is below the min_count 5"}},
    {"king_rewards_negative_weight.xml", "Zones/zone1/KingLevelRewards.xml", Fails::ZoneLoad, 0,
     {"Zones/zone1/KingLevelRewards", "attribute 'weight': a negative weight -3 makes no sense"}},
    {"level_shape_on_blocked.xml", "Zones/zone2/level20000.xml", Fails::Guarded, 20000,
     {"Zones/zone2/level20000", "Part[000000001] There is exception in 'SettingShapes'! Using default settings.\n",
      "setting_shapes/row/column> attribute 'index': a pre-placed shape on the blocked cell row 2 column 2",
      "(in <setting_shapes>)"}},
    {"level_chest_on_blocked.xml", "Zones/zone2/level20000.xml", Fails::Guarded, 20000,
     {"Zones/zone2/level20000", "Part[000000001] There is exception in 'DiggedObjects'! Using default settings.\n",
      "second_coordinate>: a buried object's corner on the blocked cell row 3 column 3", "(in <digged_objects>)"}},
    {"level_gravity_steps_without_cells.xml", "Zones/zone2/level20000.xml", Fails::FullLoad, 20000,
     {"Zones/zone2/level20000: Part[000000001]",
      "<steps_controller name=\"StepsCtrls+StepsCtrl_GravityUpDownSwitch2Turn\"> turns the gravity to Top, but "
      "<spawn_cells> lists no cells for it!"}},
    {"level_spawn_bad_gravity.xml", "Zones/zone2/level20000.xml", Fails::Guarded, 20000,
     {"Zones/zone2/level20000: Part[000000001] There is exception in 'SpawnCells'! Using default settings.\n",
      "spawn_cells/gravity> attribute 'value': 'bottom' is no GravityDirect member"}},
};

// The fixture base supplies UseRoot and Log, and the parameter interface supplies GetParam, which
// is what lets TEST_P run the body once for each table row.
class BrokenContent : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

// Uses EXPECT rather than ASSERT, so one run reports all the missing fragments together with the
// text searched. An empty list would pass without checking anything, so a row needs at least one
// fragment.
void ExpectAll(const std::string& text, const std::vector<std::string>& expected) {
  for (const auto& e : expected) EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\nin: " << text;
}

// The broken file is put in place before UseRoot, so the first read under the new root already
// meets the fault. The body then asks for the zone or the level in the way that reaches the stage
// named by the row.
TEST_P(BrokenContent, EndsInAnErrorNamingFilePartAndElement) {
  const auto& c = GetParam();
  ScratchChain chain;
  chain.Put(c.resource, ReadFile(BrokenDir() / c.broken));
  UseRoot(chain.Root());
  // Takes the one character after the ten of 'Zones/zone': 'Zones/zone2/level20000.xml' gives '2'
  // and so zone 2. One digit is all it reads, so a resource under zone10 would come out as zone 1,
  // and a path without this prefix would give a wrong zone or make stoll throw.
  const int64_t zoneId = std::stoll(std::string(c.resource).substr(std::string("Zones/zone").size(), 1));
  switch (c.fails) {
    case Fails::ZoneLoad: {
      // At this stage the facade reports failure by returning null, not by throwing, so the reason
      // has to be fetched from the loader afterwards.
      EXPECT_EQ(ZoneDataManager::GetZoneData(zoneId), nullptr);
      ExpectAll(ZoneDataManager::XmlLoader().LastLoadError(), c.expected);
      // The failure must also leave its headline in the log, apart from the text the loader
      // stores.
      EXPECT_NE(Log().find("Load ZoneData ERROR!"), std::string::npos);
      // The manager built on top of the facade must pass the failure on as null too, not as an
      // exception or an empty zone.
      EXPECT_EQ(ZoneManager::GetInstance().GetZone(zoneId, true), nullptr);
      break;
    }
    // Here each file can be read, but the zone breaks a rule that is checked afterwards, such as a
    // tool allowed before its unlock level. The request for the zone then throws instead of
    // returning null.
    case Fails::ZoneCheck: {
      try {
        ZoneManager::GetInstance().GetZone(zoneId, true);
        // Without this line a request that throws nothing would let the case pass. ADD_FAILURE
        // records the failure and carries on without throwing, so the handler below does not
        // swallow it; an exception of another type leaves the body and gtest fails the test.
        ADD_FAILURE() << "the zone checks should fail";
      } catch (const content::ContentError& e) {
        ExpectAll(e.what(), c.expected);
      }
      // A zone that failed its checks must not be held by the manager, or a later request could
      // receive it unchecked.
      EXPECT_FALSE(ZoneManager::GetInstance().IsKept(zoneId));
      break;
    }
    case Fails::FullLoad:
    case Fails::Guarded: {
      // The header read has to succeed for these rows, as their faults sit in sections that matter
      // when the level is readied. The pointer is kept to see later what the full load did to that
      // very record.
      auto header = ZoneManager::GetInstance().GetLevelData(c.levelId);
      Level level(zoneId, header, false, false, false, 0, 0);
      // A guarded section falls back to its defaults, so the load completes and the fault shows up
      // in the log alone. One section can behave both ways: in spawn_cells an unknown gravity name
      // is guarded, while a spawn cell on a blocked cell fails the whole load.
      if (c.fails == Fails::Guarded) {
        ZoneDataManager::EnsureLevelDataFullLoad(level);
        EXPECT_TRUE(level.Data()->IsFullyLoaded);
        ExpectAll(Log(), c.expected);
        // Leaves the switch, not just the if, so the checks below for a failed load are skipped
        // for guarded rows.
        break;
      }
      try {
        ZoneDataManager::EnsureLevelDataFullLoad(level);
        ADD_FAILURE() << "the full load should fail";
      } catch (const content::ContentError& e) {
        ExpectAll(e.what(), c.expected);
      }
      // After a failed load the level must still hold the record it was given, and that record
      // must still count as a header.
      EXPECT_EQ(level.Data(), header);
      EXPECT_FALSE(header->IsFullyLoaded);
      // Must be empty whichever section raised the error. In the gravity switch row the message is
      // about directions missing from spawn_cells, so a loader that left behind what it had read
      // up to the error would be caught here.
      EXPECT_FALSE(header->PartDataList[0].GridData->SpawnCells);
      // A failed record in the cache would be handed out as loaded the next time the level is
      // asked for.
      EXPECT_FALSE(ZoneDataManager::ContainsInCache(c.levelId));
      // The result is dereferenced directly, so CurrentLevelData has to give a record even after a
      // failed load; it just must not be the level that failed.
      EXPECT_NE(ZoneDataManager::CurrentLevelData()->Id, c.levelId);
      break;
    }
  }
}

// The generator gives each row a readable test name in place of its index, which makes a single
// broken file easy to pick with a filter.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name = info.param.broken;
                           // Cuts at the first dot, so 'level_rows_101.xml' becomes
                           // 'level_rows_101'.
                           name = name.substr(0, name.find('.'));
                           // gtest accepts letters, digits and underscores in a test name, so
                           // other characters turn into underscores. The cast is needed because
                           // isalnum has undefined behaviour for negative char values.
                           for (auto& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           // Names must be unique within the suite. Two rows with the same
                           // fixture, or with names that differ just in punctuation, would collide
                           // and stop the test program.
                           return name;
                         });

// Runs without a parameter: each test here sets up its own sequence of loads and file changes.
class MendedFaults : public ContentTest {};

// Follows one zone from failed checks to mended content under the same root, with no reset of the
// managers in between.
TEST_F(MendedFaults, AZoneWhoseChecksFailedIsCheckedAgain) {
  ScratchChain chain;
  chain.Put("Zones/zone2/level20002.xml", ReadFile(BrokenDir() / "level_house_with_builders_events.xml"));
  UseRoot(chain.Root());
  auto& zones = ZoneManager::GetInstance();
  // The same request is made twice on purpose. If the first failure left the zone stored, the
  // second call would return it instead of throwing.
  EXPECT_THROW(zones.GetZone(2, true), content::ContentError);
  EXPECT_THROW(zones.GetZone(2, true), content::ContentError);
  // Looking up a level id by its global number must run into the same error, not answer from a
  // zone that failed its checks.
  EXPECT_THROW(Level::DefineLevelIdByGlobalNumber(21), content::ContentError);
  // Mended content passes on the next request.
  chain.Put("Zones/zone2/level20002.xml", ReadFile(content_test::ChainRoot() / "Zones/zone2/level20002.xml"));
  ZoneDataManager::GetZoneData(0);  // let the facade drop the zone it holds
  // Zone 0 has to be loaded before this call, since the facade could otherwise serve the zone 2
  // data it read from the broken file, and the mended level would go unseen.
  auto zone = zones.GetZone(2, true);
  ASSERT_TRUE(zone);
  EXPECT_TRUE(zones.IsKept(2));
}

// Keeps one Level and one header through two failed loads and a successful one, so anything left
// over from a failure would show in the final record.
TEST_F(MendedFaults, AFailedFullLoadIsReadAgainNotHandedOutHalfRead) {
  ScratchChain chain;
  chain.Put("Zones/zone2/level20000.xml", ReadFile(BrokenDir() / "level_spawn_on_blocked.xml"));
  UseRoot(chain.Root());
  auto header = ZoneManager::GetInstance().GetLevelData(20000);
  Level level(2, header, false, false, false, 0, 0);
  EXPECT_THROW(ZoneDataManager::EnsureLevelDataFullLoad(level), content::ContentError);
  // Asked again: read again (and fail again), never the partly read record.
  EXPECT_THROW(ZoneDataManager::EnsureLevelDataFullLoad(level), content::ContentError);
  EXPECT_FALSE(level.Data()->IsFullyLoaded);
  // With the file mended, the same record loads whole.
  std::string text = chain.Get("Zones/zone2/level20000.xml");
  // Drops column 0 from the row, the blocked cell row 5 column 0 that the load complained about.
  // The 38 is the exact length of the text searched for and must change with it. If the fixture no
  // longer holds that text, find returns npos and replace throws out_of_range, so the test cannot
  // go on with an unmended file.
  text.replace(text.find("<row index=\"5\" columns=\"0,1,2,3,4,5\"/>"), 38, "<row index=\"5\" columns=\"1,2,3,4,5\"/>");
  chain.Put("Zones/zone2/level20000.xml", text);
  ZoneDataManager::EnsureLevelDataFullLoad(level);
  EXPECT_TRUE(level.Data()->IsFullyLoaded);
  // The successful load fills the existing record instead of swapping in a new one, so other
  // holders of the header see the loaded data as well.
  EXPECT_EQ(level.Data(), header);
  // Columns 1 to 5 remain, hence five cells; leftovers from the failed reads would make it six.
  EXPECT_EQ(header->PartDataList[0].GridData->SpawnCells->at(GravityDirect::Bottom).at(5).size(), 5u);
}

// The header must be read while the file still exists, because a listed level file that is missing
// already fails the zone load. Removing it afterwards moves the fault to the full load.
TEST_F(MendedFaults, ALevelFileDeletedAfterTheZoneLoadFailsItsFullLoad) {
  ScratchChain chain;
  UseRoot(chain.Root());
  auto header = ZoneManager::GetInstance().GetLevelData(20000);
  chain.Remove("Zones/zone2/level20000.xml");
  Level level(2, header, false, false, false, 0, 0);
  try {
    ZoneDataManager::EnsureLevelDataFullLoad(level);
    ADD_FAILURE();
  } catch (const content::ContentError& e) {
    // Compares the whole message, not a fragment. It names no part or element, as there was no
    // content to read.
    EXPECT_EQ(std::string(e.what()), "Zones/zone2/level20000: the file is missing");
  }
}

}  // namespace
