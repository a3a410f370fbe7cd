// Each board item effect on fixture boards: which targets it takes, what it
// changes before its turn, and the turn it then plays in the level scene, with
// the level's controller as the effect's link handler and executer.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "board/effects/IceCtrl.h"
#include "items/BoardItemEffects.h"
#include "level/EventsOfBuildersCtrl.h"
#include "tests/match/MatchBoard.h"
#include "tests/support/SceneBoard.h"

namespace {

using namespace scene_test;
using match_test::PositionsOf;
using match_test::Sorted;
using EventData = EventsOfBuildersCtrl::EventData;
using Positions = std::vector<GridPosition>;

// Runs one board item effect at a time on small text boards and checks both halves of it: what
// Execute changes at once and what the following turn does. Make ties an effect to the level, so
// Play has to come first. Execute passes it to the level with a count and a payload; on success
// its recognizer replaces the swap recognizer in the starter until the turn has ended, and on
// refusal the swap recognizer stays. The random effects take their numbers from a Reward payload,
// and most boards use chances of 0 or 1 so that no result depends on luck.
class BoardEffects : public SceneBoardTest {
 protected:
  // Leaving out the goals gives the default ones of BoardLevel, while an explicit {} plays a level
  // with no goals at all.
  void Play(std::vector<std::string> pieces, const std::vector<std::string>& blockers = {},
            std::vector<LevelData::RequiredResourceData> goals = BoardLevel{}.Goals) {
    BoardLevel board;
    board.Pieces = std::move(pieces);
    board.Blockers = blockers;
    board.Goals = std::move(goals);
    PlayLevel(std::move(board));
    ExpectAMove();
  }
  // Every board offers the player a move, so the level has no reason to
  // change it at its start (none of the tests plays that move).
  void ExpectAMove() { EXPECT_FALSE(level->MatchCtrl().FindPossibleMatch().empty()) << "the board offers no move"; }

  // A new effect initialised from `data` (an element named data) over the level.
  template <typename E>
  std::unique_ptr<E> Make(const char* data = "<data/>") {
    auto effect = std::make_unique<E>();
    // The document ends with this function, so Init has to read what it needs from the node and
    // must not keep it.
    pugi::xml_document doc;
    doc.load_string(data);
    EXPECT_TRUE(effect->Init(doc.child("data"), *level));
    return effect;
  }

  // The default payload is empty, which suits the effects without random picks; the random ones
  // throw on it.
  bool Execute(IBaseItemEffect2<BaseRecognizer>& effect, int32_t count = 1, const ItemEffectPayload& payload = {}) {
    return level->ExecuteItemEffect(effect, count, payload);
  }

  // Executes and plays the effect's turn to its end.
  void RunEffect(IBaseItemEffect2<BaseRecognizer>& effect, int32_t count = 1, const ItemEffectPayload& payload = {}) {
    // An ASSERT in a helper leaves only the helper: the calling test goes on, and its later checks
    // may fail as a consequence.
    ASSERT_TRUE(Execute(effect, count, payload));
    ASSERT_EQ(starter->Recognizer, effect.Recognizer());
    RunTurn();
    EXPECT_EQ(starter->Recognizer, Swap()) << "back to the player's recognizer";
    EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
  }

  BaseRecognizer* Swap() const { return starter->TurnModeToSimpleRecognizer.at(TurnStarter::TurnMode::Swap); }
  // What is left of a goal, as the level hands it to the effects.
  int32_t Remain(ShapeType type) const { return level->GetRequiredResource().at(type); }

  // Keeps the order in which the grid lists its effects, which the random picks follow. The
  // reference cast throws if an effect listed as ice is of another class.
  std::vector<IceCtrl*> Ices() const {
    std::vector<IceCtrl*> out;
    for (auto* c : ctrl->GetEffects(CellEffectType::Ice)) out.push_back(&dynamic_cast<IceCtrl&>(*c));
    return out;
  }
  // Sorted, so expected lists are written by row and then column, whatever order the effects were
  // added in.
  Positions OwnersOf(CellEffectType type) const {
    Positions out;
    for (auto* c : ctrl->GetEffects(type)) out.push_back(c->OwnerCellCtrl().Position());
    return Sorted(out);
  }
  int Count(ShapeType type) const {
    int n = 0;
    ctrl->Model().ForEachCell([&](ICellCtrl& c) { n += c.ShapeType() == type; });
    return n;
  }
};

// The plain board: one move, (1,1) with (0,1), clear of every blocker the
// tests put on it.
const std::vector<std::string> kBoard{"TDSW",
                                      "DSTT",
                                      "STDW"};

// A builders reward with the two parameters of the random effects, each left
// out when none.
ItemEffectPayload Reward(std::optional<EventData::RewardParam> guaranteed,
                         std::optional<EventData::RewardParam> nextChance) {
  auto info = std::make_shared<EventData::RewardInfo>();
  // The type stays the same even when the reward goes to the monster, pin or net effect; those
  // tests rely on the parameters alone.
  info->RewardType = ItemType::EffectRandomBreakIce;
  if (guaranteed) info->Parameters.insert_or_assign("guaranteed_destroy", *guaranteed);
  if (nextChance) info->Parameters.insert_or_assign("next_destroy_chance", *nextChance);
  return info;
}
EventData::RewardParam Int(int32_t v) { return EventData::IntRewardParam{v}; }
EventData::RewardParam Float(float v) { return EventData::FloatRewardParam{v}; }

// ---- DynamiteOne

TEST_F(BoardEffects, DynamiteOneBlowsUpTheFirstMonsterWithoutIceRowsFirst) {
  // The last string is row 0, so boards read bottom up. Here the monsters are (0,1) under ice,
  // (1,0) and (1,3). The walk goes row by row, skips the iced one and takes (1,0) before (1,3).
  Play({"TDSW",
        "MDSM",
        "SMTS"},
       {"....",
        "....",
        ".I.."});
  auto effect = Make<DynamiteOne>();
  ASSERT_TRUE(Execute(*effect));
  // The target is fixed by Execute, before a single frame of the turn has run.
  EXPECT_EQ(PositionsOf(effect->Recognizer()->Hits()), Positions{GridPosition(1, 0)});
  RunTurn();
  EXPECT_EQ(Count(ShapeType::Monster), 2);
  EXPECT_EQ(At(1, 3).ShapeType(), ShapeType::Monster);
  EXPECT_EQ(At(0, 1).ShapeType(), ShapeType::Monster) << "the iced one stays";
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty()) << "the board refilled";
}

TEST_F(BoardEffects, DynamiteOneCannotRunWhenEveryMonsterIsIced) {
  Play({"TDS", "DMS", "DTD"}, {"...", ".I.", "..."});
  auto effect = Make<DynamiteOne>();
  EXPECT_FALSE(Execute(*effect));
  EXPECT_EQ(starter->Recognizer, Swap());
}

// ---- BreakAllIce, BreakAllPins

// The ice is a goal, so the level shows it hears of the removed ice.
TEST_F(BoardEffects, BreakAllIceWeakensEveryIceOneStepAndTheTurnRemovesTheBroken) {
  Play(kBoard, {"IH..", "....", "H.I."}, {{ShapeType::Bamboo, 999}, {ShapeType::Ice, 10}});
  auto effect = Make<BreakAllIce>();
  ASSERT_TRUE(Execute(*effect));
  // Counted before RunTurn, because the weakening belongs to Execute and the turn then removes the
  // broken blocks.
  int half = 0, broken = 0;
  for (auto* ice : Ices()) {
    half += ice->State() == IceState::HalfBroken;
    broken += ice->State() == IceState::Broken;
  }
  EXPECT_EQ(half, 2);
  EXPECT_EQ(broken, 2);
  RunTurn();
  EXPECT_EQ(OwnersOf(CellEffectType::Ice), (Positions{{0, 2}, {2, 0}})) << "the full ones, now half broken";
  EXPECT_EQ(Remain(ShapeType::Ice), 8) << "reported to the level";
}

TEST_F(BoardEffects, TheDynamiteFollowUpOnABoardWithoutIceDoesNothing) {
  // The board does have a blocker, a pin, so the refusal shows that the effect looks for ice and
  // not for just any cell effect.
  Play(kBoard, {"P...", "....", "...."});
  auto ice = Make<BreakAllIce>();
  EXPECT_FALSE(Execute(*ice));
  EXPECT_EQ(starter->Recognizer, Swap());
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
}

TEST_F(BoardEffects, PinsUnderIceStopTheRandomBreakButNotBreakAllPins) {
  Play(kBoard, {"P...", "..Q.", "...."});
  // The text gives each cell one blocker letter, so the ice over the pins has to be added by hand.
  ctrl->AddEffect(CellEffectType::Ice, At(2, 0));
  ctrl->AddEffect(CellEffectType::Ice, At(1, 2));
  auto random = Make<RandomBreakPin>();
  // Five guaranteed and a sure chance: a refusal can only mean that there were no candidates, not
  // that the draws failed.
  EXPECT_FALSE(Execute(*random, 1, Reward(Int(5), Int(1))));

  auto all = Make<BreakAllPins>();
  RunEffect(*all);
  // Passes for a pin that is gone as well as for one still listed but no longer pinned. The check
  // after the loop makes sure that (2,0) is really free.
  for (auto* pin : ctrl->GetEffects(CellEffectType::Pinned))
    EXPECT_FALSE(dynamic_cast<PinnedCtrl&>(*pin).IsPinned) << pin->OwnerCellCtrl().Position().ToString();
  EXPECT_FALSE(At(2, 0).IsCapturedBy(CellEffectType::Pinned));
}

// ---- the random rule

struct PickCase {
  const char* name;
  // Either parameter may be absent, an integer or a float, as the payload's variant allows.
  std::optional<EventData::RewardParam> guaranteed, nextChance;
  int weakened;  // of four ice blocks
};

// The guaranteed picks come first, then each remaining candidate gets a draw. With 2 and chance 0,
// two of the four blocks weaken; 9 is cut to the four there are; 0 with chance 1 still takes all
// four; and a float 3.0 counts as 3.
const PickCase kPicks[] = {
    {"two guaranteed and no chance", Int(2), Int(0), 2},
    {"more guaranteed than candidates", Int(9), Float(0.0f), 4},
    {"none guaranteed and a sure chance", Int(0), Int(1), 4},
    {"a float count", Float(3.0f), Int(0), 3},
};

class RandomPicks : public BoardEffects, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RandomPicks, TakeTheGuaranteedFirstThenByChance) {
  Play({"TDTW", "DSTD", "STDS"}, {"I..I", "....", "I..I"});
  // Taken before Execute, so that index i names the same block in the check below. The guaranteed
  // picks are the first in this order, which is why i < weakened decides the expected state.
  const auto order = Ices();
  auto effect = Make<RandomBreakIce>();
  ASSERT_TRUE(Execute(*effect, 1, Reward(GetParam().guaranteed, GetParam().nextChance)));
  for (std::size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(order[i]->State(), static_cast<int>(i) < GetParam().weakened ? IceState::HalfBroken : IceState::NotBroken)
        << "ice " << i << " in the board's order";
  RunTurn();
}

INSTANTIATE_TEST_SUITE_P(Rewards, RandomPicks, ::testing::ValuesIn(kPicks),
                         [](const auto& info) { return test_support::CaseName(info.index, info.param.name); });

TEST_F(BoardEffects, MissingRewardParametersTakeTheirDefaults) {
  Play(kBoard, {"I...", "....", "..I."});
  auto effect = Make<RandomBreakIce>();
  // Sets values unlike the defaults first. The next payload has no parameters and must bring back
  // 1 and 0.7, so one effect can serve many rewards without carrying numbers over from the last.
  effect->ApplyPayload(Reward(Int(4), Float(0.1f)));
  effect->ApplyPayload(Reward(std::nullopt, std::nullopt));
  EXPECT_EQ(effect->GuaranteedCount(), 1);
  EXPECT_FLOAT_EQ(effect->NextChance(), 0.7f);
  effect->ApplyPayload(Reward(EventData::StringRewardParam{"two"}, std::nullopt));
  EXPECT_EQ(effect->GuaranteedCount(), 1) << "a text parameter reads as absent";
  // So a reward without parameters always breaks the first ice.
  const auto first = Ices().front();
  ASSERT_TRUE(Execute(*effect, 1, Reward(std::nullopt, std::nullopt)));
  // Only the first block is checked: the second depends on a draw at 0.7 and may end either way.
  EXPECT_EQ(first->State(), IceState::HalfBroken);
}

TEST_F(BoardEffects, ARandomEffectWithoutARewardIsRefusedBeforeAnythingChanges) {
  Play(kBoard, {"I...", "....", "...."});
  auto effect = Make<RandomBreakIce>();
  // Both a missing payload and one of the wrong type throw, unlike a board without targets, which
  // makes Execute return false. The check comes before any ice is touched and before the
  // recognizer is switched.
  EXPECT_THROW(Execute(*effect), std::invalid_argument);
  EXPECT_THROW(Execute(*effect, 1, std::string("reward")), std::invalid_argument);
  EXPECT_EQ(Ices().front()->State(), IceState::NotBroken);
  EXPECT_EQ(starter->Recognizer, Swap());
}

// ---- RandomKillMonster, RandomAntibonusNet

TEST_F(BoardEffects, RandomKillMonsterKillsTheChosenMonstersInItsTurn) {
  Play({"MTDM", "DSTD", "STDM"});
  auto effect = Make<RandomKillMonster>();
  // Two guaranteed and no chance give exactly two of the three monsters. Which two is left open,
  // as the test reads them from the hits.
  ASSERT_TRUE(Execute(*effect, 1, Reward(Int(2), Int(0))));
  const Positions chosen = PositionsOf(effect->Recognizer()->Hits());
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_FALSE(effect->Recognizer()->HighlightRequired);
  RunTurn();
  // Three less two leaves one; this also needs the refill to bring no new monsters.
  EXPECT_EQ(Count(ShapeType::Monster), 1);
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty());
}

TEST_F(BoardEffects, TheNetSparesIcedAndNettedMonsters) {
  Play({"MTDM", "DSTD", "MTDM"}, {"I...", "....", "...."});
  // Of the four monsters, (2,0) is under ice and (0,3) now has a net, which leaves (0,0) and
  // (2,3). A sure chance with none guaranteed must take both.
  ctrl->AddEffect(CellEffectType::Disabled, At(0, 3));
  auto effect = Make<RandomAntibonusNet>();
  ASSERT_TRUE(Execute(*effect, 1, Reward(Int(0), Int(1))));
  EXPECT_EQ(Sorted(PositionsOf(effect->Recognizer()->Hits())), (Positions{{0, 0}, {2, 3}}));
  RunTurn();
  // The earlier net and the two new ones. With (2,0) still iced, the second Execute then finds no
  // candidate, even with one guaranteed.
  EXPECT_EQ(OwnersOf(CellEffectType::Disabled), (Positions{{0, 0}, {0, 3}, {2, 3}}));
  EXPECT_EQ(Count(ShapeType::Monster), 4) << "netted, not killed";

  // Nothing left to net.
  EXPECT_FALSE(Execute(*effect, 1, Reward(Int(1), Int(1))));
}

TEST_F(BoardEffects, EachNetComesSoonerThanTheLast) {
  Play({"MTDM", "DSTD", "STDM"});
  // Together these make D = 0.3 + 0.2 = 0.5 seconds, the wait that the checks below are measured
  // against.
  view->ConvertShapeHideDuration = 0.3f;
  view->ConvertShapeShowDuration = 0.2f;
  auto effect = Make<RandomAntibonusNet>();
  ASSERT_TRUE(Execute(*effect, 1, Reward(Int(3), Int(0))));
  std::vector<float> netAt;
  const float start = engine::Time::ScaledTime();
  // Ends with the turn, or after 600 frames if the turn never does, so a stuck turn fails the size
  // check instead of hanging.
  for (int frame = 0; frame < 600 && TurnsEnded() == 0; ++frame) {
    engine::Engine::GetInstance().StepFrames(1);
    // Notes one time for each net not seen before. Two nets in the same frame get the same time,
    // which keeps the list as long as the number of nets.
    while (netAt.size() < ctrl->GetEffects(CellEffectType::Disabled).size())
      netAt.push_back(engine::Time::ScaledTime() - start);
  }
  ASSERT_EQ(netAt.size(), 3u);
  // Nets are seen only at frame ends, so a measured gap can be off by up to one frame of a 30 per
  // second clock.
  const float frame = 1.0f / 30.0f;
  EXPECT_NEAR(netAt[1] - netAt[0], 0.5f, frame) << "the first net waits D";
  EXPECT_NEAR(netAt[2] - netAt[1], 0.2f, frame) << "the second 0.4 D";
}

// ---- ChangeOneShapeToCrystal

struct CrystalCase {
  const char* name;
  const char* data;
  GridPosition converted;
};

// The first suitable cell is the fallback and the draws start with the second. Row 0 of kBoard is
// "STDW": with chance 1 the T at (0,1) wins its draw at once, and with chance 0 every draw fails
// and the S at (0,0) is taken.
const CrystalCase kCrystals[] = {
    {"a sure chance takes the second", R"(<data chance_choose="1"/>)", {0, 1}},
    {"no draw succeeds: the first", R"(<data chance_choose="0"/>)", {0, 0}},
};

class CrystalChoice : public BoardEffects, public ::testing::WithParamInterface<CrystalCase> {};

TEST_P(CrystalChoice, WalksTheSuitableCellsRowByRow) {
  Play(kBoard);
  auto effect = Make<ChangeOneShapeToCrystal>(GetParam().data);
  ASSERT_TRUE(Execute(*effect));
  EXPECT_EQ(At(GetParam().converted.Row, GetParam().converted.Column).ShapeType(), ShapeType::Crystal);
  EXPECT_EQ(Count(ShapeType::Crystal), 1);
  EXPECT_EQ(PositionsOf(effect->Recognizer()->Hits()), Positions{GetParam().converted});
  RunTurn();
}

INSTANTIATE_TEST_SUITE_P(Chances, CrystalChoice, ::testing::ValuesIn(kCrystals),
                         [](const auto& info) { return test_support::CaseName(info.index, info.param.name); });

TEST_F(BoardEffects, TheOnlyResourcePieceBecomesTheCrystal) {
  // The T at (1,1) is the only suitable piece, so the outcome is certain although the chance is
  // the default 0.3.
  Play({"KUK", "UTU", "KUK"});
  auto effect = Make<ChangeOneShapeToCrystal>();
  EXPECT_FLOAT_EQ(effect->ChanceChoose(), 0.3f);
  ASSERT_TRUE(Execute(*effect));
  EXPECT_EQ(At(1, 1).ShapeType(), ShapeType::Crystal);
  RunTurn();
  // No resource piece is left to convert.
  EXPECT_FALSE(Execute(*effect));
}

TEST_F(BoardEffects, ACrystalChanceThatIsNoNumberOrNoChanceFailsItsInit) {
  Play(kBoard);
  // A word, a value below 0 and a value above 1. The bounds 0 and 1 themselves are valid, as the
  // cases above use them.
  for (const char* data : {R"(<data chance_choose="often"/>)", R"(<data chance_choose="-0.5"/>)",
                           R"(<data chance_choose="1.5"/>)"}) {
    // Built by hand, because Make expects Init to succeed.
    ChangeOneShapeToCrystal effect;
    pugi::xml_document doc;
    doc.load_string(data);
    EXPECT_FALSE(effect.Init(doc.child("data"), *level)) << data;
  }
}

// ---- ShapeOneRefill, FillShift, GiveGul

TEST_F(BoardEffects, ShapeOneRefillFillsTheNextRefillWithTheGoalThatNeedsMost) {
  // Water and Stone both need 5, more than Timber's 3; the tie goes to Water.
  Play(kBoard, {}, {{ShapeType::Timber, 3}, {ShapeType::Water, 5}, {ShapeType::Stone, 5}});
  auto effect = Make<ShapeOneRefill>();
  RunEffect(*effect);
  // The effect's own turn only sets up the request. Row 2 is the top row, so the hole at (2,0) is
  // filled by a new piece and not by one falling from above.
  ctrl->RemoveShape(At(2, 0));
  Run(ctrl->Refill());
  EXPECT_EQ(At(2, 0).ShapeType(), ShapeType::Water) << "the first of the two largest";
}

TEST_F(BoardEffects, ShapeOneRefillHasNothingToAskForWithoutAGoalLeft) {
  Play(kBoard, {}, {});
  auto effect = Make<ShapeOneRefill>();
  EXPECT_FALSE(Execute(*effect)) << "no goals";
}

TEST_F(BoardEffects, ShapeOneRefillHasNothingToAskForOnceEveryGoalIsDone) {
  Play(kBoard, {}, {{ShapeType::Timber, 1}, {ShapeType::Water, 1}});
  // Brings both goals from 1 to 0. A goal with nothing remaining must not be chosen, even though
  // the level was started with goals.
  Goals().DecrRequiredResource(ShapeType::Timber, 1);
  Goals().DecrRequiredResource(ShapeType::Water, 1);
  auto effect = Make<ShapeOneRefill>();
  EXPECT_FALSE(Execute(*effect)) << "every goal done";
}

TEST_F(BoardEffects, FillShiftFillsTheGaugeOnlyWhenItIsNotFull) {
  BoardLevel board;
  board.Pieces = kBoard;
  // The gauge comes from the level data, so it has to be set before the level is played. Play has
  // no parameter for this, hence PlayLevel and a separate ExpectAMove.
  board.ChangeData = [](LevelData& data) {
    data.ShiftDatas = {{TurnStarter::TurnMode::ShiftMove, ShiftCtrl::ShiftCollectType::Step, 4}};
  };
  PlayLevel(std::move(board));
  ExpectAMove();
  auto& shift = level->GetShiftCtrl();
  // Leaves the gauge started but not full, so the effect still has something to fill.
  shift.AddCollect(1);
  auto effect = Make<FillShift>();
  // The turn waits for the highlight and refills, even with nothing to match.
  const float start = engine::Time::ScaledTime();
  RunEffect(*effect);
  EXPECT_GE(engine::Time::ScaledTime() - start, 1.5f * view->HighlightHitCellDuration);
  EXPECT_TRUE(shift.IsFull());
  // Refused now that the gauge is full, so the effect cannot be run for nothing.
  EXPECT_FALSE(Execute(*effect));
}

TEST_F(BoardEffects, GiveGulAddsItsCountInMovesAndItsTurnSpendsNone) {
  Play(kBoard);
  ASSERT_EQ(Moves(), 10);
  auto effect = Make<GiveGul>();
  RunEffect(*effect, 5);
  // 10 + 5 = 15; a turn that cost a move would leave 14.
  EXPECT_EQ(Moves(), 15);
  EXPECT_EQ(level->Stats().TotalMovesSpent(), 0);
}

}  // namespace
