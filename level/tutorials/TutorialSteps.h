#pragma once
// What every tutorial step does to the player's hands as it opens and as it
// closes.

#include "level/scenario/AbstractScenario.h"

namespace tutorials {

// The level HUD puts the goal, boost and shift targets where the pointers the
// steps name would push a bubble past the screen's edge: every step's bubble
// is fitted into the safe area.
inline constexpr bool FitBubble = true;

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
