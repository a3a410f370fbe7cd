/*
 * Writes a throwaway tree of language files, points the resource root and the LanguageManager
 * singleton at it, and puts both back after the test. SetUp prepares files and device but builds
 * no manager, so a test can still change either before its first Manager() call, which picks the
 * language and loads the tables. Each text carries its language's word, such as "fr settings", so
 * a check shows which language answered. The tables in the Lang and Stories folders refer to texts
 * by the number after the colon in a row id, so rows and tables have to be changed together.
 */
#pragma once
// A small, complete set of language resources written to a temporary folder,
// with per-test changes, and a fake device for the language manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "content/localisation/LanguageManager.h"
#include "engine/Resources.h"
#include "tests/support/TestSupport.h"

namespace loc_test {

// Stands in for the stored preference and the device's language; stores counts the writes, so a
// test can tell "not written" from "written with the same value".
struct FakeDevice {
  std::optional<int32_t> preference;
  std::string systemLanguage = "en_US.UTF-8";
  int stores = 0;

  // The callbacks capture this and read the fields when called, so changes made after this call
  // are still seen. The device must stay at its address for as long as the environment is
  // installed.
  LanguageEnvironment Environment() {
    LanguageEnvironment env;
    env.ReadLanguagePreference = [this] { return preference; };
    env.StoreLanguagePreference = [this](int32_t v) {
      preference = v;
      ++stores;
    };
    env.SystemLanguage = [this] { return systemLanguage; };
    return env;
  }
};

// An empty optional means that the name is not known. The manager reads the provider again for
// later texts, so a test can change the fields between two reads.
struct Names : LanguageManager::INamesProvider {
  std::optional<std::string> player;
  std::optional<std::string> pet;
  std::optional<std::string> GetPetName() override { return pet; }
  std::optional<std::string> GetPlayerName() override { return player; }
};

class LanguageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("lang_fixture");
    root_ = folder_->Path();
    // Must be read before SetRoot, or TearDown would put back the temporary folder as the root.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(root_);
    WriteDefaults();
    // Drops an instance left from earlier, whose tables would come from other files.
    LanguageManager::ResetInstance();
    LanguageManager::SetEnvironment(device_.Environment());
    LanguageManager::SetShowTextIdEnabled(false);
  }

  // The instance goes first, then the environment, whose callbacks point into device_. The root is
  // moved back before the folder object is destroyed.
  void TearDown() override {
    LanguageManager::ResetInstance();
    LanguageManager::ResetEnvironment();
    LanguageManager::SetShowTextIdEnabled(false);
    engine::Resources::SetRoot(previousRoot_);
    folder_.reset();
  }

  // Replaces the whole file and creates missing parent folders. Binary mode keeps line ends as
  // given, and the temporary stream closes at the end of the statement, so the content is written
  // out before a following load.
  void Write(const std::string& relative, const std::string& content) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  void Remove(const std::string& relative) { std::filesystem::remove(root_ / relative); }

  // The language's text file: "<prefix>:<id>" rows in the order given.
  static std::string TextFile(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Ids and texts are pasted in without escaping, so a caller writes markup as &lt;b&gt;; a raw
    // "<" would break the XML.
    std::string out = "<root>\n";
    for (const auto& [id, text] : rows) out += "  <row id=\"" + id + "\" text=\"" + text + "\"/>\n";
    return out + "</root>\n";
  }

  void WriteLanguage(const std::string& code, const std::string& word) {
    Write("Lang/" + code + "/" + code + ".xml",
          TextFile({{"menu:1", word + " settings"},
                    {"menu:2", word + " level {0}"},
                    {"menu:3", word + " hello %PLAYER%"},
                    {"menu:4", "&lt;b&gt;" + word + "&lt;/b&gt; %color0%"},
                    {"menu:12", word + " twelve"},
                    {"zone:40", word + " meadow of %PET_NAME%"},
                    {"hint:50", word + " lives for %PLAYER%"},
                    {"item:60", word + " moves"},
                    {"item:61", word + " dynamite"},
                    {"item:62", word + " blast"},
                    {"story:70", word + " story"},
                    {"quest:80", word + " quest %PLAYER%"},
                    {"quest:81", word + " eric"},
                    {"intro_zone_0:90", word + " intro one"},
                    {"intro_zone_0:91", word + " intro two"}}));
    // The outer spaces and the line end matter: tests expect this text back untrimmed, unlike the
    // rows.
    Write("Lang/" + code + "/about.txt", "  " + word + " about\n");
    Write("Lang/" + code + "/sprite_data.xml",
          "<sprite_data><text sprite_place=\"L_FAIL\" value=\"Lang/" + code +
              "/fail\"/><text sprite_place=\"L_BUILT\" value=\"Lang/" + code + "/built\"/></sprite_data>");
  }

  // Tests also call this half-way to undo their damage. It rewrites its own files but does not
  // delete extra ones.
  void WriteDefaults() {
    WriteLanguage("ru", "ru");
    WriteLanguage("en", "en");
    WriteLanguage("fr", "fr");
    Write("Lang/text.xml",
          "<text_data>"
          "<text place=\"MM_SETTINGS\" value=\"1\"/>"
          "<text place=\"LEVEL_NAME\" value=\"2\"/>"
          "<text place=\"USER_ID\" value=\"3\"/>"
          "<text place=\"LM_GIFT_DIALOG_PROMPT\" value=\"4\"/>"
          "</text_data>");
    // Level 3 leaves out the card's offset, the win's width and the win's text, to show which of
    // these come from the default entry.
    Write("Stories/level_desc.xml",
          "<level_desc_data>"
          "<text level_number=\"default\"><card image_offset_x=\"1.5\" text_width=\"300\">70</card>"
          "<win image_offset_x=\"-2\" text_width=\"250.25\">70</win></text>"
          "<text level_number=\"3\"><card text_width=\"100\">70</card><win image_offset_x=\"4\"></win></text>"
          "</level_desc_data>");
    Write("Lang/zone_desc.xml", "<zone_desc_data><text zone_id=\"0\"><name>40</name></text></zone_desc_data>");
    Write("Lang/boosts.xml",
          "<data><text type=\"Dynamite\"><name>61</name><effect>62</effect></text></data>");
    Write("Lang/tools.xml", "<data><text type=\"DynamiteStick\"><name>61</name><desc>62</desc></text></data>");
    // "~" stands for every item whose name starts that way. MovesPack_10 is reached by the first
    // row, so it keeps text 60 and its own later row with 61 changes nothing.
    Write("Lang/items.xml", "<data><text type=\"MovesPack~\"><name>60</name></text>"
                            "<text type=\"MovesPack_10\"><name>61</name></text></data>");
    Write("Lang/hints.xml", "<hints_data><text hint_place=\"LIVES\" value=\"50\"/></hints_data>");
    Write("Lang/quest_character_desc.xml",
          "<quest_character_desc><text char_type=\"Eric\"><name>81</name></text></quest_character_desc>");
    Write("Lang/quest_desc.xml",
          "<quest_desc_data><text quest_id=\"5\"><name>80</name><description>80</description></text>"
          "</quest_desc_data>");
    Write("Lang/quest_dialogs.xml",
          "<quest_dialogs_data><text dialog_id=\"7\">81</text></quest_dialogs_data>");
  }

  // The first call in a test builds the instance and may throw a ContentError; later calls return
  // the same one.
  LanguageManager& Manager() { return LanguageManager::GetInstance(); }

  // Optional so that SetUp can create the folder and TearDown can end it at a chosen point.
  std::optional<test_support::TempFolder> folder_;
  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
  FakeDevice device_;
};

}  // namespace loc_test
