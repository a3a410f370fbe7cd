#include "app/Scenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace app {

void RegisterScenes() {
  // The start scene; the real screens register theirs beside it.
  engine::SceneManager::RegisterScene(kStartScene, [] { engine::GameObject::Create("Boot"); });
}

}  // namespace app
