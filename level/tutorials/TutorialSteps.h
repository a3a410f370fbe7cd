#pragma once
// What every tutorial step does to the player's hands as it opens and as it
// closes.

#include "level/scenario/AbstractScenario.h"

namespace tutorials {

// While a step is shown: no items and no idle match hint.
inline void HoldItems(AbstractScenario& scenario) {
  scenario.SetItemsEnabled(false, false, false);
  scenario.EnableMatchHints(false);
}

// A step closes: the whole board lit and tappable, the bubble gone, the items back.
inline void ReleaseStep(AbstractScenario& scenario) {
  scenario.DeactivateShadowOverlay();
  scenario.HideHint();
  scenario.SetItemsEnabled(true, true, true);
}

}  // namespace tutorials
