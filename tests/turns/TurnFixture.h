#pragma once
// A fixture board played by the headless level harness: build, step a turn
// to its end, and press or release the pointer over a cell. The pointer's
// world position maps straight to a cell: x is the column, y the row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelHarness.h"
#include "engine/Input.h"
#include "match/MatchBoard.h"
#include "match/ToolRecognizers.h"

namespace turns_test {

inline engine::Vector2 Over(GridPosition p) {
  return {static_cast<float>(p.Column) + 0.5f, static_cast<float>(p.Row) + 0.5f};
}
inline constexpr engine::Vector2 OffBoard{-5.0f, -5.0f};

class TurnTest : public match_test::MatchTest {
 protected:
  void Play(std::vector<std::string> pieces, int32_t moves = 10, const std::vector<std::string>& blockers = {}) {
    Board(std::move(pieces), blockers);
    level = std::make_unique<LevelHarness>(*ctrl, sound, moves);
  }
  void TearDown() override {
    level.reset();
    MatchTest::TearDown();
  }

  // Steps frames until the turn has ended; answers the frames it took.
  int RunTurn(int maxFrames = 5000) {
    const int ended = level->TurnsEnded;
    int frames = 0;
    while ((level->TurnsEnded == ended || level->Starter->IsProcess()) && frames < maxFrames) {
      Step();
      ++frames;
    }
    EXPECT_LT(frames, maxFrames) << "the turn did not end";
    return frames;
  }
  // Steps until the recognizer hands its matches over (or the turn ends, so
  // a turn without a match is over when this returns): the type and cells
  // of its first match, none when it made none.
  struct MadeMatch {
    CellsMatchType Type = CellsMatchType::Rule;
    std::vector<GridPosition> Cells;
    std::size_t Count = 0;
  };
  MadeMatch FirstMatchOf(BaseRecognizer& recognizer, int maxFrames = 5000) {
    const int ended = level->TurnsEnded;
    for (int i = 0; i < maxFrames && recognizer.Matches().empty() && level->TurnsEnded == ended; ++i) Step();
    MadeMatch made;
    made.Count = recognizer.Matches().size();
    if (made.Count == 0) return made;
    made.Type = recognizer.Matches().front()->Type();
    // What the match was made of: its plain sources and its own specials.
    const auto& match = *recognizer.Matches().front();
    made.Cells = match_test::PositionsOf(match.Sources());
    for (auto* special : match.SourceSpecials()) made.Cells.push_back(special->Position());
    made.Cells = match_test::Sorted(made.Cells);
    return made;
  }
  static void Step(int frames = 1) { engine::Engine::GetInstance().StepFrames(frames); }

  // Gives the recognizer the board's point query.
  void Touchable(BaseRecognizer& recognizer) {
    recognizer.Query = [this](engine::Vector2 p) -> ICellCtrl* {
      if (p.x < 0 || p.y < 0) return nullptr;
      return ctrl->Model().TryGet(static_cast<int32_t>(p.y), static_cast<int32_t>(p.x));
    };
  }
  // After a boost, tool or item-effect turn or a cancel: no move spent, the
  // default recognizer back, no mark left, the board full.
  void ExpectNoMoveSpentAndBackToSwap() {
    EXPECT_EQ(level->Moves, 10);
    EXPECT_EQ(level->Stats().TotalMovesSpent(), 0);
    EXPECT_EQ(level->Starter->State, TurnStarter::TurnState::Initial);
    EXPECT_EQ(level->Starter->Recognizer->Mode, TurnStarter::TurnMode::Swap);
    EXPECT_TRUE(view->Marks.empty());
    EXPECT_TRUE(view->HitCells.empty());
    EXPECT_TRUE(ctrl->Model().EmptyCells().empty());
    EXPECT_EQ(view->LiveShapeViews(), ctrl->Model().AvailableCellCount);
  }
  // Armed (the first poll marks its cells), then one tap at `at` cancels it unspent.
  void ExpectTapCancelsUnspent(engine::Vector2 at) {
    const auto before = Picture();
    Step();
    EXPECT_FALSE(view->Marks.empty()) << "the usable cells are marked";
    Tap(at);
    EXPECT_EQ(level->Cancels, 1);
    EXPECT_EQ(level->TrySteps, 1);
    EXPECT_TRUE(level->ItemsUsed.empty());
    EXPECT_EQ(level->TurnsEnded, 0);
    EXPECT_EQ(Picture(), before);
    ExpectNoMoveSpentAndBackToSwap();
  }
  std::string MarkOf(GridPosition p) {
    auto it = view->Marks.find(&At(p.Row, p.Column));
    return it == view->Marks.end() ? "" : it->second;
  }

  // The level's usability test: some cell of the board passes the cell test.
  bool AnyCellSuitable(const BaseRecognizer& recognizer) {
    bool any = false;
    ctrl->Model().ForEachCell([&](ICellCtrl& cell) { any = any || recognizer.IsSuitableHit(cell); });
    return any;
  }

  // Every recognizer the turn starter owns.
  void TouchAll() {
    for (auto& [mode, recognizer] : level->Starter->TurnModeToSimpleRecognizer) Touchable(*recognizer);
    for (auto& [type, recognizer] : level->Starter->ToolTypeToRecognizer) Touchable(*recognizer);
  }
  // One frame with the press, and one with the release.
  static void Press(engine::Vector2 at) {
    engine::Input::EnqueuePointerDown(at);
    Step();
  }
  static void Release(engine::Vector2 at) {
    engine::Input::EnqueuePointerUp(at);
    Step();
  }
  static void Tap(engine::Vector2 at) {
    Press(at);
    Release(at);
  }

  std::unique_ptr<LevelHarness> level;
};

}  // namespace turns_test
