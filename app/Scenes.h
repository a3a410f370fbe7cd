#pragma once
// The scenes the game registers at start-up.

#include "meta/menu/MenuScenes.h"

namespace app {

// The first scene: it starts the device services and loads the main menu.
inline constexpr const char* kStartScene = menus::FirstSceneName;

void RegisterScenes();

}  // namespace app
