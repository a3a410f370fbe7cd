#include "app/Scenes.h"

#include "level/LevelScene.h"
#include "meta/menu/MenuScenes.h"

namespace app {

void RegisterScenes() {
  menus::Register();
  level_scene::Register();
}

}  // namespace app
