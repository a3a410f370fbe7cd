#pragma once
// Every object template of the game, registered once at start-up: the game,
// its tests and its benchmarks all call this before the first scene, and no
// scene builder registers templates of its own.

namespace game_templates {

// Idempotent: registering again puts the same builders back.
void RegisterAll();

}  // namespace game_templates
