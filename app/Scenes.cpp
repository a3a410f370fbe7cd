#include "app/Scenes.h"

#include "level/LevelScene.h"
#include "meta/intro/IntroScenes.h"
#include "meta/map/LevelMenuHost.h"
#include "meta/menu/MenuScenes.h"

namespace app {

void RegisterScenes() {
  menus::Register();
  // The main menu again, with the first-time intro on its Play.
  intro::Register();
  level_scene::Register();
  // The map scene; its host stands in for the level menu controller.
  map::Register();
}

}  // namespace app
