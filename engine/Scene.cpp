/*
 * Keeps a process-wide registry of scene builders and takes at most one pending load from request
 * to activation. LoadSceneAsync puts the load in the shared state, a per-frame hook runs its
 * preload steps one by one, and ProcessPendingLoad later swaps the scenes. LoadScene takes the
 * same path but marks the load so that ProcessPendingLoad runs its preload steps in one go.
 * Callbacks run inside Guarded, so one that throws is logged and the load carries on.
 */
#include "engine/Scene.h"

#include <exception>
#include <utility>

#include "engine/ContentFault.h"
#include "engine/FrameHooks.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
struct SceneEntry {
  std::string name;
  SceneManager::Builder build;
  std::vector<std::function<void()>> preload;
};
struct SceneState {
  std::vector<SceneEntry> scenes;
  std::string active;
  std::shared_ptr<AsyncSceneLoad> pending;
  int nextSceneId = 2;
};
SceneState& S() {
  static SceneState state;
  return state;
}
// Held apart from SceneState, which Reset replaces whole; that is how the hook outlives a Reset.
std::function<void()>& BeforeSceneChange() {
  static std::function<void()> hook;
  return hook;
}
// The pointer is into the scenes vector, so it is good only until a scene is registered or the
// state is reset.
SceneEntry* FindScene(std::string_view name) {
  for (auto& e : S().scenes)
    if (e.name == name) return &e;
  return nullptr;
}
SceneManager::Builder* FindBuilder(std::string_view name) {
  SceneEntry* e = FindScene(name);
  return e ? &e->build : nullptr;
}

template <typename F>
void Guarded(const char* what, const std::string& scene, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Engine()->error("{} '{}' failed: {}", what, scene, e.what());
    ContentFaults::Note(e);
  } catch (...) {
    Log::Engine()->error("{} '{}' failed", what, scene);
  }
}

// Runs the next preload step; false when none is left.
bool RunPreloadStep(AsyncSceneLoad& load, std::size_t& done) {
  SceneEntry* e = FindScene(load.SceneName());
  if (!e || done >= e->preload.size()) return false;
  // Copied, since the step may register scenes or add steps and so move the stored one. It is
  // counted before it runs, so a step that throws is not tried again.
  auto step = e->preload[done++];
  Guarded("A preload step of scene", load.SceneName(), [&] {
    if (step) step();
  });
  return true;
}
float PreloadProgress(const AsyncSceneLoad& load, std::size_t done) {
  SceneEntry* e = FindScene(load.SceneName());
  const std::size_t total = e ? e->preload.size() : 0;
  // With three steps, one done gives 0.3 and all three give 0.9; a scene with no steps is at 0.9
  // at once.
  return total == 0 ? 0.9f : 0.9f * static_cast<float>(done) / static_cast<float>(total);
}
}  // namespace

void AsyncSceneLoad::OnCompleted(std::function<void()> handler) {
  if (done_) {
    Guarded("The completion handler of scene", scene_, [&] {
      if (handler) handler();
    });
    return;
  }
  // One handler is held: a second call before completion replaces the first.
  completed_ = std::move(handler);
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
  // Only the builder is replaced; the scene keeps its place in the order and its preload steps.
  if (auto* b = FindBuilder(name)) {
    *b = std::move(builder);
    return;
  }
  S().scenes.push_back({std::move(name), std::move(builder), {}});
}

void SceneManager::AddPreloadStep(std::string_view scene, std::function<void()> step) {
  if (SceneEntry* e = FindScene(scene)) e->preload.push_back(std::move(step));
  else Log::Engine()->error("Preload step for unknown scene '{}' ignored", scene);
}

void SceneManager::SetBeforeSceneChange(std::function<void()> hook) { BeforeSceneChange() = std::move(hook); }

bool SceneManager::HasScene(std::string_view name) { return FindBuilder(name) != nullptr; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  for (auto& e : S().scenes) names.push_back(e.name);
  return names;
}

bool SceneManager::LoadScene(std::string_view name) {
  auto load = LoadSceneAsync(name);
  if (!load) return false;
  // Not asynchronous: every preload step runs when the load happens.
  load->stepsDone_ = static_cast<std::size_t>(-1);
  return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!FindBuilder(name)) {
    Log::Engine()->error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
    return nullptr;
  }
  auto load = std::make_shared<AsyncSceneLoad>(std::string(name));
  if (S().pending) S().pending->cancelled_ = true;  // a later request replaces an earlier one
  S().pending = load;
  // Preload steps run one a frame, so that a loading screen draws in between.
  static const int hook = FrameHooks::Add(FrameStage::Destruction, [] {
    auto& st = S();
    if (!st.pending || st.pending->stepsDone_ == static_cast<std::size_t>(-1)) return;
    // This copy keeps the load alive should the step ask for another load, which replaces the
    // shared pointer.
    auto pending = st.pending;
    if (RunPreloadStep(*pending, pending->stepsDone_)) pending->progress_ = PreloadProgress(*pending, pending->stepsDone_);
  });
  (void)hook;
  return load;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

bool SceneManager::HasPendingLoad() { return S().pending != nullptr; }

void SceneManager::ProcessPendingLoad() {
  auto& s = S();
  if (!s.pending) return;
  AsyncSceneLoad& p = *s.pending;
  if (p.stepsDone_ == static_cast<std::size_t>(-1)) {
    p.stepsDone_ = 0;
    while (RunPreloadStep(p, p.stepsDone_)) {
    }
  }
  if (s.pending.get() != &p) return;  // a step asked for another load
  SceneEntry* entry = FindScene(p.scene_);
  if (entry && p.stepsDone_ < entry->preload.size()) return;
  p.progress_ = 0.9f;
  // The load stays pending, so each later call tests again until activation is allowed.
  if (!p.allow_) return;
  // Taken out of the shared state first, so that a load asked for by the hook, the builder or the
  // completion handler becomes the new pending one.
  auto load = std::move(s.pending);
  s.pending.reset();
  auto* builder = FindBuilder(load->scene_);
  if (!builder) return;
  Builder build = *builder;  // the builder may register scenes
  if (auto& before = BeforeSceneChange()) Guarded("Leaving for scene", load->scene_, [&] { before(); });
  World& world = World::Current();
  world.UnloadSceneObjects();
  world.SetActiveSceneId(s.nextSceneId++);
  s.active = load->scene_;
  world.BeginBuild();
  Guarded("Building scene", load->scene_, [&] {
    if (build) build();
  });
  world.EndBuild();
  // Set even when the builder threw, and before the handler runs, so the handler sees the load as
  // done.
  load->progress_ = 1;
  load->done_ = true;
  if (auto handler = std::move(load->completed_))
    Guarded("The completion handler of scene", load->scene_, [&] { handler(); });
}

void SceneManager::Reset() { S() = SceneState{}; }

}  // namespace engine
