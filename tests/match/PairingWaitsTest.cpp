// When the stages of a few pairings go, played by the level scene on the
// fixed clock at two animation speeds: the hit cells of each stage, the wait
// before each stage, and the sound that marks a stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PairingBoard.h"
#include "match/AreaPairingCollapsers.h"
#include "tests/support/SceneBoard.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace scene_test;
using namespace turns_test;
using Speed = framework::AnimationManager::AnimationSpeed;
using framework::TypeAudio;

// Stamps every sound with the scaled time.
class StampingSound final : public framework::SoundManager {
 public:
  void PlaySound(TypeAudio type, bool fadeOut, bool fadeIn) override {
    played.emplace_back(type, engine::Time::ScaledTimeAsDouble());
    SoundManager::PlaySound(type, fadeOut, fadeIn);
  }
  std::vector<double> TimesOf(TypeAudio type) const {
    std::vector<double> out;
    for (const auto& [t, time] : played)
      if (t == type) out.push_back(time);
    return out;
  }
  std::vector<std::pair<TypeAudio, double>> played;
};

std::string SpeedName(const ::testing::TestParamInfo<Speed>& info) {
  return std::string(framework::EnumToString(info.param));
}

class PairingWaits : public SceneBoardTest, public ::testing::WithParamInterface<Speed> {
 protected:
  void SetUp() override {
    SceneBoardTest::SetUp();
    // The level plays its sounds through the stamping manager.
    framework::SoundManager::ResetInstance();
    auto* object = engine::GameObject::Create("SoundManager");
    stampingSound = object->AddComponent<StampingSound>();
    engine::DontDestroyOnLoad(object);
  }

  // Plays the quiet board with the two specials (and any others) on it at the
  // case's speed, swaps them in the model (partner first) and asks the level's
  // match finder.
  CellsMatchCtrl::Matches SwapAndFind(ShapeType first, ShapeType second, GridPosition keep, GridPosition partner,
                                      std::vector<std::pair<GridPosition, ShapeType>> others = {},
                                      const std::vector<std::string>& blockers = {}) {
    others.emplace_back(partner, first);
    others.emplace_back(keep, second);
    BoardLevel board;
    board.Pieces = QuietBoardWith(9, 9, others);
    board.Blockers = blockers;
    PlayLevel(std::move(board));
    framework::AnimationManager::Instance().SetAnimationSpeed(GetParam(), false);
    level->GridHelper().AddCollapseObserver(stamps);
    ctrl->Model().SwapShapes(At(partner.Row, partner.Column), At(keep.Row, keep.Column));
    std::vector<ICellCtrl*> cells{Cell(partner.Row, partner.Column), Cell(keep.Row, keep.Column)};
    CellsMatchCtrl::Matches matches;
    level->MatchCtrl().TakeMatchesTo(matches, true, cells);
    return matches;
  }

  // Weds the two specials and collapses the pairing.
  void Collapse(ShapeType first, ShapeType second, GridPosition keep, GridPosition partner,
                const std::vector<std::pair<GridPosition, ShapeType>>& others = {},
                const std::vector<std::string>& blockers = {}) {
    auto matches = SwapAndFind(first, second, keep, partner, others, blockers);
    ASSERT_EQ(matches.size(), 1u);
    pairing = matches.front()->WeddingType();
    Run(ctrl->WedShapes({Cell(partner.Row, partner.Column), Cell(keep.Row, keep.Column)}, pairing));
    stampingSound->played.clear();
    Run(level->GridHelper().CollapseMatch(*matches.front(), TurnProcessData{}));
    const auto* special = stamps.Of(keep);
    ASSERT_NE(special, nullptr);
    start = special->time;
  }

  // Seconds at normal speed, scaled to the case's speed.
  static double Scaled(double seconds) { return seconds / static_cast<double>(static_cast<int32_t>(GetParam())); }

  // The positions hit in [from, to) seconds after the pairing went.
  std::set<GridPosition> HitBetween(double from, double to) const {
    std::set<GridPosition> out;
    for (const auto& s : stamps.From(pairing))
      if (s.time - start >= from - 1e-6 && s.time - start < to) out.insert(s.position);
    return out;
  }

  static std::set<GridPosition> Row(int32_t row, std::set<GridPosition> except = {}) {
    std::set<GridPosition> out;
    for (int32_t c = 0; c < 9; ++c)
      if (!except.contains({row, c})) out.insert({row, c});
    return out;
  }
  static std::set<GridPosition> Column(int32_t column, std::set<GridPosition> except = {}) {
    std::set<GridPosition> out;
    for (int32_t r = 0; r < 9; ++r)
      if (!except.contains({r, column})) out.insert({r, column});
    return out;
  }
  static std::set<GridPosition> Join(std::set<GridPosition> a, const std::set<GridPosition>& b) {
    a.insert(b.begin(), b.end());
    return a;
  }

  // A wait ends on the first frame at which it has passed.
  static double Frame() { return engine::Time::DeltaTime() + 1e-4; }

  StampingSound* stampingSound = nullptr;
  StampingCollapseObserver stamps;
  ShapeType pairing = ShapeType::Undefined;
  double start = 0.0;
};

// Two scotches: one sweep over the partner's cell, the row and the column,
// all at once after the scotch's gathering (nothing pauses it).
TEST_P(PairingWaits, ScotchWithScotchBlowsRowAndColumnTogether) {
  Collapse(ShapeType::ScotchH, ShapeType::ScotchH, {4, 4}, {4, 5});
  EXPECT_EQ(pairing, ShapeType::ScotchHScotchV);
  // Rolls to the row's last and the column's first cell, tails to the other ends.
  const auto& log = view->SpecialLog;
  EXPECT_NE(std::find(log.begin(), log.end(), "ScotchCross (4;4) roll (4;8) tail (4;0) roll (0;4) tail (8;4)"),
            log.end());
  const double gathering = Scaled(0.17);
  EXPECT_EQ(HitBetween(0.0, 100.0), Join(Row(4, {{4, 4}}), Column(4, {{4, 4}})));
  EXPECT_EQ(HitBetween(gathering, gathering + Frame()).size(), 16u);
  // The partner's emptied cell is swept but takes nothing.
  EXPECT_EQ(stamps.Of({4, 5})->type, CollapseType::Undefined);
  EXPECT_EQ(stampingSound->TimesOf(TypeAudio::SCOTCH_RAILS_SOUND).size(), 1u);
  EXPECT_EQ(stamps.matchesCollapsed, 1);
}

// Scotch with rails: the scotch's row first, the rails' rows once the scotch
// has rolled out; the partner's cell takes no part.
TEST_P(PairingWaits, ScotchWithRailsBlowsItsRowThenTheRails) {
  Collapse(ShapeType::ScotchH, ShapeType::RailsH, {4, 4}, {4, 5});
  EXPECT_EQ(pairing, ShapeType::ScotchHRailsH);
  const double gathering = Scaled(0.17);
  const double rolled = Scaled(1.0) + 0.5;  // the scotch's tween and the rails clip at its own length
  EXPECT_EQ(HitBetween(gathering, gathering + Frame()), Row(4, {{4, 4}, {4, 5}}));
  EXPECT_EQ(HitBetween(rolled, rolled + 2 * Frame()), Join(Row(3), Row(5)));
  EXPECT_EQ(stamps.Of({4, 5}), nullptr);
  EXPECT_EQ(HitBetween(0.0, 100.0).size(), 7u + 18u);
}

// Rails with propeller: the cross, then the rails' rows, then the profit
// stage, which alone brings the propeller's sound.
TEST_P(PairingWaits, RailsWithPropellerSoundsThePropellerAtTheProfitStage) {
  Collapse(ShapeType::RailsH, ShapeType::Propeller, {4, 4}, {4, 5});
  EXPECT_EQ(pairing, ShapeType::RailsHPropeller);
  const double gathered = Scaled(0.8);
  const double rails = Scaled(0.9 + 0.1);
  const double profit = Scaled(0.9 + 0.5 + 0.5);
  EXPECT_EQ(HitBetween(gathered, gathered + Frame()), (std::set<GridPosition>{{4, 5}, {5, 4}, {3, 4}, {4, 3}}));
  EXPECT_EQ(HitBetween(rails, rails + 2 * Frame()), Join(Row(3, {{3, 4}}), Row(5, {{5, 4}})));
  const auto sounds = stampingSound->TimesOf(TypeAudio::PROPELLER_SOUND);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(sounds.front() - start, profit, 3 * Frame());
  // The profit cell and its cross go from then on, and nothing else does.
  const auto late = HitBetween(profit - Frame() / 2, 100.0);
  EXPECT_GE(late.size(), 1u);
  EXPECT_LE(late.size(), 5u);
  EXPECT_TRUE(HitBetween(rails + 2 * Frame(), profit - Frame() / 2).empty());
}

// Scotch with firework: the area goes at the second timing while the
// scotch's row is still being blown; the row started at the first.
TEST_P(PairingWaits, ScotchWithFireworkBlowsTheAreaWhileTheRowRolls) {
  Collapse(ShapeType::ScotchH, ShapeType::Firework, {4, 4}, {4, 5});
  EXPECT_EQ(pairing, ShapeType::ScotchHFirework);
  // Four rockets land one firework-firework interval early; the scotch rolls 0.2 s before.
  const double landed = Scaled(3 * 0.08 + 0.5 - 0.06);
  const double rolling = std::max(landed - 0.2, 0.0);
  const std::set<GridPosition> row{{4, 0}, {4, 1}, {4, 7}, {4, 8}};
  EXPECT_EQ(HitBetween(rolling, rolling + Frame()), row);
  const auto area = HitBetween(landed, landed + 2 * Frame());
  EXPECT_EQ(area.size(), 1u + 11u);  // the partner's cell and the diamond around both
  EXPECT_TRUE(area.contains({2, 4}) && area.contains({4, 6}) && area.contains({4, 5}));
  EXPECT_EQ(stamps.matchesCollapsed, 1);
}

// Scotch with propeller: the propeller blows its cross and its target, then a
// scotch joined on the target's cell clears the target's row, its hits
// reporting the target's former type as their root.
TEST_P(PairingWaits, ScotchWithPropellerRollsAScotchFromTheTarget) {
  Collapse(ShapeType::ScotchH, ShapeType::Propeller, {4, 4}, {4, 5});
  EXPECT_EQ(pairing, ShapeType::ScotchHPropeller);
  const auto& log = view->SpecialLog;
  const auto join =
      std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Join ScotchH", 0) == 0; });
  ASSERT_NE(join, log.end());
  // The target is the one cell hit from the pairing beyond its cross.
  const std::set<GridPosition> cross{{4, 5}, {5, 4}, {3, 4}, {4, 3}};
  std::vector<StampingCollapseObserver::Shape> beyond;
  for (const auto& s : stamps.From(pairing))
    if (!cross.contains(s.position)) beyond.push_back(s);
  ASSERT_EQ(beyond.size(), 1u);
  const GridPosition target = beyond.front().position;
  EXPECT_EQ(*join, "Join ScotchH " + target.ToString());
  const ShapeType targetType = board_test::Letters().at(
      QuietBoard(9, 9)[static_cast<std::size_t>(8 - target.Row)][static_cast<std::size_t>(target.Column)]);
  std::size_t rowHits = 0;
  for (const auto& s : stamps.shapes) {
    if (!s.root || *s.root == pairing || s.position == GridPosition{4, 4}) continue;
    EXPECT_EQ(s.position.Row, target.Row) << s.position.ToString();
    EXPECT_GT(s.time, beyond.front().time);
    EXPECT_EQ(s.root, targetType);
    ++rowHits;
  }
  EXPECT_GE(rowHits, 1u);
  EXPECT_EQ(stamps.matchesCollapsed, 1);
}

// Propeller with propeller: the only iced cell, in a corner, is the target;
// its neighbour map holds its two neighbours on the board.
TEST_P(PairingWaits, PropellerWithPropellerGathersTwoAroundACornerTarget) {
  std::vector<std::string> ice(9, std::string(9, '.'));
  ice[8][0] = 'I';
  Collapse(ShapeType::Propeller, ShapeType::Propeller, {4, 4}, {4, 5}, {}, ice);
  EXPECT_EQ(pairing, ShapeType::PropellerPropeller);
  const auto& log = view->SpecialLog;
  EXPECT_NE(std::find(log.begin(), log.end(), "PropellerPropeller (4;4) gathers 4 to (0;0) around 2"), log.end());
  // The partner's emptied cell is gathered over but, left undefined, reported to no one.
  EXPECT_EQ(HitBetween(Scaled(0.8), Scaled(0.8) + Frame()), (std::set<GridPosition>{{5, 4}, {3, 4}, {4, 3}}));
  // The target's ice breaks and its piece stays; its neighbours go.
  EXPECT_FALSE(At(0, 0).IsEmpty());
  EXPECT_FALSE(At(0, 0).EffectStack().Contains(CellEffectType::Ice));
  EXPECT_TRUE(stamps.Of({1, 0}) && stamps.Of({0, 1}));
}

// Propeller with firework: a child special pauses the sweep by a fixed tenth
// of a second and goes off with the pairing as its root; a plain child
// follows the overlap rule over the gust's length.
TEST_P(PairingWaits, PropellerWithFireworkPausesAtAChildSpecialOnly) {
  auto matches = SwapAndFind(ShapeType::Propeller, ShapeType::Firework, {4, 4}, {4, 5}, {{{4, 2}, ShapeType::ScotchV}});
  ASSERT_EQ(matches.size(), 1u);
  auto& match = *matches.front();
  ASSERT_EQ(match.WeddingType(), ShapeType::PropellerFirework);
  ASSERT_EQ(match.ChildSpecials(), std::vector<ICellCtrl*>{Cell(4, 2)});
  auto* collapser = dynamic_cast<PropellerFireworkCollapser*>(
      level->GridHelper().TypeToSpecialCollapser().at(ShapeType::PropellerFirework));
  ASSERT_NE(collapser, nullptr);
  auto& matchCollapser = *level->GridHelper().TypeToCollapser().at(ShapeType::Timber);
  auto lock = std::make_shared<CollapseLock>();
  auto counter = std::make_shared<framework::RefInt>(1);
  CollapseData special(ShapeType::PropellerFirework, Cell(4, 4));

  CollapseData child(ShapeType::ScotchV, Cell(4, 2));
  child.Type = CollapseType::BlowUp;
  float duration = 0.0f;
  float delay = 0.0f;
  collapser->CollapseSpecialChild(matchCollapser, lock, counter, match, special, child, true, duration, 2, delay);
  EXPECT_FLOAT_EQ(delay, 0.1f);
  EXPECT_NEAR(duration, Scaled(0.07), 1e-6);
  int frames = 0;
  while (counter->Value() > 0 && frames < 600) {
    engine::Engine::GetInstance().StepFrames(1);
    ++frames;
  }
  EXPECT_EQ(counter->Value(), 0) << "the child special's routine did not end";
  ASSERT_NE(stamps.Of({4, 2}), nullptr);
  EXPECT_EQ(stamps.Of({4, 2})->root, ShapeType::PropellerFirework);

  const struct {
    int32_t i;
    double delay;
    int32_t column;
  } plain[] = {{1, 0.6 - 0.6 * 0.6, 0}, {3, Scaled(0.01), 1}};
  for (const auto& p : plain) {
    SCOPED_TRACE(p.i);
    CollapseData record(At(8, p.column).ShapeType(), Cell(8, p.column));
    record.Type = CollapseType::BlowUp;
    collapser->CollapseSpecialChild(matchCollapser, lock, counter, match, special, record, true, duration, p.i,
                                    delay);
    EXPECT_NEAR(duration, 0.6, 1e-6);
    EXPECT_NEAR(delay, p.delay, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, PairingWaits, ::testing::Values(Speed::Normal, Speed::Fast),
                         SpeedName);

}  // namespace

namespace {

// A sweep a pairing starts apart belongs to it: at the fastest speed the
// scotch's row, paused at each of its child specials, outlasts the pairing's
// other stages, and still every child special goes off before the match ends.
class PairingApartSweep : public PairingWaits {};

TEST_P(PairingApartSweep, ScotchWithRailsWaitsForItsRowBeforeItEnds) {
  const std::vector<GridPosition> children{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 6}, {4, 7}};
  std::vector<std::pair<GridPosition, ShapeType>> others;
  for (const auto& p : children) others.emplace_back(p, ShapeType::Firework);
  Collapse(ShapeType::ScotchH, ShapeType::RailsH, {4, 4}, {4, 5}, others);
  ASSERT_EQ(pairing, ShapeType::ScotchHRailsH);
  EXPECT_EQ(stamps.matchesCollapsed, 1);
  for (const auto& p : children) {
    SCOPED_TRACE(p.ToString());
    const auto* child = stamps.Of(p);
    ASSERT_NE(child, nullptr) << "the child special never went";
    EXPECT_EQ(child->root, ShapeType::ScotchHRailsH);
    EXPECT_LE(child->time, stamps.matchEnd);
    EXPECT_TRUE(At(p.Row, p.Column).IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, PairingApartSweep, ::testing::Values(Speed::Normal, Speed::BotSuperfast),
                         SpeedName);

}  // namespace
