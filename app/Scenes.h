#pragma once
// The scenes the game registers at start-up.

namespace app {

inline constexpr const char* kStartScene = "boot";

void RegisterScenes();

}  // namespace app
