#pragma once
// The level's tutorial scenario as the turn flow sees it: hooks that do
// nothing in the base scenario, and the cancel answers, which a tutorial may
// turn down.

#include "board/ICellCtrl.h"
#include "items/Item.h"
#include "items/StoreSubtypes.h"
#include "match/TurnStarter.h"

class AbstractScenario {
 public:
  virtual ~AbstractScenario() = default;

  virtual void OnLevelSceneStarted() {}
  virtual void OnLevelGameStarted() {}
  virtual void OnLevelEnded() {}
  virtual void OnLeaveLevel() {}
  virtual void OnBoostStartUsing(item_subtypes::BoostType) {}
  virtual void OnStartUsingTool(item_subtypes::ToolType) {}
  virtual void OnSuperBundleStartUsing(SuperBundleType) {}
  virtual void OnSuperBundleUsed(SuperBundleType) {}
  virtual void OnRewardFromBuildersRecieved() {}
  virtual void OnShiftActivated() {}
  virtual void OnShiftMoveFinished() {}
  virtual void OnBoostUsed(item_subtypes::BoostType) {}
  virtual void OnToolHit(item_subtypes::ToolType, ICellCtrl&) {}
  virtual void OnTurnMatchesProcessing(TurnStarter::TurnMode) {}
  virtual void OnTurnMatchesProcessed(TurnStarter::TurnMode) {}
  virtual bool BoosterCanBeCancelled(ItemType, const ItemSubtype&) { return true; }
  virtual bool ShiftCanBeCancelled() { return true; }
};
