#pragma once
// Shared helpers of the engine tests: a fresh headless engine per test, a
// log capture, and a behaviour that records its hooks.

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace enginetest {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Messages() {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  bool Contains(const std::string& part) {
    for (const auto& m : Messages())
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
  int ErrorCount() {
    std::lock_guard lock(mutex_);
    return errors_;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    messages_.emplace_back(msg.payload.data(), msg.payload.size());
    if (msg.level >= spdlog::level::err) ++errors_;
  }
  void flush_() override {}

 private:
  std::vector<std::string> messages_;
  int errors_ = 0;
};

// Every test starts from a fresh engine on a 1/60 s virtual clock, with the
// log captured instead of printed.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetInstance();
    sink_ = std::make_shared<CaptureSink>();
    engine::Log::AddSink(sink_);
    engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    engine::Engine::ResetInstance();
    engine::Log::RemoveSink(sink_);
    engine::Log::SetConsoleEnabled(true);
  }
  engine::Engine& E() { return engine::Engine::GetInstance(); }
  void Frames(int n) { E().StepFrames(n); }
  std::shared_ptr<CaptureSink> sink_;
  // Outlives the objects of a test: their teardown hooks still write here.
  std::vector<std::string> j;
};

// Records "<name>.<Hook>" into a shared journal.
class Recorder : public engine::Behaviour {
 public:
  explicit Recorder(std::vector<std::string>* journal, std::string name = {})
      : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (logUpdates) Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (logUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  int updates = 0;
  bool logUpdates = false;
  std::function<void()> onUpdate;

 private:
  void Note(const char* hook) {
    if (journal_) journal_->push_back(name_.empty() ? std::string(hook) : name_ + "." + hook);
  }
  std::vector<std::string>* journal_;
  std::string name_;
};

// A behaviour with no hooks of its own, to host routines.
class Host : public engine::Behaviour {};

}  // namespace enginetest
