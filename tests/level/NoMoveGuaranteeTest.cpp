// The board always offers a move, through the real scene: a first fill
// without one gets a move planted, the mix button's shuffle leaves one, and
// five shuffles in a row after which none can be planted end the level with
// the no-matches dialog.

#include <algorithm>
#include <map>

#include "LevelBoardSupport.h"

namespace level_test {
namespace {

std::map<ShapeType, int> KindCounts(LevelGameCtrl& ctrl) {
  std::map<ShapeType, int> counts;
  ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    if (cell.IsAvailable()) ++counts[cell.ShapeType()];
  });
  return counts;
}

// Presses the mix button and steps until the board takes moves again or a
// dialog stops the level.
bool Shuffle(LevelGameCtrl& ctrl, HeadlessLevelUIManager& hud) {
  ctrl.OnClickMixButton();
  EXPECT_FALSE(hud.MixButtonActive);
  for (int i = 0; i < 5000; ++i) {
    StepFrame();
    if (ctrl.Starter().UpToAcceptInput() || hud.FailDialog) return true;
  }
  return false;
}

// Every piece is preset but the top right one, which the generator fills
// with Timber. No swap lines anything up; the one Timber that may move is
// exchanged next to the pair of Timber in the middle row.
const std::vector<std::string> kNoMove{
    "WDSD.",  //
    "LWSOO",  //
    "OTTDS",  //
    "LWWLL",  //
    "TSODL",  //
};

TEST_F(LevelSceneTest, AFirstFillWithoutAMoveGetsOnePlantedByOneExchangeOfAPieceTheDataDoesNotPreset) {
  auto level = ZoneLevel(0);
  WithBoard(*level, kNoMove, {ShapeType::Timber});
  auto& ctrl = Load(level);
  std::vector<std::string> filled = kNoMove;
  filled[0][4] = 'T';
  const auto board = Picture(ctrl);
  std::vector<At> changed;
  for (std::size_t line = 0; line < board.size(); ++line)
    for (std::size_t column = 0; column < board[line].size(); ++column)
      if (board[line][column] != filled[line][column]) changed.push_back({line, column});
  // One exchange, and the moving piece is the one the data left free.
  ASSERT_EQ(changed.size(), 2u) << testing::PrintToString(board);
  EXPECT_NE(std::find(changed.begin(), changed.end(), At{0, 4}), changed.end()) << testing::PrintToString(board);
  const At other = changed.front() == At{0, 4} ? changed.back() : changed.front();
  EXPECT_EQ(board[other.first][other.second], 'T');
  EXPECT_EQ(board[0][4], filled[other.first][other.second]);
  // A move, but no line ready to fall.
  EXPECT_FALSE(ctrl.MatchCtrl().FindPossibleMatch().empty());
  EXPECT_EQ(ReadyLines(ctrl), 0u);
  ASSERT_TRUE(StepToPlay());
  EXPECT_FALSE(Parts().Hud->MixButtonActive);
}

TEST_F(LevelSceneTest, AfterTheMixButtonsShuffleTheBoardHasAMoveAndNoReadyLine) {
  auto& ctrl = Load(ZoneLevel(0));
  ASSERT_TRUE(StepToPlay());
  Step(60);
  auto& hud = *Parts().Hud;
  for (uint64_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Diagonals of three kinds: no swap lines anything up.
    Paint(ctrl, {"TDSTDST", "DSTDSTD", "STDSTDS", "TDSTDST", "DSTDSTD", "STDSTDS", "TDSTDST"});
    ASSERT_TRUE(ctrl.MatchCtrl().FindPossibleMatch().empty());
    ctrl.CheckContainsTurns();
    EXPECT_TRUE(hud.MixButtonActive);
    const auto kinds = KindCounts(ctrl);
    ASSERT_TRUE(Shuffle(ctrl, hud));
    EXPECT_FALSE(hud.FailDialog.has_value());
    EXPECT_FALSE(ctrl.MatchCtrl().FindPossibleMatch().empty());
    EXPECT_EQ(ReadyLines(ctrl), 0u);
    EXPECT_FALSE(hud.MixButtonActive);
    EXPECT_EQ(ctrl.GameStateCtrl().FailedAttemptsToMakeAMatch, 0);
    // The pieces were moved about, none was made or taken away.
    EXPECT_EQ(KindCounts(ctrl), kinds);
    EXPECT_TRUE(ctrl.IsGameStatePlay());
  }
}

// Three Timber among thirteen pieces of thirteen kinds: a shuffle seldom
// leaves a move, so the check after it plants one with animated swaps.
TEST_F(LevelSceneTest, AShuffleThatLeavesNoMoveIsFollowedByAPlantedOne) {
  auto level = ZoneLevel(0);
  WithBoard(*level, {"....", "....", "....", "...."}, {ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand});
  auto& ctrl = Load(level);
  ASSERT_TRUE(StepToPlay());
  auto& hud = *Parts().Hud;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    Paint(ctrl, {"TBCN", "GATI", "EZMR", "DSWT"});
    ASSERT_TRUE(ctrl.MatchCtrl().FindPossibleMatch().empty());
    const auto kinds = KindCounts(ctrl);
    ASSERT_TRUE(Shuffle(ctrl, hud));
    EXPECT_FALSE(ctrl.MatchCtrl().FindPossibleMatch().empty());
    EXPECT_EQ(ReadyLines(ctrl), 0u);
    EXPECT_FALSE(hud.MixButtonActive);
    EXPECT_EQ(ctrl.GameStateCtrl().FailedAttemptsToMakeAMatch, 0);
    EXPECT_EQ(KindCounts(ctrl), kinds);
  }
}

// Nine pieces of nine kinds: no line can ever stand, so no move can be
// planted. Four failed shuffles show the mix button again; the fifth ends
// the level with the no-matches dialog. Its continue starts the count anew.
TEST_F(LevelSceneTest, FiveShufflesInARowWithoutAPlantableMoveEndTheLevelWithTheNoMatchesDialog) {
  const std::vector<std::string> distinct{"TDS", "WOL", "BCN"};
  auto level = ZoneLevel(0);
  WithBoard(*level, distinct, {ShapeType::Timber});
  auto& ctrl = Load(level);
  EXPECT_EQ(Picture(ctrl), distinct) << "no exchange when nothing can be planted";
  ASSERT_TRUE(StepToPlay());
  auto& hud = *Parts().Hud;
  auto& game = ctrl.GameStateCtrl();
  EXPECT_TRUE(hud.MixButtonActive);
  for (int failure = 1; failure <= GameStateCtrl::MaxFailedAttemptsToMakeAMatch; ++failure) {
    SCOPED_TRACE(failure);
    ASSERT_TRUE(Shuffle(ctrl, hud));
    EXPECT_EQ(game.FailedAttemptsToMakeAMatch, failure);
    const bool last = failure == GameStateCtrl::MaxFailedAttemptsToMakeAMatch;
    EXPECT_EQ(hud.FailDialog, last ? std::optional<FailReason>(FailReason::EndedMatches) : std::nullopt);
    EXPECT_EQ(hud.MixButtonActive, !last);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), last ? 0.0f : 1.0f);
  }
  // The dialog's continue: the count starts again and the shuffle ends.
  hud.ContinueFailDialog();
  EXPECT_EQ(game.FailedAttemptsToMakeAMatch, 0);
  for (int i = 0; i < 5000 && !ctrl.Starter().UpToAcceptInput(); ++i) Step();
  EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
  EXPECT_TRUE(hud.MixButtonActive);
  ASSERT_TRUE(Shuffle(ctrl, hud));
  EXPECT_EQ(game.FailedAttemptsToMakeAMatch, 1);
  EXPECT_FALSE(hud.FailDialog.has_value());
}

// The no-matches dialog's quit ends the level as lost with a replay offered;
// it is not the pause dialog's quit, whose event it does not send.
TEST_F(LevelSceneTest, QuittingTheNoMatchesDialogEndsTheLevelWithTheReplayCard) {
  const std::vector<std::string> distinct{"TDS", "WOL", "BCN"};
  auto level = ZoneLevel(0);
  WithBoard(*level, distinct, {ShapeType::Timber});
  auto& ctrl = Load(level);
  ASSERT_TRUE(StepToPlay());
  auto& hud = *Parts().Hud;
  for (int failure = 1; failure <= GameStateCtrl::MaxFailedAttemptsToMakeAMatch; ++failure)
    ASSERT_TRUE(Shuffle(ctrl, hud));
  ASSERT_EQ(hud.FailDialog, std::optional<FailReason>(FailReason::EndedMatches));
  hud.ConfirmQuit();
  Step(200);
  EXPECT_TRUE(ctrl.GameStateCtrl().IsGameStateEnd());
  EXPECT_EQ(ctrl.GameStateCtrl().FailReason, FailReason::Replay);
  EXPECT_TRUE(hud.LevelCardShown);
  EXPECT_TRUE(hud.LevelCardReplay);
  EXPECT_TRUE(Events("pause_dialog_exit_pressed").empty());
}

}  // namespace
}  // namespace level_test
