#pragma once
// The windows that are shown, process-wide, so that the back key reaches the
// active one. Each window holds a place: an added window takes the place
// freed last, else the next one after all places used so far; the active
// window is the one in the highest occupied place. A window whose object is
// gone (its scene was unloaded while it was shown) leaves the set, so it
// never holds the back key.

#include <cstddef>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/collections/OrderedMap.h"
#include "framework/services/DeviceInputManager.h"

namespace framework {

class WindowSet {
 public:
  struct Entry {
    engine::Ref<engine::Behaviour> window;
    IBackButtonListener* listener = nullptr;
  };

  static WindowSet& GetInstance();
  static void ResetInstance();

  // No change when the window is already there.
  void Add(engine::Behaviour& window, IBackButtonListener& listener);
  // No change when it is not there.
  void Remove(const engine::Behaviour& window);
  bool Contains(const engine::Behaviour& window);
  // The live window in the highest occupied place, or none.
  engine::Behaviour* ActiveWindow();
  IBackButtonListener* ActiveListener();
  std::size_t Count();

 private:
  WindowSet();
  void DropGone();
  OrderedMap<const engine::Behaviour*, Entry> windows_;
};

}  // namespace framework
