/*
 * Gives each hub test a working analytics hub over four fake services, a save manager writing to a
 * temporary folder and a clock the test moves by hand. The dispatcher and the task manager are
 * process-wide, so the fixture resets both before and after a test to stop jobs leaking into the
 * next one. A test enqueues events on the hub, lets scheduled work run through TickSeconds, then
 * looks at the fakes' recorded calls, the hub's queues or the save. Building the hub starts no
 * sink: that takes TryInitialize, or StartAll with both switches on.
 */
#pragma once
// A hub over the scriptable services, with the account's two questions (is
// the backend logged in, is the player authenticated) as plain switches,
// a save store in a temporary folder and a manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Dispatcher.h"
#include "engine/Preferences.h"
#include "framework/tasks/TaskManager.h"
#include "online/analytics/AnalyticsManager.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "save/SaveManager.h"
#include "tests/save/SaveTestSupport.h"
#include "tests/support/TestSupport.h"

namespace analytics_test {

namespace pa = platform::analytics;

class TestHub final : public online::AnalyticsManager {
 public:
  explicit TestHub(Services services) : AnalyticsManager(std::move(services)) {}
  bool backendLoggedIn = false;
  bool authenticated = false;

 protected:
  // A sink that ignores the backend login may start on the first attempt; the others wait for the
  // switch.
  bool CanInitialize(const online::BaseAnalyticManager& manager) override {
    return manager.IsIgnoreBackendLogin() || backendLoggedIn;
  }
  bool CanWriteEvent() override { return authenticated; }
};

using AnalyticsBody = online::AnalyticsProperties;

// The variant tells 32-bit from 64-bit numbers, so these helpers fix the width that a bare literal
// would leave to overload rules.
inline AnalyticsValue I32(int32_t v) { return AnalyticsValue{v}; }
inline AnalyticsValue I64(int64_t v) { return AnalyticsValue{v}; }
inline AnalyticsValue Text(const char* v) { return AnalyticsValue{std::string(v)}; }

class HubTest : public ::testing::Test {
 protected:
  HubTest() {
    engine::App::SetDataFolder(folder.Path());
    engine::Dispatcher::ResetInstance();
    // MakeHub hands the hub the current task manager, so the reset has to come before it.
    framework::TaskManager::ResetInstance();
    save = std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default());
    save->Load();
    MakeHub();
  }
  ~HubTest() override {
    // The fake backend answers from its own thread; outstanding answers must be in before the hub
    // and the dispatcher go.
    if (backend) backend->WaitForAnswers();
    hub.reset();
    framework::TaskManager::ResetInstance();
    engine::Dispatcher::ResetInstance();
    engine::App::ResetDataFolder();
  }

  void MakeHub() {
    online::AnalyticsManager::Services services;
    // The services share ownership of the fakes, so a test can still script and read them after
    // the hub has taken its copies.
    services.AppEvents = social;
    services.PlayerEvents = backend;
    services.Metrics = metrics;
    services.Stream = stream;
    hub = std::make_unique<TestHub>(std::move(services));
    hub->SetTaskManager(&framework::TaskManager::GetInstance());
    hub->SetSaveManager(save.get());
  }

  // Every sink started and the player authenticated.
  void StartAll() {
    // The switches are read during TryInitialize, so they are set first; otherwise two sinks would
    // wait for the retry.
    hub->backendLoggedIn = true;
    hub->authenticated = true;
    hub->TryInitialize();
  }

  // An event without a name is listed as an empty string, so positions in the result match
  // positions in the queue.
  std::vector<std::string> QueueNames(AnalyticManagerType type) const {
    std::vector<std::string> names;
    for (const auto& [queueType, events] : hub->QueuesSnapshot())
      if (queueType == type)
        for (const auto& e : events) names.push_back(e.EventName.value_or(""));
    return names;
  }

  // What the save holds for one sink.
  std::vector<std::string> SavedNames(AnalyticManagerType type) const {
    std::vector<std::string> names;
    const auto& queues = save->SaveData()->SPlayerAnalyticsData->AnalyticsEventDataQueues;
    // A save without queues and a sink without an entry both give an empty list, the same as an
    // emptied queue.
    if (!queues || !queues->contains(type)) return names;
    for (const auto& e : queues->at(type)) names.push_back(e.EventName.value_or(""));
    return names;
  }

  // One second of the scheduler's tick.
  void TickSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      // Time moves before the tick so that a task due at this second runs in it. Single steps give
      // repeating tasks their turn.
      clock->AdvanceSeconds(1);
      framework::TaskManager::GetInstance().Tick();
    }
  }

  test_support::TempFolder folder{"analytics_test"};
  save_test::ScopedClock clock;
  std::shared_ptr<save_test::FakeContent> content = std::make_shared<save_test::FakeContent>();
  // Members die in reverse order: the hub holds a plain pointer to the save, so the save is
  // declared before it.
  std::unique_ptr<SaveManager> save;
  std::shared_ptr<pa::FakeAppEventsSdk> social = std::make_shared<pa::FakeAppEventsSdk>();
  std::shared_ptr<pa::FakePlayerEventsClient> backend = std::make_shared<pa::FakePlayerEventsClient>();
  std::shared_ptr<pa::FakeMetricsAnalyticsSdk> metrics = std::make_shared<pa::FakeMetricsAnalyticsSdk>();
  std::shared_ptr<pa::FakeStreamAnalyticsSdk> stream = std::make_shared<pa::FakeStreamAnalyticsSdk>();
  std::unique_ptr<TestHub> hub;
};

}  // namespace analytics_test
