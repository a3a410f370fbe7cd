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

ICellCtrl& At(GridCtrl& g, int row, int column) { return *g.Model().Get(row, column); }

// A special's answers on a board: its delay and duration.
struct Times {
  float delay = 0;
  float duration = 0;
};
struct Special {
  const char* name;
  std::function<Times(GridView&, GridCtrl&)> run;
};

const Special kSpecials[] = {
    {"Scotch",
     [](GridView& v, GridCtrl& g) {
       Times t;
       v.BlowUpScotch(At(g, 4, 4), false, At(g, 4, 8), At(g, 4, 0), t.delay, t.duration, false);
       return t;
     }},
    {"RailsH",
     [](GridView& v, GridCtrl& g) {
       Times t;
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
       around[GridNeighbor::NeighborType::Top] = &At(g, 5, 4);
       v.BlowUpPropeller(At(g, 4, 4), around, At(g, 1, 7), t.delay, t.duration, false);
       return t;
     }},
    {"PropellerWithoutProfitCell",
     [](GridView& v, GridCtrl& g) {
       Times t;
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

std::vector<SpecialCase> Cases() {
  std::vector<SpecialCase> out;
  for (const Special& s : kSpecials)
    for (Speed speed : {Speed::Normal, Speed::Fast})
      out.push_back({std::string(s.name) + "_" + framework::EnumToString(speed), &s, speed});
  return out;
}

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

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
    engine::Random::Seed(11);
    return Build(NewDrawnView(), board_test::PartFromText(kPieces, Nine()));
  }
  // How many items of each pool the activations use are out of their pool.
  std::map<std::string, int> TakenCounts() const {
    std::map<std::string, int> out;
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

TEST_P(SpecialAnimationsTest, DrawnAnswersWhatHeadlessAnswers) {
  auto& drawnBoard = DrawnBoard();
  engine::Random::Seed(11);
  headless = std::make_unique<HeadlessGridView>(host);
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
  Seconds(0.1);
  const auto before = TakenCounts();
  GetParam().special->run(*drawn, board);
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
  const board_view::BoardDurations d(a);
  a.SetAnimationSpeed(Speed::Normal, false);
  EXPECT_NEAR(d.Scotch().delay, 0.17f, 1e-5);
  EXPECT_NEAR(d.Scotch().duration, 0.9f, 1e-5);
  EXPECT_NEAR(d.Propeller(true).delay, 0.8f, 1e-5);
  EXPECT_NEAR(d.Propeller(true).duration, d.PropellerActivationClip() + 0.5f, 1e-5);
  EXPECT_NEAR(d.Propeller(false).duration, d.PropellerActivationClip(), 1e-5);
  EXPECT_NEAR(d.Firework(6), d.FireworkStartClip() + 0.74f, 1e-5);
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

TEST_F(Boards, MonsterBombFreesTheMonsterPicture) {
  auto& board = DrawnBoard();
  auto* monster = drawn->CellView(At(board, 8, 8)).ShapeSpriteView();
  ASSERT_NE(monster, nullptr);
  EXPECT_FLOAT_EQ(drawn->BlowUpMonsterBombSimultaneous(At(board, 8, 8), {}, {}), 0);
  EXPECT_EQ(drawn->CellView(At(board, 8, 8)).ShapeSpriteView(), nullptr);
  EXPECT_TRUE(monster->IsFree());
}

TEST_F(Boards, PropellerArcsOnlySideways) {
  const engine::Vector3 up = board_view::DrawnGridView::PropellerFlightApex({0, 0, 0}, {0, 4, 0});
  EXPECT_NEAR(up.x, 0, 1e-5);
  EXPECT_NEAR(up.y, 2, 1e-5);
  const engine::Vector3 side = board_view::DrawnGridView::PropellerFlightApex({0, 0, 0}, {-4, 0, 0});
  EXPECT_NEAR(side.x, -2, 1e-5);
  EXPECT_NEAR(side.y, 1, 1e-5);
  EXPECT_EQ(board_view::DrawnGridView::PropellerFlightEase(2), engine::Ease::InOutQuad);
  EXPECT_EQ(board_view::DrawnGridView::PropellerFlightEase(3), engine::Ease::InOutCubic);
  EXPECT_EQ(board_view::DrawnGridView::PropellerFlightEase(4.5f), engine::Ease::InOutQuart);
}

class DrawnBoards : public Boards {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(DrawnBoards, ShotsInsideActivations) {
  auto& board = DrawnBoard();
  // A propeller with its own parts, to fly off.
  At(board, 4, 4).SetShapeType(ShapeType::Propeller);
  drawn->PutShape(At(board, 4, 4), 0, 0);
  float delay = 0, duration = 0;
  drawn->BlowUpFirework(At(board, 8, 1), {}, {}, delay, duration);
  drawn->BlowUpRails(At(board, 8, 0), false, RailsEffectData::GetRailsHorEffectData({8, 0}, board), delay, duration);
  NeighborCellMap around;
  around[GridNeighbor::NeighborType::Left] = &At(board, 4, 3);
  drawn->BlowUpPropeller(At(board, 4, 4), around, At(board, 1, 8), delay, duration, false);
  for (int i = 0; i < 4; ++i) {
    Seconds(0.25);
    Shot("special_activations_" + std::to_string(i));
  }
  Seconds(5.0);
  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
}

}  // namespace
