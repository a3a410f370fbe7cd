/*
 * Keeps the callbacks of all stages in one list in registration order. Run calls those of one
 * stage and logs what they throw, so a failing hook stops neither the others nor the frame.
 */
#include "engine/FrameHooks.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {
struct Hook {
  int id;
  FrameStage stage;
  std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}
int nextId = 1;
}  // namespace

int FrameHooks::Add(FrameStage stage, std::function<void()> hook) {
  // Real ids start at 1, so 0 marks a refused empty hook and passing it to Remove does nothing.
  if (!hook) return 0;
  const int id = nextId++;
  Hooks().push_back({id, stage, std::move(hook)});
  return id;
}

void FrameHooks::Remove(int id) {
  std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

void FrameHooks::Run(FrameStage stage) {
  auto& hooks = Hooks();
  if (hooks.empty()) return;
  // Hooks may add or remove hooks: run a snapshot.
  std::vector<std::function<void()>> due;
  for (const auto& h : hooks)
    if (h.stage == stage) due.push_back(h.fn);
  // Since these are copies, a hook removed by an earlier one still runs this time, and one added
  // waits for the next run of its stage.
  for (auto& fn : due) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Engine()->error("Frame hook failed: {}", e.what());
    } catch (...) {
      Log::Engine()->error("Frame hook failed");
    }
  }
}

void FrameHooks::Clear() { Hooks().clear(); }

}  // namespace engine
