#pragma once
// A fixture board played by the level harness with the part's goals loaded.

#include <memory>
#include <string>
#include <vector>

#include "LevelHarness.h"
#include "match/MatchBoard.h"

namespace turns_test {

class LevelTest : public match_test::MatchTest {
 protected:
  void Play(std::vector<std::string> pieces, std::vector<LevelData::RequiredResourceData> goals = {},
            const std::vector<std::string>& blockers = {}) {
    Board(std::move(pieces), blockers);
    part->ReqiuredResourceDatas = std::move(goals);
    level = std::make_unique<LevelHarness>(*ctrl, sound, 10);
    level->LoadGoals(*part);
  }
  void TearDown() override {
    level.reset();
    MatchTest::TearDown();
  }
  // A player's swap, played to the end of the turn (refill and cascades).
  void SwapAndRun(GridPosition a, GridPosition b) {
    StartBotSwap(*level, At(a.Row, a.Column), &At(b.Row, b.Column));
    ASSERT_LT(StepUntilTurnEnds(*level, level->TurnsEnded), 5000) << "the turn did not end";
  }

  std::unique_ptr<LevelHarness> level;
};

}  // namespace turns_test
