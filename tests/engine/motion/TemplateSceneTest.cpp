/*
 * Tests building object trees from named templates and loading scenes at once or over several
 * frames. The template fixture defines a star whose builder wires a view to a child and reads
 * designer values. The journal j records when the build ends and when components wake, so the
 * tests can check that order. The scene tests register builders and preload steps, then step
 * frames to follow progress, activation and cancelling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/motion/AnimationClip.h"
#include "MotionTestSupport.h"
#include "tests/support/GameTemplates.h"

namespace {
using engine::DesignerValues;
using engine::GameObject;
using engine::SceneManager;
using engine::TemplateBuilder;
using engine::Templates;
using enginetest::Recorder;

class StarView : public Recorder {
 public:
  using Recorder::Recorder;
  // Points to the recorder on the child object, which belongs to the same tree; the builder sets
  // it, and it stays null until then.
  Recorder* icon = nullptr;
  float speed = 0;
  engine::Color tint;
  std::shared_ptr<const engine::AnimationClip> pulse;
};

class TemplateTest : public motiontest::MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    // The builder runs at each Instantiate and captures this to reach j, so the definition must
    // not be used once this test object is gone.
    Templates::Define("Prefabs/Star", [this](TemplateBuilder& b) {
      GameObject* root = b.Root("Star");
      root->GetTransform().SetLocalPosition({1, 2, 0});
      auto* view = b.Add<StarView>(root, &j, "star");
      b.Add<Recorder>(b.Child(root, "Icon"), &j, "icon");
      // The child has to be added before this line, because the lookup searches the tree built so
      // far. "iconPath" lets a designer value redirect the lookup, which one failure case uses to
      // name a missing child.
      view->icon = b.Find<Recorder>(root, b.String("iconPath", "Icon"));
      // The second argument is the default when no designer value is given. A value of another
      // kind makes the whole instantiation fail and does not fall back to the default.
      view->speed = b.Float("speed", 1.5f);
      view->tint = b.ColorValue("tint", engine::Color::White());
      view->pulse = b.Clip("pulseClip", "Animations/pulse");
      j.push_back("built");
    });
  }
  void TearDown() override {
    // The definitions and the clip cache are shared by tests, so both are put back before the
    // engine goes down.
    test_support::RestoreGameTemplates();
    engine::AnimationClip::ClearCache();
    MotionTest::TearDown();
  }
};

TEST_F(TemplateTest, TypedWiringAndDesignerValuesUnderAParentKeepingLocalValues) {
  GameObject* board = GameObject::Create("board");
  // The parent sits away from the origin so that local and world positions differ: local (1, 2, 0)
  // must stay as the template set it, which puts the star at (11, 2, 0) in the world.
  board->GetTransform().SetPosition({10, 0, 0});
  auto* star = Templates::Instantiate<StarView>("Prefabs/Star", &board->GetTransform(),
                                                {{"speed", 3.0f}, {"tint", engine::Color{1, 0, 0, 1}}});
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->GetTransform().Parent(), &board->GetTransform());
  EXPECT_EQ(star->GetTransform().LocalPosition(), (engine::Vector3{1, 2, 0}));
  EXPECT_EQ(star->GetTransform().Position(), (engine::Vector3{11, 2, 0}));
  ASSERT_NE(star->icon, nullptr);
  EXPECT_EQ(star->icon->GetGameObject().Name(), "Icon");
  EXPECT_EQ(star->speed, 3.0f);
  EXPECT_EQ(star->tint, (engine::Color{1, 0, 0, 1}));
  ASSERT_NE(star->pulse, nullptr);
  EXPECT_TRUE(star->pulse->IsLooping());
  // "built" comes first, so components wake after the whole tree is wired and an Awake may use
  // view->icon. The root's component gets Awake and OnEnable before the child's does.
  EXPECT_EQ(j, (std::vector<std::string>{"built", "star.Awake", "star.OnEnable", "icon.Awake", "icon.OnEnable"}));

  auto* plain = Templates::Instantiate<StarView>("Prefabs/Star");
  ASSERT_NE(plain, nullptr);
  // The values given to the first instance must not carry over to the next.
  EXPECT_EQ(plain->speed, 1.5f) << "the template's default";
}

// One failing instantiation: the test's name, the designer values that cause the failure and a
// piece of text the log must contain.
struct BadInstance {
  const char* name;
  DesignerValues values;
  const char* message;
};

class TemplateFailure : public TemplateTest, public ::testing::WithParamInterface<BadInstance> {};

TEST_P(TemplateFailure, IsLoggedWithTheTemplateAndNothingOfItWakes) {
  EXPECT_EQ(Templates::Instantiate("Prefabs/Star", nullptr, GetParam().values), nullptr);
  EXPECT_TRUE(sink_->Contains("Object template 'Prefabs/Star'"));
  EXPECT_TRUE(sink_->Contains(GetParam().message));
  // An empty journal shows two things: the builder broke off before its last line, and no
  // component of the half-built tree got Awake.
  EXPECT_EQ(j, (std::vector<std::string>{}));
  // Destruction takes effect in the course of a frame, so the object count is read after one.
  Frames(1);
  EXPECT_EQ(engine::World::Current().ObjectCount(), 0u) << "the partial tree is destroyed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFailure,
    ::testing::Values(BadInstance{"MissingChild", {{"iconPath", std::string("Nowhere")}}, "no child 'Nowhere'"},
                      BadInstance{"WrongKindOfValue", {{"speed", std::string("fast")}}, "'speed' is of another kind"},
                      BadInstance{"MissingClip", {{"pulseClip", std::string("Animations/none")}},
                                  "clip 'Animations/none'"}),
    [](const ::testing::TestParamInfo<BadInstance>& i) { return std::string(i.param.name); });

TEST_F(TemplateTest, AskingForAComponentTheRootLacksGivesNone) {
  // The typed form returns a component of the root, which here has a StarView and no Tinted. The
  // template itself builds without error.
  EXPECT_EQ(Templates::Instantiate<motiontest::Tinted>("Prefabs/Star"), nullptr);
  EXPECT_TRUE(sink_->Contains("has no component of the kind asked for"));
  EXPECT_EQ(Templates::Instantiate("Prefabs/Unknown"), nullptr);
}

// ---- scenes

class SceneLoadTest : public motiontest::MotionTest {};

TEST_F(SceneLoadTest, AsyncLoadPreloadsStepByStepAndHoldsAtNinetyPercent) {
  std::vector<std::string> log;
  SceneManager::RegisterScene("menu", [] { GameObject::Create("menu object"); });
  SceneManager::RegisterScene("level", [&] {
    GameObject::Create("level object")->AddComponent<Recorder>(&j, "level");
    log.push_back("built");
  });
  // The counter i is captured by value because the steps run frames later, when the loop is over.
  // A reference would dangle.
  for (int i = 0; i < 3; ++i) SceneManager::AddPreloadStep("level", [&log, i] { log.push_back("step" + std::to_string(i)); });
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  Frames(1);
  GameObject* survivor = GameObject::Create("manager");
  // The manager is created inside the menu scene, so without this mark the switch to the level
  // would take it along with the menu object.
  engine::DontDestroyOnLoad(survivor);
  // A Ref turns false once its object is destroyed, so it can be tested after the switch, where a
  // raw pointer would dangle.
  const engine::Ref<GameObject> menuObject = engine::World::Current().RootObjects().front();

  auto load = SceneManager::LoadSceneAsync("level");
  ASSERT_TRUE(load);
  load->SetAllowSceneActivation(false);
  load->OnCompleted([&] { log.push_back("completed"); });
  std::vector<float> progress;
  // One preload step runs per frame. The three steps share the first 0.9 of the progress, 0.3
  // each, and the rest is kept for the activation, so the value stands at 0.9 while that is held
  // back.
  for (int f = 0; f < 6; ++f) {
    Frames(1);
    progress.push_back(load->Progress());
  }
  const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f};
  for (std::size_t f = 0; f < progress.size(); ++f) EXPECT_NEAR(progress[f], expected[f], 1e-6) << "frame " << f + 1;
  EXPECT_FALSE(load->IsDone());
  EXPECT_TRUE(menuObject) << "the old scene stays until activation";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "menu");
  // Activation waits for the next frame. That one frame builds the level, destroys the menu's
  // object, runs the level component's Start and reports completion.
  load->SetAllowSceneActivation(true);
  Frames(1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "level");
  EXPECT_FALSE(menuObject);
  EXPECT_TRUE(engine::Ref<GameObject>(survivor));
  // The scene's builder ran once, after the last preload step, and the completion handler came
  // after it.
  EXPECT_EQ(log, (std::vector<std::string>{"step0", "step1", "step2", "built", "completed"}));
  EXPECT_EQ(j, (std::vector<std::string>{"level.Awake", "level.OnEnable", "level.Start"}));
  bool late = false;
  load->OnCompleted([&] { late = true; });
  EXPECT_TRUE(late) << "a handler set after completion runs at once";
}

TEST_F(SceneLoadTest, ALaterLoadCancelsTheWaitingOneAndSyncLoadsPreloadAtOnce) {
  int steps = 0;
  SceneManager::RegisterScene("a", [] {});
  SceneManager::RegisterScene("b", [] {});
  SceneManager::AddPreloadStep("b", [&] { ++steps; });
  SceneManager::AddPreloadStep("b", [&] { ++steps; });
  auto first = SceneManager::LoadSceneAsync("a");
  // Holding back activation keeps the load of "a" waiting, so that the load of "b" finds something
  // to cancel.
  first->SetAllowSceneActivation(false);
  Frames(2);
  ASSERT_TRUE(SceneManager::LoadScene("b"));
  EXPECT_TRUE(first->IsCancelled());
  // A synchronous load doesn't spread its preload: after a single frame both steps have run and
  // the scene is active.
  Frames(1);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "b");
  // A cancelled load doesn't count as done, so code that waits for IsDone has to look at
  // IsCancelled too.
  EXPECT_FALSE(first->IsDone());
}

}  // namespace
