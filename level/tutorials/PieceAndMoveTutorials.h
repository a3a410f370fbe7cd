#pragma once
// Puts the piece, gravity and move-step tutorials in the registry, in place
// of their names' placeholders.

class ScenarioManager;

namespace tutorials {

void RegisterPieceAndMoveTutorials(ScenarioManager& registry);

}  // namespace tutorials
