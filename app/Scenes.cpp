#include "app/Scenes.h"

#include "level/LevelScene.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/menu/MenuScenes.h"

namespace app {

void RegisterScenes() {
  menus::Register();
  level_scene::Register();
  level_menu::Register();
}

}  // namespace app
