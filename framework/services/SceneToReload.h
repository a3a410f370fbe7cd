#pragma once
// The scene the reset scene loads again: set by whoever leaves through the
// reset scene (the map, a level's replay), read by the reset scene.

#include <string>

namespace framework {

const std::string& SceneToReload();
void SetSceneToReload(std::string name);

}  // namespace framework
