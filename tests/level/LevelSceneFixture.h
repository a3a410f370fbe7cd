#pragma once
// The real board scene "level" over the shipped content (the scene set-up is
// support/SceneBoard.h's): start a zone level through the current level
// record, play the bot's moves and step frames to the end.

#include <memory>

#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "tests/support/SceneBoard.h"

namespace level_test {

using scene_test::RecordingJournal;

// The scene fixture with the shipped zone levels at hand and the bot's hand.
class LevelSceneTest : public scene_test::SceneTest {
 protected:
  // The level of the first zone at `index`, fully loaded.
  std::shared_ptr<Level> ZoneLevel(std::size_t index) {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    const auto& zone = *zones.at(0)->Data();
    auto level = std::make_shared<Level>(zone.Id, zone.LevelsData->at(index), false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
    // Played as a level won before: no tutorial waits for a tap.
    level->Data()->ScenarioName.reset();
    return level;
  }
  std::size_t ZoneLevelCount() {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    return zones.at(0)->Data()->LevelsData->size();
  }

  // The bot's swap: the possible move's two cells straight into the bot's
  // recognizer; steps until the turn has ended. False when it hung or there
  // was no move.
  bool BotTurn(int maxFrames = 20000);
  // Bot turns (and mix-button presses when no move is left) until the level
  // has left play or `maxTurns` were played; answers the turns played.
  int PlayToEnd(int maxTurns = 400);

  // Zone 0's first level with its goals out of reach, played by the bot until
  // it has run out of moves.
  LevelGameCtrl& PlayOutOfMoves() {
    auto& ctrl = Load(ZoneLevel(0));
    EXPECT_TRUE(StepToPlay());
    ctrl.Starter().DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    ctrl.Starter().ResetMode();
    auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
    goals.IncrRequiredResource(goals.RequiredResources().front()->Type, 100000);
    PlayToEnd();
    return ctrl;
  }
};

}  // namespace level_test
