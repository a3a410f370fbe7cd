#include "engine/Scene.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
struct SceneState {
  std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
  std::string active;
  std::shared_ptr<AsyncSceneLoad> pending;
  int nextSceneId = 2;
};
SceneState& S() {
  static SceneState state;
  return state;
}
SceneManager::Builder* FindBuilder(std::string_view name) {
  for (auto& [n, b] : S().scenes)
    if (n == name) return &b;
  return nullptr;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  if (auto* b = FindBuilder(name)) {
    *b = std::move(builder);
    return;
  }
  S().scenes.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) { return FindBuilder(name) != nullptr; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  for (auto& [n, b] : S().scenes) names.push_back(n);
  return names;
}

bool SceneManager::LoadScene(std::string_view name) { return LoadSceneAsync(name) != nullptr; }

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!FindBuilder(name)) {
    Log::Engine()->error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
    return nullptr;
  }
  auto load = std::make_shared<AsyncSceneLoad>(std::string(name));
  S().pending = load;  // a later request replaces an earlier one
  return load;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

bool SceneManager::HasPendingLoad() { return S().pending != nullptr; }

void SceneManager::ProcessPendingLoad() {
  auto& s = S();
  if (!s.pending) return;
  if (!s.pending->allow_) {
    s.pending->progress_ = 0.9f;
    return;
  }
  auto load = std::move(s.pending);
  s.pending.reset();
  auto* builder = FindBuilder(load->scene_);
  if (!builder) return;
  Builder build = *builder;  // the builder may register scenes
  World& world = World::Current();
  world.UnloadSceneObjects();
  world.SetActiveSceneId(s.nextSceneId++);
  s.active = load->scene_;
  world.BeginBuild();
  try {
    if (build) build();
  } catch (const std::exception& e) {
    Log::Engine()->error("Building scene '{}' failed: {}", load->scene_, e.what());
  } catch (...) {
    Log::Engine()->error("Building scene '{}' failed", load->scene_);
  }
  world.EndBuild();
  load->progress_ = 1;
  load->done_ = true;
}

void SceneManager::Reset() { S() = SceneState{}; }

}  // namespace engine
