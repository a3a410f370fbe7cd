#pragma once
// What the turn engine asks of the level: the level scene's controller
// (LevelGameCtrl) implements it, and so does the tests' thin fixture level.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/Routine.h"
#include "items/ItemType.h"
#include "match/BaseRecognizer.h"
#include "match/CellsMatchCtrl.h"
#include "match/TurnProcessData.h"
#include "match/TurnStarter.h"

class AbstractScenario;
class GridCtrl;
class LevelStats;
class ShiftCtrl;

// It is also the handler of the recognizers that can be cancelled.
class ILevelGameCtrl : public BaseRecognizer::IBoosterRecognizerHandler {
 public:
  ~ILevelGameCtrl() override = default;

  virtual ::GridCtrl& GridCtrl() = 0;
  virtual CellsMatchCtrl& MatchCtrl() = 0;
  virtual LevelStats& Stats() = 0;
  // The null controller on king levels and levels without the shift ability.
  virtual ::ShiftCtrl& ShiftCtrl() = 0;

  // The board refills; the matches among the changed cells go into `matches`.
  virtual engine::Routine RefillGrid(CellsMatchCtrl::Matches& matches) = 0;
  // Starts one collapse per match; the turn ends later in OnTurnMatchesProcessed.
  virtual engine::Routine ProcessMatches(TurnStarter::TurnMode mode, CellsMatchCtrl::Matches& matches,
                                         TurnProcessData processData) = 0;

  virtual void PlayTryStepSound() = 0;
  virtual void OnPlayerStepOver(TurnStarter::TurnMode mode, bool tryStep) = 0;
  virtual void DecAvailableMoves() = 0;
  virtual void EnsureGamePointOfNoReturn() = 0;
  virtual void OnTurnHitting() = 0;
  virtual void OnTurnMatchesProcessing(TurnStarter::TurnMode mode) = 0;
  virtual void OnTurnProcessed() = 0;

  // Hands an item effect to the level's item-effect manager; a board effect
  // makes its recognizer current for the next turn.
  virtual void ActivateEffect(ItemEffectType type, int32_t count, std::any payload) = 0;
  // The current level's tutorial scenario (the base scenario when there is none).
  virtual AbstractScenario& Scenario() = 0;
};
