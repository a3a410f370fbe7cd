// The walk of the content files besides the zones, on a copy of the shipped
// assets: the shipped files walk clean, and each wrong file (one edit of a
// shipped one per case) is refused, naming the file and the element.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "content/localisation/LanguageManager.h"
#include "devtools/ContentWalkers.h"
#include "engine/Resources.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

// Each test works on its own temporary copy of the asset folder, which the fixture makes the
// process-wide resource root while the test runs. A row of the table is one text edit plus the
// fragments its error line must hold; the parameterised test applies the edit, runs
// devtools::WalkGameFiles and searches the returned lines for them. The test on the untouched copy
// is the control: it shows that a row's errors come from its edit and not from the assets
// themselves.
struct WrongFile {
  const char* name;
  const char* file;  // under the assets folder
  const char* from;  // its first occurrence becomes `to`
  const char* to;
  std::vector<std::string> says;  // each in one error line
};

// googletest finds this through the argument's namespace and prints a failing row by its name;
// without it the report would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const WrongFile& c) { return os << c.name; }

// googletest builds a new fixture object for each test, so the copy is fresh each time and an edit
// can't leak into the next row. The price is a full copy of the assets per row.
class GameFilesCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(GAME_TEST_ASSETS_DIR, assets_.Path(), fs::copy_options::recursive);
    // Has to be read before SetRoot, or TearDown would put back the temporary folder as the root.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(assets_.Path());
    // Comes after the new root is set, so what the managers load from here on is read from the
    // copy instead of being left over from an earlier test.
    Reset();
  }
  // The managers are dropped before the old root returns. The folder itself still exists here,
  // because members are destroyed only after TearDown has run.
  void TearDown() override {
    Reset();
    engine::Resources::SetRoot(previousRoot_);
  }
  static void Reset() {
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    LanguageManager::ResetInstance();
  }

  // Swaps plain text, not a pattern, and only at the first match, so `from` has to be long enough
  // to hit the intended element first. It returns void because ASSERT_NE leaves the function with
  // a plain return.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    const fs::path path = assets_.Path() / file;
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto at = text.find(from);
    // A text that is no longer in the asset fails here by name. This ends Edit only: the caller
    // goes on to walk an unedited copy, which gives a second failure, "accepted", as long as that
    // copy walks clean.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  test_support::TempFolder assets_{"walk_game_files"};
  fs::path previousRoot_;
};

// Adds the row to the same fixture. The control test stays on GameFilesCopy so that it runs once
// instead of once per row.
class GameFilesWalk : public GameFilesCopy, public ::testing::WithParamInterface<WrongFile> {};

std::string Lines(const std::vector<std::string>& errors) {
  std::string out;
  for (const auto& e : errors) out += e + "\n";
  return out;
}

TEST_F(GameFilesCopy, TheShippedFilesWalkClean) {
  const auto errors = devtools::WalkGameFiles();
  EXPECT_TRUE(errors.empty()) << Lines(errors);
}

TEST_P(GameFilesWalk, AWrongFileIsRefusedNamingItsFileAndElement) {
  const WrongFile& c = GetParam();
  Edit(c.file, c.from, c.to);
  const auto errors = devtools::WalkGameFiles();
  ASSERT_FALSE(errors.empty()) << "accepted";
  bool found = false;
  for (const auto& error : errors) {
    // All fragments must sit in the same line. With "Quests/quests: " in one error and "-4 makes
    // no sense" in another, neither line keeps `all` true. Further errors caused by the same edit
    // are allowed.
    bool all = true;
    for (const auto& s : c.says) all = all && error.find(s) != std::string::npos;
    found = found || all;
  }
  EXPECT_TRUE(found) << Lines(errors);
}

// Each `from` must occur in the shipped assets, so a change there may need one here. The limit
// 35791394 is the largest count of minutes whose seconds fit a signed 32-bit number: times 60 it
// is 2147483640, and one more minute gives 2147483700. Turning day 2 into day 4 is reported at the
// next reward, as day 3 follows day 4. The analytics row puts the number 5 in place of the string
// and moves the old text to a spare member "x", so the JSON stays well formed.
const WrongFile kWrongFiles[] = {
    // Quests: numbers and the levels, texts and speakers they name.
    {"QuestTriggerBelowOne", "Quests/quests.xml", "trigger_number=\"2\"", "trigger_number=\"-2\"",
     {"Quests/quests: ", "<quests/quest> attribute 'trigger_number': -2 makes no sense (at least 1)"}},
    {"QuestDoneLevelBelowOne", "Quests/quests.xml", "done_level_number=\"4\"", "done_level_number=\"-4\"",
     {"Quests/quests: ", "attribute 'done_level_number': -4 makes no sense"}},
    {"QuestDoneBeforeItsTrigger", "Quests/quests.xml", "trigger_number=\"5\" done_level_number=\"7\"",
     "trigger_number=\"5\" done_level_number=\"3\"",
     {"Quests/quests: ", "attribute 'done_level_number': level 3 comes before the trigger level 5"}},
    {"QuestDoneBeyondTheLastLevel", "Quests/quests.xml", "done_level_number=\"7\"", "done_level_number=\"9999\"",
     {"Quests/quests: ", "attribute 'done_level_number': 9999 is beyond the last level"}},
    {"QuestDialogWithNoText", "Quests/quests.xml", "<dialog id=\"6\" ", "<dialog id=\"9876\" ",
     {"Quests/quests: ", "dialog 9876: no text in Lang/quest_dialogs"}},
    {"QuestUnknownCharacter", "Quests/quests.xml", "char_type=\"Patrick\"", "char_type=\"Nobody\"",
     {"Quests/quests: ", "attribute 'char_type': 'Nobody' is no QuestCharacterType member"}},
    // Stories.
    {"StoryTextWithNoText", "Stories/stories_data.xml", "<card_text id=\"5928\"", "<card_text id=\"98765\"",
     {"Stories/stories_data: ", "Gum <card_text>: text 98765 is in no language table"}},
    // Chests.
    {"ChestTimeNegative", "chests_info.xml", "<time_minutes value=\"30\"/>", "<time_minutes value=\"-30\"/>",
     {"chests_info: ", "time_minutes> attribute 'value': -30 makes no sense (at least 1)"}},
    {"ChestTimeZero", "chests_info.xml", "<time_minutes value=\"30\"/>", "<time_minutes value=\"0\"/>",
     {"chests_info: ", "time_minutes> attribute 'value': 0 makes no sense"}},
    {"ChestTimeBeyondSeconds", "chests_info.xml", "<time_minutes value=\"30\"/>", "<time_minutes value=\"99999999\"/>",
     {"chests_info: ", "99999999 makes no sense (at most 35791394)"}},
    {"ChestFinishBeforeStart", "chests_info.xml", "<finish_level_id value=\"10001\"/>", "<finish_level_id value=\"3\"/>",
     {"chests_info: ", "finish_level_id> attribute 'value': level 3 comes before the start level 10000"}},
    {"ChestFinishInNoZone", "chests_info.xml", "<finish_level_id value=\"10001\"/>",
     "<finish_level_id value=\"10999\"/>", {"chests_info: ", "20 <finish_level_id>: level 10999 is in no zone"}},
    {"ChestIdNegative", "chests_info.xml", "<chest_info id=\"20\">", "<chest_info id=\"-20\">",
     {"chests_info: ", "<chests_info/chest_info> attribute 'id': -20 makes no sense"}},
    // Daily rewards and the starter pack.
    {"DailyCountNegative", "daily_rewards.xml", "<item type=\"Crystal\" count=\"5\"/>",
     "<item type=\"Crystal\" count=\"-5\"/>", {"daily_rewards: ", "item> attribute 'count': -5 makes no sense"}},
    {"DailyCountZero", "daily_rewards.xml", "<item type=\"Crystal\" count=\"5\"/>",
     "<item type=\"Crystal\" count=\"0\"/>", {"daily_rewards: ", "item> attribute 'count': 0 makes no sense"}},
    {"DailyDayOneTwice", "daily_rewards.xml", "<reward day=\"2\">", "<reward day=\"1\">",
     {"daily_rewards: ", "<rewards/reward> attribute 'day': day 1 follows day 1"}},
    {"DailyDaysOutOfOrder", "daily_rewards.xml", "<reward day=\"2\">", "<reward day=\"4\">",
     {"daily_rewards: ", "attribute 'day': day 3 follows day 4"}},
    {"DailyDayWithNoItem", "daily_rewards.xml", "<reward day=\"3\"><item type=\"Crystal\" count=\"10\"/></reward>",
     "<reward day=\"3\"></reward>", {"daily_rewards: ", "<rewards/reward>: day 3 has no <item>"}},
    {"StarterPackCountNegative", "starter_pack.xml", "count=\"20\"", "count=\"-5\"",
     {"starter_pack: ", "<items/item> attribute 'count': -5 makes no sense"}},
    {"StarterPackCountZero", "starter_pack.xml", "count=\"20\"", "count=\"0\"",
     {"starter_pack: ", "<items/item> attribute 'count': 0 makes no sense"}},
    // Pet files.
    {"TreasureWeightNegative", "pet_treasures.json", "\"Weight\": 60", "\"Weight\": -40",
     {"pet_treasures: ", "member 'Weight' must be a whole number from 0 to 2147483647, not -40"}},
    {"TreasureChanceAbove100", "pet_treasures.json", "\"Chance\": 100", "\"Chance\": 250",
     {"pet_treasures: ", "member 'Chance' must be a whole number from 0 to 100, not 250"}},
    {"TreasureChanceNegative", "pet_treasures.json", "\"Chance\": 50", "\"Chance\": -1",
     {"pet_treasures: ", "member 'Chance' must be a whole number from 0 to 100, not -1"}},
    {"TreasureUnknownItem", "pet_treasures.json", "\"Type\": \"Crystal\"", "\"Type\": \"Diamond\"",
     {"pet_treasures: ", "chest id 1: 'Type' 'Diamond' is no item"}},
    {"TreasureUnknownRarity", "pet_treasures.json", "\"ChestRarity\": \"Common\"", "\"ChestRarity\": \"Mythic\"",
     {"pet_treasures: ", "chest id 1: 'ChestRarity' 'Mythic' is no rarity"}},
    {"SkinUnknown", "pet_skins.json", "\"Type\": \"Adept\"", "\"Type\": \"Nobody\"",
     {"pet_skins: ", "skin 'Nobody': 'Type' is no PetSkinType member"}},
    {"SkinUnknownPart", "pet_skins.json", "\"PartName\": \"Head\"", "\"PartName\": \"Wing\"",
     {"pet_skins: ", "'PartName' 'Wing' is no part of the pet"}},
    {"SkinTwice", "pet_skins.json", "\"Type\": \"Adept\"", "\"Type\": \"TheKing\"",
     {"pet_skins: ", "member 'Type': 'TheKing' repeats"}},
    {"LocationTwice", "room_locations_info.json", "\"LocationName\": \"Room1Bed\"", "\"LocationName\": \"Room1Carpet\"",
     {"room_locations_info: ", "member 'LocationName': 'Room1Carpet' repeats"}},
    {"LocationUnlockLevelNegative", "room_locations_info.json", "\"UnlockLevelNumber\": 2", "\"UnlockLevelNumber\": -2",
     {"room_locations_info: ", "member 'UnlockLevelNumber' must be a whole number from 1"}},
    {"LocationUnknownBundle", "room_locations_info.json", "\"Bundle\": \"slot_room1_carpet\"",
     "\"Bundle\": \"slot_nowhere\"",
     {"room_locations_info: ", "location 'Room1Carpet': 'Bundle' 'slot_nowhere' is no shop bundle"}},
    {"RoomObjectTwice", "room_objects.json", "\"Type\": \"CuteCornerBed\"", "\"Type\": \"PlainBed\"",
     {"room_objects: ", "member 'Type': 'PlainBed' repeats"}},
    {"RoomObjectInNoRoom", "room_objects.json", "\"Location\": \"Room1Bed\"", "\"Location\": \"Room9Attic\"",
     {"room_objects: ", "room object 'PlainBed': 'Location' 'Room9Attic' is in no room"}},
    // Settings.
    {"AdsSettingsUnknownSdk", "Config/ads.json", "\"sdk\": \"desktop\"", "\"sdk\": \"nowhere\"",
     {"Config/ads: ", "unknown 'sdk' 'nowhere'"}},
    {"AnalyticsSettingsKeyNotHex", "Config/analytics.json", "\"stream_api_key\": \"", "\"stream_api_key\": 5, \"x\": \"",
     {"Config/analytics: ", "'stream_api_key' is not 32 lower-case hexadecimal digits"}},
};

// The lambda replaces googletest's default index suffix, so a row can be picked by name with a
// filter. Names must therefore be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, GameFilesWalk, ::testing::ValuesIn(kWrongFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
