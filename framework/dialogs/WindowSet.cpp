/*
 * Keeps one ordered map of shown windows, keyed by address, and gives the last one in iteration
 * order as the active one. The queries and changes first drop entries whose window reference has
 * become null. Building the instance also registers it as the source of the back key's listener.
 */
#include "framework/dialogs/WindowSet.h"

#include <memory>
#include <vector>

namespace framework {

namespace {
std::unique_ptr<WindowSet>& Slot() {
  static std::unique_ptr<WindowSet> instance;
  return instance;
}
}  // namespace

WindowSet& WindowSet::GetInstance() {
  if (!Slot()) Slot().reset(new WindowSet());
  return *Slot();
}

void WindowSet::ResetInstance() {
  Slot().reset();
  // The provider calls GetInstance, which would build a new set at the next query, so it is taken
  // away too.
  DeviceInputManager::SetActiveWindowProvider(nullptr);
}

WindowSet::WindowSet() {
  DeviceInputManager::SetActiveWindowProvider([] { return GetInstance().ActiveListener(); });
}

void WindowSet::DropGone() {
  // Keys are gathered first, so that nothing is erased while the map is iterated.
  std::vector<const engine::Behaviour*> gone;
  for (const auto& [key, entry] : windows_)
    if (!entry.window) gone.push_back(key);
  for (const auto* key : gone) windows_.erase(key);
}

void WindowSet::Add(engine::Behaviour& window, IBackButtonListener& listener) {
  DropGone();
  if (windows_.contains(&window)) return;
  windows_.emplace(&window, Entry{&window, &listener});
}

void WindowSet::Remove(const engine::Behaviour& window) {
  DropGone();
  windows_.erase(&window);
}

bool WindowSet::Contains(const engine::Behaviour& window) {
  DropGone();
  return windows_.contains(&window);
}

engine::Behaviour* WindowSet::ActiveWindow() {
  DropGone();
  engine::Behaviour* last = nullptr;
  for (const auto& [key, entry] : windows_) last = entry.window.Get();
  return last;
}

IBackButtonListener* WindowSet::ActiveListener() {
  DropGone();
  IBackButtonListener* last = nullptr;
  for (const auto& [key, entry] : windows_) last = entry.listener;
  return last;
}

std::size_t WindowSet::Count() {
  DropGone();
  return windows_.size();
}

}  // namespace framework
