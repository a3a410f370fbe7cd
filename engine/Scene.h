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

// A load whose activation can be held back (loading screens): progress
// stops at 0.9 until activation is allowed.
class AsyncSceneLoad {
 public:
  explicit AsyncSceneLoad(std::string scene) : scene_(std::move(scene)) {}
  const std::string& SceneName() const { return scene_; }
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool AllowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool allow) { allow_ = allow; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool allow_ = true;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // A later registration under the same name replaces the builder.
  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);
  static std::vector<std::string> SceneNames();  // registration order

  // False (logged) for a name never registered; nothing changes then.
  static bool LoadScene(std::string_view name);
  // Empty for an unknown name (logged).
  static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  static const std::string& ActiveSceneName();

  // Frame loop: performs a pending load.
  static void ProcessPendingLoad();
  static bool HasPendingLoad();
  // Forgets registrations and pending loads (engine reset).
  static void Reset();
};

}  // namespace engine
