// The small test components: the logging assertions, the row of numbered
// buttons and its exit, the hierarchy of offset children.

#include <gtest/gtest.h>

#include "devtools/ContentWalkers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

using devtools::TestUtilities;

TEST(TestUtilitiesTest, AssertionsAnswerWhatTheyCheck) {
  // A failed check comes back as a false return value and does not fail the running test by
  // itself, so both outcomes can be asserted here.
  EXPECT_FALSE(TestUtilities::TestEquality(2, 3, "Count", "done"));
  EXPECT_TRUE(TestUtilities::TestEquality(3, 3, "Count", "done"));
  EXPECT_TRUE(TestUtilities::TestTrue(true, "fail", "done"));
  EXPECT_FALSE(TestUtilities::TestTrue(false, "fail", "done"));
}

// The engine is a singleton that holds the objects of a test. Resetting it before and after each
// case keeps a menu built in one test out of the next.
class TestLevelMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::ResetInstance(); }
  void TearDown() override { engine::Engine::ResetInstance(); }

  // Init runs before any frame is stepped, so the buttons can be read straight away. The reference
  // stays good only until the menu's object is destroyed.
  devtools::TestLevelMenu& Menu(int32_t count) {
    auto* go = engine::RectTransform::CreateObject("menu");
    auto* menu = go->AddComponent<devtools::TestLevelMenu>();
    menu->Init(count);
    return *menu;
  }
  // Lists name and local x in child order, so a comparison also checks that the exit comes last.
  static std::vector<std::pair<std::string, float>> Buttons(devtools::TestLevelMenu& menu) {
    std::vector<std::pair<std::string, float>> out;
    auto& t = menu.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
      out.emplace_back(t.GetChild(i)->GetGameObject().Name(), t.GetChild(i)->LocalPosition().x);
    return out;
  }
};

TEST_F(TestLevelMenuTest, ButtonsSitSeventyApartAroundTheMiddle) {
  EXPECT_EQ(Buttons(Menu(0)), (std::vector<std::pair<std::string, float>>{{"testExit", 0}}));
  // Three levels and the exit make four buttons with three gaps: 3 * 70 = 210 wide, so the row
  // starts at -105 and ends at 105. With no levels the exit stands alone at 0.
  EXPECT_EQ(Buttons(Menu(3)), (std::vector<std::pair<std::string, float>>{
                                  {"testLevelWidget_0", -105}, {"testLevelWidget_1", -35}, {"testLevelWidget_2", 35},
                                  {"testExit", 105}}));
}

TEST_F(TestLevelMenuTest, ALevelButtonWithoutListenersLeavesTheMenu) {
  auto& menu = Menu(2);
  // The Ref can be asked whether the menu still exists. The plain reference cannot, and must not
  // be used once the menu is gone.
  engine::Ref<devtools::TestLevelMenu> ref(&menu);
  menu.OnButtonClicked(1);
  engine::Engine::GetInstance().StepFrames(1);
  ASSERT_TRUE(ref) << "nobody listens: the menu stays";
  int clicked = -1;
  ref->LevelClicked.AddListener([&clicked](int32_t i) { clicked = i; });
  ref->OnButtonClicked(1);
  // Destruction is carried out within a frame, so the Ref is checked after a step and not right
  // after the click.
  engine::Engine::GetInstance().StepFrames(1);
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(ref) << "a level chosen takes the menu away";
}

TEST_F(TestLevelMenuTest, LocalPositionTesterBuildsFiveOffsetChildren) {
  auto* go = engine::GameObject::Create("tester");
  go->AddComponent<devtools::LocalPositionTester>();
  // One frame lets the component's start-up hooks run before the children are counted.
  engine::Engine::GetInstance().StepFrames(1);
  ASSERT_EQ(go->GetTransform().ChildCount(), 1);
  auto* root = go->GetTransform().GetChild(0);
  EXPECT_EQ(root->GetGameObject().Name(), "transform_obj");
  ASSERT_EQ(root->ChildCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(root->GetChild(i)->LocalPosition().x, 10.0f * static_cast<float>(i));
}

}  // namespace
