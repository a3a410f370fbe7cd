// The special activations of the drawn board: the same delays and durations
// as the headless view at every speed, the rails tails' geometry, the monster
// bomb leaving no picture behind, and the pools back to where they were.

#include <functional>
#include <string>

#include "BoardViewTestSupport.h"
#include "board_view/BoardClipLengths.h"

namespace {

using boardviewtest::BoardViewTest;
using boardviewtest::Nine;
using Speed = framework::AnimationManager::AnimationSpeed;

// Dereferences the lookup directly, so the position has to lie on the grid.
ICellCtrl& At(GridCtrl& g, int row, int column) { return *g.Model().Get(row, column); }

// A special's answers on a board: its delay and duration.
struct Times {
  // Starts at zero because the activations write their answers through references. Those that only
  // return a duration leave delay at 0 for both views, so for them only the duration is really
  // compared.
  float delay = 0;
  float duration = 0;
};
struct Special {
  const char* name;
  // Takes the base GridView, so one lambda drives the drawn and the headless view with the same
  // arguments.
  std::function<Times(GridView&, GridCtrl&)> run;
};

// The cases keep pointers into this table, so it must outlive them. The names end up in test
// names, which have to be unique and limited to letters, digits and underscores.
const Special kSpecials[] = {
    {"Scotch",
     [](GridView& v, GridCtrl& g) {
       Times t;
       // Starts in the middle of row 4 and is given both ends of that row, columns 8 and 0, as its
       // limits.
       v.BlowUpScotch(At(g, 4, 4), false, At(g, 4, 8), At(g, 4, 0), t.delay, t.duration, false);
       return t;
     }},
    {"RailsH",
     [](GridView& v, GridCtrl& g) {
       Times t;
       // The tail data is worked out from the grid passed in, so each view gets data made from its
       // own board.
       v.BlowUpRails(At(g, 8, 0), false, RailsEffectData::GetRailsHorEffectData({8, 0}, g), t.delay, t.duration);
       return t;
     }},
    {"Firework",
     [](GridView& v, GridCtrl& g) {
       Times t;
       v.BlowUpFirework(At(g, 8, 1), {}, {}, t.delay, t.duration);
       return t;
     }},
    {"PropellerToProfitCell",
     [](GridView& v, GridCtrl& g) {
       Times t;
       NeighborCellMap around;
       // Rows count upwards, so the cell on top of (4, 4) is (5, 4).
       around[GridNeighbor::NeighborType::Top] = &At(g, 5, 4);
       v.BlowUpPropeller(At(g, 4, 4), around, At(g, 1, 7), t.delay, t.duration, false);
       return t;
     }},
    {"PropellerWithoutProfitCell",
     [](GridView& v, GridCtrl& g) {
       Times t;
       // The model's null cell stands for "no target"; the parameter is a reference, so there is
       // no pointer to leave empty.
       v.BlowUpPropeller(At(g, 4, 4), {}, *g.Model().GetNull(), t.delay, t.duration, false);
       return t;
     }},
    {"SpecialShape",
     [](GridView& v, GridCtrl& g) {
       Times t;
       v.BlowUpSpecialShape(At(g, 3, 3), ShapeType::Dynamite, t.delay, t.duration, false);
       return t;
     }},
    {"ByScotch", [](GridView& v, GridCtrl& g) { return Times{0, v.BlowUpShapeByScotchSimultaneous(At(g, 2, 2), {})}; }},
    {"ByRails", [](GridView& v, GridCtrl& g) { return Times{0, v.BlowUpShapeByRailsSimultaneous(At(g, 2, 2), {})}; }},
    {"MonsterBomb",
     [](GridView& v, GridCtrl& g) { return Times{0, v.BlowUpMonsterBombSimultaneous(At(g, 0, 8), {}, {})}; }},
};

struct SpecialCase {
  std::string name;
  const Special* special;
  Speed speed;
};

// Nine specials at two speeds give 18 cases, named like "Scotch_Normal".
std::vector<SpecialCase> Cases() {
  std::vector<SpecialCase> out;
  for (const Special& s : kSpecials)
    for (Speed speed : {Speed::Normal, Speed::Fast})
      out.push_back({std::string(s.name) + "_" + framework::EnumToString(speed), &s, speed});
  return out;
}

// GoogleTest finds this by argument lookup and prints the name for a failing case; without it the
// struct would show up as raw bytes.
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

// The first string is the top row, so R stands at (8, 0), F at (8, 1) and M at (8, 8). The tests
// below address these pieces by those positions, so moving a letter means changing them too.
const std::vector<std::string> kPieces = {"RF......M", ".........", ".........", ".........", ".........",
                                          ".........", ".........", ".........", "........."};

class Boards : public BoardViewTest {
 public:
  using BoardViewTest::Build;
  using BoardViewTest::drawn;
  using BoardViewTest::headless;
  using BoardViewTest::host;
  using BoardViewTest::NewDrawnView;
  using BoardViewTest::Seconds;
  using BoardViewTest::Shot;

  // The drawn board; rows count up from the bottom, so "RF" ends in row 8.
  GridCtrl& DrawnBoard() {
    // The seed is set right before building, so random choices made while the board is filled
    // repeat from run to run. The headless board is built after the same seed to get the same
    // pieces.
    engine::Random::Seed(11);
    return Build(NewDrawnView(), board_test::PartFromText(kPieces, Nine()));
  }
  // How many items of each pool the activations use are out of their pool.
  std::map<std::string, int> TakenCounts() const {
    std::map<std::string, int> out;
    // Generic because the pools hold different view types. A pool that does not exist counts as
    // zero, so the map has the same keys on every call and two snapshots can be compared by name.
    auto count = [&out](const char* name, auto& pool) {
      int taken = 0;
      if (pool) pool->ForEachTookObject([&taken](auto*) { ++taken; });
      out[name] = taken;
    };
    auto& d = *drawn;
    count("shapeViewPool", d.shapeViewPool);
    count("railsHViewPool", d.railsHViewPool);
    count("fireworkViewPool", d.fireworkViewPool);
    count("monsterViewPool", d.monsterViewPool);
    count("scotchBlowUpChildEffectViewPool", d.scotchBlowUpChildEffectViewPool);
    count("scotchRailsTailBracketEffectViewPool", d.scotchRailsTailBracketEffectViewPool);
    count("scotchRailsGrandFinalEffectViewPool", d.scotchRailsGrandFinalEffectViewPool);
    count("fireworkRocketTailEffectViewPool", d.fireworkRocketTailEffectViewPool);
    count("fireworkFinishBlowUpEffectViewPool", d.fireworkFinishBlowUpEffectViewPool);
    count("SalutRedEffectViewPool", d.SalutRedEffectViewPool);
    count("SalutYellowEffectViewPool", d.SalutYellowEffectViewPool);
    count("propellerFullEffectViewPool", d.propellerFullEffectViewPool);
    count("propellerExplosionEffectViewPool", d.propellerExplosionEffectViewPool);
    count("propellerTornadoEffectViewPool", d.propellerTornadoEffectViewPool);
    count("propellerGatherEffectViewPool", d.propellerGatherEffectViewPool);
    count("specialShapeBlowUpEffectViewPool", d.specialShapeBlowUpEffectViewPool);
    return out;
  }
};

class SpecialAnimationsTest : public Boards, public ::testing::WithParamInterface<SpecialCase> {};

// The drawn board has to come first, since the headless view borrows its cell positions. The speed
// is set only once both boards stand, so both activations run under the same setting.
TEST_P(SpecialAnimationsTest, DrawnAnswersWhatHeadlessAnswers) {
  auto& drawnBoard = DrawnBoard();
  engine::Random::Seed(11);
  headless = std::make_unique<HeadlessGridView>(host);
  // Gives the headless view the drawn view's world points, so a time that depends on the distance
  // between cells is worked out from the same numbers. The lambda reads drawn on each call, so
  // that view must stay alive as long as this one is used.
  headless->SetCellPositions([this](GridPosition p) { return drawn->CellWorldPosition(p); });
  auto& headlessBoard = Build(*headless, board_test::PartFromText(kPieces, Nine()));
  framework::AnimationManager::Instance().SetAnimationSpeed(GetParam().speed, false);

  const Times fromHeadless = GetParam().special->run(*headless, headlessBoard);
  const Times fromDrawn = GetParam().special->run(*drawn, drawnBoard);
  EXPECT_FLOAT_EQ(fromDrawn.delay, fromHeadless.delay);
  EXPECT_FLOAT_EQ(fromDrawn.duration, fromHeadless.duration);
}

TEST_P(SpecialAnimationsTest, PoolsAreBackWhenTheActivationHasEnded) {
  auto& board = DrawnBoard();
  framework::AnimationManager::Instance().SetAnimationSpeed(GetParam().speed, false);
  // Lets the freshly built board run for a moment before the first count, so that what is left
  // over from building is less likely to be taken for part of the activation.
  Seconds(0.1);
  const auto before = TakenCounts();
  GetParam().special->run(*drawn, board);
  // Five seconds is meant to outlast the activation at either speed; the counter of running
  // activations then has to be back at zero before the pools are compared.
  Seconds(5.0);
  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
  const auto after = TakenCounts();
  // Every effect went back; the piece that went away gave its picture back too.
  for (const auto& [name, count] : before) EXPECT_LE(after.at(name), count) << name;
}

INSTANTIATE_TEST_SUITE_P(EverySpecial, SpecialAnimationsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(Boards, SpecialTimesAtSpeedsOneAndFive) {
  DrawnBoard();
  auto& a = framework::AnimationManager::Instance();
  // Built before the speed is set, yet its answers below change with the speed: it asks the
  // manager on each call and keeps no copy of the durations.
  const board_view::BoardDurations d(a);
  a.SetAnimationSpeed(Speed::Normal, false);
  EXPECT_NEAR(d.Scotch().delay, 0.17f, 1e-5);
  EXPECT_NEAR(d.Scotch().duration, 0.9f, 1e-5);
  EXPECT_NEAR(d.Propeller(true).delay, 0.8f, 1e-5);
  EXPECT_NEAR(d.Propeller(true).duration, d.PropellerActivationClip() + 0.5f, 1e-5);
  EXPECT_NEAR(d.Propeller(false).duration, d.PropellerActivationClip(), 1e-5);
  EXPECT_NEAR(d.Firework(6), d.FireworkStartClip() + 0.74f, 1e-5);
  // Fast divides by five: the delay of 0.17 becomes 0.034 and the duration of 0.9 becomes 0.18.
  a.SetAnimationSpeed(Speed::Fast, false);
  EXPECT_NEAR(d.Scotch().delay, 0.034f, 1e-5);
  EXPECT_NEAR(d.Scotch().duration, 0.18f, 1e-5);
  // The rails clip keeps its own length.
  EXPECT_NEAR(d.Rails(true).duration, board_view::RailsHActivationClip + 0.1f, 1e-5);
  EXPECT_NEAR(d.SpecialShape().delay, 0.05f, 1e-5);
}

TEST_F(Boards, RailsTailsRunToTheEndsOfTheLinesBeside) {
  auto& board = DrawnBoard();
  // Top row, column 0: only the two tails of the row below, to its right.
  auto top = RailsEffectData::GetRailsHorEffectData({8, 0}, board);
  ASSERT_TRUE(top.tailEffectsData);
  auto& t = *top.tailEffectsData;
  EXPECT_FALSE(t[framework::Direction::TopAndLeft]);
  EXPECT_FALSE(t[framework::Direction::TopAndRight]);
  EXPECT_FALSE(t[framework::Direction::BottomAndLeft]);
  ASSERT_TRUE(t[framework::Direction::BottomAndRight]);
  const auto& tail = *t[framework::Direction::BottomAndRight];
  // The tail starts beside the piece, in its own column but one row down, and runs to the last
  // column of that row. Rotation 0 goes with this run to the right.
  EXPECT_EQ(tail.startPoint, drawn->CellWorldPosition({7, 0}));
  EXPECT_EQ(tail.targetPoint, drawn->CellWorldPosition({7, 8}));
  EXPECT_FLOAT_EQ(tail.rotation, 0);
  // A vertical rails piece in column 0 has only its right-hand tails.
  auto left = RailsEffectData::GetRailsVerEffectData({4, 0}, board);
  auto& v = *left.tailEffectsData;
  EXPECT_FALSE(v[framework::Direction::TopAndLeft]);
  EXPECT_FALSE(v[framework::Direction::BottomAndLeft]);
  ASSERT_TRUE(v[framework::Direction::TopAndRight]);
  ASSERT_TRUE(v[framework::Direction::BottomAndRight]);
  EXPECT_EQ(v[framework::Direction::TopAndRight]->targetPoint, drawn->CellWorldPosition({8, 1}));
  EXPECT_FLOAT_EQ(v[framework::Direction::BottomAndRight]->rotation, 90);
}

// This activation takes no time: it returns 0 and the picture must be gone before a single frame
// has run.
TEST_F(Boards, MonsterBombFreesTheMonsterPicture) {
  auto& board = DrawnBoard();
  auto* monster = drawn->CellView(At(board, 8, 8)).ShapeSpriteView();
  ASSERT_NE(monster, nullptr);
  ASSERT_EQ(board_view::AsShapeView(monster)->Type(), ShapeType::Monster);
  const int taken = TakenCounts().at("monsterViewPool");
  // Both callbacks add to one counter, which must still be 0 a second later: neither of them is
  // called for a monster bomb.
  int sounds = 0;
  EXPECT_FLOAT_EQ(drawn->BlowUpMonsterBombSimultaneous(At(board, 8, 8), [&] { ++sounds; }, [&] { ++sounds; }), 0);
  EXPECT_EQ(drawn->CellView(At(board, 8, 8)).ShapeSpriteView(), nullptr);
  EXPECT_TRUE(monster->IsFree());
  EXPECT_EQ(TakenCounts().at("monsterViewPool"), taken - 1);
  Seconds(1.0);
  // Asked again after a second to show that nothing scheduled by the call puts a picture back.
  EXPECT_EQ(drawn->CellView(At(board, 8, 8)).ShapeSpriteView(), nullptr);
  EXPECT_EQ(sounds, 0);

  // The headless view lets its picture go the same way.
  engine::Random::Seed(11);
  headless = std::make_unique<HeadlessGridView>(host);
  auto& headlessBoard = Build(*headless, board_test::PartFromText(kPieces, Nine()));
  // The headless view has no pools to look into, so its count of live pictures stands in for them
  // and must drop by exactly one.
  const int live = headless->LiveShapeViews();
  EXPECT_FLOAT_EQ(headless->BlowUpMonsterBombSimultaneous(At(headlessBoard, 8, 8), {}, {}), 0);
  EXPECT_FALSE(At(headlessBoard, 8, 8).ContainsShapeView());
  EXPECT_EQ(headless->LiveShapeViews(), live - 1);
}

TEST_F(Boards, PropellerArcsOnlySideways) {
  // Straight up from 0 to 4 the apex is just the midpoint, (0, 2). Four units sideways the
  // midpoint is (-2, 0) and the apex lies 1 above it, so the path bends.
  const engine::Vector3 up = board_view::DrawnGridView::PropellerFlightApex({0, 0, 0}, {0, 4, 0});
  EXPECT_NEAR(up.x, 0, 1e-5);
  EXPECT_NEAR(up.y, 2, 1e-5);
  const engine::Vector3 side = board_view::DrawnGridView::PropellerFlightApex({0, 0, 0}, {-4, 0, 0});
  EXPECT_NEAR(side.x, -2, 1e-5);
  EXPECT_NEAR(side.y, 1, 1e-5);
  // The larger the argument, the steeper the easing: quadratic at 2, cubic at 3, quartic at 4.5.
  EXPECT_EQ(board_view::DrawnGridView::PropellerFlightEase(2), engine::Ease::InOutQuad);
  EXPECT_EQ(board_view::DrawnGridView::PropellerFlightEase(3), engine::Ease::InOutCubic);
  EXPECT_EQ(board_view::DrawnGridView::PropellerFlightEase(4.5f), engine::Ease::InOutQuart);
}

// Turns drawing on for the tests that take pictures; the timing tests above keep the base setting.
class DrawnBoards : public Boards {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(DrawnBoards, ShotsInsideActivations) {
  auto& board = DrawnBoard();
  // A propeller with its own parts, to fly off.
  At(board, 4, 4).SetShapeType(ShapeType::Propeller);
  drawn->PutShape(At(board, 4, 4), 0, 0);
  // The calls below need somewhere to write their times. Each overwrites the last and none is
  // checked here.
  float delay = 0, duration = 0;
  drawn->BlowUpFirework(At(board, 8, 1), {}, {}, delay, duration);
  drawn->BlowUpRails(At(board, 8, 0), false, RailsEffectData::GetRailsHorEffectData({8, 0}, board), delay, duration);
  NeighborCellMap around;
  around[GridNeighbor::NeighborType::Left] = &At(board, 4, 3);
  drawn->BlowUpPropeller(At(board, 4, 4), around, At(board, 1, 8), delay, duration, false);
  // Pictures at 0.25, 0.5, 0.75 and 1 second, while the three activations overlap.
  for (int i = 0; i < 4; ++i) {
    Seconds(0.25);
    Shot("special_activations_" + std::to_string(i));
  }
  Seconds(5.0);
  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
}

}  // namespace

namespace {

// The live sparks of the rails' brackets, in world points.
std::vector<engine::Vector3> BracketSparks(board_view::DrawnGridView& drawn) {
  // Gathers copies from the bracket effects that are out of their pool at this moment, so the
  // points stay valid when the systems move on. With none out, the list is empty.
  std::vector<engine::Vector3> out;
  drawn.scotchRailsTailBracketEffectViewPool->ForEachTookObject([&out](framework::PooledParticleSystemView* e) {
    const engine::ParticleSystem& s = *e->ParticleSystem();
    out.insert(out.end(), s.Positions(), s.Positions() + s.ParticleCount());
  });
  return out;
}

TEST_F(DrawnBoards, TheRailsSweepDownTheRowsBesideThem) {
  auto& board = DrawnBoard();
  At(board, 4, 4).SetShapeType(ShapeType::RailsH);
  drawn->PutShape(At(board, 4, 4), 0, 0);
  float delay = 0, duration = 0;
  drawn->BlowUpRails(At(board, 4, 4), false, RailsEffectData::GetRailsHorEffectData({4, 4}, board), delay,
                     duration);
  // The brackets set off as the clip ends.
  Seconds(board_view::RailsHActivationClip);
  for (int i = 0; i < 3; ++i) {
    Seconds(0.1);
    Shot("rails_sweep_" + std::to_string(i));
    // Measured on the second step only, 0.2 seconds after the clip's end, when the sweep is under
    // way but not over.
    if (i != 1) continue;
    // Halfway: a trail of sparks along each row beside the rails, both ways
    // from the middle, and none off those rows.
    const float step = drawn->CellOffset().x;
    for (int row : {3, 5}) {
      const float y = drawn->CellWorldPosition({row, 4}).y;
      // The limits start far out on the wrong side, so a row without sparks fails both checks
      // below instead of passing unnoticed.
      float lo = 1e9f, hi = -1e9f;
      for (const engine::Vector3& p : BracketSparks(*drawn))
        if (std::fabs(p.y - y) < 0.3f * step) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
      const float middle = drawn->CellWorldPosition({row, 4}).x;
      // From column 4 there are four cells to either side; by now the trail must reach at least
      // two and a half of them in both directions.
      EXPECT_LE(lo, middle - 2.5f * step) << "row " << row;
      EXPECT_GE(hi, middle + 2.5f * step) << "row " << row;
    }
    // Looks at the whole set, including sparks the 0.3 band above left out. Being within half a
    // cell of row 3 or 5 also rules out sparks along the rails' own row, which lies a full row
    // from both.
    for (const engine::Vector3& p : BracketSparks(*drawn)) {
      const float dy3 = std::fabs(p.y - drawn->CellWorldPosition({3, 4}).y);
      const float dy5 = std::fabs(p.y - drawn->CellWorldPosition({5, 4}).y);
      EXPECT_LT(std::min(dy3, dy5), 0.5f * step);
    }
  }
  Seconds(3.0);
  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
}

// Every rocket of a firework and of two fireworks in the top row keeps its
// centre inside the cells' area all the way.
TEST_F(DrawnBoards, FireworkRocketsStayInsideTheBoardsFrame) {
  auto& board = DrawnBoard();
  // The pair goes into the top row as well, where a rising rocket has the least room before it
  // leaves the area.
  board.PutShape({8, 6}, ShapeType::FireworkFirework);
  auto* firework = dynamic_cast<FireworkView*>(drawn->CellView(At(board, 8, 1)).ShapeSpriteView());
  auto* pair = dynamic_cast<FireworkFireworkView*>(drawn->CellView(At(board, 8, 6)).ShapeSpriteView());
  ASSERT_NE(firework, nullptr);
  ASSERT_NE(pair, nullptr);
  // Collected before the blow-ups, while the views still hold their rockets. The handles can tell
  // when an object has been destroyed, which the loop below relies on.
  std::vector<engine::Ref<engine::GameObject>> rockets;
  for (auto* r : firework->RocketsList()) rockets.emplace_back(&r->GetGameObject());
  for (auto* r : pair->RocketsList()) rockets.emplace_back(&r->GetGameObject());
  float delay = 0, duration = 0;
  drawn->BlowUpFirework(At(board, 8, 1), {}, {}, delay, duration);
  drawn->BlowUpFireworkFirework(At(board, 8, 6), {}, {}, delay, duration);
  // Positions are cell centres, so the area's edge lies half a cell beyond the corner cells.
  const float half = 0.5f * drawn->CellOffset().x;
  const engine::Vector3 low = drawn->CellWorldPosition({0, 0}), high = drawn->CellWorldPosition({8, 8});
  float highest = -1e9f;
  // Steps one frame at a time, so even a short trip outside the area is caught and the failing
  // frame is named.
  for (int frame = 0; frame < 240; ++frame) {
    E().StepFrames(1);
    if (frame == 40) Shot("firework_rockets");
    for (auto& rocket : rockets) {
      // Rockets that are gone or switched off are no longer seen, so their positions do not count.
      if (rocket.IsDestroyed() || !rocket->ActiveInHierarchy()) continue;
      const engine::Vector3 p = rocket->GetTransform().Position();
      highest = std::max(highest, p.y);
      ASSERT_GE(p.x, low.x - half) << "frame " << frame;
      ASSERT_LE(p.x, high.x + half) << "frame " << frame;
      ASSERT_GE(p.y, low.y - half) << "frame " << frame;
      ASSERT_LE(p.y, high.y + half) << "frame " << frame;
    }
  }
  // Keeps the test from passing on rockets that never move: one must rise at least 0.15 of a cell
  // above the top row's centres. Had no rocket been active, highest would still be -1e9.
  EXPECT_GT(highest, high.y + 0.3f * half) << "the rockets still rise from the top row";
}

}  // namespace
