#pragma once
// The developer scene "sandbox": the special-piece sandbox on the real drawn
// board, an 8 x 8 board of plain pieces with the seven pairings already
// combined at their centre cells, a button per scenario and the gravity
// button.

#include <memory>
#include <string>
#include <vector>

#include "devtools/SandboxLogic.h"

namespace devtools {

inline constexpr const char* kSandboxSceneName = "sandbox";

// One scenario button: its label and what it starts.
struct SandboxScenario {
  const char* name;
  ShapeType piece;
  GridPosition centre;
  engine::RoutineHandle (DummyLevelLogic::*start)();
};
const std::vector<SandboxScenario>& SandboxScenarios();

// The sandbox of the scene on screen; none without one.
DummyLevelLogic* CurrentSandbox();

void BuildSandboxScene();
void RegisterSandboxScene();

}  // namespace devtools
