#pragma once

// Lets go of the game's process-wide managers in the order they refer to one
// another: those that cancel tasks before the scheduler, the player before its
// save. Left to the end of the process, they would go in the reverse order of
// their first use, and a player made before the scheduler would cancel its
// task on a freed one. The game calls it when its frame loop has ended (after
// the online services); the tests between their scenes.
void ReleaseGameServices();
