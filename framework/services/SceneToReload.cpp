/*
 * Holds one process-wide scene name, empty until set; the returned reference shows later changes
 * too.
 */
#include "framework/services/SceneToReload.h"

namespace framework {

namespace {
std::string& Slot() {
  static std::string name;
  return name;
}
}  // namespace

const std::string& SceneToReload() { return Slot(); }
void SetSceneToReload(std::string name) { Slot() = std::move(name); }

}  // namespace framework
