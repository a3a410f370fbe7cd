#pragma once

namespace app {

// Lets go of the game's process-wide services in the order they refer to one
// another (the managers that cancel tasks before the scheduler, the player
// before its save), once the frame loop has ended. Left to the end of the
// process, they would go in the reverse order of their first use, and a
// player made before the scheduler would cancel its task on a freed one.
void ReleaseServices();

}  // namespace app
