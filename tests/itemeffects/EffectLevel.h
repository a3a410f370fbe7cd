#pragma once
// A headless level that runs board item effects: the turn harness's level
// over a fixture board, plus the two sides an effect needs of the level (the
// link handler and the executer) and a resource root for effect definitions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "items/BaseItemEffectManager.h"
#include "match/MatchBoard.h"
#include "match/ShiftCtrl.h"
#include "support/TestSupport.h"
#include "turns/LevelHarness.h"

namespace itemeffects_test {

class EffectLevel final : public IItemEffectLinkHandler, public IItemEffectExecuter {
 public:
  EffectLevel(GridCtrl& grid, framework::SoundManager& sound, int32_t moves) : harness(grid, sound, moves) {}

  // ---- IItemEffectLinkHandler
  ::GridCtrl& GetGridCtrl() override { return harness.GridCtrl(); }
  CellsMatchCtrl& GetCellsMatchCtrl() override { return harness.MatchCtrl(); }
  ::Player& GetPlayer() override { throw std::logic_error("no player in the effect tests"); }
  ::ShiftCtrl& GetShiftCtrl() override { return shift; }
  RequiredResourceRemains GetRequiredResource() override { return requiredResources; }
  void AddAvailableMovesByGul(int32_t count) override { harness.Moves += count; }

  // ---- IItemEffectExecuter
  bool ExecuteItemEffect(IBaseItemEffect2<BaseRecognizer>& itemEffect, int32_t count,
                         const ItemEffectPayload& payload) override {
    return ExecuteItemEffectTurn(itemEffect, count, payload, *harness.Starter, [this] { ++finishChecks; });
  }

  // Steps frames until the current turn has ended; false when it did not.
  bool RunTurn(int maxFrames = 5000) {
    const int ended = harness.TurnsEnded;
    for (int frames = 0; frames < maxFrames; ++frames) {
      if (harness.TurnsEnded != ended && !harness.Starter->IsProcess()) return true;
      engine::Engine::GetInstance().StepFrames(1);
    }
    return false;
  }

  turns_test::LevelHarness harness;
  ShiftCtrl shift;
  RequiredResourceRemains requiredResources;
  int finishChecks = 0;
};

// Effect definitions written to a scratch resource root for one test.
class ScratchEffects {
 public:
  ScratchEffects() : previous_(engine::Resources::Root()) { engine::Resources::SetRoot(folder_.Path()); }
  ~ScratchEffects() { engine::Resources::SetRoot(previous_); }
  ScratchEffects(const ScratchEffects&) = delete;
  ScratchEffects& operator=(const ScratchEffects&) = delete;

  void Put(const std::string& name, const std::string& xml) const {
    std::filesystem::create_directories(folder_.Path() / "ItemEffects");
    std::ofstream(folder_.Path() / "ItemEffects" / (name + ".xml"), std::ios::binary | std::ios::trunc) << xml;
  }

 private:
  test_support::TempFolder folder_{"itemeffects_test"};
  std::filesystem::path previous_;
};

// A fixture board with an effect level over it.
class EffectTest : public match_test::MatchTest {
 protected:
  EffectLevel& Play(std::vector<std::string> pieces, const std::vector<std::string>& blockers = {},
                    int32_t moves = 10) {
    Board(std::move(pieces), blockers);
    level = std::make_unique<EffectLevel>(*ctrl, sound, moves);
    return *level;
  }
  void TearDown() override {
    level.reset();
    MatchTest::TearDown();
  }

  std::unique_ptr<EffectLevel> level;
};

}  // namespace itemeffects_test
