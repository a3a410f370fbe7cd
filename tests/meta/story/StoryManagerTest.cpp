// The story store: which story a level tells, the shipped stories of zone 0
// and their pictures, and damaged story files reported without stopping.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "StorySupport.h"
#include "tests/support/TestSupport.h"

namespace stories_test {
namespace {

using Loc = StoryManager::StorySpritesheetInfo::StoryAppearLoc;

// Gum stands here twice, with text 5928 and later 5900, so a test can tell which entry survived.
// The type Firework_~ is a prefix entry meant for more than one type, and Nothing matches no story
// type. Neither the repeat nor the unknown type counts as an error in this file.
constexpr const char* kStories = R"(<stories_data>
  <story_data type="Gum"><card_text id="5928" color="#c0f"><color value="#112233"/></card_text><win_text id="5929"/></story_data>
  <story_data type="Firework_~"><card_text id="5910" color="red"/><win_text id="5911"/></story_data>
  <story_data type="Gum"><card_text id="5900"/><win_text id="5901"/></story_data>
  <story_data type="Nothing"><card_text id="1"/><win_text id="2"/></story_data>
</stories_data>)";
// Level 8 is claimed by both Gum and Scotch, and Scotch comes later. Gum's list holds spaces and a
// blank item between its commas, which the reader has to skip without an error. Scotch names a
// card sheet but no win sheet, so the two kinds of picture can be tested apart.
constexpr const char* kCommon = R"(<common_stories_loc>
  <common_story_loc type="Gum" card_sheet_name="story_common_cards" win_sheet_name="story_common_wins"><levels> 6, ,8 </levels></common_story_loc>
  <common_story_loc type="Scotch" card_sheet_name="story_common_cards"><levels>9,8</levels></common_story_loc>
</common_stories_loc>)";

// A level number is padded to two digits and never cut: 7 gives 07, 12 stays 12 and 123 keeps its
// three digits. A type's name goes in unchanged after the card_ or win_ prefix.
TEST(StoryNames, SpriteNamesAndSheetPaths) {
  EXPECT_EQ(StoryManager::StorySpriteName(Loc::Card, StoryManager::LevelIdentifier(7)), "card_07");
  EXPECT_EQ(StoryManager::StorySpriteName(Loc::Win, StoryManager::LevelIdentifier(12)), "win_12");
  EXPECT_EQ(StoryManager::StorySpriteName(Loc::Card, StoryManager::LevelIdentifier(123)), "card_123");
  EXPECT_EQ(StoryManager::StorySpriteName(Loc::Win, "Scotch"), "win_Scotch");
  EXPECT_EQ(StoryManager::SpriteSheetPath("story_bakery"), "Stories/Sprites/story_bakery");
}

TEST(StoryColors, HtmlColourTexts) {
  struct Case {
    const char* text;
    bool ok;
    engine::Color color;
  };
  // In the short forms each hex digit is doubled, so the c in #c0f becomes cc, 204 / 255 = 0.8,
  // and the fourth digit 8 becomes an alpha of 0x88. Without alpha digits the colour is opaque.
  // Names match in either case. Two digits, digits that are not hex, quoted names and an empty
  // text are refused.
  const Case cases[] = {{"#c0f", true, {0.8f, 0, 1, 1}},          {"#c0f8", true, {0.8f, 0, 1, 0x88 / 255.0f}},
                        {"#112233", true, {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}},
                        {"#11223344", true, {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f}},
                        {"blue", true, {0, 0, 1, 1}},             {"#12", false, {}},
                        {"NAVY", true, {0, 0, 128 / 255.0f, 1}},  {"olive", true, {128 / 255.0f, 128 / 255.0f, 0, 1}},
                        {"#ggg", false, {}},                      {"'red'", false, {}},
                        {"", false, {}}};
  for (const Case& c : cases) {
    // The start value 0.5 lies further than the tolerance from every red and alpha expected below,
    // so a parser that returned true without writing them would fail. The closest is olive, whose
    // red is 128 / 255, about 0.502, against a tolerance of 0.001.
    engine::Color out{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(engine::ParseColor(c.text, out), c.ok) << c.text;
    // For a refused text only the return value matters; what is left in the output is not checked.
    if (c.ok) {
      EXPECT_NEAR(out.r, c.color.r, 1e-3) << c.text;
      EXPECT_NEAR(out.a, c.color.a, 1e-3) << c.text;
    }
  }
}

TEST(StoryStore, LevelsTypesAndTexts) {
  // The braces matter: with parentheses this line would declare a function taking two strings
  // named kStories and kCommon, and no store would be built.
  StoryManager stories{std::string(kStories), std::string(kCommon)};
  EXPECT_TRUE(stories.ContentErrors().empty());
  // Listed twice in the levels: the last type wins; the later story entry replaces the earlier.
  EXPECT_EQ(stories.GetStoryData(6).Type, StoryType::Gum);
  // 5900 comes from the second Gum entry, which replaced 5928 from the first.
  EXPECT_EQ(stories.GetStoryData(6).CardTextData.TextId, 5900);
  EXPECT_FALSE(stories.IsLevelStory(6));
  // Scotch has levels but no texts: the level shows its own story.
  EXPECT_EQ(stories.GetStoryData(8).Type, StoryType::Level);
  // Level 9 is listed for Scotch alone, and kStories has no Scotch entry, so the level falls back
  // just as level 8 does.
  EXPECT_TRUE(stories.IsLevelStory(9));
  // A level listed nowhere tells its own story.
  EXPECT_TRUE(stories.IsLevelStory(2));
  // A text id of -1 marks that there is no common text for this level.
  EXPECT_EQ(stories.GetStoryData(2).CardTextData.TextId, -1);
}

TEST(StoryStore, PrefixEntryFillsEveryFirework) {
  // Parentheses work here because a string literal cannot be read as a parameter name. The common
  // file names Firework_1 and Firework_2 exactly, while the only texts for them sit under the
  // prefix entry in kStories.
  StoryManager stories(std::string(kStories), std::string(R"(<common_stories_loc>
    <common_story_loc type="Firework_1" card_sheet_name="a" win_sheet_name="b"><levels>3</levels></common_story_loc>
    <common_story_loc type="Firework_2" card_sheet_name="a" win_sheet_name="b"><levels>4</levels></common_story_loc>
  </common_stories_loc>)"));
  ASSERT_TRUE(stories.ContentErrors().empty());
  for (int64_t level : {3, 4}) {
    const StoryData& story = stories.GetStoryData(level);
    // Had the prefix entry not reached this type, the level would have fallen back to its own
    // story, as Scotch's levels do in the test above.
    EXPECT_NE(story.Type, StoryType::Level);
    EXPECT_EQ(story.CardTextData.TextId, 5910);
    // The extra parentheses keep the macro from splitting the colour at its commas.
    EXPECT_EQ(story.CardTextData.MainColor, (engine::Color{1, 0, 0, 1}));
  }
  // The two types share the prefix entry's texts, but each must keep its own type and not the one
  // that was filled first or last.
  EXPECT_EQ(stories.GetStoryData(3).Type, StoryType::Firework_1);
  EXPECT_EQ(stories.GetStoryData(4).Type, StoryType::Firework_2);
}

// It adds nothing to StoryTest, whose SetUp resets the shared store before each test; the subclass
// only gives these tests their own suite name.
class ShippedStories : public StoryTest {};

TEST_F(ShippedStories, ZoneZeroStoriesAndPictures) {
  // This store reads the shipped files, not the texts at the top, so the same level can differ:
  // level 9 belongs to Scotch in kCommon but tells its own story here.
  StoryManager& stories = StoryManager::GetInstance();
  EXPECT_TRUE(stories.ContentErrors().empty());
  EXPECT_EQ(stories.GetStoryData(6).Type, StoryType::Gum);
  EXPECT_EQ(stories.GetStoryData(8).Type, StoryType::Plate);
  for (int64_t level : {1, 2, 3, 4, 5, 7, 9, 10}) EXPECT_TRUE(stories.IsLevelStory(level)) << level;

  struct Case {
    int64_t level;
    const char* card;
    const char* win;
  };
  // These are levels with their own story, so the sprite is named after the level number; the
  // common stories below use the type's name instead.
  for (const Case& c : {Case{1, "card_01", "win_01"}, Case{7, "card_07", "win_07"}}) {
    auto card = stories.LoadCardSprite(c.level);
    auto win = stories.LoadWinSprite(c.level);
    // This has to be an ASSERT, because both pointers are dereferenced next.
    ASSERT_TRUE(card && win) << c.level;
    EXPECT_EQ(card->Name(), c.card);
    EXPECT_EQ(win->Name(), c.win);
  }
  // Levels whose zone names no sheet have no picture.
  EXPECT_EQ(stories.LoadCardSprite(2), nullptr);
  // The overload taking a type needs no level: it finds the sheet through the type's common entry.
  for (StoryType type : {StoryType::Gum, StoryType::Plate}) {
    auto card = stories.LoadCardSprite(type);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name(), "card_" + framework::EnumToString(type));
    EXPECT_NE(stories.LoadWinSprite(type), nullptr);
  }
  // A common story with no sheets listed has no picture.
  EXPECT_EQ(stories.LoadCardSprite(StoryType::Scotch), nullptr);
}

TEST_F(ShippedStories, SheetWithoutItsSpriteIsAContentError) {
  // The entries come from the texts above, while the sheets they name are loaded from the shipped
  // assets, hence the StoryTest fixture.
  StoryManager stories{std::string(kStories), std::string(kCommon)};
  // Scotch's card sheet is the common one, which holds no card_Scotch.
  try {
    // Scotch has no texts in kStories, yet its sheet is still looked up, since pictures depend on
    // the common entry alone.
    stories.LoadCardSprite(StoryType::Scotch);
    // FAIL records the failure and returns from the test, so the handler below does not swallow
    // it.
    FAIL() << "no error";
  } catch (const content::ContentError& e) {
    // The error names the sheet by its resource path, and its message names the sprite that was
    // not found, so both can be traced from a report.
    EXPECT_EQ(e.File(), "Stories/Sprites/story_common_cards");
    EXPECT_NE(std::string(e.what()).find("card_Scotch"), std::string::npos) << e.what();
  }
  // No win sheet named: no picture.
  EXPECT_EQ(stories.LoadWinSprite(StoryType::Scotch), nullptr);
  // The lookup ignores case.
  EXPECT_NE(stories.LoadCardSprite(StoryType::Gum), nullptr);
}

// ---- damaged files ------------------------------------------------------------------------------

struct DamageCase {
  // Used as the test's name, so it must be unique and hold only letters, digits or underscores.
  const char* name;
  // Must not be null, since the test builds a string straight from it.
  const char* stories;
  // Null stands for a common file that does not exist.
  const char* common;
  const char* file;   // named in the report
  const char* entry;  // named in the report ("" for the whole file)
  // Checked through level 6. It is false when either half is lost: the malformed story file takes
  // Gum's texts away, and a missing common file takes its levels.
  bool gumKept;       // the sound Gum entries still work
};

// The sheet names are placeholders; the damage tests load no sprites, so they are never opened.
constexpr const char* kGoodCommon = R"(<common_stories_loc>
  <common_story_loc type="Gum" card_sheet_name="c" win_sheet_name="w"><levels>6</levels></common_story_loc>
</common_stories_loc>)";

// Every row holds exactly one fault. Where Gum is kept it owns level 6, and level 7 is either
// unlisted or listed only by the faulty entry. Entries are counted from 1, and faulty ones stand
// both before and after Gum to show that reading goes on. In BadLevelNumber the 7 is valid and
// precedes the bad item, so the whole entry must be dropped, not just the rest of its list. A
// repeated type is an error in the common file, though in the story file the later entry simply
// wins.
const DamageCase kDamage[] = {
    {"MalformedStories", "<stories_data><story_data", kGoodCommon, "Stories/stories_data", "malformed XML", false},
    {"MissingCardText",
     R"(<stories_data><story_data type="Plate"><win_text id="1"/></story_data>
        <story_data type="Gum"><card_text id="5928"/><win_text id="5929"/></story_data></stories_data>)",
     kGoodCommon, "Stories/stories_data", "story_data #1 (type \"Plate\")", true},
    {"BadTextId",
     R"(<stories_data><story_data type="Gum"><card_text id="5928"/><win_text id="5929"/></story_data>
        <story_data type="Plate"><card_text id="x1"/><win_text id="1"/></story_data></stories_data>)",
     kGoodCommon, "Stories/stories_data", "story_data #2 (type \"Plate\")", true},
    {"BadColour",
     R"(<stories_data><story_data type="Gum"><card_text id="5928"/><win_text id="5929"/></story_data>
        <story_data type="Plate"><card_text id="1" color="#zz"/><win_text id="1"/></story_data></stories_data>)",
     kGoodCommon, "Stories/stories_data", "story_data #2 (type \"Plate\")", true},
    {"UnknownCommonType",
     R"(<stories_data><story_data type="Gum"><card_text id="5928"/><win_text id="5929"/></story_data></stories_data>)",
     R"(<common_stories_loc>
        <common_story_loc type="Glue" card_sheet_name="c" win_sheet_name="w"><levels>7</levels></common_story_loc>
        <common_story_loc type="Gum" card_sheet_name="c" win_sheet_name="w"><levels>6</levels></common_story_loc>
      </common_stories_loc>)",
     "Stories/common_stories_loc", "common_story_loc #1 (type \"Glue\")", true},
    {"DuplicateCommonType",
     R"(<stories_data><story_data type="Gum"><card_text id="5928"/><win_text id="5929"/></story_data></stories_data>)",
     R"(<common_stories_loc>
        <common_story_loc type="Gum" card_sheet_name="c" win_sheet_name="w"><levels>6</levels></common_story_loc>
        <common_story_loc type="Gum" card_sheet_name="c" win_sheet_name="w"><levels>7</levels></common_story_loc>
      </common_stories_loc>)",
     "Stories/common_stories_loc", "common_story_loc #2 (type \"Gum\")", true},
    {"BadLevelNumber",
     R"(<stories_data><story_data type="Gum"><card_text id="5928"/><win_text id="5929"/></story_data></stories_data>)",
     R"(<common_stories_loc>
        <common_story_loc type="Gum" card_sheet_name="c" win_sheet_name="w"><levels>6</levels></common_story_loc>
        <common_story_loc type="Plate" card_sheet_name="c" win_sheet_name="w"><levels>7, seven</levels></common_story_loc>
      </common_stories_loc>)",
     "Stories/common_stories_loc", "common_story_loc #2 (type \"Plate\")", true},
    {"MissingLevels",
     R"(<stories_data><story_data type="Gum"><card_text id="5928"/><win_text id="5929"/></story_data></stories_data>)",
     R"(<common_stories_loc>
        <common_story_loc type="Plate" card_sheet_name="c" win_sheet_name="w"/>
        <common_story_loc type="Gum" card_sheet_name="c" win_sheet_name="w"><levels>6</levels></common_story_loc>
      </common_stories_loc>)",
     "Stories/common_stories_loc", "common_story_loc #1 (type \"Plate\")", true},
    {"MissingCommonFile",
     R"(<stories_data><story_data type="Gum"><card_text id="5928"/><win_text id="5929"/></story_data></stories_data>)",
     nullptr, "Stories/common_stories_loc", "the file is missing", false},
};

// Built on the plain parameterised test and not on StoryTest, as the store gets its texts directly
// and needs no menu or assets.
class DamagedStoryFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoryFile, IsReportedAndTheRestStays) {
  const DamageCase& c = GetParam();
  std::optional<std::string> common;
  // A null must leave the optional empty; making a string from a null pointer would be undefined.
  if (c.common) common = c.common;
  // Declared outside the macro below, which puts its statement in a block of its own; a store
  // declared in there would be gone by the next check.
  std::unique_ptr<StoryManager> stories;
  ASSERT_NO_THROW(stories = std::make_unique<StoryManager>(std::string(c.stories), common));
  // ASSERT, because front() on an empty list is undefined. The exact count also catches one fault
  // being reported twice.
  ASSERT_EQ(stories->ContentErrors().size(), 1u);
  const content::ContentError& error = stories->ContentErrors().front();
  EXPECT_EQ(error.File(), c.file);
  EXPECT_NE(error.Detail().find(c.entry), std::string::npos) << error.what();
  // Comparing two truth values covers both kinds of row: Gum must be present where it is kept and
  // absent where it is not.
  EXPECT_EQ(stories->GetStoryData(6).Type == StoryType::Gum, c.gumKept);
  // A damaged entry leaves nothing behind.
  EXPECT_TRUE(stories->IsLevelStory(7));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoryFile, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// The main menu with a damaged story file in the shipped content: it starts,
// reports the file and the entry, and tells the other stories.
class DamagedShippedStories : public StoryTest {
 protected:
  // The asset folder is put together first. The base SetUp then runs and already fetches the
  // shared store, so the root is changed after it and the store is reset last; otherwise the menu
  // could be given a store read from the undamaged files.
  void SetUp() override {
    namespace fs = std::filesystem;
    // The shipped assets, with one damaged story file in place of the real one.
    for (const auto& entry : fs::directory_iterator(GAME_TEST_ASSETS_DIR))
      if (entry.path().filename() != "Stories") fs::create_directory_symlink(entry.path(), assets_.Path() / entry.path().filename());
    // A real folder, not a link, so the damaged file is written into the temporary copy and not
    // into the shipped assets.
    fs::create_directories(assets_.Path() / "Stories");
    for (const char* file : {"level_desc.xml", "stories_data.xml"})
      fs::copy_file(fs::path(GAME_TEST_ASSETS_DIR) / "Stories" / file, assets_.Path() / "Stories" / file);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything reads the file. Plates is the fault: the type is called Plate.
    std::ofstream(assets_.Path() / "Stories" / "common_stories_loc.xml") << R"(<common_stories_loc>
      <common_story_loc type="Gum" card_sheet_name="story_common_cards" win_sheet_name="story_common_wins"><levels>6</levels></common_story_loc>
      <common_story_loc type="Plates" card_sheet_name="story_common_cards" win_sheet_name="story_common_wins"><levels>8</levels></common_story_loc>
    </common_stories_loc>)";
    StoryTest::SetUp();
    engine::Resources::SetRoot(assets_.Path());
    StoryManager::ResetInstance();
  }

  // Held as a member so that the folder outlasts SetUp, the test body and TearDown.
  test_support::TempFolder assets_{"stories_assets"};
};

TEST_F(DamagedShippedStories, MainMenuStartsWithoutTheDamagedEntry) {
  menus::CoreMainMenu& menu = Boot();
  ASSERT_NE(menu.GetCommonData()->StoryManager, nullptr);
  // This is the store the menu itself was given, not the one in the fixture's commonData.
  const StoryManager& stories = *menu.GetCommonData()->StoryManager;
  ASSERT_EQ(stories.ContentErrors().size(), 1u);
  EXPECT_EQ(stories.ContentErrors().front().File(), "Stories/common_stories_loc");
  EXPECT_NE(stories.ContentErrors().front().Detail().find("common_story_loc #2 (type \"Plates\")"), std::string::npos);
  EXPECT_EQ(stories.GetStoryData(6).Type, StoryType::Gum);
  // With the shipped file level 8 tells the Plate story. Here its only entry is refused, so it
  // falls back to its own.
  EXPECT_TRUE(stories.IsLevelStory(8));
  // The menu is up and playable.
  EXPECT_NE(menu.uiMainMenu->GetMainPanel(), nullptr);
}

}  // namespace
}  // namespace stories_test
