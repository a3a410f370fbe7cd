// The drawn view answers every call the board model makes with the same
// duration as the headless view, also when the animation speed was changed
// after the level loaded (the bot's speed 100).

#include <functional>
#include <string>

#include "BoardViewTestSupport.h"

namespace {

using boardviewtest::BoardViewTest;
using Speed = framework::AnimationManager::AnimationSpeed;

// One call on a board: answers its duration (routines: the frames they took, as seconds).
struct Call {
  const char* name;
  // The view comes in as the base GridView, so one lambda runs unchanged on the drawn and the
  // headless view. The fixture is passed along for the calls that return a routine, which needs
  // frames run to get a duration.
  std::function<float(GridView&, GridCtrl&, BoardViewTest&)> run;
};

struct ParityCase {
  std::string name;
  Call call;
  Speed speed;
};

// Re-exports members of BoardViewTest with using declarations, so that the free lambdas in kCalls
// can reach the frame runner through RunFrames.
class Probe : public BoardViewTest {
 public:
  // Run answers a number of frames, and the engine clock ticks 60 times a second, so a routine
  // that takes 30 frames counts as 0.5 s.
  float RunFrames(engine::Routine routine) { return static_cast<float>(Run(std::move(routine))) / 60.0f; }
  using BoardViewTest::Build;
  using BoardViewTest::drawn;
  using BoardViewTest::headless;
  using BoardViewTest::host;
  using BoardViewTest::NewDrawnView;
};

ICellCtrl& At(GridCtrl& g, int row, int column) { return *g.Model().Get(row, column); }

// Fills a cell of column 4 from the spawn cell (8, 4). With toRow 8 the target is the spawn cell
// itself; with toRow 5 the piece enters three rows lower.
float Spawn(GridView& v, GridCtrl& g, GravityDirect gravity, int offset, int toRow) {
  ICellCtrl& spawn = At(g, 8, 4);
  spawn.SetGravity(gravity);
  // The target still holds its piece from the build, so that piece is detached before the new one
  // is put there. The gravity is already set at this point, ahead of the fill that is measured.
  v.DetachShape(At(g, toRow, 4), false, true);
  return v.FillSpawnShape(spawn, offset, At(g, toRow, 4));
}

// Every test case builds its own pair of boards, so an entry may move, detach or blow up pieces
// without affecting another. Cells are given as row, column, with row 0 at the bottom.
const Call kCalls[] = {
    {"CalcMoveStraight", [](GridView& v, GridCtrl&, BoardViewTest&) { return v.CalcMoveDuration(3, 0); }},
    {"CalcMoveDiagonal", [](GridView& v, GridCtrl&, BoardViewTest&) { return v.CalcMoveDuration(2, 1); }},
    {"MoveShapeDown", [](GridView&, GridCtrl& g, BoardViewTest&) { return g.MoveShape(At(g, 5, 5), At(g, 4, 5)); }},
    {"MoveShapeDiagonal",
     [](GridView& v, GridCtrl& g, BoardViewTest&) {
       // The piece of (5, 5) moves into (4, 4), so the piece there is detached first.
       v.DetachShape(At(g, 4, 4), false, true);
       return v.MoveShape(At(g, 5, 5), At(g, 4, 4));
     }},
    {"FillSpawnBottom", [](GridView& v, GridCtrl& g, BoardViewTest&) { return Spawn(v, g, GravityDirect::Bottom, 1, 8); }},
    {"FillSpawnTop", [](GridView& v, GridCtrl& g, BoardViewTest&) { return Spawn(v, g, GravityDirect::Top, 1, 8); }},
    {"FillSpawnLeft", [](GridView& v, GridCtrl& g, BoardViewTest&) { return Spawn(v, g, GravityDirect::Left, 1, 8); }},
    {"FillSpawnRight", [](GridView& v, GridCtrl& g, BoardViewTest&) { return Spawn(v, g, GravityDirect::Right, 1, 8); }},
    {"FillSpawnUndefined",
     [](GridView& v, GridCtrl& g, BoardViewTest&) { return Spawn(v, g, GravityDirect::Undefined, 1, 8); }},
    {"FillSpawnOffsetTwoIntoLowerCell",
     [](GridView& v, GridCtrl& g, BoardViewTest&) { return Spawn(v, g, GravityDirect::Bottom, 2, 5); }},
    {"FallBounce", [](GridView& v, GridCtrl& g, BoardViewTest&) { return v.FallBounceShape(At(g, 0, 0)); }},
    {"GravityBottom", [](GridView& v, GridCtrl&, BoardViewTest&) { return v.ShowGravityDefault(GravityDirect::Bottom, {}); }},
    {"GravityLeft", [](GridView& v, GridCtrl&, BoardViewTest&) { return v.ShowGravityDefault(GravityDirect::Left, {}); }},
    {"GravityUndefined",
     [](GridView& v, GridCtrl&, BoardViewTest&) { return v.ShowGravityDefault(GravityDirect::Undefined, {}); }},
    {"PreCollapse", [](GridView& v, GridCtrl&, BoardViewTest&) { return v.PreCollapseDuration(); }},
    {"Shuffle", [](GridView& v, GridCtrl&, BoardViewTest&) { return v.ShowShuffle(); }},
    {"BlowUp", [](GridView& v, GridCtrl& g, BoardViewTest&) { return v.BlowUpShapeSimultaneous(At(g, 2, 2), {}); }},
    {"FlyToHud",
     [](GridView& v, GridCtrl& g, BoardViewTest&) {
       return v.MoveShapeToEndPointSimultaneous(At(g, 1, 7), engine::Vector3{2, 11, 0});
     }},
    {"FlyCrystalToHud",
     [](GridView& v, GridCtrl& g, BoardViewTest&) {
       // Cell (0, 2) is the K of the piece text; the test asserts that it is a crystal before this
       // runs.
       return v.MoveShapeToEndPointSimultaneous(At(g, 0, 2), engine::Vector3{8, 11, 0});
     }},
    {"ConvertMonster",
     [](GridView& v, GridCtrl& g, BoardViewTest&) { return v.ConvertMonster(At(g, 0, 0), ShapeType::MonsterHat, {}); }},
    {"ConvertNettedMonster",
     [](GridView& v, GridCtrl& g, BoardViewTest&) { return v.ConvertMonster(At(g, 8, 8), ShapeType::MonsterHat, {}); }},
    {"MoveLaser",
     [](GridView& v, GridCtrl&, BoardViewTest&) { return v.MoveLaserFromMovesTo({3, 3, 0}, {1, 0, 0, 1}, 1, true); }},
    {"HighlightHitCellDuration", [](GridView& v, GridCtrl&, BoardViewTest&) { return v.HighlightHitCellDuration; }},
    {"WedShapes",
     [](GridView& v, GridCtrl& g, BoardViewTest& t) {
       // The downcast holds because the running fixture, DurationParityTest, derives from Probe.
       // With a fixture that does not, it would be undefined behaviour.
       return static_cast<Probe&>(t).RunFrames(v.WedShapes(At(g, 8, 0), At(g, 8, 1)));
     }},
    {"BlockCellMonster",
     [](GridView& v, GridCtrl& g, BoardViewTest& t) {
       return static_cast<Probe&>(t).RunFrames(
           v.BlockCellMonster(At(g, 3, 3), "monster", 1, GridNeighbor::NeighborType::Top, {}));
     }},
    {"UnBlockCellMonster",
     [](GridView& v, GridCtrl& g, BoardViewTest& t) {
       // The board is fresh, so no BlockCellMonster call has come before this one on (3, 3).
       return static_cast<Probe&>(t).RunFrames(v.UnBlockCellMonster(At(g, 3, 3), "monster", 1, {}));
     }},
};

// Crosses the calls with the two speeds, giving for example MoveShapeDown at Normal and then at
// BotSuperfast. The joined name also becomes the test's name, so call names must stay unique and
// free of spaces and punctuation.
std::vector<ParityCase> Cases() {
  std::vector<ParityCase> out;
  for (const Call& c : kCalls)
    for (Speed s : {Speed::Normal, Speed::BotSuperfast})
      out.push_back({std::string(c.name) + "_" + framework::EnumToString(s), c, s});
  return out;
}

void PrintTo(const ParityCase& c, std::ostream* os) { *os << c.name; }

// Probe already brings in the gtest fixture base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second ::testing::Test.
class DurationParityTest : public Probe, public ::testing::WithParamInterface<ParityCase> {};

TEST_P(DurationParityTest, DrawnAnswersWhatHeadlessAnswers) {
  // The first string is row 8 and the last is row 0. So R and F are the cells (8, 0) and (8, 1)
  // that WedShapes joins, M is (8, 8) and K is (0, 2). ConvertNettedMonster works on the M, while
  // ConvertMonster works on (0, 0), which the text leaves as a dot.
  const auto pieces = std::vector<std::string>{"RF......M", ".........", ".........", ".........", ".........",
                                               ".........", ".........", ".........", "..K......"};
  const auto blockers = std::vector<std::string>(9, "I........");
  // Both boards from the same seed, so they hold the same pieces.
  engine::Random::Seed(11);
  auto& drawnView = NewDrawnView();
  auto& drawnBoard = Build(drawnView, board_test::PartFromText(pieces, blockers));
  // The generator is shared and has moved on since the first seeding, so it is set back before the
  // second build.
  engine::Random::Seed(11);
  headless = std::make_unique<HeadlessGridView>(host);
  // The headless view takes its cell positions from the drawn one, so both measure from the same
  // places. The lambda keeps a reference, so the drawn view must outlive its use.
  headless->SetCellPositions([&drawnView](GridPosition p) { return drawnView.CellWorldPosition(p); });
  auto& headlessBoard = Build(*headless, board_test::PartFromText(pieces, blockers));
  // These checks guard the setup: a crystal and a monster stand where the table expects them, and
  // (4, 4), a dot in the text, got the same piece on both boards.
  ASSERT_EQ(drawnBoard.Model().Get(0, 2)->ShapeType(), ShapeType::Crystal);
  ASSERT_EQ(headlessBoard.Model().Get(4, 4)->ShapeType(), drawnBoard.Model().Get(4, 4)->ShapeType());
  ASSERT_EQ(drawnBoard.Model().Get(8, 8)->ShapeType(), ShapeType::Monster);
  // The bot changes the speed once the level has loaded.
  framework::AnimationManager::Instance().SetAnimationSpeed(GetParam().speed, false);

  const float fromHeadless = GetParam().call.run(*headless, headlessBoard, *this);
  const float fromDrawn = GetParam().call.run(drawnView, drawnBoard, *this);
  // The comparison tolerates float rounding of a few units in the last place, so a routine that
  // takes one frame more on one view fails.
  EXPECT_FLOAT_EQ(fromDrawn, fromHeadless);
}

INSTANTIATE_TEST_SUITE_P(EveryCall, DurationParityTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
