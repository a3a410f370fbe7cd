#pragma once
// Puts the goal, super-element, booster, shift and pinned-cell tutorials
// in the scenario registry under their names.

class ScenarioManager;

namespace tutorials {

void RegisterGoalAndItemTutorials(ScenarioManager& registry);

}  // namespace tutorials
