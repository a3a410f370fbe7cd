// Floating change counters: text, drift target, fades, and a drawn HUD counter.

#include <string>

#include "tests/framework/views/ViewsTestSupport.h"
#include "engine/ui/Text.h"
#include "framework/animation/AnimationManager.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/ScreenViews.h"

namespace {
using namespace framework;
using Dir = AnimationManager::ChangeViewMoveDirection;

// The parent is moved and scaled by 2, so a drift that mixes up local and world coordinates ends
// at a wrong place.
class ChangeCountTest : public viewtest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    parent = engine::GameObject::Create("Board");
    parent->GetTransform().SetPosition({3, 10, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
  }
  engine::GameObject* parent = nullptr;
  TweenContainer container;
};

struct DriftCase {
  const char* name;
  int64_t change;
  Dir dir;
  const char* text;
  // Expected world height after the drift, from a start at 10: 11 is one unit up, 8.5 is one and a
  // half down.
  float worldY;
};

class ChangeCountDrift : public ChangeCountTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(ChangeCountDrift, RisesOrSinksByAShareOfItsHeight) {
  const auto& c = GetParam();
  OutlineTextView* view = AnimationManager::GenerateChangeCountView(&parent->GetTransform());
  EXPECT_FLOAT_EQ(view->ColorAlpha(), 0) << "invisible until moved";
  view->SetPosition({4, 10, 0});
  bool arrived = false;
  AnimationManager::MoveChangeCountView(&container, view, c.change, [&] { arrived = true; }, c.dir);
  EXPECT_EQ(view->Text(), c.text);
  // One move puts three tweens in the container under the default tag.
  EXPECT_EQ(container.Count(TweenContainer::TagDefault), 3u);
  // The two waits sample one run: fully visible at 0.5 s, then arrived and faded out by 1.4 s.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(view->ColorAlpha(), 1);
  Seconds(0.9);
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(viewtest::NearV(view->Position(), {4, c.worldY, 0})) << "x is kept under a moved, scaled parent";
  EXPECT_FLOAT_EQ(view->ColorAlpha(), 0) << "faded out after its hold";
  container.Dispose();
}

// Zero has no sign in its text and sinks like a negative change. With Up or Down the direction is
// fixed and the change decides only the text: -3 with Up still reads "-3" but ends at 11.
INSTANTIATE_TEST_SUITE_P(Counters, ChangeCountDrift,
                         ::testing::Values(DriftCase{"PlusFive", 5, Dir::DefineByChangeSign, "+5", 11},
                                           DriftCase{"MinusThree", -3, Dir::DefineByChangeSign, "-3", 8.5f},
                                           DriftCase{"Zero", 0, Dir::DefineByChangeSign, "0", 8.5f},
                                           DriftCase{"UpAlways", -3, Dir::Up, "-3", 11},
                                           DriftCase{"DownAlways", 5, Dir::Down, "+5", 8.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeCountTest, TheShortFormDestroysTheCounterWhenItArrives) {
  OutlineTextView* view = AnimationManager::GenerateChangeCountView(&parent->GetTransform());
  // A Ref turns false once its object is destroyed, so it can be tested after the counter is gone,
  // when the plain view pointer may no longer be used.
  engine::Ref<engine::GameObject> go = &view->GetGameObject();
  // This form takes no arrival callback; the counter removes itself instead.
  AnimationManager::MoveChangeCountView(&container, view, 7, Dir::Up);
  Seconds(1.4);
  EXPECT_FALSE(go) << "gone once it arrived";
  container.Dispose();
}

TEST_F(ChangeCountTest, ShotHudCounter) {
  camera->SetBackgroundColor({0.25f, 0.3f, 0.45f, 1});
  auto* counter = ViewTemplates::Instantiate<OutlineTextView>(ViewTemplates::OutlineTextView, &CanvasRoot());
  Place(counter->GetGameObject(), 0, 40, {200, 50});
  counter->SetText(AnimationManager::PrepareCounterText(1520, engine::TextAnchor::MiddleCenter, 4, 10));
  OutlineTextView* change = AnimationManager::GenerateChangeCountView(&CanvasRoot());
  change->SetLocalPosition(0, 20);
  AnimationManager::MoveChangeCountView(&container, change, 250, Dir::Up);
  // Half a second in, the counter is at full alpha and has not yet arrived, so the picture catches
  // it at its clearest. The container is then disposed while the drift is still under way.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(change->ColorAlpha(), 1);
  Shot("hud_counter");
  container.Dispose();
}

}  // namespace
