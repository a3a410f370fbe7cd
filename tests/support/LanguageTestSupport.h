#pragma once
// The shipped language tables for a test: resources from the assets folder
// and English as the stored choice, with no preference or device touched;
// the instance, the environment and the resource root are put back at the
// end.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "content/localisation/LanguageManager.h"
#include "engine/Resources.h"
#include "framework/utilities/Enum.h"

namespace test_support {

class ShippedLanguages {
 public:
  ShippedLanguages() : previousRoot_(engine::Resources::Root()) {
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    LanguageManager::ResetInstance();
    LanguageEnvironment env;
    env.ReadLanguagePreference = [] { return std::optional<int32_t>(1); };
    env.StoreLanguagePreference = [](int32_t) {};
    env.SystemLanguage = [] { return std::string("en"); };
    LanguageManager::SetEnvironment(env);
  }
  ~ShippedLanguages() {
    LanguageManager::ResetInstance();
    LanguageManager::ResetEnvironment();
    engine::Resources::SetRoot(previousRoot_);
  }
  ShippedLanguages(const ShippedLanguages&) = delete;
  ShippedLanguages& operator=(const ShippedLanguages&) = delete;

  // id -> text of one language file, as written.
  static std::map<int32_t, std::string> RawTexts(LanguageISOCode lang) {
    const std::string code = framework::EnumToString(lang);
    auto text = engine::Resources::LoadText("Lang/" + code + "/" + code);
    EXPECT_TRUE(text.has_value());
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text ? text->c_str() : ""));
    std::map<int32_t, std::string> out;
    for (auto row : doc.select_nodes("/root/row")) {
      std::string id = row.node().attribute("id").value();
      out[std::stoi(id.substr(id.find(':') + 1))] = row.node().attribute("text").value();
    }
    return out;
  }

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace test_support
