// The win finale through the real scene: the moves left become special
// pieces brought by the laser (only on cells that qualify) or score as
// unused moves, and whatever special pieces stand blow up before the win
// dialog.

#include <algorithm>
#include <map>
#include <set>

#include "LevelBoardSupport.h"
#include "board/ShapeUtils.h"
#include "board_view/HeadlessGridView.h"
#include "content/ZoneDataManager.h"
#include "engine/Random.h"
#include "tests/support/TestSupport.h"

namespace level_test {
namespace {

using State = GameStateCtrl::GameState;

// What one finale shows frame by frame until its first blow-up: the cells
// the laser turned into special pieces (with the piece each held before)
// and the score the moment the iteration's last move was spent.
struct Finale {
  std::map<const ICellCtrl*, ShapeType> converted;
  int32_t scoreAtIterationEnd = -1;
  int32_t movesAtFirstBlowUp = -1;
};

class WinFinale : public LevelBoardTest {
 protected:
  // Level 0 (with its board replaced when a picture is given) with `moves`
  // moves, in play with no special piece standing.
  LevelGameCtrl& Start(int32_t moves, const std::vector<std::string>& picture = {},
                       const std::vector<std::string>& blockers = {}) {
    auto& ctrl = StartLevel0([&](Level& level) {
      if (!picture.empty()) WithBoard(level, picture, {ShapeType::Timber}, blockers);
      level.Data()->PartDataList.front().AvailableSteps = moves;
    });
    EXPECT_EQ(NonBlockedSupers(ctrl), 0);
    return ctrl;
  }

  // Meets every goal at once and lets the end of the turn decide: the win.
  void Win(LevelGameCtrl& ctrl) {
    auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
    for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain());
    ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateLastTurnToWin());
    ctrl.TryFinishOrContinueGame();
    ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateWin());
  }

  // Steps the first finale iteration, which leaves `movesAfter` moves, up to
  // its blow-up.
  Finale WatchFirstIteration(LevelGameCtrl& ctrl, int32_t movesAfter) {
    Finale finale;
    auto& log = Parts().GridView->SpecialLog;
    const std::size_t logged = log.size();
    std::map<const ICellCtrl*, ShapeType> before = Kinds(ctrl);
    if (ctrl.GetAvailableMovesCount() == movesAfter) finale.scoreAtIterationEnd = Score(ctrl);
    for (int i = 0; i < 5000 && log.size() == logged; ++i) {
      Step();
      const auto now = Kinds(ctrl);
      for (const auto& [cell, type] : now)
        if (ShapeUtils::IsSimpleSuper(type) && !ShapeUtils::IsSimpleSuper(before.at(cell)))
          finale.converted.emplace(cell, before.at(cell));
      before = now;
      if (finale.scoreAtIterationEnd < 0 && ctrl.GetAvailableMovesCount() == movesAfter)
        finale.scoreAtIterationEnd = Score(ctrl);
    }
    EXPECT_GT(log.size(), logged) << "the finale blew nothing up";
    finale.movesAtFirstBlowUp = ctrl.GetAvailableMovesCount();
    return finale;
  }

  static int32_t Score(LevelGameCtrl& ctrl) { return ctrl.GameStateCtrl().ScoreCtrl().GetScore(); }
  static std::map<const ICellCtrl*, ShapeType> Kinds(LevelGameCtrl& ctrl) {
    std::map<const ICellCtrl*, ShapeType> kinds;
    ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) { kinds[&cell] = cell.ShapeType(); });
    return kinds;
  }
  static int32_t UnusedMoveScore(LevelGameCtrl& ctrl) {
    return ZoneDataManager::ScoreData()->GetUnusedMoveScore() +
           ctrl.GameStateCtrl().ScoreCtrl().UnusedMoveBonusScore();
  }
};

struct IterationCase {
  const char* name;
  int32_t moves;
  std::string standing;  // special pieces painted along the top row
  int32_t iterationMoves;
  int32_t converted;
};

class FinaleIteration : public WinFinale, public ::testing::WithParamInterface<IterationCase> {};

// Each iteration spends its moves before anything blows up: as many as it
// takes to have two special pieces standing are converted by the laser, the
// rest score as unused moves.
TEST_P(FinaleIteration, ConvertsMovesUpToTwoSpecialPiecesAndScoresTheRest) {
  const IterationCase& c = GetParam();
  auto& ctrl = Start(c.moves);
  Paint(ctrl, {c.standing});
  const int32_t score = Score(ctrl);
  Win(ctrl);
  EXPECT_EQ(ctrl.GameStateCtrl().FinishWinSpawnIterationMoveCount, c.iterationMoves);
  EXPECT_EQ(ctrl.GameStateCtrl().FinishWinSpawnIterationSuperCount, 2);
  ASSERT_GT(UnusedMoveScore(ctrl), 0);
  const int32_t spent = std::min(c.moves, c.iterationMoves);
  const Finale finale = WatchFirstIteration(ctrl, c.moves - spent);
  EXPECT_EQ(finale.movesAtFirstBlowUp, c.moves - spent);
  ASSERT_EQ(static_cast<int32_t>(finale.converted.size()), c.converted);
  for (const auto& [cell, was] : finale.converted) EXPECT_TRUE(ShapeUtils::IsResource(was)) << cell->Position().ToString();
  EXPECT_EQ(Parts().Hud->RewardSounds, c.converted);
  EXPECT_EQ(finale.scoreAtIterationEnd - score, (spent - c.converted) * UnusedMoveScore(ctrl));
  ASSERT_TRUE(StepToEnd(ctrl));
  EXPECT_EQ(ctrl.GameStateCtrl().Result, GameResult::Win);
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), 0);
  EXPECT_EQ(NonBlockedSupers(ctrl), 0);
  EXPECT_TRUE(Parts().BuiltDialog.Visible);
  // The score ends at the first star at least.
  const auto& stars = *ctrl.Data().LevelScoreData->ScoreToStageIdx;
  EXPECT_GE(Score(ctrl), stars.front());
}

INSTANTIATE_TEST_SUITE_P(MovesLeft, FinaleIteration,
                         ::testing::Values(IterationCase{"three", 3, "", 4, 2},
                                           IterationCase{"three_one_special_standing", 3, "F", 4, 1},
                                           IterationCase{"three_two_specials_standing", 3, "F.....P", 4, 0},
                                           IterationCase{"twenty", 20, "", 10, 2}),
                         [](const ::testing::TestParamInfo<IterationCase>& info) {
                           return test_support::CaseName(info.index, info.param.name);
                         });

// The finale's turns spend the moves the player left: they are the game's,
// not player steps, and the count (and the bot's result line) stays at the
// player's.
TEST_F(WinFinale, TheFinalesBlowUpsAddNoPlayerSteps) {
  auto& ctrl = Start(20);
  const int32_t steps = ctrl.GameStateCtrl().Steps;
  Win(ctrl);
  ASSERT_TRUE(StepToEnd(ctrl));
  ASSERT_GT(Parts().GridView->SpecialLog.size(), 2u) << "the finale blew up too little to tell";
  EXPECT_EQ(ctrl.GameStateCtrl().Steps, steps);
  EXPECT_NE(ctrl.GameStateCtrl().ToString().find(" Steps=" + std::to_string(steps) + " "), std::string::npos)
      << ctrl.GameStateCtrl().ToString();
}

// The cell the laser takes is the one of the row drawn first and the column
// drawn second: drawn within one call, the order was the compiler's, and a
// seed played another game on another build. Level 1 (the second) makes no
// draw of its own at the win; the one move left is the converted one.
TEST_F(WinFinale, TheLaserTakesTheRowDrawnFirstAndTheColumnDrawnSecond) {
  const std::vector<std::string> board{"TDSWOTD", "DSWOTDS", "SWOTDSW", "WOTDSWO"};
  for (uint64_t seed : {3u, 11u, 29u, 71u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto level = ZoneLevel(1);
    WithBoard(*level, board, {ShapeType::Timber});
    level->Data()->PartDataList.front().AvailableSteps = 1;
    auto& ctrl = Load(level);
    ASSERT_TRUE(StepToPlay());
    Step(60);
    ASSERT_NE(ctrl.Level().Number(), 1);
    ASSERT_EQ(NonBlockedSupers(ctrl), 0);
    const auto& model = ctrl.GridCtrl().Model();
    ASSERT_NE(model.RowCount(), model.ColumnCount());
    engine::Random::Seed(seed);
    engine::RandomStream draws = engine::Random::Shared();
    draws.Range(0, 1);  // which of the one move's indices is converted
    const int32_t row = draws.Range(0, model.RowCount());
    const int32_t column = draws.Range(0, model.ColumnCount());
    Win(ctrl);
    const Finale finale = WatchFirstIteration(ctrl, 0);
    ASSERT_EQ(finale.converted.size(), 1u);
    EXPECT_EQ(finale.converted.begin()->first->Position(), GridPosition(row, column))
        << finale.converted.begin()->first->Position().ToString();
  }
}

// One plain resource cell; the others hold a crystal, a Gul piece or an iced
// firework, or are holes. Of the three moves one becomes a special piece on
// that cell; with no other cell to take, the other two score as unused.
TEST_F(WinFinale, OnlyPlainResourceCellsAreConvertedAndWhenNoneIsLeftTheMovesScore) {
  auto& ctrl = Start(3,
                     {"UKU#",  //
                      "KFKU",  //
                      "UTK#",  //
                      "KUFK"},
                     {"....",  //
                      ".I..",  //
                      "....",  //
                      "..I."});
  ASSERT_EQ(Picture(ctrl), (std::vector<std::string>{"UKU#", "KFKU", "UTK#", "KUFK"}));
  const ICellCtrl* timber = &PictureCell(ctrl, 2, 1);
  const int32_t score = Score(ctrl);
  Win(ctrl);
  const Finale finale = WatchFirstIteration(ctrl, 0);
  ASSERT_EQ(finale.converted.size(), 1u);
  EXPECT_EQ(finale.converted.begin()->first, timber);
  EXPECT_EQ(finale.converted.begin()->second, ShapeType::Timber);
  EXPECT_EQ(Parts().Hud->RewardSounds, 1);
  EXPECT_EQ(finale.scoreAtIterationEnd - score, 2 * UnusedMoveScore(ctrl));
  ASSERT_TRUE(StepToEnd(ctrl));
  EXPECT_EQ(ctrl.GameStateCtrl().Result, GameResult::Win);
}

// The last move completes the goal and leaves no move: the special pieces
// standing blow up (no laser, no unused-move score) before the win dialog.
TEST_F(WinFinale, WonWithNoMoveLeftTheSpecialPiecesStandingBlowUpBeforeTheWinDialog) {
  // A firework and a propeller in the top corners.
  auto& ctrl = StartOnTheLastMove({"F.....P"});
  ASSERT_EQ(NonBlockedSupers(ctrl), 2);
  ASSERT_TRUE(PlayerSwap(ctrl, kOneDirtLineFrom, kOneDirtLineTo));
  auto& log = Parts().GridView->SpecialLog;
  for (int i = 0; i < 20000 && Events("win_dialog_shown").empty(); ++i) Step();
  ASSERT_EQ(Events("win_dialog_shown").size(), 1u);
  EXPECT_EQ(ctrl.GameStateCtrl().Result, GameResult::Win);
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), 0);
  EXPECT_EQ(NonBlockedSupers(ctrl), 0);
  auto logged = [&log](const std::string& what) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(what, 0) == 0; });
  };
  EXPECT_TRUE(logged("Firework ")) << testing::PrintToString(log);
  EXPECT_TRUE(logged("Propeller ")) << testing::PrintToString(log);
  EXPECT_EQ(Parts().Hud->RewardSounds, 0);
  EXPECT_EQ(ctrl.GameStateCtrl().ScoreCtrl().UnusedMoveBonusScore(), 0);
  ASSERT_TRUE(StepToEnd(ctrl));
  EXPECT_TRUE(Parts().BuiltDialog.Visible);
}

// The win dialog's bar starts from the record the level had before this
// play (its best score and stars) and fills up to this play's score.
TEST_F(WinFinale, TheWinDialogStartsFromTheRecordTheLevelHadBeforeThisPlay) {
  struct Case {
    const char* name;
    bool done;
    int32_t score;
    int32_t stars;
  };
  for (const Case& c : {Case{"first win", false, 0, 0}, Case{"replayed", true, 100, 1}}) {
    SCOPED_TRACE(c.name);
    auto shipped = ZoneLevel(0);
    shipped->Data()->PartDataList.front().AvailableSteps = 3;
    auto& ctrl = Load(std::make_shared<Level>(shipped->ZoneId(), shipped->Data(), false, false, c.done, c.score, c.stars));
    ASSERT_TRUE(StepToPlay());
    Win(ctrl);
    ASSERT_TRUE(StepToEnd(ctrl));
    const auto& dialog = Parts().BuiltDialog;
    ASSERT_EQ(dialog.Shown, 1);
    EXPECT_EQ(dialog.SavedScore, c.score);
    EXPECT_EQ(dialog.SavedStages, c.stars);
    EXPECT_EQ(dialog.ResultScore, Score(ctrl));
    EXPECT_GT(dialog.ResultScore, c.score);
    EXPECT_EQ(CurrentLevel::GetInstance().IsDoneFirstTime, !c.done);
  }
}

}  // namespace
}  // namespace level_test
