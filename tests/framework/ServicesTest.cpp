/*
 * Exercises the framework's small services one at a time: a counting flag, debug numbers and tags,
 * a wall-clock timer, frame rate presets, a sleep timeout stack, back-key delivery and the
 * developer log. Several of them keep their state in statics such as AppSettings, the FPSManger
 * instance, the active window provider and the App data folder. Tests that touch such state
 * therefore reset it themselves or leave that to the fixture's TearDown. Time comes from a manual
 * clock, and key presses are queued and then delivered by stepping frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/App.h"
#include "engine/Input.h"
#include "framework/services/AppSettings.h"
#include "framework/services/ComulativeBool.h"
#include "framework/services/DebugUtilities.h"
#include "framework/services/DeviceInputManager.h"
#include "framework/services/FPSManger.h"
#include "framework/services/SleepTimeoutManager.h"
#include "framework/services/TimeMeter.h"
#include "framework/utilities/Errors.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestClock.h"

using namespace framework;

namespace {
// Has the two members the DebugUtilities templates are used with here: a ToString and a
// DebugNumber. Tags show the bare name "Item", without the namespace.
struct Item {
  std::string ToString() const { return "Item{x}"; }
  DebugUtilities::ObjectNumber DebugNumber{};
};

// Gives the opening part of a tag, such as "Item{5" for number 5. The closing brace is left to the
// caller, which is why the expected strings below have none.
std::string Tag(const Item& item) {
  std::string sb;
  DebugUtilities::BuildShortClassTag(&item, sb);
  return sb;
}
}  // namespace

// The flag reads true while its count is above 0. The calls move the count 0, 1, 2, 1, 0, and one
// more false takes it to -1, which throws because the constructor was given true.
TEST(ComulativeBoolTest, CountsNestedRequestsAndReportsDesync) {
  ComulativeBool flag(true);
  EXPECT_FALSE(flag.Value());
  flag.SetValue(true);
  flag.SetValue(true);
  flag.SetValue(false);
  EXPECT_TRUE(flag.Value());
  EXPECT_EQ(flag.Count(), 1);
  flag.SetValue(false);
  EXPECT_FALSE(flag.Value());
  try {
    flag.SetValue(false);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "ComulativeBool desync count!");
  }
  // The throwing call has still lowered the count. The next SetValue(true) therefore only brings
  // it back to 0, and the flag stays false until another one.
  EXPECT_EQ(flag.Count(), -1);
  flag.SetValue(true);
  EXPECT_FALSE(flag.Value()) << "count back at 0";

  ComulativeBool lax(false);
  lax.SetValue(false);
  EXPECT_EQ(lax.Count(), -1) << "no error without checkSync";
}

TEST(ComulativeBoolTest, TextHasTagIdValueAndCount) {
  ComulativeBool flag(false);
  flag.SetValue(true);
  flag.SetValue(true);
  EXPECT_EQ(flag.ToString(), "ComulativeBool{" + std::to_string(flag.DebugNumber.Get()) + " True (2)}");
  RefInt r(7);
  r.SetValue(r.Value() + 1);
  EXPECT_EQ(r.ToString(), "8");
}

TEST(DebugUtilitiesTest, IdsAndTags) {
  Item a, b;
  const auto idA = a.DebugNumber.Get();
  EXPECT_EQ(b.DebugNumber.Get(), idA + 1);
  EXPECT_EQ(a.DebugNumber.Get(), idA) << "same object, same number";
  EXPECT_EQ(Tag(a), "Item{" + std::to_string(idA));
  std::string sb;
  // A null pointer carries no type at run time, so the template argument has to be named for the
  // tag to show "Item".
  DebugUtilities::BuildShortClassTag<Item>(nullptr, sb);
  EXPECT_EQ(sb, "Item{null");
  EXPECT_EQ(DebugUtilities::GenerateToString<Item>(nullptr), "Item{null}");
  Item item;
  EXPECT_EQ(DebugUtilities::GenerateToString(&item), "Item{x}");
  EXPECT_EQ(DebugUtilities::GenerateShortClassTag<ComulativeBool>(), "ComulativeBool");
}

// A new object in the place of a freed one is another object: it gets the
// next number, not the old one's. A copy is a new object too; an assignment
// keeps the target's number.
TEST(DebugUtilitiesTest, ANewObjectWhereAFreedOneWasGetsTheNextNumber) {
  // An optional builds its value inside its own storage, so the second emplace lands on the
  // address the first object had. Numbers looked up by address alone would give the old one back
  // here.
  std::optional<Item> slot;
  slot.emplace();
  const void* place = &*slot;
  const auto first = slot->DebugNumber.Get();
  slot.reset();
  slot.emplace();
  ASSERT_EQ(static_cast<const void*>(&*slot), place);
  EXPECT_EQ(slot->DebugNumber.Get(), first + 1);
  EXPECT_EQ(Tag(*slot), "Item{" + std::to_string(first + 1));

  Item copy = *slot;
  EXPECT_EQ(copy.DebugNumber.Get(), first + 2);
  // The source holds first + 1 and the target first + 2; the target still reads first + 2
  // afterwards.
  copy = *slot;
  EXPECT_EQ(copy.DebugNumber.Get(), first + 2);
}

TEST(TimeMeterTest, MeasuresOnTheWallClock) {
  fwtest::ScopedManualClock clock;
  TimeMeter meter;
  // An event that was never started reads as zero time, while asking for its start ticks throws.
  EXPECT_EQ(meter.GetEventTime("PlayLevel").count(), 0);
  EXPECT_FALSE(meter.ContainsEvent("PlayLevel"));
  EXPECT_THROW(meter.GetStartTicks("PlayLevel"), KeyNotFoundException);
  meter.StartEvent("PlayLevel");
  clock->AdvanceSeconds(30);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(meter.GetEventTime("PlayLevel")).count(), 30)
      << "not ended: up to now";
  // The running event stood at 30 s; these 60 s make it 90. The 100 s after EndEvent are not
  // counted.
  clock->AdvanceSeconds(60);
  meter.EndEvent("PlayLevel");
  clock->AdvanceSeconds(100);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(meter.GetEventTime("PlayLevel")).count(), 90);
}

TEST(FPSMangerTest, PresetsAndFallback) {
  AppSettings::Reset();
  FPSManger::ResetInstance();
  auto& fps = FPSManger::GetInstance();
  struct Case {
    FPSManger::FPSPreset preset;
    int expected;
  };
  // The last row casts 7 to the preset type to reach the fallback, which gives 60.
  const Case cases[] = {{FPSManger::FPSPreset::MainMenu, 50},
                        {FPSManger::FPSPreset::LevelMenu, 50},
                        {FPSManger::FPSPreset::Game, 50},
                        {FPSManger::FPSPreset::UltraLow, 10},
                        {FPSManger::FPSPreset::UltraHigh, 1000},
                        {static_cast<FPSManger::FPSPreset>(7), 60}};
  for (const auto& c : cases) {
    fps.SetTargetFrameRate(c.preset);
    EXPECT_EQ(AppSettings::TargetFrameRate(), c.expected) << static_cast<int>(c.preset);
  }
  EXPECT_EQ(&fps, &FPSManger::GetInstance());
  AppSettings::Reset();
}

TEST(SleepTimeoutManagerTest, StackGivesBackEarlierValues) {
  AppSettings::Reset();
  // The stack test traced: 30 is current, the first SetTimeout pushes 30 and the second pushes -1.
  // Two calls of TrySetPreviousTimeout give back -1 and then 30. The third finds the stack empty
  // and uses its argument, -2.
  AppSettings::SetSleepTimeout(30);
  SleepTimeoutManager sleep;
  sleep.SetTimeout(AppSettings::NeverSleep, true);
  sleep.SetTimeout(AppSettings::NeverSleep, true);
  EXPECT_EQ(AppSettings::SleepTimeout(), -1);
  sleep.TrySetPreviousTimeout(AppSettings::SystemSetting);
  EXPECT_EQ(AppSettings::SleepTimeout(), -1) << "the value pushed by the second SetTimeout";
  sleep.TrySetPreviousTimeout(AppSettings::SystemSetting);
  EXPECT_EQ(AppSettings::SleepTimeout(), 30);
  sleep.TrySetPreviousTimeout(AppSettings::SystemSetting);
  EXPECT_EQ(AppSettings::SleepTimeout(), -2);
  // With false the old value is not pushed, so the stack stays empty while the timeout still
  // changes.
  sleep.SetTimeout(120, false);
  EXPECT_EQ(sleep.StackSize(), 0u);
  EXPECT_EQ(AppSettings::SleepTimeout(), 120);
  AppSettings::Reset();
}

namespace {
struct Window : IBackButtonListener {
  int backs = 0;
  void OnBackButton() override { ++backs; }
};
class BackKeyTest : public fwtest::EngineTest {
 protected:
  void TearDown() override {
    // The provider is static and the tests' lambdas capture their locals by reference. It must be
    // cleared here, or it would outlive the variables it reads.
    DeviceInputManager::SetActiveWindowProvider(nullptr);
    fwtest::EngineTest::TearDown();
  }
};
}  // namespace

TEST_F(BackKeyTest, OncePerPressToTheActiveWindow) {
  auto* first = hostObject->AddComponent<DeviceInputManager>();
  EXPECT_EQ(DeviceInputManager::GetInstance(), first);
  EXPECT_TRUE(hostObject->IsDontDestroyOnLoad());
  auto* otherObject = engine::GameObject::Create("other input");
  otherObject->AddComponent<DeviceInputManager>();
  EXPECT_EQ(DeviceInputManager::GetInstance(), first) << "a later instance does not register";
  engine::Destroy(otherObject);
  Step();

  Window window;
  Window* active = nullptr;
  // The lambda reads active at each call, so pointing active at the window later takes effect
  // without setting a new provider.
  DeviceInputManager::SetActiveWindowProvider([&]() -> IBackButtonListener* { return active; });
  engine::Input::EnqueueKeyDown(engine::KeyCode::Escape);
  Step();  // no window: nothing happens
  engine::Input::EnqueueKeyUp(engine::KeyCode::Escape);
  Step();
  // The press made while active was null is not kept for later: after the next press the window
  // has counted 1, not 2.
  active = &window;
  engine::Input::EnqueueKeyDown(engine::KeyCode::Escape);
  Step(10);  // held for ten frames
  EXPECT_EQ(window.backs, 1);
  engine::Input::EnqueueKeyUp(engine::KeyCode::Escape);
  Step();
  engine::Input::EnqueueKeyDown(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(window.backs, 2);
}

// A second instance alive (a scene that brings its own) does not make one
// press fire twice; once the first is gone, the second answers.
TEST_F(BackKeyTest, OncePerPressWithTwoInstancesAlive) {
  auto* first = hostObject->AddComponent<DeviceInputManager>();
  auto* secondObject = engine::GameObject::Create("scene input");
  secondObject->AddComponent<DeviceInputManager>();
  Window window;
  DeviceInputManager::SetActiveWindowProvider([&]() -> IBackButtonListener* { return &window; });
  engine::Input::EnqueueKeyDown(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(window.backs, 1);
  engine::Input::EnqueueKeyUp(engine::KeyCode::Escape);
  // Destroys the component alone; hostObject stays. From here the second instance has to take over
  // the key.
  engine::Destroy(first);
  Step();
  engine::Input::EnqueueKeyDown(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(window.backs, 2);
}

TEST(DeveloperLogTest, AppendsStampTextAndStack) {
  test_support::TempFolder folder("fw_devlog_test");
  const auto dir = folder.Path();
  engine::App::SetDataFolder(dir);
  fwtest::LogCapture capture;
  EXPECT_EQ(DebugUtilities::LogFilePath(), dir / "debug_utilities_log.txt");
  DebugUtilities::LogWithFile("first message");
  DebugUtilities::LogWithFile("second message");
  std::ifstream in(DebugUtilities::LogFilePath());
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // Must stop the test when it fails, since front() on an empty string is undefined.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.front(), '[');
  // The pattern starts at the stamp's closing bracket, so it matches only when the message has the
  // line right after the stamp to itself.
  auto first = text.find("]\nfirst message\n");
  auto second = text.find("]\nsecond message\n");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  // Both entries are present and in call order, so the second call appended to the file and did
  // not overwrite it.
  EXPECT_LT(first, second);
  EXPECT_TRUE(capture.Contains("first message"));
  engine::App::ResetDataFolder();
}
