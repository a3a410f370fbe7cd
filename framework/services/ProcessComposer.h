#pragma once
// The one place that puts the process together sits above every scene (in
// process/); the scenes, the bot and the first scene reach it through here.

#include <string>
#include <vector>

namespace framework {

class IProcessComposer {
 public:
  virtual ~IProcessComposer() = default;
  // The device services the first scene starts (attribution, the plugin
  // bridge, the pet's reminders), once.
  virtual void StartDeviceServices() = 0;
  // Every process-wide manager made and wired as the main menu's first run
  // does, once; the device services first when nothing has started them.
  // A scene started on its own calls it and finds what the road would have
  // left.
  virtual void EnsureComposed() = 0;
  virtual bool IsComposed() const = 0;
  // A reset run: the managers that read the save start again over the save
  // now installed (the player, its event tasks, the quests, the tick).
  virtual void ReInitializeManagers() = 0;
  // The first run's steps, in the order they ran.
  virtual const std::vector<std::string>& Steps() const = 0;
};

// The process's composer; every executable of the game links it.
IProcessComposer& Process();

}  // namespace framework
