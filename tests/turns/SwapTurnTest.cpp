// Scripted swaps through the turn starter and the swap recognizers on fixture
// boards, played by the headless level harness.

#include <gtest/gtest.h>

#include "TurnFixture.h"
#include "engine/Input.h"
#include "match/StepsCtrls.h"
#include "support/TestSupport.h"

namespace {

using namespace turns_test;

class SwapTurn : public TurnTest {
 protected:
  // The bot's way in: the cells go straight to its recognizer.
  void BotSwap(GridPosition a, GridPosition b) { StartBotSwap(*level, At(a.Row, a.Column), &At(b.Row, b.Column)); }
};

// A board with one move: (0,2) with (0,3) lines up three Timbers.
const std::vector<std::string> kOneMove{"DSDW",
                                        "SDSW",
                                        "TTDT"};

TEST_F(SwapTurn, AMatchSpendsAMoveAndTheBoardRefills) {
  Play(kOneMove);
  BotSwap({0, 2}, {0, 3});
  RunTurn();
  EXPECT_EQ(level->Moves, 9);
  EXPECT_EQ(level->Stats().TotalMovesSpent(), 1);
  EXPECT_EQ(level->TrySteps, 0);
  EXPECT_TRUE(level->PointOfNoReturn);
  EXPECT_EQ(level->ShapesCollapsed, 3);
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Initial);
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty());
  EXPECT_EQ(view->LiveShapeViews(), ctrl->Model().AvailableCellCount);
  // The observers hear the stages of the match in order, then the turn ends.
  const std::vector<std::string> expected{"processing",      "match collapsing", "shapes collapsing",
                                          "shapes collapsed", "match collapsed"};
  std::vector<std::string> got;
  for (const auto& e : level->Events)
    if (e != "processed") got.push_back(e);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 5), expected);
  EXPECT_EQ(level->Events.back(), "processed");
}

TEST_F(SwapTurn, ASwapWithoutAMatchGoesBack) {
  const auto& board = kOneMove;
  Play(board);
  BotSwap({2, 0}, {2, 1});
  RunTurn();
  EXPECT_EQ(Picture(), board);
  EXPECT_EQ(level->Moves, 10);
  EXPECT_EQ(level->Stats().TotalMovesSpent(), 0);
  EXPECT_EQ(level->TrySteps, 1);
  EXPECT_FALSE(level->PointOfNoReturn);
  ASSERT_FALSE(level->Events.empty());
  EXPECT_EQ(level->Events.back(), "processed");
  EXPECT_EQ(level->Starter->Recognizer->Mode, TurnStarter::TurnMode::Bot);
}

TEST_F(SwapTurn, CellsThatAreNotNeighboursSwapNothing) {
  const auto& board = kOneMove;
  Play(board);
  BotSwap({0, 0}, {2, 2});
  RunTurn();
  EXPECT_EQ(Picture(), board);
  EXPECT_EQ(level->Moves, 10);
  EXPECT_EQ(level->TrySteps, 1);
}

// The pointer path: a press on a piece, a drag onto its neighbour; the turn
// begins in the frame the neighbour is reached, before the release.
TEST_F(SwapTurn, ADragOntoTheNeighbourSwaps) {
  Play(kOneMove);
  for (auto& [mode, recognizer] : level->Starter->TurnModeToSimpleRecognizer)
    recognizer->Query = [this](engine::Vector2 p) -> ICellCtrl* {
      auto* cell = ctrl->Model().Get(static_cast<int32_t>(p.y), static_cast<int32_t>(p.x));
      return cell && cell->IsAvailable() ? cell : nullptr;
    };
  engine::Input::EnqueuePointerDown({2.5f, 0.5f});
  engine::Engine::GetInstance().StepFrames(1);
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Hits);
  engine::Input::EnqueuePointerMove({3.5f, 0.5f});
  engine::Engine::GetInstance().StepFrames(1);
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Process);
  engine::Input::EnqueuePointerUp({3.5f, 0.5f});
  RunTurn();
  EXPECT_EQ(level->Moves, 9);
}

// Nested blocks need as many unblocks; an unblock too many is reported and
// not counted, so the next block still blocks.
TEST_F(SwapTurn, AcceptInputCountsBlocksAndRefusesAnExtraUnblock) {
  Play(kOneMove);
  auto& starter = *level->Starter;
  starter.SetAcceptInput(false);
  starter.SetAcceptInput(false);
  starter.SetAcceptInput(true);
  EXPECT_FALSE(starter.AcceptInput.Value());
  starter.SetAcceptInput(true);
  EXPECT_TRUE(starter.AcceptInput.Value());
  starter.SetAcceptInput(true);  // one too many
  EXPECT_EQ(starter.AcceptInput.Count(), 1);
  starter.SetAcceptInput(false);
  EXPECT_FALSE(starter.AcceptInput.Value());
  EXPECT_FALSE(starter.UpToAcceptInput());
}

TEST_F(SwapTurn, AnUnregisteredModeChangesNothing) {
  Play(kOneMove);
  auto* before = level->Starter->Recognizer;
  level->Starter->SetMode(TurnStarter::TurnMode::ShiftSwap);
  EXPECT_EQ(level->Starter->Recognizer, before);
}

// With nothing to blow up, the turn ends at once through the turn-processed call.
TEST_F(SwapTurn, FinishWinSupersWithNoCellsEndsTheTurnAtOnce) {
  Play(kOneMove);
  auto& starter = *level->Starter;
  Run(starter.ProcessFinishWinSupersMatch({}));
  EXPECT_EQ(level->TurnsEnded, 1);
  EXPECT_EQ(starter.State, TurnStarter::TurnState::Initial);
  EXPECT_EQ(starter.Recognizer->Mode, TurnStarter::TurnMode::Swap);
}

// A turn whose passes die (here the gravity controller turns the board to a
// gravity the part has no spawn cells for) still ends, with a logged error,
// and the board takes the next move.
TEST_F(SwapTurn, ATurnWhosePassesDieEndsWithALoggedError) {
  auto part = board_test::PartFromText(kOneMove);
  part.GridData->SpawnCells->erase(GravityDirect::Left);
  Build(std::move(part));
  level = std::make_unique<LevelHarness>(*ctrl, sound, 10);
  level->StartRules(std::make_shared<StepsCtrls::StepsCtrl_GravityClockwiseSwitch1Turn>());
  test_support::LogCapture log;
  BotSwap({0, 2}, {0, 3});
  RunTurn();
  EXPECT_EQ(level->FailedTurns, 1);
  EXPECT_TRUE(log.Contains("the turn failed and is ended")) << log.Text();
  EXPECT_TRUE(log.Contains("SpawnCells has no entry for gravity Left")) << log.Text();
  EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Initial);
  EXPECT_EQ(ctrl->GravityDefault(), GravityDirect::Bottom) << "a refused switch changes nothing";
}

}  // namespace
