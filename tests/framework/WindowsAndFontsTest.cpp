// The window set with the back key, sprite-font row layout and the
// appear/disappear reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fw2TestSupport.h"
#include "engine/Input.h"
#include "framework/dialogs/WindowSet.h"
#include "framework/fonts/SpriteFonts.h"
#include "framework/services/DeviceInputManager.h"

namespace {

using framework::WindowSet;

// Stands as both window and listener, so Show can pass the same object for both arguments of Add.
// The counter tells which window heard the back key.
class Window : public engine::Behaviour, public framework::IBackButtonListener {
 public:
  void OnBackButton() override { ++backs; }
  int backs = 0;
};

class WindowSetTest : public fw2test::Fw2Test {
 protected:
  void SetUp() override {
    Fw2Test::SetUp();
    // The set is a single instance shared by the whole test program. Entries left by one test
    // would change Count and ActiveWindow in the next, so it is reset on both sides of each test.
    WindowSet::ResetInstance();
  }
  void TearDown() override {
    WindowSet::ResetInstance();
    Fw2Test::TearDown();
  }
  Window& Make(const char* name) { return *engine::GameObject::Create(name)->AddComponent<Window>(); }
  void Show(Window& w) { WindowSet::GetInstance().Add(w, w); }
  void Hide(Window& w) { WindowSet::GetInstance().Remove(w); }
  engine::Behaviour* Active() { return WindowSet::GetInstance().ActiveWindow(); }
};

TEST_F(WindowSetTest, FreedPlacesAreTakenAgain) {
  Window &a = Make("A"), &b = Make("B"), &c = Make("C"), &d = Make("D");
  Show(a);
  Show(b);
  Show(c);
  EXPECT_EQ(Active(), &c);
  // A, B and C hold places 0, 1 and 2. Hiding B frees place 1 and D takes it, so C at place 2
  // stays active. Once C goes, D at place 1 is above A at place 0.
  Hide(b);
  Show(d);
  EXPECT_EQ(Active(), &c) << "D took B's freed place";
  Hide(c);
  EXPECT_EQ(Active(), &d);
}

TEST_F(WindowSetTest, ShowingTwiceKeepsOneEntry) {
  Window& a = Make("A");
  Show(a);
  // A second entry would survive the first Hide and keep A active. The second Hide checks that
  // removing an absent window does no harm.
  Show(a);
  EXPECT_EQ(WindowSet::GetInstance().Count(), 1u);
  Hide(a);
  Hide(a);
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(WindowSetTest, AWindowWhoseSceneWentAwayNeverBlocksTheBackKey) {
  engine::GameObject::Create("input")->AddComponent<framework::DeviceInputManager>();
  Window &a = Make("A"), &b = Make("B");
  Show(a);
  Show(b);
  // The window is destroyed without a Hide, so nobody calls Remove for it. The set has to notice
  // by itself that its entry is dead.
  engine::Destroy(&b.GetGameObject());  // as a scene load does
  Step();
  EXPECT_EQ(WindowSet::GetInstance().Count(), 1u);
  engine::Input::EnqueueKeyDown(engine::Input::kBackKey);
  Step();
  EXPECT_EQ(a.backs, 1) << "the window below hears the back key";
}

// A listener apart from its window, so the test can watch it after the
// window's object is gone.
struct BackCounter : framework::IBackButtonListener {
  void OnBackButton() override { ++backs; }
  int backs = 0;
};

TEST_F(WindowSetTest, AGoneWindowOnTopIsSkippedWhenTheSetIsAsked) {
  engine::GameObject::Create("input")->AddComponent<framework::DeviceInputManager>();
  Window &below = Make("Below"), &top = Make("Top");
  BackCounter belowListener, topListener;
  WindowSet::GetInstance().Add(below, belowListener);
  WindowSet::GetInstance().Add(top, topListener);
  engine::Destroy(&top.GetGameObject());
  // Unlike the test above, no Count call comes between the destruction and the key, so the key's
  // own path has to drop the dead entry.
  Step();
  // Nothing else asked the set since: the back key is the first to.
  engine::Input::EnqueueKeyDown(engine::Input::kBackKey);
  Step();
  EXPECT_EQ(topListener.backs, 0) << "the gone window's listener is not called";
  EXPECT_EQ(belowListener.backs, 1) << "the live window below hears the back key";

  Window& next = Make("Next");
  BackCounter nextListener;
  WindowSet::GetInstance().Add(next, nextListener);
  // The same situation again, but here ActiveWindow is the first to ask the set after the
  // destruction.
  engine::Destroy(&next.GetGameObject());
  Step();
  EXPECT_EQ(Active(), &below) << "the active window is the live one below the gone one";
}

TEST(SpriteTextLayout, CentredRowWithSpacing) {
  // The row is 40 + 4 + 30 = 74 wide and centred on 0, so it starts at -37. The first centre is
  // -37 + 20 = -17 and the second is -37 + 40 + 4 + 15 = 22.
  const auto x = framework::SpriteTextLayout::CharacterPositions({40, 30}, 4, 1);
  ASSERT_EQ(x.size(), 2u);
  EXPECT_FLOAT_EQ(x[0], -17);
  EXPECT_FLOAT_EQ(x[1], 22);
  // The last argument scales the whole row, spacing included: 22 * 2 = 44.
  const auto scaled = framework::SpriteTextLayout::CharacterPositions({40, 30}, 4, 2);
  EXPECT_FLOAT_EQ(scaled[1], 44);
  EXPECT_TRUE(framework::SpriteTextLayout::CharacterPositions({}, 4, 1).empty());
  // Spacing counts only between characters, so a lone one sits exactly at 0.
  EXPECT_FLOAT_EQ(framework::SpriteTextLayout::CharacterPositions({20}, 4, 1)[0], 0);
}

class Observer : public framework::AppearDisappearStateMachine::IObserver {
 public:
  void OnAppearAnimationStateEnter() override { log.push_back("appear"); }
  void OnAppearAnimationStateExit() override { log.push_back("appeared"); }
  void OnDisappearAnimationStateEnter() override { log.push_back("disappear"); }
  void OnDisappearAnimationStateExit() override { log.push_back("disappeared"); }
  std::vector<std::string> log;
};

TEST(AppearDisappear, StateNamesDecideTheCall) {
  framework::AppearDisappearStateMachine machine;
  Observer o;
  machine.Init(&o);
  // Six names give four calls. "Idle" and the lower-case "appear" report nothing, so names must
  // match exactly, and entering an idle state is what reports the end of the animation before it.
  for (const char* s : {"Appear", "AppearIdle", "Idle", "Disappear", "DisappearIdle", "appear"}) machine.OnStateEnter(s);
  EXPECT_EQ(o.log, (std::vector<std::string>{"appear", "appeared", "disappear", "disappeared"}));
}

}  // namespace

#include "framework/fonts/HudCtrl.h"

namespace {

// A bar with a sorting stack, as the HUD's item bars have.
struct FakeBar {
  struct Value {
    int layer, order;
    bool enabled;
  };
  int layer = 2, order = 5;
  bool enabled = true;
  std::vector<Value> stack;
  void PushSortingValue(int l, int o, bool data) {
    // Saves the values in force before the change, so nested pushes unwind in reverse order.
    stack.push_back({layer, order, enabled});
    layer = l;
    order = o;
    enabled = data;
  }
  void PopSortingValue(bool data) {
    if (stack.empty()) {
      layer = 2;
      order = 5;
      enabled = data;
      return;
    }
    // A copy, because pop_back destroys the element that back refers to.
    const Value v = stack.back();
    stack.pop_back();
    layer = v.layer;
    order = v.order;
    // The stack is tested after the pop, so the outermost pop takes the caller's flag while inner
    // pops restore the saved one.
    enabled = stack.empty() ? data : v.enabled;
  }
};

struct FakeDialog {
  int layer, order;
  int SortingLayerID() const { return layer; }
  int SortingOrder() const { return order; }
};

TEST(HudCtrl, LiftsBarsAboveTheDialogAndPutsThemBack) {
  FakeBar a, b;
  framework::HudCtrl<FakeBar> hud({&a, &b});
  hud.LiftHudItemBarViewsSortingValue(FakeDialog{7, 30});
  EXPECT_EQ(a.layer, 7);
  EXPECT_EQ(b.order, 31);
  EXPECT_FALSE(a.enabled);
  // A second lift without a pop nests: the orders go 5, 31, 41, and the two pops bring back 31 and
  // then 5.
  hud.LiftHudItemBarViewsSortingValue(FakeDialog{7, 40});
  EXPECT_EQ(a.order, 41);
  hud.PopHudItemBarViewsSortingValue();
  EXPECT_EQ(a.order, 31);
  hud.PopHudItemBarViewsSortingValue();
  EXPECT_EQ(a.layer, 2);
  EXPECT_EQ(a.order, 5);
  EXPECT_TRUE(b.enabled);
  // With no bars, both calls have nothing to do and must simply return.
  framework::HudCtrl<FakeBar> none;
  none.LiftHudItemBarViewsSortingValue(FakeDialog{1, 1});
  none.PopHudItemBarViewsSortingValue();
}

}  // namespace
