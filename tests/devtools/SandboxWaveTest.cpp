// The sandbox's child blow-up wave on its 8 x 8 grid: which cells each pass
// takes, the waits between passes, the cells no line reaches, and the
// gravity preview switch with its lock.

#include <gtest/gtest.h>

#include <map>

#include "devtools/SandboxLogic.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Widgets.h"
#include "level/CurrentLevelLink.h"

namespace {

using devtools::DummyLevelLogic;

// Drives a DummyLevelLogic on a bare game object, with no scene loaded, and uses counted engine
// frames as the clock. Most wave tests go through Wave, which starts the routine with a callback
// that only records and then steps the engine until it ends; one calls CollapseShape directly for
// its timing, and the gravity test sets up its own object. Engine, time scale and animation speed
// are process-wide, so the wave's frame numbers rely on the reset done before each test.
class RecordingIndicator final : public IGravityIndicator {
 public:
  // The opening direction and later turns go into one list, so it can be compared entry by entry
  // with the previews.
  void OnInited(GravityDirect g, bool) override { shown.push_back(g); }
  void OnGravityProgressChanged(float) override {}
  void OnGravityChanged(GravityDirect g) override { shown.push_back(g); }
  std::vector<GravityDirect> shown;
};

class SandboxWave : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
    framework::AnimationManager::ResetInstance();
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::Normal,
                                                              false);
    auto* go = engine::GameObject::Create("Sandbox");
    logic = go->AddComponent<DummyLevelLogic>();
  }
  void TearDown() override {
    framework::AnimationManager::ResetInstance();
    engine::Engine::ResetInstance();
  }

  // Runs the wave over `cells` from the centre; answers each cell's pass
  // (the frame it was blown up in) and the routine's running time.
  std::map<GridPosition, int> Wave(GridPosition centre, const std::vector<GridPosition>& positions,
                                   float maxDuration, float* seconds = nullptr) {
    std::vector<ICellCtrl*> cells;
    for (const auto& p : positions) cells.push_back(&logic->Cell(p.Row, p.Column));
    std::map<GridPosition, int> frames;
    int frame = 0;
    // Captures Wave's locals by reference, which works because Wave steps until the routine is
    // over before they go out of scope.
    auto blowUp = [&](ICellCtrl& cell) {
      EXPECT_FALSE(frames.contains(cell.Position())) << "blown up twice";
      frames[cell.Position()] = frame;
      order.push_back(cell.Position());
      return 0.05f;
    };
    const double start = static_cast<double>(engine::Time::ScaledTime());
    // The routine runs up to its first wait inside this call, while `frame` is still 0, so the
    // first pass is recorded as 0.
    auto handle = logic->StartRoutine(logic->CollapseSpecialChildren(
        logic->Cell(centre.Row, centre.Column), cells,
        {GridNeighbor::CrossNeighborTypes.begin(), GridNeighbor::CrossNeighborTypes.end()}, blowUp, maxDuration));
    // The cap turns a routine that never ends into a failed check below instead of a hang.
    while (handle.IsRunning() && frame < 1000) {
      ++frame;
      engine::Engine::GetInstance().StepFrames(1);
    }
    EXPECT_FALSE(handle.IsRunning());
    if (seconds) *seconds = static_cast<float>(static_cast<double>(engine::Time::ScaledTime()) - start);
    return frames;
  }

  DummyLevelLogic* logic = nullptr;
  // Needed beside the frame map, which can't tell the cells of one pass apart. Wave appends
  // without clearing it.
  std::vector<GridPosition> order;
};

// From column 3 the left side is used up after three passes (2, 1, 0) while the right needs four
// (4 to 7), so column 7 goes alone in frame 0 + 2 + 1 + 1 = 4.
TEST_F(SandboxWave, TheCentresRowGoesOutwardsAColumnAPass) {
  std::vector<GridPosition> row;
  for (int c = 0; c < 8; ++c)
    if (c != 3) row.push_back({3, c});
  const auto frames = Wave({3, 3}, row, 0);
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_EQ(frames.at({3, 2}), 0);
  EXPECT_EQ(frames.at({3, 4}), 0);
  // 0.02 s after the first pass: two 1/60 s frames.
  EXPECT_EQ(frames.at({3, 1}), 2);
  EXPECT_EQ(frames.at({3, 5}), 2);
  // 0.01 s after each later pass: one frame.
  EXPECT_EQ(frames.at({3, 0}), 3);
  EXPECT_EQ(frames.at({3, 6}), 3);
  EXPECT_EQ(frames.at({3, 7}), 4);
}

// (7,7) is diagonal to the centre, so the cross directions miss it. It is listed first to show
// that being on a line decides, not the place in the list.
TEST_F(SandboxWave, ACellOnNoLineGoesAfterThePassesInListOrder) {
  const auto frames = Wave({3, 3}, {{7, 7}, {3, 4}}, 0);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(order, (std::vector<GridPosition>{{3, 4}, {7, 7}}));
  EXPECT_GT(frames.at({7, 7}), frames.at({3, 4}));
}

TEST_F(SandboxWave, AnEmptyListWaitsItsLeastRunningTime) {
  float seconds = 0;
  const auto frames = Wave({3, 3}, {}, 0.5f, &seconds);
  EXPECT_TRUE(frames.empty());
  EXPECT_GE(seconds, 0.5f - 1e-4f);
  EXPECT_LT(seconds, 0.5f + 2.0f / 60.0f);
}

TEST_F(SandboxWave, TheOverlapGivesTheWaitBeforeTheNextBlowUp) {
  float duration = 0, delay = 0;
  auto blowUp = [](ICellCtrl&) { return 0.05f; };
  logic->CollapseShape(logic->Cell(0, 0), blowUp, duration, 1, delay);
  EXPECT_FLOAT_EQ(duration, 0.05f);
  EXPECT_NEAR(delay, 0.02f, 1e-6f);
  logic->CollapseShape(logic->Cell(0, 0), blowUp, duration, 2, delay);
  EXPECT_NEAR(delay, 0.01f, 1e-6f);
  // An overlap of 5 gives the same 0.01 s as 2: the wait has stopped shrinking.
  logic->CollapseShape(logic->Cell(0, 0), blowUp, duration, 5, delay);
  EXPECT_NEAR(delay, 0.01f, 1e-6f);
}

TEST(SandboxGravity, TurnsClockwiseAndIsLockedForThreeSeconds) {
  engine::Engine::ResetInstance();
  engine::Time::SetTimeScale(1.0f);
  RecordingIndicator indicator;
  std::vector<GravityDirect> previews;
  auto* go = engine::GameObject::Create("Sandbox");
  // Kept inactive until indicator, preview and button are set, because activation already
  // announces the opening direction.
  go->SetActive(false);
  auto* logic = go->AddComponent<DummyLevelLogic>();
  logic->GravityIndicator = &indicator;
  logic->ShowGravityPreview = [&previews](GravityDirect g) {
    previews.push_back(g);
    return 1.0f;
  };
  auto* buttonObject = engine::GameObject::Create("GravityButton");
  auto* button = buttonObject->AddComponent<engine::Button>();
  logic->GravityButton = engine::Ref<engine::Selectable>(button);
  go->SetActive(true);
  for (int press = 0; press < 4; ++press) {
    logic->SwitchGravity();
    EXPECT_FALSE(button->Interactable());
    logic->SwitchGravity();  // refused while locked
    // 180 frames of 1/60 s make up the three seconds; the extra one leaves room for the lock to
    // run out.
    engine::Engine::GetInstance().StepFrames(3 * 60 + 1);
    EXPECT_TRUE(button->Interactable());
  }
  // One entry from activation and one per accepted press, 1 + 4 = 5; if the refused presses
  // counted there would be nine.
  EXPECT_EQ(previews, (std::vector<GravityDirect>{GravityDirect::Bottom, GravityDirect::Left, GravityDirect::Top,
                                                  GravityDirect::Right, GravityDirect::Bottom}));
  EXPECT_EQ(indicator.shown, previews);
  EXPECT_EQ(logic->CurrentGravity(), GravityDirect::Bottom);
  framework::AnimationManager::ResetInstance();
  // The component refers to the locals `indicator` and `previews`, so the engine is reset while
  // they still exist.
  engine::Engine::ResetInstance();
}

}  // namespace
