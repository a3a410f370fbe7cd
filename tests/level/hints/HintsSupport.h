#pragma once
// The hint tests: a fresh engine, device preferences in a scratch folder
// and the shipped texts in English.

#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"
#include "engine/App.h"
#include "engine/Preferences.h"
#include "level/hints/HintManager.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace hintstest {

class HintsTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::App::SetDataFolder(folder_.Path());
    engine::Preferences::ResetInstance();
    HintManager::ResetInstance();
  }
  void TearDown() override {
    HintManager::ResetInstance();
    engine::Preferences::ResetInstance();
    engine::App::ResetDataFolder();
    EngineTest::TearDown();
  }
  // A new process: the store is read again from the saved preferences.
  HintManager& Restart() {
    HintManager::ResetInstance();
    engine::Preferences::ResetInstance();
    return HintManager::GetInstance();
  }
  static int Stored(const char* key) { return engine::Preferences::GetInt(key, -1); }

  test_support::TempFolder folder_{"hints"};
  test_support::ShippedLanguages languages_;
};

}  // namespace hintstest
