#pragma once
// Extension points of the frame loop: tweens, animators, particles and
// drawing (and anything else that must run at a fixed place in the frame)
// register a callback for their stage. Registrations survive engine resets;
// their owners remove them.

#include <functional>

#include "engine/World.h"

namespace engine {

class FrameHooks {
 public:
  // Runs `hook` at `stage` of every frame, after the engine's own work of
  // that stage, in registration order. Returns an id for Remove.
  static int Add(FrameStage stage, std::function<void()> hook);
  static void Remove(int id);
  static void Run(FrameStage stage);
  static void Clear();
};

}  // namespace engine
