// The get-resources and dynamite boosts as turns of the level scene: taken
// from the player's inventory through the level, pressed and released over
// fixture boards.

#include <gtest/gtest.h>

#include "ItemTurnBoard.h"
#include "board/effects/IceCtrl.h"
#include "engine/Input.h"
#include "match/BoostRecognizers.h"
#include "match/ItemEffectRecognizers.h"

namespace {

using namespace turns_test;
using scene_test::OffBoard;
using scene_test::Over;
using BoostType = item_subtypes::BoostType;
using Mode = TurnStarter::TurnMode;

// No line of three anywhere. Dynamite at (3,2), (2,1) and (0,3); a monster
// at (1,1); a firework at (3,3); a hole at (2,0).
const std::vector<std::string> kBoard{"TDYF",
                                      "#YDT",
                                      "DMTS",
                                      "TTSY"};

// The boost a turn mode belongs to.
BoostType BoostOf(Mode mode) { return mode == Mode::BoostDynamite ? BoostType::Dynamite : BoostType::GetResources; }

class BoostTurn : public ItemTurnTest {
 protected:
  // A level whose HUD offers both boosts.
  void Play(const std::vector<std::string>& blockers = {}, std::vector<std::string> board = kBoard) {
    scene_test::BoardLevel made;
    made.Pieces = std::move(board);
    made.Blockers = blockers;
    made.ChangeData = [](LevelData& data) { data.BoostTypes = {BoostType::GetResources, BoostType::Dynamite}; };
    PlayLevel(std::move(made));
    TouchAll();
  }
  // The boost used from the inventory; the level arms its turn mode.
  void Arm(Mode mode) {
    UseItem(BoostOf(mode));
    EXPECT_EQ(starter->Recognizer->Mode, mode) << "armed";
  }
  BaseBoostRecognizer& Boost(Mode mode) {
    return static_cast<BaseBoostRecognizer&>(*starter->TurnModeToSimpleRecognizer.at(mode));
  }
  // The level's own test of whether the boost may be used on this board.
  bool Usable(Mode mode) { return level->GridContainsCellCtrlsForBoost(BoostOf(mode)); }
  // The turn of a board item effect is next.
  bool EffectTurnNext() const { return dynamic_cast<BaseItemEffectRecognizer*>(starter->Recognizer) != nullptr; }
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
  ExpectTapCancelsUnspent(BoostOf(GetParam().mode), GetParam().at);
}

// A tutorial that refuses the cancel keeps the boost armed.
TEST_P(BoostCancel, ARefusingTutorialKeepsTheBoostArmed) {
  Play();
  recorder->AllowCancel = false;
  Arm(GetParam().mode);
  Step();
  Tap(GetParam().at);
  EXPECT_EQ(Cancels(), 0);
  EXPECT_EQ(starter->Recognizer->Mode, GetParam().mode);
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
  EXPECT_EQ(BoostGetResourcesRecognizer::GetItem().Type, ItemType::Boost);
  ExpectUsedOnce(BoostType::GetResources);
  EXPECT_EQ(ItemsUsed(), std::vector<std::string>{UsedName(BoostGetResourcesRecognizer::GetItem())});
  EXPECT_TRUE(view->HitCells.contains(&At(0, 1)));
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
  Release(Over({0, 1}));
  EXPECT_FALSE(view->HitCells.contains(&At(0, 1)));
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Hits);
  const auto made = FirstMatchOf(Boost(Mode::BoostGetResources));
  EXPECT_EQ(made.Count, 1u);
  EXPECT_EQ(made.Type, CellsMatchType::Boost);
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{0, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 0}}));
  RunTurn();
  EXPECT_EQ(ItemsUsed().size(), 1u);
  EXPECT_EQ(Cancels(), 0);
  EXPECT_EQ(recorder->BoostsUsed, std::vector<BoostType>{BoostType::GetResources}) << "told once";
  ExpectNoMoveSpentAndBackToSwap();
}

// A press on an available cell that is not usable is ignored; the boost stays armed.
TEST_F(BoostTurn, APressOnAnUnusableCellIsIgnored) {
  Play();
  Arm(Mode::BoostGetResources);
  Step();
  Tap(Over({3, 3}));
  EXPECT_TRUE(ItemsUsed().empty());
  EXPECT_EQ(Held(BoostType::GetResources), 1);
  EXPECT_EQ(Cancels(), 0);
  EXPECT_EQ(starter->Recognizer->Mode, Mode::BoostGetResources);
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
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
  EXPECT_TRUE(ItemsUsed().empty());
  EXPECT_EQ(Held(BoostType::Dynamite), 1);
  EXPECT_EQ(Cancels(), 0);
  EXPECT_EQ(starter->Recognizer->Mode, Mode::BoostDynamite);
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
}

// The dynamite needs a dynamite or monster piece, ice or a pin; get
// resources any plain piece.
TEST_F(BoostTurn, UsableOnlyWithSomethingToTake) {
  Play({}, {"TDSW",
            "#TDS",
            "DSTW",
            "TTSD"});
  EXPECT_FALSE(Usable(Mode::BoostDynamite));
  EXPECT_TRUE(Usable(Mode::BoostGetResources));
  // Refused from the inventory: not armed, not spent.
  UseItem(BoostType::Dynamite);
  EXPECT_EQ(Hud().CantActivate, std::vector<ItemSubtype>{BoostType::Dynamite});
  EXPECT_EQ(starter->Recognizer->Mode, Mode::Swap);
  EXPECT_EQ(Held(BoostType::Dynamite), 1);
  ctrl->AddEffect(CellEffectType::Pinned, At(0, 0));
  EXPECT_TRUE(Usable(Mode::BoostDynamite));
}

// A press and its release within one frame still run the turn.
TEST_F(BoostTurn, AOneFrameTapRunsTheTurn) {
  Play();
  Arm(Mode::BoostGetResources);
  Step();
  engine::Input::EnqueuePointerDown(Over({0, 1}));
  engine::Input::EnqueuePointerUp(Over({0, 1}));
  Step();
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Hits);
  RunTurn();
  ExpectUsedOnce(BoostType::GetResources);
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
  EXPECT_EQ(Cancels(), 0);
  ExpectUsedOnce(BoostType::GetResources);
  EXPECT_EQ(TurnsEnded(), 1);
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
  while (starter->State == TurnStarter::TurnState::Hits) Step();
  EXPECT_EQ(MarkOf({2, 1}), "use");
  EXPECT_EQ(MarkOf({0, 3}), "use");
  EXPECT_EQ(MarkOf({3, 2}), "") << "iced dynamite is not taken";
  const auto made = FirstMatchOf(boost);
  EXPECT_GE(engine::Time::ScaledTime() - releasedAt, boost.HighlightDuration());
  EXPECT_FLOAT_EQ(boost.HighlightDuration(), view->HighlightHitCellDuration * 1.5f);
  EXPECT_EQ(made.Type, CellsMatchType::Boost);
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{0, 3}, {2, 1}}));
  RunTurn();
  EXPECT_EQ(ItemsUsed(), std::vector<std::string>{UsedName(BoostDynamiteRecognizer::GetItem())});
  EXPECT_EQ(Held(BoostType::Dynamite), 0);
  EXPECT_FALSE(EffectTurnNext()) << "no board effect follows";
  EXPECT_EQ(TurnsEnded(), 1);
  EXPECT_EQ(recorder->BoostsUsed, std::vector<BoostsManager::BoostType>{BoostsManager::BoostType::Dynamite});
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
  EXPECT_EQ(TurnsEnded(), 1);
  EXPECT_EQ(Picture(), before) << "the boost turn itself removes no piece";
  EXPECT_EQ(recorder->BoostsUsed.size(), 1u);
  ExpectUsedOnce(BoostType::Dynamite);
  ASSERT_NE(dynamic_cast<EffectBreakAllIceRecognizer*>(starter->Recognizer), nullptr) << "the ice effect's turn is next";
  RunTurn();
  ASSERT_EQ(ctrl->GetEffects(CellEffectType::Ice).size(), 1u);
  auto* left = static_cast<IceCtrl*>(*ctrl->GetEffects(CellEffectType::Ice).begin());
  EXPECT_EQ(left->OwnerCellCtrl().Position(), (GridPosition{3, 2}));
  EXPECT_EQ(left->State(), IceState::HalfBroken);
  EXPECT_FALSE(At(1, 3).AnyEffectStackContains(CellEffectType::Ice));
  EXPECT_EQ(TurnsEnded(), 2);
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
  ASSERT_TRUE(EffectTurnNext()) << "the pins effect's turn is next";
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
  ASSERT_TRUE(EffectTurnNext()) << "the effect's turn is next";
  RunTurn();
  // The ice effect, not the pins one: the ice is weaker, the pins hold.
  ASSERT_EQ(ctrl->GetEffects(CellEffectType::Ice).size(), 1u);
  EXPECT_EQ(static_cast<IceCtrl*>(*ctrl->GetEffects(CellEffectType::Ice).begin())->State(), IceState::HalfBroken);
  EXPECT_TRUE(At(0, 3).IsCapturedBy(CellEffectType::Pinned)) << "the pins are left alone";
  EXPECT_TRUE(At(1, 0).IsCapturedBy(CellEffectType::Pinned));
}

}  // namespace
