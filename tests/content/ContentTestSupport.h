#pragma once
// Shared set-up of the content tests: the fixture chain as the resource root,
// fresh facades, captured log lines and scratch copies of the chain.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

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
  ScratchChain() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("content_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::copy(ChainRoot(), root_, std::filesystem::copy_options::recursive);
  }
  ~ScratchChain() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& Root() const { return root_; }
  // `resource` like "Zones/zone0/level00003.xml".
  void Put(const std::string& resource, const std::string& text) const { WriteFile(root_ / resource, text); }
  void Remove(const std::string& resource) const { std::filesystem::remove(root_ / resource); }
  std::string Get(const std::string& resource) const { return ReadFile(root_ / resource); }

 private:
  std::filesystem::path root_;
};

// Points the resources at the chain, starts the facades afresh and collects log lines.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    UseRoot(ChainRoot());
    sink_ = std::make_shared<spdlog::sinks::ostream_sink_mt>(log_);
    sink_->set_pattern("%l %v");
    engine::Log::AddSink(sink_);
    engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    engine::Log::RemoveSink(sink_);
    engine::Log::SetConsoleEnabled(true);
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
  std::string Log() const { return log_.str(); }
  void ClearLog() {
    log_.str({});
    log_.clear();
  }

 private:
  std::ostringstream log_;
  std::filesystem::path previousRoot_;
  std::shared_ptr<spdlog::sinks::sink> sink_;
};

}  // namespace content_test
