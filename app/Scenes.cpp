#include "app/Scenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "level/LevelScene.h"

namespace app {

void RegisterScenes() {
  // The start scene; the real screens register theirs beside it.
  engine::SceneManager::RegisterScene(kStartScene, [] { engine::GameObject::Create("Boot"); });
  level_scene::Register();
}

}  // namespace app
