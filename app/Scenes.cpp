#include "app/Scenes.h"

#include "devtools/BotScene.h"
#include "devtools/DummyMainMenu.h"
#include "devtools/SandboxScene.h"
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
  // Developer scenes: nothing in the game leads there.
  devtools::RegisterBotScene();
  devtools::RegisterDummyMainMenuScene();
  devtools::RegisterSandboxScene();
}

}  // namespace app
