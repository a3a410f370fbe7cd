#include "app/Scenes.h"

#include "level/LevelScene.h"
#include "meta/intro/IntroScenes.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/menu/MenuScenes.h"

namespace app {

void RegisterScenes() {
  menus::Register();
  // The main menu again, with the first-time intro on its Play.
  intro::Register();
  level_scene::Register();
  level_menu::Register();
}

}  // namespace app
