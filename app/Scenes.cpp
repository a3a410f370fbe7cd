#include "app/Scenes.h"

#include "level/LevelScene.h"
#include "meta/map/LevelMenuHost.h"
#include "meta/menu/MenuScenes.h"

namespace app {

void RegisterScenes() {
  menus::Register();
  level_scene::Register();
  // The map scene; its host stands in for the level menu controller.
  map::Register();
}

}  // namespace app
