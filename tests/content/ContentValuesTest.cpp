// Values the content formats rule out, or that cannot mean anything, are
// refused, naming the file and the element; values that are odd but may be
// meant are kept and logged. Each case edits one small chain file.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "ContentTestSupport.h"

namespace {

using content_test::ContentTest;
using content_test::ScratchChain;

// Drives a table of bad or odd values through the content loaders and checks at which stage each
// one surfaces and with what text. A case edits one file of a scratch copy of the chain, and the
// resource root is then moved to that copy, which also resets the facades so that nothing loaded
// earlier is reused. The outcome picks both the load to run and the place to look for the message:
// the last load error, the exception or the captured log. A separate test at the end checks a
// stored value instead of a message.
enum class Outcome {
  ZoneLoad,     // the zone does not load
  GlobalTable,  // the facade stops
  FullLoad,     // the level's full load fails
  Guarded,      // the section's guard logs the error and takes its default
  Warned,       // everything loads; a warning names the value
};

struct ValueCase {
  const char* name;
  const char* resource;
  // Edits run in order, each on the result of the one before, so a later edit can search for text
  // that an earlier one put in.
  std::vector<std::pair<std::string, std::string>> edits;  // every occurrence of first becomes second
  Outcome outcome;
  std::vector<std::string> expected;
};

// GoogleTest prints the parameter of a failing case through this operator; without it the struct
// would show up as raw bytes.
std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << c.name; }

constexpr const char* kLevel = "Zones/zone2/level20000.xml";
// Also compared in the test body, where it selects zone 1 instead of zone 2.
constexpr const char* kBoxes = "Zones/zone1/KingLevelRewards.xml";
// The prefix expected in messages about this part: the resource without its extension, then the
// part id padded to nine digits.
constexpr const char* kPart = "Zones/zone2/level20000: Part[000000001]";

// Inserted in level20000's part, after its goals or inside its grid.
const std::string kGoals = "</required_resources>";
// Used as search text. The closing tag has to come back in whatever replaces it, or the level
// would no longer be well-formed XML.
const std::string kGrid = "</grid_data>";
// Ends with the closing grid tag, so a second edit on kGrid still finds its place. The buried gul
// case relies on this: the first edit puts the blocked cell inside the grid, the second puts the
// buried objects after it.
const std::string kBlockedCell = "<blocked_cells><row index=\"2\" columns=\"3\"/></blocked_cells></grid_data>";

// Starts with the closing tag that it replaces, so the event lands right after the goals. The
// default reward is a valid one, which leaves the attributes as the only fault in a case; the
// reward cases do the reverse and pass valid attributes.
std::string BuildersEvent(const std::string& attributes, const std::string& reward = "count=\"1\"") {
  return "</required_resources><builders_events><builders_event shape=\"Timber\" " + attributes +
         "><reward type=\"Boost\" subtype=\"AddMoves\" " + reward + "/></builders_event></builders_events>";
}
// Closes the grid first, which makes the buried objects a sibling of the grid and not a child.
std::string Buried(const std::string& objects) { return "</grid_data><digged_objects>" + objects + "</digged_objects>"; }
std::string Gul(int r1, int c1, int r2, int c2) {
  return "<object type=\"Gul\"><first_coordinate row=\"" + std::to_string(r1) + "\" column=\"" + std::to_string(c1) +
         "\"/><second_coordinate row=\"" + std::to_string(r2) + "\" column=\"" + std::to_string(c2) + "\"/></object>";
}

// Corner pairs are row, column, row, column. Gul(1, 2, 3, 4) covers rows 1 to 3 and columns 2 to
// 4, so it includes the blocked cell (2,3); Gul(1, 1, 2, 2) and Gul(2, 2, 3, 3) share cell (2,2).
// Bad corners or a blocked cell underneath are caught by the section's guard, but an overlap fails
// the whole full load, hence the different outcomes.
const ValueCase kCases[] = {
    // Goals, moves and builders events: read with the zone.
    {"a constant goal of 0", kLevel, {{"value=\"10\" count_type", "value=\"0\" count_type"}}, Outcome::ZoneLoad,
     {kPart, "required_resource> attribute 'value': a goal of 0 makes no sense"}},
    {"the same goal type twice", kLevel,
     {{kGoals, "<required_resource type=\"Timber\" value=\"5\" count_type=\"Constant\"/>" + kGoals}}, Outcome::ZoneLoad,
     {kPart, "required_resource> attribute 'type': the goal Timber is given twice"}},
    {"a Variable goal whose blocker the part lacks", kLevel,
     {{"type=\"Timber\" value=\"10\" count_type=\"Constant\"", "type=\"Ice\" count_type=\"Variable\""}},
     Outcome::ZoneLoad, {kPart, "attribute 'count_type': a Variable goal counts the part's Ice cells, and the part has none"}},
    {"no moves and no time", kLevel, {{"<available_steps value=\"20\"/>", "<available_steps value=\"0\"/>"}},
     Outcome::ZoneLoad, {kPart, "available_steps> attribute 'value': 0 moves make no sense"}},
    {"builders required_count below zero", kLevel,
     {{kGoals, BuildersEvent("required_count=\"-3\" match_for_activation=\"4\"")}}, Outcome::ZoneLoad,
     {kPart, "builders_event> attribute 'required_count': -3 makes no sense (at least 1)"}},
    {"builders match_for_activation of 0", kLevel,
     {{kGoals, BuildersEvent("required_count=\"15\" match_for_activation=\"0\"")}}, Outcome::ZoneLoad,
     {kPart, "builders_event> attribute 'match_for_activation': 0 makes no sense (at least 1)"}},
    {"builders reward of no items", kLevel,
     {{kGoals, BuildersEvent("required_count=\"15\" match_for_activation=\"4\"", "count=\"0\"")}}, Outcome::ZoneLoad,
     {kPart, "builders_event/reward> attribute 'count': 0 makes no sense (at least 1)"}},
    {"builders reward chance below zero", kLevel,
     {{kGoals, BuildersEvent("required_count=\"15\" match_for_activation=\"4\"", "chance=\"-0.5\"")}},
     Outcome::ZoneLoad, {kPart, "builders_event/reward> attribute 'chance': a chance of -0.5 makes no sense"}},
    // Star thresholds: read with the full load.
    {"star thresholds that do not rise", kLevel, {{"<score_stage_2 value=\"1000\"/>", "<score_stage_2 value=\"500\"/>"}},
     Outcome::FullLoad,
     {"Zones/zone2/level20000", "score_stage_2> attribute 'value': the star thresholds must rise: 500 does not come "
                                "above 500"}},
    {"a star threshold below zero", kLevel, {{"<score_stage_1 value=\"500\"/>", "<score_stage_1 value=\"-5\"/>"}},
     Outcome::FullLoad, {"Zones/zone2/level20000", "score_stage_1> attribute 'value': a score of -5 makes no sense"}},
    // Board sections: the guard names file and element and takes the default.
    {"a shape chance below zero", kLevel, {{"\"Dirt\" chance=\"0.25\"", "\"Dirt\" chance=\"-0.25\""}},
     Outcome::Guarded,
     {kPart, "There is exception in 'ShapesGenerateData'!",
      "shapes_generate_data/shape> attribute 'chance': a chance of -0.25 makes no sense"}},
    {"every shape chance 0", kLevel, {{"chance=\"0.25\"", "chance=\"0\""}}, Outcome::Guarded,
     {kPart, "shapes_generate_data>: every chance is 0, so no piece could be made"}},
    {"a fortune chance below zero", kLevel,
     {{kGoals, kGoals + "<fortune_data><hit chance=\"-0.1\" hit_required_match_chance=\"0.2\" "
                        "hit_required_collect_chance=\"0.2\"/><miss chance=\"0.3\" miss_required_collect_chance=\"0.5\" "
                        "miss_not_required_collect_chance=\"0.5\"/></fortune_data>"}},
     Outcome::Guarded, {kPart, "There is exception in 'FortuneData'!", "fortune_data/hit> attribute 'chance'"}},
    {"a buried gul over a blocked cell", kLevel, {{kGrid, kBlockedCell}, {kGrid, Buried(Gul(1, 2, 3, 4))}},
     Outcome::Guarded,
     {kPart, "There is exception in 'DiggedObjects'!",
      "digged_objects/object>: a buried Gul over the blocked cell row 2 column 3", "(in <digged_objects>)"}},
    {"a buried object's corners swapped", kLevel, {{kGrid, Buried(Gul(3, 4, 1, 2))}}, Outcome::Guarded,
     {kPart, "second_coordinate>: the second corner row 1 column 2 lies below or left of the first, row 3 column 4"}},
    {"buried objects that overlap", kLevel, {{kGrid, Buried(Gul(1, 1, 2, 2) + Gul(2, 2, 3, 3))}}, Outcome::FullLoad,
     {kPart, "Buried Gul at row[2]column[2] overlaps the buried Gul at row[1]column[1] in <digged_objects>!"}},
    {"a buried chest with no reward", kLevel,
     {{kGrid, Buried("<object type=\"Chest\"><first_coordinate row=\"1\" column=\"1\"/><second_coordinate row=\"2\" "
                     "column=\"2\"/><rewards/></object>")}},
     Outcome::Guarded, {kPart, "digged_objects/object/rewards>: holds no <reward>"}},
    // King-level boxes: read with the zone.
    {"boxes collected below zero", kBoxes, {{"collected=\"3\"", "collected=\"-1\""}}, Outcome::ZoneLoad,
     {"Zones/zone1/KingLevelRewards", "<boxes/box> attribute 'collected': -1 boxes collected makes no sense"}},
    {"box points below zero", kBoxes, {{"points=\"50\"", "points=\"-50\""}}, Outcome::ZoneLoad,
     {"Zones/zone1/KingLevelRewards", "<boxes/box> attribute 'points': -50 makes no sense (at least 0)"}},
    {"a reward count below zero", kBoxes, {{"<reward type=\"Crystal\" count=\"1\"/>", "<reward type=\"Crystal\" count=\"-1\"/>"}},
     Outcome::ZoneLoad, {"Zones/zone1/KingLevelRewards", "box/reward> attribute 'count': -1 makes no sense"}},
    {"a reward min_count below zero", kBoxes, {{"min_count=\"2\"", "min_count=\"-2\""}}, Outcome::ZoneLoad,
     {"Zones/zone1/KingLevelRewards", "box/reward> attribute 'min_count': -2 makes no sense"}},
    {"a box whose rewards all weigh 0", kBoxes,
     {{"<reward type=\"Crystal\" count=\"1\"/>", "<reward type=\"Crystal\" count=\"1\" weight=\"0\"/>"}},
     Outcome::ZoneLoad, {"Zones/zone1/KingLevelRewards", "<boxes/box>: every <reward> weighs 0, so none is ever drawn"}},
    {"a box collected text that is no number", kBoxes, {{"collected=\"0\"", "collected=\"abc\""}}, Outcome::ZoneLoad,
     {"Zones/zone1/KingLevelRewards", "<boxes/box> attribute 'collected': 'abc' is no number of boxes"}},
    // Global tables stop the facade.
    {"a fortune count below zero", "Zones/fortune.xml", {{"miss_trigger_count=\"3\"", "miss_trigger_count=\"-3\""}},
     Outcome::GlobalTable,
     {"Zones/fortune", "win_sequence> attribute 'miss_trigger_count': -3 makes no sense (at least 0)"}},
    // Odd but possibly meant: kept, and said.
    {"a shape chance above 1, as a weight", kLevel, {{"\"Dirt\" chance=\"0.25\"", "\"Dirt\" chance=\"2\""}},
     Outcome::Warned,
     {"warning Zones/zone2/level20000: <level_data/parts/part/shapes_generate_data/shape> attribute 'chance': a "
      "chance of 2 is above 1; it is kept, as a weight"}},
};

// ContentTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ContentValues : public ContentTest, public ::testing::WithParamInterface<ValueCase> {};

// Looks for plain substrings, in no particular order. EXPECT lets one run report every missing
// piece along with the full text.
void ExpectAll(const std::string& text, const std::vector<std::string>& expected) {
  for (const auto& e : expected) EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\nin: " << text;
}

std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
  for (const auto& [from, to] : edits) {
    const std::size_t first = text.find(from);
    // Catches a case whose search text no longer matches the fixture. The text then stays
    // unedited, and without this check the failure would look like a loader that accepts the bad
    // value.
    EXPECT_NE(first, std::string::npos) << "the fixture holds no " << from;
    // The search resumes behind the inserted text, so a replacement that contains its own search
    // text, as those built on kGoals do, is not replaced again without end. Replacing every
    // occurrence matters too: the case with all shape chances at 0 changes each 0.25 in the file
    // with one edit.
    for (std::size_t at = first; at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

TEST_P(ContentValues, AreRefusedNamingFileAndElementOrKeptAndLogged) {
  const auto& c = GetParam();
  // Has to outlive the loads below, which read from its folder.
  ScratchChain chain;
  chain.Put(c.resource, Edited(chain.Get(c.resource), c.edits));
  UseRoot(chain.Root());
  // Wrapping in std::string compares the text and not the pointers. The fortune table also gets 2
  // here, but its branch asks for zone 0 and ignores this value.
  const int64_t zoneId = std::string(c.resource) == kBoxes ? 1 : 2;
  switch (c.outcome) {
    case Outcome::ZoneLoad:
      // A refused zone gives a null pointer, not an exception; the reason is kept by the loader.
      EXPECT_EQ(ZoneDataManager::GetZoneData(zoneId), nullptr);
      ExpectAll(ZoneDataManager::XmlLoader().LastLoadError(), c.expected);
      break;
    case Outcome::GlobalTable:
      try {
        // The edited table belongs to no single zone, so asking for a zone is enough to bring the
        // error out.
        ZoneDataManager::GetZoneData(0);
        ADD_FAILURE() << "the facade should stop";
      } catch (const content::ContentError& e) {
        ExpectAll(e.what(), c.expected);
      }
      break;
    case Outcome::FullLoad:
    case Outcome::Guarded:
    case Outcome::Warned: {
      // The level id is the zone id times 10000: zone 2 gives 20000, the level in kLevel. The
      // header must load even with the bad value in place, because these outcomes concern the full
      // load that follows.
      auto header = ZoneManager::GetInstance().GetLevelData(zoneId * 10000);
      ASSERT_TRUE(header) << ZoneDataManager::XmlLoader().LastLoadError();
      Level level(zoneId, header, false, false, false, 0, 0);
      if (c.outcome == Outcome::FullLoad) {
        try {
          ZoneDataManager::EnsureLevelDataFullLoad(level);
          ADD_FAILURE() << "the full load should fail";
        } catch (const content::ContentError& e) {
          ExpectAll(e.what(), c.expected);
        }
        // Leaves before the checks below, which expect a full load that succeeds.
        break;
      }
      // Runs outside any try block: for guarded and warned values an exception here is a failure,
      // and the level must still end up fully loaded.
      ZoneDataManager::EnsureLevelDataFullLoad(level);
      EXPECT_TRUE(level.Data()->IsFullyLoaded);
      // The captured lines have the form "level message", which is why the expected warning text
      // begins with the word "warning".
      ExpectAll(Log(), c.expected);
      if (c.outcome == Outcome::Warned) {
        // A value that is merely odd must not be reported as an error as well.
        EXPECT_EQ(Log().find("error "), std::string::npos) << Log();
      }
      break;
    }
  }
}

// GoogleTest allows only letters, digits and underscores in these names, while the case names hold
// spaces and apostrophes, so they go through CaseName together with their index.
INSTANTIATE_TEST_SUITE_P(Table, ContentValues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test_support::CaseName(info.index, info.param.name); });

// Has no parameter, so its test runs once and not per table row.
class ContentValueKept : public ContentTest {};

// The table row with the same edit checks only the warning. This one reads the stored chance back:
// 2 must arrive as 2, neither clamped to 1 nor scaled against the other shapes.
TEST_F(ContentValueKept, AShapeChanceAboveOneIsKeptAsWritten) {
  ScratchChain chain;
  chain.Put(kLevel, Edited(chain.Get(kLevel), {{"\"Dirt\" chance=\"0.25\"", "\"Dirt\" chance=\"2\""}}));
  UseRoot(chain.Root());
  auto header = ZoneManager::GetInstance().GetLevelData(20000);
  Level level(2, header, false, false, false, 0, 0);
  ZoneDataManager::EnsureLevelDataFullLoad(level);
  EXPECT_FLOAT_EQ(level.Data()->PartDataList[0].ShapesGenerateData->at(ShapeType::Dirt), 2.0f);
}

}  // namespace
