#pragma once
// Scenes: named builder functions. Loading one destroys every object not
// marked to survive (DontDestroyOnLoad), then runs the builder; what it makes
// gets Awake and OnEnable once the builder returns, Start in the next
// Starts step. A load asked during a frame happens at the end of that frame;
// one asked between frames, at the start of the next.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A load whose activation can be held back (loading screens): the scene's
// preload steps run one a frame (progress rises to 0.9), then progress stops
// at 0.9 until activation is allowed; activation (the old scene's objects
// destroyed, the new scene built) makes it 1 and done.
class AsyncSceneLoad {
 public:
  explicit AsyncSceneLoad(std::string scene) : scene_(std::move(scene)) {}
  const std::string& SceneName() const { return scene_; }
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  // A later load was asked before this one activated: it never will.
  bool IsCancelled() const { return cancelled_; }
  bool AllowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool allow) { allow_ = allow; }
  // Runs once the scene is active (at once when it already is).
  void OnCompleted(std::function<void()> handler);

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool cancelled_ = false;
  bool allow_ = true;
  std::size_t stepsDone_ = 0;
  std::function<void()> completed_;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // A later registration under the same name replaces the builder.
  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);
  // Work an asynchronous load does before activation, one step a frame
  // (loading the scene's clips, sounds, content). A synchronous load runs
  // them all at once.
  static void AddPreloadStep(std::string_view scene, std::function<void()> step);
  static std::vector<std::string> SceneNames();  // registration order

  // False (logged) for a name never registered; nothing changes then.
  static bool LoadScene(std::string_view name);
  // Empty for an unknown name (logged). A load asked while another waits
  // replaces it (the earlier reports IsCancelled).
  static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  static const std::string& ActiveSceneName();

  // Run before a load's old scene goes (the game waits there for the save it
  // asked to write). Survives Reset; a later call replaces it.
  static void SetBeforeSceneChange(std::function<void()> hook);

  // Frame loop: performs a pending load.
  static void ProcessPendingLoad();
  static bool HasPendingLoad();
  // Forgets registrations and pending loads (engine reset).
  static void Reset();
};

}  // namespace engine
