// The shipped texts: every language loads with its markup checked, every
// slot the game reads has a text, and the three languages agree on the
// placeholders each text carries.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "content/localisation/LanguageManager.h"
#include "engine/Resources.h"
#include "tests/support/LanguageTestSupport.h"

namespace {

using TextPlace = LanguageManager::TextPlace;

// The tests work on the single LanguageManager instance, so a language chosen in one loop pass
// stays until the next choice. A test that depends on the language therefore sets or loads it
// first.
class LanguageAssets : public ::testing::Test {
 protected:
  // Texts by id for one language, for tests that compare languages side by side without switching
  // the manager.
  static std::map<int32_t, std::string> RawTexts(LanguageISOCode lang) {
    return test_support::ShippedLanguages::RawTexts(lang);
  }

  // A fixture object exists for one test only, so this is built anew before each test and
  // destroyed after it.
  test_support::ShippedLanguages languages_;

  // What a translation must keep: format items, name and colour markers, tags.
  static std::multiset<std::string> Placeholders(const std::string& text) {
    // Three alternatives: items such as {0:D2}, markers between percent signs, and the opening of
    // a tag up to its name. Attributes are not compared, since "<color=red>" gives only "<color".
    // The multiset ignores order but keeps counts, so a translation may swap {0} and {1} but may
    // not drop a repeated one.
    static const std::regex pattern(R"(\{[0-9][^}]*\}|%[A-Za-z_0-9]+%|</?[a-z]+)");
    std::multiset<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) out.insert(it->str());
    return out;
  }
};

TEST_F(LanguageAssets, EveryLanguageLoadsWithTheMarkupCheck) {
  auto& m = LanguageManager::GetInstance();
  EXPECT_NO_THROW(m.CheckLoadAllLanguages());
  // The check goes through all languages and must leave English selected.
  EXPECT_EQ(m.Language(), LanguageISOCode::en);
}

TEST_F(LanguageAssets, EveryInterfacePlaceHasATextInEveryLanguage) {
  auto& m = LanguageManager::GetInstance();
  for (LanguageISOCode lang : framework::EnumValues<LanguageISOCode>()) {
    m.SetLanguage(lang, false);
    int missing = 0;
    for (TextPlace place : framework::EnumValues<TextPlace>()) {
      const std::string text = m.GetText(place, false);
      // Finds nothing for an empty text and for one made of blanks and line breaks alone, so both
      // count as missing.
      if (text.find_first_not_of(" \n\t") == std::string::npos) {
        // A non-fatal failure, so one run lists the missing slots of all languages.
        ADD_FAILURE() << framework::EnumToString(lang) << ": no text for " << framework::EnumToString(place);
        ++missing;
      }
    }
    EXPECT_EQ(missing, 0);
    // Fixes the number of slots; a change to the TextPlace enumeration has to be matched here.
    EXPECT_EQ(framework::EnumValues<TextPlace>().size(), 223u);
    EXPECT_FALSE(m.GetText(LanguageManager::ToolsFail, false).empty());
    EXPECT_FALSE(m.GetText(LanguageManager::BoostsFail, false).empty());
  }
}

TEST_F(LanguageAssets, EveryItemHintCharacterAndSpriteHasItsTexts) {
  auto& m = LanguageManager::GetInstance();
  for (LanguageISOCode lang : framework::EnumValues<LanguageISOCode>()) {
    m.LoadLanguage(lang, true);
    const std::string code = framework::EnumToString(lang);
    for (auto type : framework::EnumValues<BoostsManager::BoostType>()) {
      // The placeholder value stands for no real boost, so no texts are asked of it. The same goes
      // for the tool, hint and character loops below.
      if (type == BoostsManager::BoostType::Undefined) continue;
      auto data = m.GetBoostLanguageData(type);
      EXPECT_TRUE(data->Name && !data->Name->empty()) << code << " " << framework::EnumToString(type);
      EXPECT_TRUE(data->Description && !data->Description->empty()) << code << " " << framework::EnumToString(type);
    }
    for (auto type : framework::EnumValues<ToolsManager::ToolType>()) {
      if (type == ToolsManager::ToolType::Undefined) continue;
      auto data = m.GetToolLanguageData(type);
      // For tools only the name is required, unlike boosts and items, which need a description as
      // well.
      EXPECT_TRUE(data->Name && !data->Name->empty()) << code << " " << framework::EnumToString(type);
    }
    for (auto type : framework::EnumValues<ItemType>()) {
      auto data = m.GetItemLanguageData(type);
      EXPECT_TRUE(data->Name && !data->Name->empty()) << code << " " << framework::EnumToString(type);
      EXPECT_TRUE(data->Description && !data->Description->empty()) << code << " " << framework::EnumToString(type);
    }
    for (auto place : framework::EnumValues<LanguageManager::HintPlace>()) {
      if (place == LanguageManager::HintPlace::UNDEFINED) continue;
      // A string with this prefix is not empty, so a test for emptiness would let it pass.
      EXPECT_FALSE(m.GetHintText(place).starts_with("NoText_")) << code << " " << framework::EnumToString(place);
    }
    for (auto type : framework::EnumValues<QuestCharacterType>()) {
      if (type == QuestCharacterType::None) continue;
      // The name has to be present, but its content is not looked at.
      EXPECT_TRUE(m.GetQuestCharacterLanguageData(type)->Name.has_value()) << framework::EnumToString(type);
    }
    for (auto place : framework::EnumValues<LanguageManager::SpritePlace>())
      EXPECT_FALSE(m.GetSpritePath(place).empty());
    EXPECT_FALSE(m.IntroTextByZoneIndex().empty());
  }
}

TEST_F(LanguageAssets, EveryZoneHasANameAndEveryStoryItsTexts) {
  auto& m = LanguageManager::GetInstance();
  std::vector<int64_t> zoneIds;
  const auto zones = std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Zones";
  // Without a Zones directory the list stays empty and the test covers the stories alone.
  if (std::filesystem::is_directory(zones)) {
    for (const auto& entry : std::filesystem::directory_iterator(zones)) {
      const std::string name = entry.path().filename().string();
      // Accepts "zone" followed by digits only, so "zone12" gives 12 while "zone1_old" is passed
      // over. The size test keeps out a bare "zone", for which stoll would throw.
      if (entry.is_directory() && name.starts_with("zone") && name.size() > 4 &&
          name.find_first_not_of("0123456789", 4) == std::string::npos)
        zoneIds.push_back(std::stoll(name.substr(4)));
    }
  }
  pugi::xml_document stories;
  ASSERT_TRUE(stories.load_string(engine::Resources::LoadText("Stories/level_desc")->c_str()));
  for (LanguageISOCode lang : framework::EnumValues<LanguageISOCode>()) {
    m.LoadLanguage(lang, false);
    for (int64_t zone : zoneIds)
      EXPECT_FALSE(m.GetZoneNameText(zone).empty()) << framework::EnumToString(lang) << " zone " << zone;
    for (auto node : stories.select_nodes("/level_desc_data/text")) {
      const std::string number = node.node().attribute("level_number").value();
      // The default story is looked up under -1. Any other level_number must start with a number,
      // or stoll throws and the test fails.
      auto description = m.GetLevelDescriptionData(number == "default" ? -1 : std::stoll(number));
      // A description holds text ids, not texts, so each id is resolved in the language just
      // loaded.
      EXPECT_FALSE(m.GetText(description->CardStoryDescription.TextId, false).empty()) << number;
      EXPECT_FALSE(m.GetText(description->WinStoryDescription.TextId, false).empty()) << number;
      EXPECT_GT(description->CardStoryDescription.TextWidth, 0);
    }
  }
}

// Non-king levels are numbered 1, 2, 3 ... over the zone chain; each has a
// story of its own (king levels show the default one).
TEST_F(LanguageAssets, EveryShippedLevelHasItsOwnStory) {
  int64_t levels = 0;
  const auto zones = std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Zones";
  if (std::filesystem::is_directory(zones)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(zones)) {
      const std::string name = entry.path().filename().string();
      // The first character after "level" that is not a digit must be the dot of ".xml". In
      // "level12.xml" both positions are 7; in "level12_old.xml" they are 7 and 11, so that file
      // is skipped.
      if (!entry.is_regular_file() || !name.starts_with("level") || entry.path().extension() != ".xml" ||
          name.find_first_not_of("0123456789", 5) != name.size() - 4)
        continue;
      pugi::xml_document level;
      ASSERT_TRUE(level.load_file(entry.path().c_str())) << name;
      // A file without a type element gives an empty value here and counts as an ordinary level.
      if (std::string(level.select_node("/level_data/type").node().attribute("value").value()) != "King") ++levels;
    }
  }
  auto& m = LanguageManager::GetInstance();
  // The default story, to compare with: a level whose lookup returns the same one has no story of
  // its own.
  auto fallback = m.GetLevelDescriptionData(-1);
  // Only the count of files matters, not the numbers in their names, because levels are numbered
  // from 1 without gaps.
  for (int64_t number = 1; number <= levels; ++number)
    EXPECT_NE(m.GetLevelDescriptionData(number), fallback) << "level " << number << " has no story";
}

TEST_F(LanguageAssets, TranslationsKeepPlaceholdersAndAreRealTranslations) {
  const auto en = RawTexts(LanguageISOCode::en);
  for (LanguageISOCode lang : {LanguageISOCode::ru, LanguageISOCode::fr}) {
    const auto other = RawTexts(lang);
    // Together with the lookup of each English id below, equal sizes mean that both languages have
    // exactly the same ids.
    EXPECT_EQ(other.size(), en.size());
    int same = 0;
    for (const auto& [id, text] : en) {
      auto it = other.find(id);
      if (it == other.end()) {
        ADD_FAILURE() << framework::EnumToString(lang) << " lacks text " << id;
        // The iterator is at the end here and must not be dereferenced by the checks that follow.
        continue;
      }
      // Compared text by text, so a marker lost in one text cannot be made up for by an extra one
      // in another.
      EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << framework::EnumToString(lang) << " text " << id;
      if (it->second == text) ++same;
    }
    // Names and short units may read the same; everything else is translated.
    EXPECT_LT(same, 12) << framework::EnumToString(lang);
  }
}

// The design has no plural rules: a number never stands right before a word
// that would have to agree with it ("+{0} moves" reads wrong for 1 in English
// and for 1 and 2 to 4 in Russian); such texts put the noun first ("Moves: +{0}").
TEST_F(LanguageAssets, NoNumberStandsBeforeANounThatWouldAgreeWithIt) {
  // Matches a format item, optional blanks, then a byte that is no digit, blank or listed
  // punctuation. "+{0} moves" matches at the "m"; "{0}/{1}" and "Moves: +{0}" do not. Matching
  // goes byte by byte, so the first byte of a Cyrillic letter counts as the start of a word.
  const std::regex numberThenWord(R"(\{\d+(,-?\d+)?(:[^}]*)?\}\s*[^\s\d!?.,:;()\[\]{}"'«»%+\-/*=<>])");
  for (LanguageISOCode lang : framework::EnumValues<LanguageISOCode>())
    for (const auto& [id, text] : RawTexts(lang))
      EXPECT_FALSE(std::regex_search(text, numberThenWord)) << framework::EnumToString(lang) << " " << id << ": " << text;
}

TEST_F(LanguageAssets, EveryTextIsASafeFormatString) {
  auto& m = LanguageManager::GetInstance();
  // Three arguments, so items 0 to 2 can be filled; a text that asks for {3} or has a stray brace
  // is expected to throw. The first is a text, which takes any specifier, while the others are
  // integers.
  const std::vector<framework::FormatArg> args{"a", 1, 2};
  for (LanguageISOCode lang : framework::EnumValues<LanguageISOCode>()) {
    m.LoadLanguage(lang, false);
    for (TextPlace place : framework::EnumValues<TextPlace>())
      EXPECT_NO_THROW(m.GetFormattedText(place, true, args)) << framework::EnumToString(place);
    // The cannot-admit texts end with their item list, which the no-item form cuts off.
    for (TextPlace place : {TextPlace::SH_CANT_ADMIT, TextPlace::SH_CANT_ADMIT_PENDING}) {
      const std::string text = m.GetText(place, false);
      // The item must be the very end of the text: words after it would be lost or left hanging
      // once the list is cut off.
      EXPECT_TRUE(text.ends_with("{0}")) << text;
      // The item itself takes three characters, so at least three more must stand before it.
      EXPECT_GT(text.size(), 5u);
    }
  }
}

}  // namespace
