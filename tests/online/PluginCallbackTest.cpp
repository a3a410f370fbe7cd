// The device plugin's answers: read on the plugin's thread, handed to the
// main thread as records, dropped when the proxy went or the text is wrong.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Dispatcher.h"
#include "online/KWAndroidCallbackProxy.h"
#include "platform/plugin/PluginBridge.h"
#include "tests/support/TestSupport.h"

namespace online_test {
namespace {

namespace pp = platform::plugin;

// Feeds JSON text to a callback proxy through fake plugin objects and checks which texts reach the
// handler as a Permission. Answers sent through `answers` come from another thread and wait in the
// dispatcher, so those tests go in a fixed order: Answer, WaitForAnswers, RunPending, then a look
// at the fixture's vectors. A direct onHandleResult on the test's own thread needs no pumping. The
// dispatcher is process-wide state, which the fixture resets around each test.
struct Permission {
  bool granted = false;
  std::string vendor;
};
// The JSON library finds this by argument lookup, so it must stay in Permission's namespace. Both
// `at` and `get_to` throw, on an absent key or a value of another kind; with {"granted":true} the
// first line succeeds and the second throws.
void from_json(const nlohmann::json& json, Permission& out) {
  json.at("granted").get_to(out.granted);
  json.at("vendor").get_to(out.vendor);
}

class PluginCallbackTest : public ::testing::Test {
 protected:
  PluginCallbackTest() { engine::Dispatcher::ResetInstance(); }
  ~PluginCallbackTest() override {
    // The wait comes before the reset: the plugin's thread may still be posting to the dispatcher
    // that the reset replaces.
    answers.WaitForAnswers();
    engine::Dispatcher::ResetInstance();
  }

  std::shared_ptr<KWAndroidCallbackProxy<Permission>> MakeProxy() {
    // The handler holds a bare `this`, so it must not run once the fixture is gone. It fills both
    // vectors together, which keeps threads[i] matched to received[i].
    return std::make_shared<KWAndroidCallbackProxy<Permission>>([this](const Permission& p) {
      received.push_back(p);
      threads.push_back(std::this_thread::get_id());
    });
  }

  pp::FakePluginAnswers answers;
  std::vector<Permission> received;
  std::vector<std::thread::id> threads;
  test_support::LogCapture log;
};

TEST_F(PluginCallbackTest, AnAnswerFromThePluginsThreadReachesTheHandlerOnTheMainThread) {
  auto proxy = MakeProxy();
  auto result = std::make_shared<pp::FakeAndroidObject>(R"({"granted":true,"vendor":"Ясень"})");
  answers.Answer(proxy, result);
  answers.WaitForAnswers();
  EXPECT_TRUE(received.empty()) << "nothing runs before the main thread takes it";
  // The text has already been read here, before RunPending, so the plugin's object is used on the
  // plugin's own thread.
  EXPECT_EQ(result->Methods(), (std::vector<std::string>{"toString"}));

  EXPECT_EQ(engine::Dispatcher::GetInstance().RunPending(), 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].granted);
  EXPECT_EQ(received[0].vendor, "Ясень");
  EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(PluginCallbackTest, AnAnswerOnTheMainThreadIsHandledAtOnce) {
  auto proxy = MakeProxy();
  proxy->onHandleResult(std::make_shared<pp::FakeAndroidObject>(R"({"granted":false,"vendor":""})"));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_FALSE(received[0].granted);
}

TEST_F(PluginCallbackTest, AnAnswerForAProxyThatWentIsDropped) {
  auto proxy = MakeProxy();
  answers.Answer(proxy, std::make_shared<pp::FakeAndroidObject>(R"({"granted":true,"vendor":"x"})"));
  answers.WaitForAnswers();
  // The proxy goes while its answer is queued. RunPending still counts one task, but that task
  // finds no proxy to deliver to.
  proxy.reset();
  EXPECT_EQ(engine::Dispatcher::GetInstance().RunPending(), 1);
  EXPECT_TRUE(received.empty());
}

struct DroppedCase {
  const char* name;
  const char* text;  // nullptr: no result object at all
};

class PluginAnswerDropped : public PluginCallbackTest, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(PluginAnswerDropped, ReachesNoHandlerAndStopsNothing) {
  auto proxy = MakeProxy();
  std::shared_ptr<pp::IAndroidObject> result;
  if (GetParam().text) result = std::make_shared<pp::FakeAndroidObject>(GetParam().text);
  answers.Answer(proxy, result);
  answers.WaitForAnswers();
  engine::Dispatcher::GetInstance().RunPending();
  EXPECT_TRUE(received.empty());
  if (GetParam().text) {
    EXPECT_NE(log.Text().find("not the expected record"), std::string::npos);
  }
}

// Each text fails at another point: NotJson in the parser, MissingField at `vendor`, WrongKind at
// `granted`, where "yes" is a string and not a boolean. NoResult has no text to reject, so no log
// line is asked of it.
INSTANTIATE_TEST_SUITE_P(Answers, PluginAnswerDropped,
                         ::testing::Values(DroppedCase{"NoResult", nullptr}, DroppedCase{"NotJson", "Permission[granted]"},
                                           DroppedCase{"MissingField", R"({"granted":true})"},
                                           DroppedCase{"WrongKind", R"({"granted":"yes","vendor":"x"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PluginCallbackProxy, WithoutAHandlerTheResultIsNotEvenRead) {
  KWAndroidCallbackProxy<Permission> proxy(nullptr);
  auto result = std::make_shared<pp::FakeAndroidObject>(R"({"granted":true,"vendor":"x"})");
  proxy.onHandleResult(result);
  EXPECT_TRUE(result->Methods().empty());
  EXPECT_STREQ(KWAndroidCallbackProxy<Permission>::AndroidToStringMethodName, "toString");
}

}  // namespace
}  // namespace online_test
