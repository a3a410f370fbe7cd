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

namespace turns_test {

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
  // Steps until the recognizer hands its matches over (or the turn ends):
  // the type and cells of its first match, none when it made none.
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
    made.Cells = match_test::Sorted(match_test::PositionsOf(recognizer.Matches().front()->CellCtrls()));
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
  static engine::Vector2 Over(GridPosition p) {
    return {static_cast<float>(p.Column) + 0.5f, static_cast<float>(p.Row) + 0.5f};
  }
  static constexpr engine::Vector2 OffBoard{-5.0f, -5.0f};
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
