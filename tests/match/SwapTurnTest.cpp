// Scripted swaps through the turn starter and the swap recognizers on fixture
// boards, played by the level scene.

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "match/StepsCtrls.h"
#include "tests/support/SceneBoard.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace scene_test;

using SwapTurn = SceneBoardTest;

// A board with one move: (0,2) with (0,3) lines up three Timbers.
const std::vector<std::string> kOneMove{"DSDW",
                                        "SDSW",
                                        "TTDT"};

TEST_F(SwapTurn, AMatchSpendsAMoveAndTheBoardRefills) {
  Play(kOneMove);
  BotSwap({0, 2}, {0, 3});
  RunTurn();
  EXPECT_EQ(Moves(), 9);
  EXPECT_EQ(level->Stats().TotalMovesSpent(), 1);
  EXPECT_EQ(TrySteps(), 0);
  EXPECT_TRUE(PointOfNoReturn());
  // The swap's three; the refill may cascade more.
  ASSERT_FALSE(recorder->MatchShapes.empty());
  EXPECT_EQ(recorder->MatchShapes.front(), 3);
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty());
  EXPECT_EQ(view->LiveShapeViews(), ctrl->Model().AvailableCellCount);
  // The observers hear the stages of the match in order, then the turn ends.
  const std::vector<std::string> expected{"processing",      "match collapsing", "shapes collapsing",
                                          "shapes collapsed", "match collapsed"};
  std::vector<std::string> got;
  for (const auto& e : recorder->Events)
    if (e != "processed") got.push_back(e);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 5), expected);
  EXPECT_EQ(recorder->Events.back(), "processed");
}

TEST_F(SwapTurn, ASwapWithoutAMatchGoesBack) {
  const auto& board = kOneMove;
  Play(board);
  BotSwap({2, 0}, {2, 1});
  RunTurn();
  EXPECT_EQ(Picture(), board);
  EXPECT_EQ(Moves(), 10);
  EXPECT_EQ(level->Stats().TotalMovesSpent(), 0);
  EXPECT_EQ(TrySteps(), 1);
  EXPECT_FALSE(PointOfNoReturn());
  EXPECT_EQ(TurnsEnded(), 1);
  EXPECT_EQ(steps->PlayerSteps, std::vector<bool>{true}) << "one try step";
  EXPECT_EQ(recorder->MatchesProcessing, 0);
  EXPECT_EQ(starter->Recognizer->Mode, TurnStarter::TurnMode::Bot);
}

TEST_F(SwapTurn, CellsThatAreNotNeighboursSwapNothing) {
  const auto& board = kOneMove;
  Play(board);
  BotSwap({0, 0}, {2, 2});
  RunTurn();
  EXPECT_EQ(Picture(), board);
  EXPECT_EQ(Moves(), 10);
  EXPECT_EQ(TrySteps(), 1);
}

// The pointer path: a press on a piece, a drag onto its neighbour; the turn
// begins in the frame the neighbour is reached, before the release.
TEST_F(SwapTurn, ADragOntoTheNeighbourSwaps) {
  Play(kOneMove);
  for (auto& [mode, recognizer] : starter->TurnModeToSimpleRecognizer)
    recognizer->Query = [this](engine::Vector2 p) -> ICellCtrl* {
      auto* cell = ctrl->Model().Get(static_cast<int32_t>(p.y), static_cast<int32_t>(p.x));
      return cell && cell->IsAvailable() ? cell : nullptr;
    };
  engine::Input::EnqueuePointerDown({2.5f, 0.5f});
  engine::Engine::GetInstance().StepFrames(1);
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Hits);
  engine::Input::EnqueuePointerMove({3.5f, 0.5f});
  engine::Engine::GetInstance().StepFrames(1);
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Process);
  engine::Input::EnqueuePointerUp({3.5f, 0.5f});
  RunTurn();
  EXPECT_EQ(Moves(), 9);
}

// Nested blocks need as many unblocks; an unblock too many is reported and
// not counted, so the next block still blocks.
TEST_F(SwapTurn, AcceptInputCountsBlocksAndRefusesAnExtraUnblock) {
  Play(kOneMove);
  starter->SetAcceptInput(false);
  starter->SetAcceptInput(false);
  starter->SetAcceptInput(true);
  EXPECT_FALSE(starter->AcceptInput.Value());
  starter->SetAcceptInput(true);
  EXPECT_TRUE(starter->AcceptInput.Value());
  starter->SetAcceptInput(true);  // one too many
  EXPECT_EQ(starter->AcceptInput.Count(), 1);
  starter->SetAcceptInput(false);
  EXPECT_FALSE(starter->AcceptInput.Value());
  EXPECT_FALSE(starter->UpToAcceptInput());
}

TEST_F(SwapTurn, AnUnregisteredModeChangesNothing) {
  Play(kOneMove);
  auto* before = starter->Recognizer;
  starter->SetMode(TurnStarter::TurnMode::ShiftSwap);
  EXPECT_EQ(starter->Recognizer, before);
}

// With nothing to blow up, the turn ends at once through the turn-processed call.
TEST_F(SwapTurn, FinishWinSupersWithNoCellsEndsTheTurnAtOnce) {
  Play(kOneMove);
  Run(starter->ProcessFinishWinSupersMatch({}));
  EXPECT_EQ(TurnsEnded(), 1);
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
  EXPECT_EQ(starter->Recognizer->Mode, TurnStarter::TurnMode::Swap);
}

// A turn whose passes die (here the gravity controller turns the board to a
// gravity the part has no spawn cells for) still ends, with a logged error,
// and the board takes the next move.
TEST_F(SwapTurn, ATurnWhosePassesDieEndsWithALoggedError) {
  BoardLevel board;
  board.Pieces = kOneMove;
  board.ChangePart = [](LevelData::PartData& part) { part.GridData->SpawnCells->erase(GravityDirect::Left); };
  board.StepsCtrl = std::make_shared<StepsCtrls::StepsCtrl_GravityClockwiseSwitch1Turn>();
  PlayLevel(board);
  test_support::LogCapture log;
  BotSwap({0, 2}, {0, 3});
  RunTurn();
  EXPECT_EQ(TurnsEnded(), 1);
  EXPECT_TRUE(log.Contains("the turn failed and is ended")) << log.Text();
  EXPECT_TRUE(log.Contains("SpawnCells has no entry for gravity Left")) << log.Text();
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
  EXPECT_EQ(ctrl->GravityDefault(), GravityDirect::Bottom) << "a refused switch changes nothing";
}

}  // namespace
