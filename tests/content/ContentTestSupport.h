#pragma once
// Shared set-up of the content tests: the fixture chain as the resource root,
// fresh facades, captured log lines and scratch copies of the chain.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/support/TestSupport.h"

namespace content_test {

inline std::filesystem::path ChainRoot() { return std::filesystem::path(GAME_FIXTURES_DIR) / "zones" / "chain"; }
inline std::filesystem::path BrokenDir() { return std::filesystem::path(GAME_FIXTURES_DIR) / "zones" / "broken"; }

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// A copy of the fixture chain in a fresh temporary folder, removed at the end.
class ScratchChain {
 public:
  ScratchChain() : folder_("content_test"), root_(folder_.Path() / "chain") {
    std::filesystem::copy(ChainRoot(), root_, std::filesystem::copy_options::recursive);
  }
  const std::filesystem::path& Root() const { return root_; }
  // `resource` like "Zones/zone0/level00003.xml".
  void Put(const std::string& resource, const std::string& text) const { WriteFile(root_ / resource, text); }
  void Remove(const std::string& resource) const { std::filesystem::remove(root_ / resource); }
  std::string Get(const std::string& resource) const { return ReadFile(root_ / resource); }

 private:
  test_support::TempFolder folder_;
  std::filesystem::path root_;
};

// Points the resources at the chain, starts the facades afresh and collects log lines.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    UseRoot(ChainRoot());
    log_.emplace("%l %v");
  }
  void TearDown() override {
    log_.reset();
    ResetFacades();
    StepsCtrlRegistry::Reset();
    engine::Resources::SetRoot(previousRoot_);
  }

  static void ResetFacades() {
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
  }
  void UseRoot(const std::filesystem::path& root) {
    engine::Resources::SetRoot(root);
    ResetFacades();
  }
  std::string Log() const { return log_->Text(); }
  void ClearLog() { log_->Clear(); }

 private:
  std::optional<test_support::LogCapture> log_;
  std::filesystem::path previousRoot_;
};

}  // namespace content_test
