/*
 * Creates one instance of each piece, gravity and move-step tutorial and hands it to the registry
 * under the name the instance reports.
 */
#include "level/tutorials/PieceAndMoveTutorials.h"

#include <memory>
#include <string>

#include "level/tutorials/MoveStepTutorials.h"
#include "level/tutorials/PieceHintTutorials.h"

namespace tutorials {

namespace {

// T needs a default constructor and a Name(). The name is copied out first because the same call
// moves the pointer away, and argument order is not fixed.
template <typename T>
void Put(ScenarioManager& registry) {
  auto scenario = std::make_shared<T>();
  const std::string name = scenario->Name();
  registry.Register(name, std::move(scenario));
}

}  // namespace

void RegisterPieceAndMoveTutorials(ScenarioManager& registry) {
  Put<ConeTutorial>(registry);
  Put<SnowmanTutorial>(registry);
  Put<SnowmanStrongTutorial>(registry);
  Put<MonsterSuperBundleTutorial>(registry);
  Put<GravityHintTutorial>(registry);
  Put<VariableGravityHintTutorial>(registry);
  Put<GulTutorial>(registry);
  Put<RainbowTutorial>(registry);
  Put<CarpetTutorial>(registry);
  Put<BreakIceCrystalTutorial>(registry);
}

}  // namespace tutorials
