/*
 * Runs LanguageManager against real files: choosing the language, parsing text rows, filling in
 * names, arguments and colours, reading the slot tables, and switching or failing to switch.
 * Fixture tests prepare files and device first, then call Manager(); a test that changes a table
 * file later loads again before it checks the result. SetLanguage changes tables and language and
 * notifies subscribers, while LoadLanguage changes the tables alone, which makes it the handy way
 * to reread files. The pure text helpers are static and are tested from tables of cases without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "content/ContentError.h"
#include "framework/utilities/Errors.h"
#include "LanguageFixture.h"

using loc_test::LanguageFixture;
using loc_test::Names;
using TextPlace = LanguageManager::TextPlace;
using HintPlace = LanguageManager::HintPlace;

namespace {

// ---- choosing the language --------------------------------------------------------

struct StartCase {
  // The number is the language's enum value, 0 for ru and 2 for fr; empty means that nothing was
  // stored.
  std::optional<int32_t> preference;
  const char* system;
  LanguageISOCode expected;
};
// "stored_2_device_en": readable and stable.
std::string StartCaseName(const StartCase& c) {
  // GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
  // No preference with "uk_UA.UTF-8" gives "nothing_stored_device_uk_UA_UTF_8".
  std::string name = c.preference ? "stored_" + std::to_string(*c.preference) : std::string("nothing_stored");
  name += "_device_";
  // The cast is needed because isalnum is undefined for negative char values.
  for (char ch : std::string_view(c.system)) name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
  return name;
}
// GoogleTest finds this by argument lookup, so it must stay in the same namespace as StartCase;
// without it a failure would print raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << StartCaseName(c); }

// LanguageFixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class StartLanguage : public LanguageFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, FollowsPreferenceThenDevice) {
  // Both fields must be set before the first Manager() call, since the language is chosen while
  // the instance is built.
  device_.preference = GetParam().preference;
  device_.systemLanguage = GetParam().system;
  EXPECT_EQ(Manager().Language(), GetParam().expected);
  // The enum name equals the word in the fixture's texts, so this also proves that the tables
  // match the chosen language.
  EXPECT_EQ(Manager().GetText(TextPlace::MM_SETTINGS, false),
            framework::EnumToString(GetParam().expected) + " settings");
  // Choosing a language at the start must not write it back as if the player had picked it.
  EXPECT_EQ(device_.stores, 0);
}

// A stored number wins over the device: 0 with "fr_FR" gives ru. With nothing stored, a device
// language that is not supported, such as uk, ends in en.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartLanguage,
    ::testing::Values(StartCase{std::nullopt, "uk_UA.UTF-8", LanguageISOCode::en},
                      StartCase{std::nullopt, "fr_FR.UTF-8", LanguageISOCode::fr},
                      StartCase{std::nullopt, "ru", LanguageISOCode::ru},
                      StartCase{0, "fr_FR", LanguageISOCode::ru},
                      StartCase{2, "en", LanguageISOCode::fr},
                      // A stored number that is no language keeps the device's.
                      StartCase{9, "fr", LanguageISOCode::fr}),
    [](const auto& info) { return StartCaseName(info.param); });

// Both locale names such as "ru_RU.UTF-8" and plain English names such as "French" are understood;
// a name that matches no language gives en.
TEST_F(LanguageFixture, SystemLanguageNames) {
  EXPECT_EQ(LanguageManager::LanguageFromSystemName("ru_RU.UTF-8"), LanguageISOCode::ru);
  EXPECT_EQ(LanguageManager::LanguageFromSystemName("French"), LanguageISOCode::fr);
  EXPECT_EQ(LanguageManager::LanguageFromSystemName("de"), LanguageISOCode::en);
  EXPECT_EQ(LanguageManager::LanguageFromSystemName(""), LanguageISOCode::en);
}

TEST_F(LanguageFixture, SetLanguageStoresOnlyWhenAskedAndNotifiesInOrder) {
  auto& m = Manager();
  std::vector<int> calls;
  m.AddLanguageChanged([&] { calls.push_back(1); });
  // AddLanguageChanged returns a handle, which is what RemoveLanguageChanged needs to take out one
  // subscriber and keep the order of the rest.
  auto second = m.AddLanguageChanged([&] { calls.push_back(2); });
  m.AddLanguageChanged([&] { calls.push_back(3); });
  m.SetLanguage(LanguageISOCode::fr, false);
  EXPECT_EQ(device_.stores, 0);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  m.RemoveLanguageChanged(second);
  m.SetLanguage(LanguageISOCode::ru, true);
  // ru is stored as 0. Only this call passed true, so the count of writes is one although the
  // language has been set twice.
  EXPECT_EQ(device_.preference, 0);
  EXPECT_EQ(device_.stores, 1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
  m.ClearEventCallbacks();
  m.SetLanguage(LanguageISOCode::en, false);
  // Five calls are three from the first switch and two from the second; after ClearEventCallbacks
  // the third switch adds none.
  EXPECT_EQ(calls.size(), 5u);
}

// SetLanguage swallows the subscriber's exception. Subscribers after it are skipped, but the
// switch itself has already happened and stays.
TEST_F(LanguageFixture, ThrowingSubscriberEndsTheNotificationOnly) {
  auto& m = Manager();
  bool after = false;
  m.AddLanguageChanged([] { throw std::runtime_error("view is gone"); });
  m.AddLanguageChanged([&] { after = true; });
  EXPECT_NO_THROW(m.SetLanguage(LanguageISOCode::fr, false));
  EXPECT_FALSE(after);
  EXPECT_EQ(m.Language(), LanguageISOCode::fr);
}

// After LoadLanguage the tables and Language() can disagree: here texts are Russian while the
// language is still en, and nobody is notified.
TEST_F(LanguageFixture, LoadLanguageChangesTablesButNotLanguage) {
  auto& m = Manager();
  int calls = 0;
  m.AddLanguageChanged([&] { ++calls; });
  m.LoadLanguage(LanguageISOCode::ru, false);
  EXPECT_EQ(m.Language(), LanguageISOCode::en);
  EXPECT_EQ(m.GetText(1, false), "ru settings");
  EXPECT_EQ(calls, 0);
}

TEST_F(LanguageFixture, FailedFirstLoadKeepsNoInstance) {
  // The fake device reports en_US, so the first load needs exactly this file.
  Remove("Lang/en/en.xml");
  EXPECT_THROW(LanguageManager::GetInstance(), content::ContentError);
  // The failed attempt must leave no half-built instance behind; the next GetInstance call then
  // starts afresh and finds the repaired files.
  WriteDefaults();
  EXPECT_EQ(LanguageManager::GetInstance().GetText(1, false), "en settings");
}

// ---- the text file ----------------------------------------------------------------

TEST_F(LanguageFixture, IntroRowsGoToTheirZoneAndDefineNoText) {
  // An intro row's zone comes from its prefix, so intro_zone_1 fills zone 1 in file order, and its
  // number 57 does not clash with menu:57. Ids ignore the prefix otherwise: menu:9 and other:9 are
  // the same text and the later row wins. Nothing after the colon means id -1.
  Write("Lang/en/en.xml", TextFile({{"intro_zone_1:57", "first"},
                                    {"intro_zone_1:58", "second"},
                                    {"menu:57", "plain"},
                                    {"menu:9", "old"},
                                    {"other:9", "new"},
                                    {"nonumber:", "minus one"}}));
  auto& m = Manager();
  const auto* intro = m.IntroTextByZoneIndex().TryGet(1);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(*intro, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(m.GetText(57, false), "plain");
  EXPECT_EQ(m.GetText(9, false), "new");
  EXPECT_EQ(m.GetText(-1, false), "minus one");
  // The string form parses the id first, so it finds the same text as the number; an id without a
  // row gives an empty text and no error.
  EXPECT_EQ(m.GetText("57", false), "plain");
  EXPECT_EQ(m.GetText(12345, false), "");
}

TEST_F(LanguageFixture, BrokenRowsFailTheLoad) {
  auto& m = Manager();
  // An id that is not a whole number, one with trailing letters and one without a colon all fail.
  // An empty number, as in "nonumber:", is accepted.
  for (const char* row : {"intro_zone_0:x", "menu:12a", "no_colon"}) {
    Write("Lang/fr/fr.xml", TextFile({{row, "text"}}));
    EXPECT_THROW(m.LoadLanguage(LanguageISOCode::fr, false), content::ContentError) << row;
  }
  // The row element is never closed, so this is an XML error; it has to surface as the same
  // ContentError as a bad row.
  Write("Lang/fr/fr.xml", "<root><row id=\"a:1\" text=\"x\"></root>");
  EXPECT_THROW(m.LoadLanguage(LanguageISOCode::fr, false), content::ContentError);
}

TEST_F(LanguageFixture, TrimsMarkupSpacingAndPutsNamesIn) {
  // Spaces around "=", after "<" and around "/" are dropped even when names are not asked for,
  // while the one before ">" stays. Name markers are matched without regard to case or inner
  // spaces, so "% player %" becomes Ann.
  Write("Lang/en/en.xml", TextFile({{"a:1", "  %PLAYER% = %PET_NAME%  "},
                                    {"a:2", "Hi % player %!"},
                                    {"a:3", "&lt; b &gt;x&lt; / b &gt;"}}));
  auto& m = Manager();
  Names names;
  names.player = "Ann";
  names.pet = "Rex";
  m.SetNamesProvider(&names);
  EXPECT_EQ(m.GetText(1, false), "%PLAYER%=%PET_NAME%");
  EXPECT_EQ(m.GetText(1, true), "Ann=Rex");
  EXPECT_EQ(m.GetText(2, true), "Hi Ann!");
  EXPECT_EQ(m.GetText(3, false), "<b >x</b >");
  // An unknown player name leaves its marker in the text, while the pet's marker is still filled.
  names.player.reset();
  EXPECT_EQ(m.GetText(1, true), "%PLAYER%=Rex");
  m.SetNamesProvider(nullptr);
  EXPECT_EQ(m.GetText(1, true), "%PLAYER%=%PET_NAME%");
  EXPECT_EQ(m.TryReplaceNames(std::nullopt), "");
}

// A pet the player has not named yet is called by the default name.
TEST_F(LanguageFixture, AnUnnamedPetGoesByTheDefaultName) {
  // The default name is itself a text: the place PET_DEFAULT_NAME leads to id 5, whose row says
  // "Pip". It therefore follows the language.
  Write("Lang/text.xml", "<text_data><text place=\"PET_DEFAULT_NAME\" value=\"5\"/></text_data>");
  Write("Lang/en/en.xml", TextFile({{"a:1", "Feed %PET_NAME%!"}, {"pet_default_name:5", "Pip"}}));
  auto& m = Manager();
  Names names;
  names.player = "Ann";
  m.SetNamesProvider(&names);
  // A missing pet name and an empty one must behave alike.
  for (const std::optional<std::string>& pet : {std::optional<std::string>(), std::optional<std::string>("")}) {
    names.pet = pet;
    EXPECT_EQ(m.GetText(1, true), "Feed Pip!");
  }
  names.pet = "Rex";
  EXPECT_EQ(m.GetText(1, true), "Feed Rex!");
}

struct TrimCase {
  const char* in;
  const char* out;
};

TEST(TrimAndFixRichText, Table) {
  // White space goes only at the ends and beside markup signs; "<  /  color >" becomes "</color
  // >", and the gap inside the last case stays. The literal is split before "b" because the hex
  // escape would otherwise take that letter as another digit.
  const TrimCase cases[] = {
      {"  plain  ", "plain"},
      {"<  color = #FF0000FF >red<  /  color >", "<color=#FF0000FF >red</color >"},
      {"a = b", "a=b"},
      {"\t<\n/b>", "</b>"},
      {"", ""},
      // The no-break space (and the other Unicode spaces) is white space too.
      {"\xC2\xA0 plain\xC2\xA0", "plain"},
      {"\xE2\x80\xAF<\xC2\xA0/b>\xE3\x80\x80", "</b>"},
      {"a\xC2\xA0=\xC2\xA0" "b", "a=b"},
      {"caf\xC3\xA9 \xC2\xA0x", "caf\xC3\xA9 \xC2\xA0x"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageManager::TrimAndFixRichText(c.in), c.out) << c.in;
}

// The key shown is the one asked with: the number for an id, the place's name for a place. It
// appears even when there is no text, which makes missing texts visible. The switch is static, so
// TearDown turns it off again.
TEST_F(LanguageFixture, ShowTextIdPutsTheKeyInFront) {
  auto& m = Manager();
  LanguageManager::SetShowTextIdEnabled(true);
  EXPECT_EQ(m.GetText(12, false), "[12] en twelve");
  EXPECT_EQ(m.GetText(TextPlace::MM_SETTINGS, false), "[MM_SETTINGS] en settings");
  EXPECT_EQ(m.GetText(-1, false), "[-1] ");
}

// Missing and empty input mean "no text", -1, but blanks alone are an error. Spaces around a
// number are allowed. 99999999999 is beyond the int32 limit of 2147483647 and throws instead of
// wrapping.
TEST(ParseTextId, Forms) {
  EXPECT_EQ(LanguageManager::ParseTextId(std::optional<std::string>{}), -1);
  EXPECT_EQ(LanguageManager::ParseTextId(""), -1);
  EXPECT_EQ(LanguageManager::ParseTextId(" 42 "), 42);
  EXPECT_EQ(LanguageManager::ParseTextId("-7"), -7);
  EXPECT_THROW(LanguageManager::ParseTextId("4x"), framework::FormatException);
  EXPECT_THROW(LanguageManager::ParseTextId("99999999999"), framework::FormatException);
  EXPECT_THROW(LanguageManager::ParseTextId("  "), framework::FormatException);
}

// ---- formats, colours, markup -------------------------------------------------------

TEST_F(LanguageFixture, FormattedTextFillsArgumentsAndRaisesOnBrokenText) {
  auto& m = Manager();
  EXPECT_EQ(m.GetFormattedTextArgs(TextPlace::LEVEL_NAME, false, 17), "en level 17");
  // A placeholder without an argument raises; it is not left standing in the text.
  EXPECT_THROW(m.GetFormattedTextArgs(TextPlace::LEVEL_NAME, false), framework::FormatException);
  // The unclosed brace does not stop the load. It is found when the text is formatted.
  Write("Lang/en/en.xml", TextFile({{"a:2", "broken {0"}}));
  m.LoadLanguage(LanguageISOCode::en, false);
  EXPECT_THROW(m.GetFormattedTextArgs(TextPlace::LEVEL_NAME, false, 1), framework::FormatException);
}

// Mended: a typed name is never read as part of a format string, and what a
// name brings in is never searched for markers again.
TEST_F(LanguageFixture, NamesWithBracesOrMarkersNeverBreakAText) {
  Write("Lang/en/en.xml", TextFile({{"a:2", "%PLAYER% is on level {0} with %PET_NAME%"},
                                    {"a:4", "%PLAYER%: %color0%"}}));
  auto& m = Manager();
  Names names;
  // Each part of this name would mean something to a later step: braces to the formatter, $1 to a
  // regular expression replacement, the marker to the name filling. All of it must come out
  // unchanged, while the text's own {0} becomes 5.
  names.player = "{0}} $1 %PET_NAME%";
  names.pet = "{Fluffy}";
  m.SetNamesProvider(&names);
  EXPECT_EQ(m.GetFormattedTextArgs(TextPlace::LEVEL_NAME, true, 5),
            "{0}} $1 %PET_NAME% is on level 5 with {Fluffy}");
  EXPECT_EQ(m.GetFormattedTextArgs(TextPlace::LEVEL_NAME, false, 5),
            "%PLAYER% is on level 5 with %PET_NAME%");
  // The name now looks like a colour marker. Only the marker that belongs to the text turns into
  // #FF0000FF.
  names.player = "%color0%";
  const engine::Color red(1, 0, 0, 1);
  EXPECT_EQ(m.GetColorFormattedText(TextPlace::LM_GIFT_DIALOG_PROMPT, std::span(&red, 1), true),
            "%color0%: #FF0000FF");
  EXPECT_EQ(m.GetColorFormattedText(4, std::span(&red, 1), true), "%color0%: #FF0000FF");
}

TEST(FormatColorText, Markers) {
  const engine::Color one[] = {{1, 0.5f, 0, 1}};
  // Channels are scaled to 0-255 and written as RRGGBBAA: 0.5 gives 127.5, rounded to 128, hex 80.
  // Spaces inside the marker are allowed.
  EXPECT_EQ(LanguageManager::FormatColorText("a % color0 % b", one), "a #FF8000FF b");
  // Colour markers are case-sensitive, unlike name markers, and an index past the last colour
  // leaves its marker as it is.
  EXPECT_EQ(LanguageManager::FormatColorText("%Color0% %color1%", one), "%Color0% %color1%");
  // With no colours at all the text comes back unchanged, inner spaces included.
  EXPECT_EQ(LanguageManager::FormatColorText("% color0 %", {}), "% color0 %");
  const engine::Color two[] = {{0, 0, 0, 0}, {1, 1, 1, 0.5f}};
  // The number in the marker picks the colour, not its position: %color1% comes first here and
  // takes the second colour.
  EXPECT_EQ(LanguageManager::FormatColorText("<color=%color1%>x</color>%color0%", two),
            "<color=#FFFFFF80>x</color>#00000000");
  EXPECT_EQ(LanguageManager::FormatColorText("100% colour %color", one), "100% colour %color");
}

// The place form puts names in even when the flag is false; the id form follows the flag. Callers
// that move from one form to the other can see different texts.
TEST_F(LanguageFixture, ColorFormattedTextNamesByForm) {
  auto& m = Manager();
  Write("Lang/en/en.xml", TextFile({{"a:4", "%PLAYER% %color0%"}}));
  m.LoadLanguage(LanguageISOCode::en, false);
  Names names;
  names.player = "Ann";
  m.SetNamesProvider(&names);
  const engine::Color black(0, 0, 0, 1);
  EXPECT_EQ(m.GetColorFormattedText(TextPlace::LM_GIFT_DIALOG_PROMPT, std::span(&black, 1), false),
            "Ann #000000FF");
  EXPECT_EQ(m.GetColorFormattedText(4, std::span(&black, 1), false), "%PLAYER% #000000FF");
  EXPECT_EQ(m.GetColorFormattedText(4, std::span(&black, 1), true), "Ann #000000FF");
}

struct MarkupCase {
  const char* text;
  const char* error;  // none when the text passes
};

TEST(CheckRichTextSyntax, Rules) {
  // Three counts are compared. "a < b" has one "<" and no ">". "<b>" has one of each, but the
  // number must be even. "<b>x<b>" has two "<", so it needs one "/" and has none; "1/2" has one
  // "/" and needs none. The message pads the id to six digits, and its wording, spelling included,
  // must match exactly.
  const MarkupCase cases[] = {
      {"<b>bold</b>", nullptr},
      {"no tags", nullptr},
      {"<color=#FFFFFFFF>a</color> and <b>b</b>", nullptr},
      {"1/2", "Start char half count and close flag char count missmatch -> [000042] '1/2'"},
      {"a < b", "Start and close char count missmatch -> [000042] 'a < b'"},
      {"<b>", "Start char count not multiple of two -> [000042] '<b>'"},
      {"<b>x<b>", "Start char half count and close flag char count missmatch -> [000042] '<b>x<b>'"},
  };
  for (const auto& c : cases) {
    if (!c.error) {
      EXPECT_NO_THROW(LanguageManager::CheckRichTextSyntax(42, c.text)) << c.text;
      continue;
    }
    // Caught by hand because the message, id and text of the exception are checked, which
    // EXPECT_THROW alone cannot do; ADD_FAILURE covers the case of no exception.
    try {
      LanguageManager::CheckRichTextSyntax(42, c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const LanguageManager::ParseRichTextException& e) {
      EXPECT_STREQ(e.what(), c.error);
      EXPECT_EQ(e.TextId(), 42);
      EXPECT_EQ(e.Text(), c.text);
    }
  }
}

TEST_F(LanguageFixture, CheckLoadAllLanguagesStopsAtTheFirstBadTextAndKeepsTheGameLanguage) {
  auto& m = Manager();
  EXPECT_NO_THROW(m.CheckLoadAllLanguages());
  // "<b>unclosed" is sound XML after parsing only if the markup is escaped; either way the check
  // is expected to report it as a rich text error.
  Write("Lang/ru/ru.xml", TextFile({{"a:1", "<b>unclosed"}}));
  EXPECT_THROW(m.CheckLoadAllLanguages(), LanguageManager::ParseRichTextException);
  // Normal loading repairs spacing but never rejects a text.
  EXPECT_NO_THROW(m.LoadLanguage(LanguageISOCode::ru, false));
  // The line before left ru tables in place, so the English ones are loaded again before the next
  // check.
  m.LoadLanguage(LanguageISOCode::en, false);
  // This file has row 1 alone, so most ids in the shared tables have no Russian text; that does
  // not fail the load.
  Write("Lang/ru/ru.xml", TextFile({{"a:1", "fine"}}));
  m.CheckLoadAllLanguages();
  EXPECT_EQ(m.GetText(TextPlace::MM_SETTINGS, false), "en settings");
}

// Mended: a language whose load fails part-way leaves the previous language's
// tables whole; nothing of the new one shows.
TEST_F(LanguageFixture, FailedLoadLeavesThePreviousLanguageWhole) {
  auto& m = Manager();
  Names names;
  names.pet = "Rex";
  m.SetNamesProvider(&names);
  // Loads English again now that the provider is set, because zone names are built with names
  // during a load; "en meadow of Rex" below depends on it.
  m.SetLanguage(LanguageISOCode::en, false);
  int calls = 0;
  m.AddLanguageChanged([&] { ++calls; });
  // The French text file is intact and only the sprite table is wrong, so a load that replaced
  // tables one by one would already show French texts.
  Write("Lang/fr/sprite_data.xml", "<sprite_data><text sprite_place=\"L_WRONG\" value=\"x\"/></sprite_data>");
  EXPECT_THROW(m.SetLanguage(LanguageISOCode::fr, true), content::ContentError);
  EXPECT_EQ(m.Language(), LanguageISOCode::en);
  // Storing was asked for, but it must not happen when the load fails; otherwise the next start
  // would pick a language that cannot be loaded.
  EXPECT_EQ(device_.stores, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(m.GetText(TextPlace::MM_SETTINGS, false), "en settings");
  EXPECT_EQ(m.GetText(TextPlace::MM_ABOUT_TEXT, false), "  en about\n");
  EXPECT_EQ(m.GetZoneNameText(0), "en meadow of Rex");
  EXPECT_EQ(m.GetSpritePath(LanguageManager::SpritePlace::L_FAIL), "Lang/en/fail");
  EXPECT_EQ(*m.GetBoostLanguageData(BoostsManager::BoostType::Dynamite)->Name, "en dynamite");
  EXPECT_EQ(m.IntroTextByZoneIndex().TryGet(0)->front(), "en intro one");
}

// ---- the slot tables ----------------------------------------------------------------

TEST_F(LanguageFixture, InterfacePlacesAndAboutText) {
  auto& m = Manager();
  // The place leads to id 3 through text.xml, and the id to the row of the current language.
  EXPECT_EQ(m.GetText(TextPlace::USER_ID, false), "en hello %PLAYER%");
  // The about text comes from about.txt and keeps its spaces and line end; a place that no row
  // names gives an empty text.
  EXPECT_EQ(m.GetText(TextPlace::MM_ABOUT_TEXT, false), "  en about\n");
  EXPECT_EQ(m.GetText(TextPlace::FB_CONNECT_CAUSE, false), "");
}

TEST_F(LanguageFixture, TableErrorsFailTheLoad) {
  struct Broken {
    const char* file;
    const char* content;
  };
  // Each entry replaces one file. Among the rules: the about text may not be given a row, places
  // and zone ids may not repeat, the default level entry needs both parts with all their
  // attributes, and a level cannot leave attributes out when there is no default to take them
  // from. Offsets use a decimal point, so "1,5" is refused.
  const Broken cases[] = {
      {"Lang/text.xml", "<text_data><text place=\"MM_ABOUT_TEXT\" value=\"1\"/></text_data>"},
      {"Lang/text.xml", "<text_data><text place=\"NOT_A_PLACE\" value=\"1\"/></text_data>"},
      {"Lang/text.xml",
       "<text_data><text place=\"MM_SETTINGS\" value=\"1\"/><text place=\"MM_SETTINGS\" value=\"2\"/></text_data>"},
      {"Lang/text.xml", "<text_data><text place=\"MM_SETTINGS\" value=\"one\"/></text_data>"},
      {"Lang/zone_desc.xml", "<zone_desc_data><text zone_id=\"0\"><name>40</name></text>"
                             "<text zone_id=\"0\"><name>40</name></text></zone_desc_data>"},
      {"Lang/zone_desc.xml", "<zone_desc_data><text zone_id=\"zero\"><name>40</name></text></zone_desc_data>"},
      {"Lang/hints.xml", "<hints_data><text hint_place=\"NOWHERE\" value=\"1\"/></hints_data>"},
      {"Lang/quest_character_desc.xml",
       "<quest_character_desc><text char_type=\"Nobody\"><name>1</name></text></quest_character_desc>"},
      {"Lang/quest_dialogs.xml", "<quest_dialogs_data><text dialog_id=\"1\">x</text></quest_dialogs_data>"},
      {"Lang/items.xml", "<data><text type=\"NoSuchItem\"><name>abc</name></text></data>"},
      {"Stories/level_desc.xml",
       "<level_desc_data><text level_number=\"2\"><card>1</card><win>1</win></text></level_desc_data>"},
      {"Stories/level_desc.xml",
       "<level_desc_data><text level_number=\"default\"><card text_width=\"1\">1</card>"
       "<win image_offset_x=\"1\" text_width=\"1\">1</win></text></level_desc_data>"},
      {"Stories/level_desc.xml",
       "<level_desc_data><text level_number=\"default\"><card image_offset_x=\"1\" text_width=\"1\">1</card>"
       "</text></level_desc_data>"},
      {"Stories/level_desc.xml",
       "<level_desc_data><text level_number=\"default\"><card image_offset_x=\"1,5\" text_width=\"1\">1</card>"
       "<win image_offset_x=\"1\" text_width=\"1\">1</win></text></level_desc_data>"},
      {"Lang/quest_desc.xml", "<quest_desc_data><text quest_id=\"1\"><name>1</name></quest_desc_data>"},
  };
  auto& m = Manager();
  for (const auto& c : cases) {
    // Restores all files first, so that a case cannot fail because of the one before it.
    WriteDefaults();
    Write(c.file, c.content);
    EXPECT_THROW(m.LoadLanguage(LanguageISOCode::en, false), content::ContentError) << c.content;
  }
  WriteDefaults();
  // The tables are required: a missing file is an error, not an empty table.
  Remove("Lang/quest_dialogs.xml");
  EXPECT_THROW(m.LoadLanguage(LanguageISOCode::en, false), content::ContentError);
}

TEST_F(LanguageFixture, LevelStoriesFallBackToTheDefaultEntry) {
  auto& m = Manager();
  // Level 99 has no entry of its own and gets the default one.
  auto def = m.GetLevelDescriptionData(99);
  EXPECT_FLOAT_EQ(def->CardStoryDescription.ImageOffsetX, 1.5f);
  EXPECT_FLOAT_EQ(def->WinStoryDescription.TextWidth, 250.25f);
  EXPECT_EQ(def->CardStoryDescription.TextId, 70);
  // Attributes are inherited one by one: level 3 gives a card width of 100 and takes the offset
  // 1.5 from the default. The text id is not inherited, so the empty win element means -1 and not
  // 70.
  auto three = m.GetLevelDescriptionData(3);
  EXPECT_FLOAT_EQ(three->CardStoryDescription.TextWidth, 100);
  EXPECT_FLOAT_EQ(three->CardStoryDescription.ImageOffsetX, 1.5f);
  EXPECT_FLOAT_EQ(three->WinStoryDescription.ImageOffsetX, 4);
  EXPECT_FLOAT_EQ(three->WinStoryDescription.TextWidth, 250.25f);
  EXPECT_EQ(three->WinStoryDescription.TextId, -1);
  // An empty table loads, and the missing default entry shows only when a level is looked up.
  Write("Stories/level_desc.xml", "<level_desc_data/>");
  m.LoadLanguage(LanguageISOCode::en, false);
  EXPECT_THROW(m.GetLevelDescriptionData(1), framework::KeyNotFoundException);
}

TEST_F(LanguageFixture, ItemTextsShareRecordsAcrossWildcards) {
  auto& m = Manager();
  // Pointers are compared: all items that a wildcard reaches share one record, so a change to it
  // would show for each of them.
  auto five = m.GetItemLanguageData(ItemType::MovesPack_5);
  EXPECT_EQ(five, m.GetItemLanguageData(ItemType::MovesPack_10));
  EXPECT_EQ(five, m.GetItemLanguageData(ItemType::MovesPack_50));
  EXPECT_EQ(*five->Name, "en moves");
  EXPECT_FALSE(five->Description.has_value());
  auto boost = m.GetBoostLanguageData(BoostsManager::BoostType::Dynamite);
  // The boost table's "effect" element fills Influence, while the tool table's "desc" element
  // fills Description; absent elements stay empty.
  EXPECT_EQ(*boost->Influence, "en blast");
  EXPECT_FALSE(boost->Description.has_value());
  EXPECT_EQ(m.GetItemLanguageData(ItemSubtype{ToolsManager::ToolType::DynamiteStick})->Description, "en blast");
  // The ItemSubtype form picks the table by the kind of value it holds and returns the same record
  // as the direct call.
  EXPECT_EQ(m.GetItemLanguageData(ItemSubtype{BoostsManager::BoostType::Dynamite}), boost);
  EXPECT_EQ(m.GetItemLanguageData(ItemSubtype{ItemType::MovesPack_20}), five);
  try {
    // This kind has no text table at all, hence an ArgumentException naming the type; a kind with
    // a table but no entry for the value gives KeyNotFoundException.
    m.GetItemLanguageData(ItemSubtype{SuperBundleType::ScotchXFirework});
    ADD_FAILURE();
  } catch (const framework::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "There are no ItemLanguageData for object 'SuperBundleType'");
  }
  EXPECT_THROW(m.GetItemLanguageData(ItemType::Star), framework::KeyNotFoundException);
  EXPECT_THROW(m.GetToolLanguageData(ToolsManager::ToolType::Net), framework::KeyNotFoundException);
}

TEST_F(LanguageFixture, WildcardStopsAtAMemberThatAlreadyHasText) {
  // The wildcard walks 5, 10, 20, 50 and ends at the first member that already has a text.
  // MovesPack_20 was set by the row above, so 5 and 10 are filled and 50 gets nothing. A wildcard
  // that matches no item is not an error.
  Write("Lang/items.xml",
        "<data><text type=\"MovesPack_20\"><name>61</name></text>"
        "<text type=\"MovesPack~\"><name>60</name></text>"
        "<text type=\"Nothing~\"><name>60</name></text></data>");
  auto& m = Manager();
  EXPECT_EQ(*m.GetItemLanguageData(ItemType::MovesPack_5)->Name, "en moves");
  EXPECT_EQ(m.GetItemLanguageData(ItemType::MovesPack_5), m.GetItemLanguageData(ItemType::MovesPack_10));
  EXPECT_EQ(*m.GetItemLanguageData(ItemType::MovesPack_20)->Name, "en dynamite");
  EXPECT_THROW(m.GetItemLanguageData(ItemType::MovesPack_50), framework::KeyNotFoundException);
}

// Names go in once, into the text and never into what an argument brings.
TEST_F(LanguageFixture, NamesGoInOnceAndNeverIntoArguments) {
  auto& m = Manager();
  Names names;
  // The player's name is itself the pet's marker, so a second pass over the result would wrongly
  // turn it into Rex.
  names.player = "%PET_NAME%";
  names.pet = "Rex";
  m.SetNamesProvider(&names);
  m.LoadLanguage(LanguageISOCode::en, false);  // the hint table is read while names are known
  EXPECT_EQ(m.GetHintText(HintPlace::LIVES), "en lives for %PET_NAME%");
  Write("Lang/en/en.xml", TextFile({{"a:2", "%PLAYER% is on level {0} with %PET_NAME%"}}));
  m.LoadLanguage(LanguageISOCode::en, false);
  // The argument looks like a marker too and must stay as passed, since names are filled into the
  // text before or apart from its arguments.
  EXPECT_EQ(m.GetFormattedTextArgs(TextPlace::LEVEL_NAME, true, "%PLAYER%"),
            "%PET_NAME% is on level %PLAYER% with Rex");
}

TEST_F(LanguageFixture, HintsZonesAndQuests) {
  auto& m = Manager();
  Names names;
  names.player = "Ann";
  // A hint without a row gives "NoText_" and the place's name, unlike interface places, which give
  // an empty text.
  EXPECT_EQ(m.GetHintText(HintPlace::START), "NoText_START");
  // Hints get the names of the moment they are read.
  EXPECT_EQ(m.GetHintText(HintPlace::LIVES), "en lives for %PLAYER%");
  m.SetNamesProvider(&names);
  EXPECT_EQ(m.GetHintText(HintPlace::LIVES), "en lives for Ann");
  // Zone names keep the names of the load they were built in.
  EXPECT_EQ(m.GetZoneNameText(0), "en meadow of %PET_NAME%");
  EXPECT_EQ(m.GetZoneNameText(5), "");
  // Built by a load without a provider, so both fields still hold the marker.
  auto quest = m.GetQuestDescription(5);
  EXPECT_EQ(*quest->Name, "en quest %PLAYER%");
  EXPECT_EQ(*quest->Description, "en quest %PLAYER%");
  m.LoadLanguage(LanguageISOCode::fr, false);
  // After a load with names known, the quest's description has Ann filled in, but its name keeps
  // the marker.
  EXPECT_EQ(*m.GetQuestDescription(5)->Name, "fr quest %PLAYER%");
  EXPECT_EQ(*m.GetQuestDescription(5)->Description, "fr quest Ann");
  EXPECT_EQ(*quest->Name, "en quest %PLAYER%");  // records keep their language
  EXPECT_EQ(*m.GetQuestCharacterLanguageData(QuestCharacterType::Eric)->Name, "fr eric");
  // Characters, dialogs and quests without a row give a record with empty fields, so callers test
  // the fields; items and tools throw instead.
  EXPECT_FALSE(m.GetQuestCharacterLanguageData(QuestCharacterType::Monster)->Name.has_value());
  EXPECT_EQ(*m.GetQuestDialogLanguageData(7)->Text, "fr eric");
  // A missing dialog gets a new record on each call, so such records cannot be compared by
  // pointer.
  auto a = m.GetQuestDialogLanguageData(8);
  auto b = m.GetQuestDialogLanguageData(8);
  EXPECT_FALSE(a->Text.has_value());
  EXPECT_NE(a, b);
  EXPECT_FALSE(m.GetQuestDescription(6)->Name.has_value());
  // The number 5 has no sprite path in the table, and the lookup throws.
  EXPECT_THROW(m.GetSpritePath(static_cast<LanguageManager::SpritePlace>(5)), framework::KeyNotFoundException);
}

}  // namespace

namespace {

// Asks each table once after a single switch, so a table left out of the reload would still answer
// in English. The boost record is taken before the switch to show that old records are not
// rewritten.
TEST_F(LanguageFixture, SwitchingTheLanguageReloadsEveryTable) {
  auto& m = Manager();
  auto englishBoost = m.GetBoostLanguageData(BoostsManager::BoostType::Dynamite);
  m.SetLanguage(LanguageISOCode::fr, false);
  EXPECT_EQ(m.GetText(TextPlace::MM_SETTINGS, false), "fr settings");
  EXPECT_EQ(m.GetText(TextPlace::MM_ABOUT_TEXT, false), "  fr about\n");
  EXPECT_EQ(m.GetZoneNameText(0), "fr meadow of %PET_NAME%");
  EXPECT_EQ(m.GetSpritePath(LanguageManager::SpritePlace::L_BUILT), "Lang/fr/built");
  EXPECT_EQ(*m.GetBoostLanguageData(BoostsManager::BoostType::Dynamite)->Name, "fr dynamite");
  EXPECT_EQ(*m.GetToolLanguageData(ToolsManager::ToolType::DynamiteStick)->Name, "fr dynamite");
  EXPECT_EQ(*m.GetItemLanguageData(ItemType::MovesPack_5)->Name, "fr moves");
  EXPECT_EQ(m.GetHintText(HintPlace::LIVES), "fr lives for %PLAYER%");
  EXPECT_EQ(*m.GetQuestCharacterLanguageData(QuestCharacterType::Eric)->Name, "fr eric");
  EXPECT_EQ(*m.GetQuestDialogLanguageData(7)->Text, "fr eric");
  EXPECT_EQ(m.IntroTextByZoneIndex().TryGet(0)->back(), "fr intro two");
  // Level entries hold only a text id, so the language is decided when the text is looked up.
  EXPECT_EQ(m.GetText(m.GetLevelDescriptionData(3)->CardStoryDescription.TextId, false), "fr story");
  // Records handed out before keep the language they were built in.
  EXPECT_EQ(*englishBoost->Name, "en dynamite");
}

}  // namespace

namespace {

TEST_F(LanguageFixture, LocalisedSpritesComeFromTheSpritesFolder) {
  // The sprite table says "Lang/en/fail"; the lookup adds the Sprites folder in front, and the
  // file's extension is not part of the stored path.
  Write("Sprites/Lang/en/fail.txt", "picture");
  auto& m = Manager();
  // Any resource kind the store can load serves; text stands in for a picture here.
  auto sprite = m.GetSprite<std::string>(LanguageManager::SpritePlace::L_FAIL);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(*sprite, "picture");
  // L_BUILT has a path but no file, which gives a null pointer and not an exception.
  EXPECT_EQ(m.GetSprite<std::string>(LanguageManager::SpritePlace::L_BUILT), nullptr);
}

}  // namespace

namespace {

// A damaged language file fails its load with a content error and leaves the
// current language as it was; it never crashes.
TEST_F(LanguageFixture, DamagedLanguageFilesFailCleanly) {
  auto& m = Manager();
  const auto path = root_ / "Lang/fr/fr.xml";
  std::ifstream in(path, std::ios::binary);
  // The undamaged text is kept in memory, so each round starts from it and damage does not pile
  // up.
  const std::string original((std::istreambuf_iterator<char>(in)), {});
  // The fixed seed gives the same sequence of damage on each run, so a failure can be repeated.
  std::mt19937 gen(11);
  for (int round = 0; round < 150; ++round) {
    std::string damaged = original;
    for (int k = 0; k < 4; ++k) {
      // The size is never zero here: four edits remove at most 32 characters from a much longer
      // file.
      std::size_t pos = gen() % damaged.size();
      switch (gen() % 3) {
        case 0: damaged[pos] = static_cast<char>(gen() % 256); break;
        // Erasing near the end is fine, since erase stops at the end of the string.
        case 1: damaged.erase(pos, 1 + gen() % 8); break;
        // The eight characters are ones that XML, row ids, placeholders or markers give a meaning
        // to, which makes structural damage more likely than random bytes would.
        default: damaged.insert(pos, 1, "<>\":{}/%"[gen() % 8]);
      }
    }
    Write("Lang/fr/fr.xml", damaged);
    try {
      // Some damage still leaves a loadable file, for example a changed letter in a text. The
      // second call then returns to English, so that the next round starts from the same state.
      m.SetLanguage(LanguageISOCode::fr, false);
      m.SetLanguage(LanguageISOCode::en, false);
    } catch (const content::ContentError&) {
      EXPECT_EQ(m.Language(), LanguageISOCode::en);
      EXPECT_EQ(m.GetText(TextPlace::MM_SETTINGS, false), "en settings");
    }
  }
}

}  // namespace
