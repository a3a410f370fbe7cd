/*
 * Closes the shown step when a turn's matches start processing, and resets the bundle's temporary
 * item on leaving.
 */
#include "level/tutorials/SuperBundleTutorial.h"

#include "items/ItemType.h"

void SuperBundleTutorial::OnTurnMatchesProcessing(TurnStarter::TurnMode) {
  if (ScenarioValueGet(SuperValue) == 1) HideSuperElementTutorial();
}

void SuperBundleTutorial::OnLeaveLevel() { ResetTemporaryItem(ItemType::SuperBundle, ItemSubtype{superBundleType_}); }
