/*
 * Hands out one shared do-nothing card scenario, built on first use.
 */
#include "level/scenario/LevelCardScenario.h"

namespace level_menu {

NullLevelCardScenario& NullLevelCardScenario::Instance() {
  static NullLevelCardScenario instance;
  return instance;
}

}  // namespace level_menu
