// The pairings of two specials on the drawn board: every choreography
// answers what the headless view answers, runs to its end with every effect
// back in its pool and its pictures gone, and keeps the stage times the
// collapsers wait for; views of the wrong kind fall back.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardViewTestSupport.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/ShapeView.h"

namespace {

using boardviewtest::BoardViewTest;
using boardviewtest::Nine;
using Speed = framework::AnimationManager::AnimationSpeed;

// Plays the blow-ups of combined pieces on a board and checks the stage times they answer, what
// they leave behind and what moves in between. A table gives each pairing its piece type and a
// function that starts the blow-up and returns its times, so the parameterised suites can run one
// entry on the drawn or the headless view. The order is fixed: build the board, set the speed if
// the test needs one, put the piece, run the pairing, then let time pass with Seconds. The tests
// share the fixture's drawn view, which the headless board also reads, so the drawn board comes
// first.
ICellCtrl& At(GridCtrl& g, int row, int column) { return *g.Model().Get(row, column); }

// Counts how often a view plays the two sounds. The actions capture this, so the object must stay
// where it is and outlive the playing; the test that checks the counts keeps it as a local across
// its whole wait.
struct Sounds {
  int rocket = 0;
  int bomb = 0;
  GridView::SoundAction Rocket() {
    return [this] { ++rocket; };
  }
  GridView::SoundAction Bomb() {
    return [this] { ++bomb; };
  }
};

const GridPosition kPiece{4, 4};
// Three rows and three columns away from kPiece, so a flight to it runs slantwise and not along
// the piece's own row or column.
const GridPosition kProfit{1, 7};

// Rows grow upwards: the top neighbour has the higher row. The right neighbour is not put in the
// map. At dereferences what the model returns, so p needs a row above, a row below and a column to
// its left; kPiece {4, 4} gives {5, 4}, {4, 3} and {3, 4}. The map points at the board's own cells
// and must not outlive it.
NeighborCellMap Around(GridCtrl& g, GridPosition p) {
  NeighborCellMap around;
  around[GridNeighbor::NeighborType::Top] = &At(g, p.Row + 1, p.Column);
  around[GridNeighbor::NeighborType::Left] = &At(g, p.Row, p.Column - 1);
  around[GridNeighbor::NeighborType::Bottom] = &At(g, p.Row - 1, p.Column);
  return around;
}

// Brings the blow-ups that answer through two out-parameters into the same form as those that
// return a list, delay first and duration second.
std::vector<float> Two(float a, float b) { return {a, b}; }

// One choreography: the combined piece placed at kPiece, and its blow-up.
struct Pairing {
  const char* name;
  ShapeType type;
  bool sounds;  // takes the rocket and the bomb sound
  // Takes the base GridView, so the same call goes to either view. The times come back in a fixed
  // order, because the tests compare them by index.
  std::function<std::vector<float>(GridView&, GridCtrl&, Sounds&)> run;
};

// The entries write the piece's cell as 4, 4 in places and as kPiece in others. Moving the piece
// means changing both, and the line ends with them.
const Pairing kPairings[] = {
    {"ScotchScotch", ShapeType::ScotchHScotchV, false,
     [](GridView& v, GridCtrl& g, Sounds&) {
       float d = 0, t = 0;
       // The four cells after the piece are the ends of its row (columns 8 and 0) and of its
       // column (rows 0 and 8), where the tapes roll to.
       v.BlowUpScotchHScotchV(At(g, 4, 4), At(g, 4, 8), At(g, 4, 0), At(g, 0, 4), At(g, 8, 4), d, t);
       return Two(d, t);
     }},
    {"ScotchRails", ShapeType::ScotchHRailsH, false,
     [](GridView& v, GridCtrl& g, Sounds&) {
       return v.BlowUpScotchRails(At(g, 4, 4), RailsEffectData::GetRailsHorEffectData(kPiece, g), At(g, 4, 8),
                                  At(g, 4, 0));
     }},
    {"ScotchFirework", ShapeType::ScotchHFirework, true,
     [](GridView& v, GridCtrl& g, Sounds& s) {
       return v.BlowUpScotchFirework(At(g, 4, 4), At(g, 4, 8), At(g, 4, 0), s.Rocket(), s.Bomb());
     }},
    {"ScotchPropeller", ShapeType::ScotchHPropeller, false,
     [](GridView& v, GridCtrl& g, Sounds&) {
       // The propeller flies off, then a scotch joins where it lands and rolls out.
       float d = 0, t = 0, scotchDelay = 0, scotchDuration = 0;
       // This starts the combined piece's flight through the plain propeller blow-up; the pairing
       // has no call of its own. Its four times are not in kExpected, so they are checked only by
       // comparing the two views.
       v.BlowUpPropeller(At(g, 4, 4), Around(g, kPiece), At(g, kProfit.Row, kProfit.Column), d, t, false);
       ICellCtrl& landing = At(g, kProfit.Row, kProfit.Column);
       // The scotch has to be on the landing cell before BlowUpScotch is called for that cell,
       // since until then the cell holds an ordinary piece.
       v.JoinSpawnShape(landing, ShapeType::ScotchH, 0, 0);
       // The cells {1, 8} and {1, 0} are the ends of kProfit's row, written as plain numbers; they
       // must change together with kProfit.
       v.BlowUpScotch(landing, true, At(g, 1, 8), At(g, 1, 0), scotchDelay, scotchDuration, true);
       return std::vector<float>{d, t, scotchDelay, scotchDuration};
     }},
    {"RailsRails", ShapeType::RailsHRailsV, false,
     [](GridView& v, GridCtrl& g, Sounds&) {
       float d = 0, t = 0;
       v.BlowUpRailsRails(At(g, 4, 4), RailsEffectData::GetRailsHorEffectData(kPiece, g),
                          RailsEffectData::GetRailsVerEffectData(kPiece, g), d, t);
       return Two(d, t);
     }},
    {"RailsFirework", ShapeType::RailsHFirework, true,
     [](GridView& v, GridCtrl& g, Sounds& s) {
       float d = 0, t = 0;
       v.BlowUpRailsFirework(At(g, 4, 4), RailsEffectData::GetRailsHorEffectData(kPiece, g), s.Rocket(), s.Bomb(), d,
                             t);
       return Two(d, t);
     }},
    {"RailsPropeller", ShapeType::RailsHPropeller, false,
     [](GridView& v, GridCtrl& g, Sounds&) {
       // Answers four times. Index 1 is the take-off and index 2 the landing, and later tests rely
       // on those places.
       return v.BlowUpRailsPropeller(At(g, 4, 4), RailsEffectData::GetRailsHorEffectData(kPiece, g),
                                     Around(g, kPiece), At(g, kProfit.Row, kProfit.Column));
     }},
    {"PropellerPropeller", ShapeType::PropellerPropeller, false,
     [](GridView& v, GridCtrl& g, Sounds&) {
       float d = 0, t = 0;
       // Two neighbour maps go in, one around the piece and one around the profit cell.
       v.BlowUpPropellerPropeller(At(g, 4, 4), Around(g, kPiece), At(g, kProfit.Row, kProfit.Column),
                                  Around(g, kProfit), d, t);
       return Two(d, t);
     }},
    {"PropellerFirework", ShapeType::PropellerFirework, true,
     [](GridView& v, GridCtrl& g, Sounds& s) {
       float d = 0, t = 0;
       v.BlowUpPropellerFirework(At(g, 4, 4), At(g, kProfit.Row, kProfit.Column), s.Rocket(), s.Bomb(), d, t);
       return Two(d, t);
     }},
    {"FireworkFirework", ShapeType::FireworkFirework, true,
     [](GridView& v, GridCtrl& g, Sounds& s) {
       float d = 0, t = 0;
       v.BlowUpFireworkFirework(At(g, 4, 4), s.Rocket(), s.Bomb(), d, t);
       return Two(d, t);
     }},
};

// Returns a reference into the static table, so it stays valid for the whole run. An unknown name
// throws with that name as its message, so a misspelt entry fails its test.
const Pairing& Named(const std::string& name) {
  for (const Pairing& p : kPairings)
    if (name == p.name) return p;
  throw std::out_of_range(name);
}

class PairingBoards : public BoardViewTest {
 public:
  using BoardViewTest::Seconds;
  using BoardViewTest::Shot;

  // Seeding just before the build gives this board and the headless one the same random choices.
  // Calling it again in a loop builds a fresh view and board, so pointers taken from the earlier
  // one must not be used afterwards.
  GridCtrl& DrawnBoard() {
    engine::Random::Seed(11);
    return Build(NewDrawnView(), board_test::PartFromText(Nine(), Nine()));
  }
  // The drawn board must be built first: the headless view has no pictures to measure, so it asks
  // the drawn one where a cell lies. The lambda reads drawn at the time of the call, not at the
  // time it is set.
  GridCtrl& HeadlessBoard() {
    engine::Random::Seed(11);
    headless = std::make_unique<HeadlessGridView>(host);
    headless->SetCellPositions([this](GridPosition p) { return drawn->CellWorldPosition(p); });
    return Build(*headless, board_test::PartFromText(Nine(), Nine()));
  }

  // Puts the combined piece on the cell, drawn with the pairing's own picture.
  framework::IPooledSortingOrderSpriteView* PutPairing(GridCtrl& board, ShapeType type, GridPosition p = kPiece) {
    board.PutShape(p, type);
    if (&board.View() != drawn) return nullptr;
    return drawn->CellView(At(board, p.Row, p.Column)).ShapeSpriteView();
  }

  // How many effects of each pool the pairings use are out, and how many the pool holds.
  std::map<std::string, std::pair<int, int>> EffectPools() const {
    std::map<std::string, std::pair<int, int>> out;
    auto count = [&out](const char* name, const std::unique_ptr<board_view::EffectViewPool>& pool) {
      int taken = 0;
      if (pool) pool->ForEachTookObject([&taken](auto*) { ++taken; });
      out[name] = {taken, pool ? pool->Count() : 0};
    };
    auto& d = *drawn;
    count("scotchRailsTailBracket", d.scotchRailsTailBracketEffectViewPool);
    count("scotchRailsGrandFinal", d.scotchRailsGrandFinalEffectViewPool);
    count("fireworkRocketTail", d.fireworkRocketTailEffectViewPool);
    count("fireworkFinishBlowUp", d.fireworkFinishBlowUpEffectViewPool);
    count("SalutRed", d.SalutRedEffectViewPool);
    count("SalutYellow", d.SalutYellowEffectViewPool);
    count("propellerFull", d.propellerFullEffectViewPool);
    count("propellerExplosion", d.propellerExplosionEffectViewPool);
    count("propellerTornado", d.propellerTornadoEffectViewPool);
    count("propellerGather", d.propellerGatherEffectViewPool);
    count("specialShapeBlowUp", d.specialShapeBlowUpEffectViewPool);
    return out;
  }
};

struct PairingCase {
  std::string name;
  const Pairing* pairing;
  Speed speed;
};

// Ten pairings at three speeds give thirty cases, named like the pairing, an underscore and the
// speed. The names must differ from one another, as the test framework refuses duplicates. The
// pointers lead into the static table and stay valid.
std::vector<PairingCase> Cases() {
  std::vector<PairingCase> out;
  for (const Pairing& p : kPairings)
    for (Speed speed : {Speed::Normal, Speed::Fast, Speed::BotSuperfast})
      out.push_back({std::string(p.name) + "_" + framework::EnumToString(speed), &p, speed});
  return out;
}

// Found by the test framework through the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }

class PairingAnimationsTest : public PairingBoards, public ::testing::WithParamInterface<PairingCase> {};

// Compares answers only, so no time passes. The speed belongs to a shared manager, so one call
// sets it for both boards, and it must be set before the runs because the times are worked out
// from it.
TEST_P(PairingAnimationsTest, DrawnAnswersWhatHeadlessAnswers) {
  auto& drawnBoard = DrawnBoard();
  auto& headlessBoard = HeadlessBoard();
  framework::AnimationManager::Instance().SetAnimationSpeed(GetParam().speed, false);
  PutPairing(drawnBoard, GetParam().pairing->type);
  PutPairing(headlessBoard, GetParam().pairing->type);
  Sounds drawnSounds, headlessSounds;
  const auto fromHeadless = GetParam().pairing->run(*headless, headlessBoard, headlessSounds);
  const auto fromDrawn = GetParam().pairing->run(*drawn, drawnBoard, drawnSounds);
  // The sizes must agree before the loop, which indexes both lists by the length of the drawn one.
  ASSERT_EQ(fromDrawn.size(), fromHeadless.size());
  for (std::size_t i = 0; i < fromDrawn.size(); ++i) EXPECT_NEAR(fromDrawn[i], fromHeadless[i], 1e-5) << "moment " << i;
}

// Takes a count before the blow-up and another well after it, and expects nothing from the pairing
// to remain in between the two.
TEST_P(PairingAnimationsTest, RunsToItsEndAndGivesEverythingBack) {
  auto& board = DrawnBoard();
  framework::AnimationManager::Instance().SetAnimationSpeed(GetParam().speed, false);
  auto* view = PutPairing(board, GetParam().pairing->type);
  ASSERT_NE(view, nullptr);
  // The reference can still be asked whether its object is gone, while view is a plain pointer. In
  // the check below IsDestroyed comes first, so view is not touched once its picture has been
  // destroyed.
  engine::Ref<engine::GameObject> picture = view->SceneObject();
  Seconds(0.1);
  // Taken after the piece is in place and a tenth of a second has passed, so the baseline includes
  // whatever placing it has taken out.
  const auto before = EffectPools();
  const std::size_t boardChildren = drawn->GetTransform().Children().size();
  Sounds sounds;
  GetParam().pairing->run(*drawn, board, sounds);
  // The wait is far longer than the returned times, because a picture can outlast the last of
  // them, as the scotch pairings do.
  Seconds(6.0);

  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
  EXPECT_EQ(drawn->LiveRoutineCount(), 0);
  // Single-use pictures are destroyed, pooled ones back in their pool; the cell lets go of it.
  EXPECT_TRUE(picture.IsDestroyed() || view->IsFree()) << "the pairing's picture is still alive";
  EXPECT_EQ(drawn->CellView(At(board, 4, 4)).ShapeSpriteView(), nullptr);
  const auto after = EffectPools();
  for (const auto& [name, counts] : before) {
    // At most as many out as before, not exactly as many: an effect already out at the baseline
    // may have come back meanwhile. The pool's size may grow in the same way, but must not shrink.
    EXPECT_LE(after.at(name).first, counts.first) << name << " has effects still out";
    EXPECT_GE(after.at(name).second, counts.second) << name << " lost effects";
  }
  // Effects made for one use are gone too.
  EXPECT_TRUE(drawn->SpecialEffectsContainer->Children().empty());
  EXPECT_LE(drawn->GetTransform().Children().size(), boardChildren);
  // Only these pairings receive the counting actions. Each sound is expected exactly once, however
  // many rockets fly.
  if (GetParam().pairing->sounds) {
    EXPECT_EQ(sounds.rocket, 1);
    EXPECT_EQ(sounds.bomb, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPairing, PairingAnimationsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// ---- stage times on the fixed clock

struct Expected {
  const char* pairing;
  Speed speed;
  // Seconds from the call, in the order in which the pairing's run function returns them.
  std::vector<float> times;
};

std::string SpeedCaseName(const ::testing::TestParamInfo<Expected>& info) {
  return std::string(info.param.pairing) + "_" + framework::EnumToString(info.param.speed);
}
void PrintTo(const Expected& e, std::ostream* os) { *os << e.pairing; }

// Base seconds at speed 1; the speed divides every timing and clip but the
// rails clips (played at their own speed) and the plain numbers (0.2 below).
const float kFF = board_view::FireworkFireworkStartClip;
// Fast divides by five: 0.17 becomes 0.034 and 0.9 becomes 0.18. Undivided parts stay whole, as
// the 0.6 in RailsRails, where one frame shrinks from 1/60 to 1/300. In ScotchFirework the scotch
// starts at 0.68 - 0.2 = 0.48, but at Fast 0.136 - 0.2 would be negative, so the start is held at
// 0. The last time is that start plus 1.0, or plus 0.2 at Fast.
const Expected kExpected[] = {
    {"ScotchScotch", Speed::Normal, {0.17f, 0.9f}},
    {"ScotchScotch", Speed::Fast, {0.034f, 0.18f}},
    // The tapes, then the rails-H clip at its own length.
    {"ScotchRails", Speed::Normal, {0.17f, 1.0f + board_view::RailsHActivationClip}},
    {"ScotchRails", Speed::Fast, {0.034f, 0.2f + board_view::RailsHActivationClip}},
    // Four rockets: they land at 0.74 - 0.06; the scotch rolls 0.2 before.
    {"ScotchFirework", Speed::Normal, {0.48f, 0.68f, 1.48f}},
    {"ScotchFirework", Speed::Fast, {0.0f, 0.136f, 0.2f}},
    {"RailsRails", Speed::Normal, {0.6f - 1.0f / 60, 0.6f + 0.5f}},
    {"RailsRails", Speed::Fast, {0.6f - 1.0f / 300, 0.6f + 0.1f}},
    // The burst one interval before the last rocket lands, then 0.9 of the expand.
    {"RailsFirework", Speed::Normal, {0.66f, 0.66f + 0.54f}},
    {"RailsFirework", Speed::Fast, {0.132f, 0.132f + 0.108f}},
    {"RailsPropeller", Speed::Normal, {0.8f, 0.9f + 0.1f, 0.9f + 0.5f + 0.5f, 0.9f + 0.5f + 0.5f + 0.4f}},
    {"RailsPropeller", Speed::Fast, {0.16f, 0.2f, 0.38f, 0.46f}},
    {"PropellerPropeller", Speed::Normal, {0.8f, 0.9f + 0.5f + 0.12f}},
    {"PropellerPropeller", Speed::Fast, {0.16f, (0.9f + 0.5f + 0.12f) / 5}},
    {"PropellerFirework", Speed::Normal, {41.0f / 60, 1.8f}},
    {"PropellerFirework", Speed::Fast, {41.0f / 300, 0.36f}},
    // The clip, six launch intervals and one flight.
    {"FireworkFirework", Speed::Normal, {kFF + 0.86f, kFF + 0.86f}},
    {"FireworkFirework", Speed::Fast, {(kFF + 0.86f) / 5, (kFF + 0.86f) / 5}},
};

class PairingTimesTest : public PairingBoards, public ::testing::WithParamInterface<Expected> {};

// Only the drawn view is measured against the table; the headless one is tied to it by the
// comparison of the two views. The times are known as soon as run returns, so no time has to pass.
TEST_P(PairingTimesTest, StagesAtTheSpeed) {
  auto& board = DrawnBoard();
  framework::AnimationManager::Instance().SetAnimationSpeed(GetParam().speed, false);
  const Pairing& pairing = Named(GetParam().pairing);
  PutPairing(board, pairing.type);
  Sounds sounds;
  const auto times = pairing.run(*drawn, board, sounds);
  ASSERT_EQ(times.size(), GetParam().times.size());
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], GetParam().times[i], 1e-5) << "moment " << i;
}

INSTANTIATE_TEST_SUITE_P(Pairings, PairingTimesTest, ::testing::ValuesIn(kExpected), SpeedCaseName);

// The board's null cell stands for having no target. Three pairings start on separate cells
// without waiting for each other, so they also play at once and must all finish. The expected
// numbers are those of speed 1, and the test sets no speed itself.
TEST_F(PairingBoards, WithoutAProfitCellThePropellerPairingsFlyNowhere) {
  auto& board = DrawnBoard();
  ICellCtrl& none = *board.Model().GetNull();
  PutPairing(board, ShapeType::PropellerFirework);
  float delay = 0, duration = 0;
  drawn->BlowUpPropellerFirework(At(board, 4, 4), none, {}, {}, delay, duration);
  // With a profit cell the same pairing takes 1.8, so 0.7 falls away.
  EXPECT_NEAR(duration, 1.1f, 1e-5);
  PutPairing(board, ShapeType::PropellerPropeller, {6, 6});
  drawn->BlowUpPropellerPropeller(At(board, 6, 6), {}, none, {}, delay, duration);
  // The flight of 0.5 falls away: 1.02 in place of the 1.52 with a target.
  EXPECT_NEAR(duration, 0.9f + 0.12f, 1e-5);
  PutPairing(board, ShapeType::RailsHPropeller, {2, 2});
  const auto times = drawn->BlowUpRailsPropeller(At(board, 2, 2), RailsEffectData::GetRailsHorEffectData({2, 2}, board),
                                                 {}, none);
  // Index 2 is 1.4 here and 1.9 with a target, again shorter by the 0.5 of flight.
  EXPECT_NEAR(times[2], 0.9f + 0.5f, 1e-5);
  Seconds(6.0);
  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
}

TEST_F(PairingBoards, TheRailsPropellersPropellerTwistsOnItsWay) {
  auto& board = DrawnBoard();
  auto* view = dynamic_cast<RailsPropellerView*>(PutPairing(board, ShapeType::RailsHPropeller));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->propeller->animator, nullptr);
  // Read before the blow-up starts, to compare with the angle in mid-flight.
  const float before = view->propeller->GetTransform().LocalEulerAngles().z;
  const auto times = drawn->BlowUpRailsPropeller(At(board, kPiece.Row, kPiece.Column),
                                                 RailsEffectData::GetRailsHorEffectData(kPiece, board),
                                                 Around(board, kPiece), At(board, kProfit.Row, kProfit.Column));
  // Halfway between take-off and landing.
  Seconds((times[1] + times[2]) / 2);
  // At speed 1 the take-off is at 1.0 and the landing at 1.9, so this looks at 1.45. The picture
  // is still in use then, so view may be read.
  EXPECT_NE(view->propeller->GetTransform().LocalEulerAngles().z, before);
  Seconds(6.0);
  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
}

// ---- the propeller with firework's rockets

class PropellerFireworkRockets : public PairingBoards {
 protected:
  struct Flight {
    PropellerFireworkView* view = nullptr;
    // Local positions before the blow-up, in the order of Fireworks(): rocket number n is at index
    // n - 1.
    std::vector<engine::Vector3> start;
  };
  // Puts the piece, notes where its rockets stand and starts the blow-up. On a picture of the
  // wrong kind it returns a null view and no positions, so callers must check view first. It uses
  // EXPECT because the fatal checks cannot be used in a function that returns a value.
  Flight Fire(GridCtrl& board, ICellCtrl& profit) {
    Flight f;
    f.view = dynamic_cast<PropellerFireworkView*>(PutPairing(board, ShapeType::PropellerFirework));
    EXPECT_NE(f.view, nullptr);
    if (!f.view) return f;
    Seconds(0.05);
    for (auto* rocket : f.view->Fireworks()) f.start.push_back(rocket->LocalPosition());
    float delay = 0, duration = 0;
    drawn->BlowUpPropellerFirework(At(board, 4, 4), profit, {}, {}, delay, duration);
    return f;
  }
  // Rockets are numbered from 1. Needs a flight whose view is set and whose picture is still
  // alive.
  static bool Moved(const Flight& f, int rocket) {
    const auto i = static_cast<std::size_t>(rocket - 1);
    // In the picture's own space: its start clip swells the whole picture.
    return (f.view->Fireworks()[i]->LocalPosition() - f.start[i]).Magnitude() > 1e-4f;
  }
};

// The launches at 0.4, 0.5 and 0.6 s: at 0.48 s only the first rocket
// flies, at 0.58 s the second too. The rocket aimed at the profit cell goes
// last and lands on it (the comparison is strict: the same column is not
// to the left).
TEST_F(PropellerFireworkRockets, TheRocketAimedAtTheProfitCellStartsLast) {
  struct Order {
    const char* name;
    std::optional<GridPosition> profit;
    int first, last;
  };
  // The piece is in column 4. Column 1 is less than 4, so rocket 1 is kept for the target and
  // rocket 2 goes first. Columns 4 and 7 are not less, so rocket 2 is kept and rocket 1 goes
  // first, as it does without a target. Rocket 3 goes second in all four rows.
  const Order orders[] = {{"SameColumn", GridPosition{0, 4}, 1, 2},
                          {"ToTheLeft", GridPosition{2, 1}, 2, 1},
                          {"ToTheRight", GridPosition{6, 7}, 1, 2},
                          {"NoProfitCell", std::nullopt, 1, 2}};
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    auto& board = DrawnBoard();
    ICellCtrl& profit = o.profit ? At(board, o.profit->Row, o.profit->Column) : *board.Model().GetNull();
    const Flight f = Fire(board, profit);
    ASSERT_NE(f.view, nullptr);
    // Counted from the blow-up, since the 0.05 in Fire passes before it. The looks fall at 0.48,
    // 0.58 and 0.68, each between or just after the launches.
    Seconds(0.48);
    EXPECT_TRUE(Moved(f, o.first));
    EXPECT_FALSE(Moved(f, 3));
    EXPECT_FALSE(Moved(f, o.last));
    Seconds(0.1);
    EXPECT_TRUE(Moved(f, 3));
    EXPECT_FALSE(Moved(f, o.last));
    Seconds(0.1);
    EXPECT_TRUE(Moved(f, o.last));
    // Brings the clock two frames past the end: 0.68 have passed, so with a target it waits up to
    // 1.8 and without one up to 1.1, plus 2/60.
    Seconds((o.profit ? 1.8 : 1.1) - 0.68 + 2.0 / 60);
    const auto& rocket = *f.view->Fireworks()[static_cast<std::size_t>(o.last - 1)];
    if (o.profit) {
      EXPECT_LT((rocket.Position() - drawn->CellView(profit).AsView().Position()).Magnitude(), 0.05f);
    }
    // The rocket is invisible by now but its picture still exists, which is why its position and
    // alpha can be read here.
    EXPECT_FLOAT_EQ(rocket.ColorAlpha(), 0);
    Seconds(3.0);
    EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
  }
}

// ---- outer pictures and fallbacks

// Once their tapes have gone, the pictures of the scotch with scotch and the
// scotch with firework are freed too (nothing else would free them).
TEST_F(PairingBoards, TheScotchPairingsFreeTheirOwnPicture) {
  for (const char* name : {"ScotchScotch", "ScotchFirework"}) {
    SCOPED_TRACE(name);
    auto& board = DrawnBoard();
    const Pairing& pairing = Named(name);
    auto* view = PutPairing(board, pairing.type);
    ASSERT_NE(view, nullptr);
    engine::Ref<engine::GameObject> picture = view->SceneObject();
    Sounds sounds;
    const auto times = pairing.run(*drawn, board, sounds);
    // At speed 1 this is 0.95 for ScotchScotch and 1.53 for ScotchFirework. The last returned time
    // is therefore not the moment when the picture may be freed.
    Seconds(times.back() + 0.05);
    EXPECT_FALSE(picture.IsDestroyed()) << "freed while its tape still rolls back";
    Seconds(3.0);
    EXPECT_TRUE(picture.IsDestroyed());
    EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
  }
}

// A cell whose picture is not the pairing's: the error, 0.5 and 0.5, and the
// picture leaves the cell and goes back after that.
TEST_F(PairingBoards, AWrongPictureFallsBackToHalfASecond) {
  for (const char* name : {"ScotchScotch", "PropellerFirework"}) {
    SCOPED_TRACE(name);
    auto& board = DrawnBoard();
    // The test puts no combined piece, so the cell still shows the ordinary one from the board
    // text. The pointer stays readable to the end because this picture returns to its pool and is
    // not destroyed.
    auto* plain = drawn->CellView(At(board, 4, 4)).ShapeSpriteView();
    ASSERT_NE(plain, nullptr);
    ASSERT_FALSE(plain->IsFree());
    Sounds sounds;
    const auto times = Named(name).run(*drawn, board, sounds);
    EXPECT_EQ(times, Two(0.5f, 0.5f));
    // Looks on both sides of the half second: at 0.45 the picture is still on the cell, at 0.55 it
    // has left.
    Seconds(0.45);
    EXPECT_EQ(drawn->CellView(At(board, 4, 4)).ShapeSpriteView(), plain);
    Seconds(0.1);
    EXPECT_EQ(drawn->CellView(At(board, 4, 4)).ShapeSpriteView(), nullptr);
    EXPECT_TRUE(plain->IsFree());
    EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
  }
}

TEST_F(PairingBoards, PairingClipsHaveTheLengthsBothViewsAnswer) {
  DrawnBoard();
  // The loaded clips are measured against the constants, so a clip that is retimed without its
  // constant fails here. The railsh and railsv start clips share one constant and must keep the
  // same length.
  const std::pair<const char*, float> clips[] = {
      {"rails_rails_activation", board_view::RailsRailsActivationClip},
      {"railsh_propeller_start", board_view::RailsPropellerStartClip},
      {"railsv_propeller_start", board_view::RailsPropellerStartClip},
      {"rails_propeller_fly", board_view::RailsPropellerFlyClip},
      {"propeller_propeller_start", board_view::PropellerPropellerStartClip},
      {"propeller_propeller_fly", board_view::PropellerPropellerFlyClip},
      {"propeller_firework_start", board_view::PropellerFireworkStartClip},
      {"firework_firework_start", board_view::FireworkFireworkStartClip}};
  for (const auto& [name, length] : clips) {
    const auto clip = engine::AnimationClip::Load(std::string("Animations/Grid/") + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_FLOAT_EQ(clip->length, length) << name;
  }
  for (const char* effect : {"PropellerPropellerWeddingStart", "PropellerPropellerWeddingEnd",
                             "PropellerFireworkExplosion", "ScotchRailsTailBracketWedding"})
    EXPECT_TRUE(engine::Templates::Has(std::string("Prefabs/Grid/Effects/") + effect)) << effect;
}

// ---- pictures

class DrawnPairings : public PairingBoards {
 protected:
  // The fixture for the test that saves pictures turns drawing on; the other fixtures here leave
  // the base's answer.
  bool Draws() const override { return true; }
};

// Two pairings play on one board, in different rows. One picture is taken before they start and
// five after, 0.3 apart, which covers the first 1.5 seconds. The pictures are not compared here;
// the check is that no special animation is left at the end.
TEST_F(DrawnPairings, ShotsInsidePairings) {
  auto& board = DrawnBoard();
  PutPairing(board, ShapeType::FireworkFirework, {5, 2});
  PutPairing(board, ShapeType::ScotchHRailsH, {2, 5});
  Seconds(0.1);
  Shot("pairings_0");
  float delay = 0, duration = 0;
  drawn->BlowUpFireworkFirework(At(board, 5, 2), {}, {}, delay, duration);
  drawn->BlowUpScotchRails(At(board, 2, 5), RailsEffectData::GetRailsHorEffectData({2, 5}, board), At(board, 2, 8),
                           At(board, 2, 0));
  for (int i = 1; i <= 5; ++i) {
    Seconds(0.3);
    Shot("pairings_" + std::to_string(i));
  }
  Seconds(5.0);
  EXPECT_EQ(drawn->ActiveSpecialAnimations(), 0);
}

}  // namespace
