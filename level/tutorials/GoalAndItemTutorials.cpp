/*
 * Swaps the registry's plain placeholders for tutorials that have real steps.
 */
#include "level/tutorials/GoalAndItemTutorials.h"

#include <memory>

#include "items/ItemType.h"
#include "level/scenario/ScenarioManager.h"
#include "level/tutorials/BoostTutorials.h"
#include "level/tutorials/MatchTutorial.h"
#include "level/tutorials/PinnedCellTutorial.h"
#include "level/tutorials/ShiftTutorial.h"
#include "level/tutorials/SuperBundleTutorial.h"

namespace tutorials {

// Works on the registry passed in, because the ScenarioManager constructor calls this before the
// instance is stored, when GetInstance would start building another one. Each name must match its
// entry in TutorialNames exactly; a misspelt one would add a new entry and leave the placeholder
// running.
void RegisterGoalAndItemTutorials(ScenarioManager& registry) {
  registry.Register("match_tutorial", std::make_shared<MatchTutorial>());
  registry.Register("boost_add_moves_tutorial", std::make_shared<BoostAddMovesTutorial>());
  registry.Register("pinned_tutorial", std::make_shared<PinnedCellTutorial>());
  registry.Register("shift_tutorial", std::make_shared<ShiftTutorial>());
  // One class serves both bundle tutorials, told apart by the type given here.
  registry.Register("super_bundle_tutorial_PropellerXPropeller",
                    std::make_shared<SuperBundleTutorial>(SuperBundleType::PropellerXPropeller));
  registry.Register("boost_get_resources_tutorial", std::make_shared<BoostGetResourcesTutorial>());
  registry.Register("super_bundle_tutorial_RailsXPropeller",
                    std::make_shared<SuperBundleTutorial>(SuperBundleType::RailsXPropeller));
  registry.Register("boost_dynamite", std::make_shared<BoostDynamiteTutorial>());
}

}  // namespace tutorials
