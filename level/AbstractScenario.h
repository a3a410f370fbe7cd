#pragma once
// The turn flow and the level reach the scenario through this name.
#include "level/scenario/AbstractScenario.h"
