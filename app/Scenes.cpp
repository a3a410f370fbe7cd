#include "app/Scenes.h"

#include "devtools/BotScene.h"
#include "devtools/DummyMainMenu.h"
#include "devtools/GameTemplates.h"
#include "devtools/SandboxScene.h"
#include "level/LevelScene.h"
#include "match/StepsCtrls.h"
#include "meta/intro/IntroScenes.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/menu/MenuScenes.h"
#include "pet/scene/PetScene.h"

namespace app {

void RegisterScenes() {
  // Every object template, before any scene builds from one.
  game_templates::RegisterAll();
  // The gravity rules a level may name, before any zone is read.
  StepsCtrls::RegisterAll();
  menus::Register();
  // The main menu again, with the first-time intro on its Play.
  intro::Register();
  level_scene::Register();
  level_menu::Register();
  pet_scene::Register();
  // Developer scenes: nothing in the game leads there.
  devtools::RegisterBotScene();
  devtools::RegisterDummyMainMenuScene();
  devtools::RegisterSandboxScene();
}

}  // namespace app
