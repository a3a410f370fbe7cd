// The sandbox scene: each scenario button played through the real scene on
// the drawn board; its pairing goes off and its waves blow up exactly the
// plain pieces it names, in waves from the centre. With GAME_TEST_SHOTS=DIR
// each scenario's peak moment is written there.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "board_view/DrawnGridView.h"
#include "devtools/SandboxScene.h"
#include "engine/Time.h"
#include "engine/ui/Widgets.h"
#include "tests/support/DrawnScene.h"

namespace {

using devtools::DummyLevelLogic;
using Cells = std::set<GridPosition>;

Cells RowBut(int32_t row, std::initializer_list<int32_t> skip) {
  Cells out;
  for (int32_t c = 0; c < 8; ++c)
    if (std::find(skip.begin(), skip.end(), c) == skip.end()) out.insert({row, c});
  return out;
}
Cells ColumnBut(int32_t column, std::initializer_list<int32_t> skip) {
  Cells out;
  for (int32_t r = 0; r < 8; ++r)
    if (std::find(skip.begin(), skip.end(), r) == skip.end()) out.insert({r, column});
  return out;
}
Cells Of(std::initializer_list<Cells> parts) {
  Cells out;
  for (const auto& p : parts) out.insert(p.begin(), p.end());
  return out;
}

struct ScenarioCase {
  std::size_t index;  // in devtools::SandboxScenarios()
  Cells blown;        // the pieces its waves take, the centre aside
  float peak;         // seconds after the press when most is under way
};

std::vector<ScenarioCase> Cases() {
  return {
      {0, Of({RowBut(1, {1}), RowBut(2, {1}), RowBut(0, {1}), {{0, 1}, {2, 1}}}), 1.7f},
      {1, Of({RowBut(1, {4}), ColumnBut(3, {1}), ColumnBut(5, {1}), {{2, 4}, {0, 4}}}), 1.7f},
      {2, Of({ColumnBut(3, {3}), RowBut(4, {3}), RowBut(2, {3}), {{3, 4}, {3, 2}}}), 1.7f},
      {3, Of({ColumnBut(6, {3}), ColumnBut(7, {3}), ColumnBut(5, {3}), {{3, 5}, {3, 7}}}), 1.7f},
      {4, Of({RowBut(5, {1}), RowBut(3, {1}), ColumnBut(2, {3, 4, 5}), ColumnBut(0, {3, 4, 5})}), 0.7f},
      {5, Of({{{7, 3}, {6, 4}, {5, 3}, {6, 2}}, RowBut(7, {3}), RowBut(5, {3}), {{2, 5}, {3, 5}, {2, 6}, {1, 5}, {2, 4}}}),
       1.3f},
      {6, Of({{{7, 6}, {6, 7}, {5, 6}, {6, 5}}, ColumnBut(7, {6}), ColumnBut(5, {6}), {{2, 2}, {3, 2}, {2, 3}, {1, 2}, {2, 1}}}),
       1.3f},
  };
}

std::string NameOf(std::size_t index) {
  std::string name = devtools::SandboxScenarios().at(index).name;
  std::erase(name, ' ');
  return name;
}
void PrintTo(const ScenarioCase& c, std::ostream* os) { *os << NameOf(c.index); }
std::string CaseName(const ::testing::TestParamInfo<ScenarioCase>& info) { return NameOf(info.param.index); }

class SandboxSceneTest : public drawn_scene::DrawnSceneTest, public ::testing::WithParamInterface<ScenarioCase> {
 protected:
  bool Draws() const override { return true; }
  engine::Vector2 ScreenSize() const override { return {720, 1280}; }

  DummyLevelLogic& Open() {
    devtools::RegisterSandboxScene();
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::Normal,
                                                              false);
    EXPECT_TRUE(engine::SceneManager::LoadScene(devtools::kSandboxSceneName));
    Step(3);
    auto* sandbox = devtools::CurrentSandbox();
    if (!sandbox || !sandbox->BoardView()) throw std::runtime_error("the sandbox scene has no board");
    return *sandbox;
  }
  static bool Shows(DummyLevelLogic& s, GridPosition p) {
    return s.BoardView()->CellView(s.Cell(p.Row, p.Column)).ShapeSpriteView() != nullptr;
  }
  // Steps a frame; notes the frame each cell's piece left in.
  static void StepNoting(DummyLevelLogic& s, std::map<GridPosition, int>& goneAt, int frame) {
    Step();
    for (int32_t r = 0; r < 8; ++r)
      for (int32_t c = 0; c < 8; ++c)
        if (!goneAt.contains({r, c}) && !Shows(s, {r, c})) goneAt[{r, c}] = frame;
  }
};

TEST_P(SandboxSceneTest, TheButtonFiresThePairingAndItsWavesTakeExactlyTheirPieces) {
  DummyLevelLogic& sandbox = Open();
  const auto& scenario = devtools::SandboxScenarios().at(GetParam().index);
  const GridPosition centre = scenario.centre;
  // Every cell holds its authored piece; the centre the combined one.
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t c = 0; c < 8; ++c) ASSERT_TRUE(Shows(sandbox, {r, c})) << GridPosition(r, c).ToString();
  EXPECT_EQ(sandbox.Cell(centre.Row, centre.Column).ShapeType(), scenario.piece);
  auto* centrePicture = sandbox.BoardView()->CellView(sandbox.Cell(centre.Row, centre.Column)).ShapeSpriteView();
  engine::Ref<engine::GameObject> pictureObject = centrePicture->SceneObject();

  ASSERT_EQ(sandbox.ScenarioButtons.size(), devtools::SandboxScenarios().size());
  auto* button = sandbox.ScenarioButtons[GetParam().index].Get();
  ASSERT_NE(button, nullptr) << scenario.name;
  const double pressed = static_cast<double>(engine::Time::ScaledTime());
  button->OnClick().Invoke();
  bool shot = false;
  std::map<GridPosition, int> goneAt;
  int frame = 0;
  for (; frame < 900 && !(shot && sandbox.RunningRoutineCount() == 0 && frame > 60); ++frame) {
    StepNoting(sandbox, goneAt, frame);
    if (!shot && engine::Time::ScaledTime() - pressed >= GetParam().peak) {
      Shot(std::string("sandbox_") + NameOf(GetParam().index));
      shot = true;
    }
  }
  EXPECT_TRUE(shot);
  // The pairing's own pictures may outlast the last wave a little.
  Step(120);
  EXPECT_EQ(sandbox.RunningRoutineCount(), 0) << "the scenario's routine did not end";
  // The pairing went off: its picture left the cell and is gone or back in its pool.
  EXPECT_TRUE(goneAt.contains(centre));
  EXPECT_TRUE(pictureObject.IsDestroyed() || centrePicture->IsFree());
  Cells gone;
  for (const auto& [p, f] : goneAt)
    if (p != centre) gone.insert(p);
  EXPECT_EQ(gone, GetParam().blown);
  EXPECT_EQ(sandbox.BoardView()->ActiveSpecialAnimations(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryScenario, SandboxSceneTest, ::testing::ValuesIn(Cases()), CaseName);

class SandboxSceneOrder : public SandboxSceneTest {};

// The waves spread from the centre: the first pieces of a wave go together,
// later ones a pass further out each.
TEST_F(SandboxSceneOrder, WavesSpreadFromTheCentreCellAPassAtATime) {
  DummyLevelLogic& sandbox = Open();
  std::map<GridPosition, int> goneAt;
  auto run = [&](DummyLevelLogic& s, engine::RoutineHandle handle) {
    for (int frame = 0; frame < 900 && (handle.IsRunning() || s.RunningRoutineCount() > 0); ++frame)
      StepNoting(s, goneAt, frame);
  };
  run(sandbox, sandbox.CollapseRailsHPropeller());
  // The profit cell's cross goes out from (6,3), not from the profit cell.
  EXPECT_LT(goneAt.at({2, 4}), goneAt.at({2, 5}));
  EXPECT_EQ(goneAt.at({1, 5}), goneAt.at({2, 5}));
  EXPECT_EQ(goneAt.at({3, 5}), goneAt.at({2, 5}));
  EXPECT_LT(goneAt.at({2, 5}), goneAt.at({2, 6}));
  // The cross neighbours go before the rails rows, the rails rows before the profit cell.
  EXPECT_LT(goneAt.at({7, 3}), goneAt.at({7, 0}));
  EXPECT_LT(goneAt.at({7, 0}), goneAt.at({2, 4}));

  // A fresh scene: the propeller's waves took pieces of the scotch's rows.
  goneAt.clear();
  DummyLevelLogic& fresh = Open();
  run(fresh, fresh.CollapseScotchHRailsH());
  // The scotch row first, its two neighbours of the centre together, then outwards.
  EXPECT_EQ(goneAt.at({1, 0}), goneAt.at({1, 2}));
  EXPECT_LT(goneAt.at({1, 2}), goneAt.at({1, 3}));
  EXPECT_LT(goneAt.at({1, 3}), goneAt.at({1, 7}));
  // The rails rows after the scotch's row: the columns to 6 in the first pass, column 7 after them.
  EXPECT_LT(goneAt.at({1, 7}), goneAt.at({2, 0}));
  EXPECT_EQ(goneAt.at({2, 0}), goneAt.at({0, 6}));
  EXPECT_LT(goneAt.at({2, 6}), goneAt.at({2, 7}));
}

// A second press finds the centre without its piece and the cells empty:
// it runs out without a crash and takes nothing more.
TEST_F(SandboxSceneOrder, ASecondPressOnEmptiedCellsRunsOutQuietly) {
  DummyLevelLogic& sandbox = Open();
  std::map<GridPosition, int> goneAt;
  for (int press = 0; press < 2; ++press) {
    auto handle = sandbox.CollapseRailsHPropeller();
    for (int frame = 0; frame < 900 && (handle.IsRunning() || sandbox.RunningRoutineCount() > 0); ++frame)
      StepNoting(sandbox, goneAt, press);
    EXPECT_FALSE(handle.IsRunning()) << "press " << press;
  }
  Step(120);
  int second = 0;
  for (const auto& [p, press] : goneAt) second += press;
  EXPECT_EQ(second, 0) << "the second press took pieces the first left";
  EXPECT_EQ(goneAt.size(), 1 + 4 + 14 + 5u);
  EXPECT_EQ(sandbox.BoardView()->ActiveSpecialAnimations(), 0);
}

TEST_F(SandboxSceneOrder, TheGravityButtonTurnsClockwiseAndIsLockedForThreeSeconds) {
  DummyLevelLogic& sandbox = Open();
  auto* button = dynamic_cast<engine::Button*>(sandbox.GravityButton.Get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(sandbox.CurrentGravity(), GravityDirect::Bottom);
  button->OnClick().Invoke();
  EXPECT_EQ(sandbox.CurrentGravity(), GravityDirect::Left);
  EXPECT_FALSE(button->Interactable());
  Step(20);
  Shot("sandbox_gravity_left");
  Step(40);
  sandbox.SwitchGravity();
  EXPECT_EQ(sandbox.CurrentGravity(), GravityDirect::Left) << "locked";
  Step(150);
  EXPECT_TRUE(button->Interactable());
  button->OnClick().Invoke();
  EXPECT_EQ(sandbox.CurrentGravity(), GravityDirect::Top);
}

}  // namespace
