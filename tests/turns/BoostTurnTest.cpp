// The get-resources and dynamite boosts as headless turns: armed through the
// turn starter's mode, pressed and released over fixture boards.

#include <gtest/gtest.h>

#include "TurnFixture.h"
#include "board/effects/IceCtrl.h"
#include "match/BoostRecognizers.h"

namespace {

using namespace turns_test;
using Mode = TurnStarter::TurnMode;

// No line of three anywhere. Dynamite at (3,2), (2,1) and (0,3); a monster
// at (1,1); a firework at (3,3); a hole at (2,0).
const std::vector<std::string> kBoard{"TDYF",
                                      "#YDT",
                                      "DMTS",
                                      "TTSY"};

class BoostTurn : public TurnTest {
 protected:
  void Play(const std::vector<std::string>& blockers = {}, std::vector<std::string> board = kBoard) {
    TurnTest::Play(std::move(board), 10, blockers);
    TouchAll();
  }
  void Arm(Mode mode) { level->Starter->SetMode(mode); }
  BaseBoostRecognizer& Boost(Mode mode) {
    return static_cast<BaseBoostRecognizer&>(*level->Starter->TurnModeToSimpleRecognizer.at(mode));
  }
};

// ---- cancel

struct CancelCase {
  const char* name;
  Mode mode;
  engine::Vector2 at;
};

class BoostCancel : public BoostTurn, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(BoostCancel, APressOffTheUsableBoardCancelsUnspent) {
  Play();
  Arm(GetParam().mode);
  ExpectTapCancelsUnspent(GetParam().at);
}

// A tutorial that refuses the cancel keeps the boost armed.
TEST_P(BoostCancel, ARefusingTutorialKeepsTheBoostArmed) {
  Play();
  level->scenario.AllowCancel = false;
  Arm(GetParam().mode);
  Step();
  Tap(GetParam().at);
  EXPECT_EQ(level->Cancels, 0);
  EXPECT_EQ(level->Starter->Recognizer->Mode, GetParam().mode);
  EXPECT_FALSE(view->Marks.empty());
}

const CancelCase kCancelCases[] = {
    {"GetResourcesOffBoard", Mode::BoostGetResources, OffBoard},
    {"GetResourcesOnAHole", Mode::BoostGetResources, Over({2, 0})},
    {"DynamiteOffBoard", Mode::BoostDynamite, OffBoard},
    {"DynamiteOnAHole", Mode::BoostDynamite, Over({2, 0})},
};
INSTANTIATE_TEST_SUITE_P(Places, BoostCancel, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- get resources

TEST_F(BoostTurn, GetResourcesTakesEveryPieceOfThePressedTypeAsOneBoostMatch) {
  Play();
  Arm(Mode::BoostGetResources);
  Step();
  EXPECT_EQ(MarkOf({0, 0}), "tap");
  EXPECT_EQ(MarkOf({3, 3}), "") << "a special is never usable";
  Press(Over({0, 1}));
  // Spent at the press, before the release.
  ASSERT_EQ(level->ItemsUsed.size(), 1u);
  EXPECT_EQ(level->ItemsUsed.front(), BoostGetResourcesRecognizer::GetItem());
  EXPECT_EQ(level->ItemsUsed.front().Type, ItemType::Boost);
  EXPECT_TRUE(view->HitCells.contains(&At(0, 1)));
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Initial);
  Release(Over({0, 1}));
  EXPECT_FALSE(view->HitCells.contains(&At(0, 1)));
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Hits);
  const auto made = FirstMatchOf(Boost(Mode::BoostGetResources));
  EXPECT_EQ(made.Count, 1u);
  EXPECT_EQ(made.Type, CellsMatchType::Boost);
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{0, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 0}}));
  RunTurn();
  EXPECT_EQ(level->ItemsUsed.size(), 1u);
  EXPECT_EQ(level->Cancels, 0);
  ExpectNoMoveSpentAndBackToSwap();
}

// A press on an available cell that is not usable is ignored; the boost stays armed.
TEST_F(BoostTurn, APressOnAnUnusableCellIsIgnored) {
  Play();
  Arm(Mode::BoostGetResources);
  Step();
  Tap(Over({3, 3}));
  EXPECT_TRUE(level->ItemsUsed.empty());
  EXPECT_EQ(level->Cancels, 0);
  EXPECT_EQ(level->Starter->Recognizer->Mode, Mode::BoostGetResources);
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Initial);
  EXPECT_EQ(MarkOf({0, 0}), "tap");
}

// A piece held by a monster cannot be pressed: the press taps the monster,
// even where the dynamite would take the piece.
TEST_F(BoostTurn, APieceHeldByAMonsterCannotBePressed) {
  Play({}, {"TDYF",
            "#SDT",
            "YMTS",
            "TTSD"});
  ctrl->OnStep(true);  // the monster turns left and grabs the dynamite
  ctrl->OnTurnMatchesProcessed(true);
  ASSERT_TRUE(At(1, 0).IsCapturedBy(CellEffectType::Monster));
  Arm(Mode::BoostDynamite);
  Step();
  EXPECT_EQ(MarkOf({1, 0}), "tap");
  Tap(Over({1, 0}));
  EXPECT_TRUE(level->ItemsUsed.empty());
  EXPECT_EQ(level->Cancels, 0);
  EXPECT_EQ(level->Starter->Recognizer->Mode, Mode::BoostDynamite);
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Initial);
}

// The dynamite needs a dynamite or monster piece, ice or a pin; get
// resources any plain piece.
TEST_F(BoostTurn, UsableOnlyWithSomethingToTake) {
  Play({}, {"TDSW",
            "#TDS",
            "DSTW",
            "TTSD"});
  EXPECT_FALSE(AnyCellSuitable(Boost(Mode::BoostDynamite)));
  EXPECT_TRUE(AnyCellSuitable(Boost(Mode::BoostGetResources)));
  ctrl->AddEffect(CellEffectType::Pinned, At(0, 0));
  EXPECT_TRUE(AnyCellSuitable(Boost(Mode::BoostDynamite)));
}

// A press and its release within one frame still run the turn.
TEST_F(BoostTurn, AOneFrameTapRunsTheTurn) {
  Play();
  Arm(Mode::BoostGetResources);
  Step();
  engine::Input::EnqueuePointerDown(Over({0, 1}));
  engine::Input::EnqueuePointerUp(Over({0, 1}));
  Step();
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Hits);
  RunTurn();
  EXPECT_EQ(level->ItemsUsed.size(), 1u);
  ExpectNoMoveSpentAndBackToSwap();
}

// Once pressed, leaving the board does not cancel: the release runs the turn.
TEST_F(BoostTurn, AfterTheAcceptedPressLeavingTheBoardDoesNotCancel) {
  Play();
  Arm(Mode::BoostGetResources);
  Step();
  Press(Over({0, 0}));
  engine::Input::EnqueuePointerMove(OffBoard);
  Step();
  Release(OffBoard);
  RunTurn();
  EXPECT_EQ(level->Cancels, 0);
  EXPECT_EQ(level->ItemsUsed.size(), 1u);
  EXPECT_EQ(level->TurnsEnded, 1);
}

// ---- dynamite

TEST_F(BoostTurn, DynamiteTakesEveryFreeDynamiteAndWaitsWithTheUseMarks) {
  Play({"..I.",
        "....",
        "....",
        "...."});
  auto& boost = static_cast<BoostDynamiteRecognizer&>(Boost(Mode::BoostDynamite));
  Arm(Mode::BoostDynamite);
  Step();
  EXPECT_EQ(MarkOf({3, 2}), "tap") << "an iced cell is usable";
  EXPECT_EQ(MarkOf({1, 1}), "tap");
  EXPECT_EQ(MarkOf({0, 0}), "");
  Press(Over({2, 1}));
  Release(Over({2, 1}));
  const float releasedAt = engine::Time::ScaledTime();
  while (level->Starter->State == TurnStarter::TurnState::Hits) Step();
  EXPECT_EQ(MarkOf({2, 1}), "use");
  EXPECT_EQ(MarkOf({0, 3}), "use");
  EXPECT_EQ(MarkOf({3, 2}), "") << "iced dynamite is not taken";
  const auto made = FirstMatchOf(boost);
  EXPECT_GE(engine::Time::ScaledTime() - releasedAt, boost.HighlightDuration());
  EXPECT_FLOAT_EQ(boost.HighlightDuration(), view->HighlightHitCellDuration * 1.5f);
  EXPECT_EQ(made.Type, CellsMatchType::Boost);
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{0, 3}, {2, 1}}));
  RunTurn();
  EXPECT_EQ(level->ItemsUsed, std::vector<Item>{BoostDynamiteRecognizer::GetItem()});
  EXPECT_TRUE(level->ActivatedEffects.empty());
  EXPECT_EQ(level->scenario.BoostsUsed, std::vector<BoostsManager::BoostType>{BoostsManager::BoostType::Dynamite});
  ExpectNoMoveSpentAndBackToSwap();
}

TEST_F(BoostTurn, DynamiteOnAMonsterTakesTheMonsters) {
  // No dynamite next to the monster, which would go off with it.
  Play({}, {"TDYF",
            "#SDT",
            "DMTS",
            "TTSY"});
  Arm(Mode::BoostDynamite);
  Step();
  Tap(Over({1, 1}));
  const auto made = FirstMatchOf(Boost(Mode::BoostDynamite));
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{1, 1}}));
  RunTurn();
  ExpectNoMoveSpentAndBackToSwap();
}

// Pressed on ice, the boost makes no match; the follow-up item-effect turn
// weakens every ice of the board by one level: full ice becomes half ice,
// half ice breaks and leaves the board.
TEST_F(BoostTurn, DynamiteOnIceWeakensEveryIceByOneLevelInAFollowUpTurn) {
  Play({"..I.",
        "....",
        "...H",
        "...."});
  const auto before = Picture();
  Arm(Mode::BoostDynamite);
  Step();
  Tap(Over({1, 3}));
  EXPECT_EQ(FirstMatchOf(Boost(Mode::BoostDynamite)).Count, 0u);  // the boost turn ends without one
  EXPECT_EQ(level->TurnsEnded, 1);
  EXPECT_EQ(Picture(), before) << "the boost turn itself removes no piece";
  EXPECT_EQ(level->ActivatedEffects, std::vector<ItemEffectType>{ItemEffectType::BreakAllIce});
  EXPECT_EQ(level->scenario.BoostsUsed.size(), 1u);
  ASSERT_EQ(level->Starter->Recognizer, level->BreakAllIce.get()) << "the effect's turn is next";
  RunTurn();
  ASSERT_EQ(ctrl->GetEffects(CellEffectType::Ice).size(), 1u);
  auto* left = static_cast<IceCtrl*>(*ctrl->GetEffects(CellEffectType::Ice).begin());
  EXPECT_EQ(left->OwnerCellCtrl().Position(), (GridPosition{3, 2}));
  EXPECT_EQ(left->State(), IceState::HalfBroken);
  EXPECT_FALSE(At(1, 3).AnyEffectStackContains(CellEffectType::Ice));
  EXPECT_EQ(level->TurnsEnded, 2);
  ExpectNoMoveSpentAndBackToSwap();
}

TEST_F(BoostTurn, DynamiteOnAPinReleasesEveryPin) {
  Play({"....",
        "....",
        "P...",
        "...P"});
  Arm(Mode::BoostDynamite);
  Step();
  Tap(Over({1, 0}));
  RunTurn();
  EXPECT_EQ(level->ActivatedEffects, std::vector<ItemEffectType>{ItemEffectType::BreakAllPins});
  RunTurn();
  EXPECT_FALSE(At(1, 0).IsCapturedBy(CellEffectType::Pinned));
  EXPECT_FALSE(At(0, 3).IsCapturedBy(CellEffectType::Pinned));
  ExpectNoMoveSpentAndBackToSwap();
}

TEST_F(BoostTurn, IceWinsOverAPinOnTheSameCell) {
  Play({"....",
        "....",
        "I...",
        "...P"});
  ctrl->AddEffect(CellEffectType::Pinned, At(1, 0));
  ASSERT_TRUE(At(1, 0).EffectStack().Contains(CellEffectType::Pinned));
  Arm(Mode::BoostDynamite);
  Step();
  Tap(Over({1, 0}));
  RunTurn();
  EXPECT_EQ(level->ActivatedEffects, std::vector<ItemEffectType>{ItemEffectType::BreakAllIce});
}

}  // namespace
