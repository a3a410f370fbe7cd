#pragma once
// Makes and wires the process-wide managers in the first run's order, and
// lets them go in the reverse one. Every way into the game goes through it:
// the first scene and the main menu, a scene started on its own, the bot,
// the benchmarks and the tests' harness.

#include <string>
#include <vector>

#include "framework/services/ProcessComposer.h"

namespace process {

struct ComposeOptions {
  // The account's log-in and the push services; the bot plays offline
  // unless asked.
  bool Online = true;
};

class GameProcess final : public framework::IProcessComposer {
 public:
  static GameProcess& GetInstance();

  // Read by the next composition.
  void SetOptions(ComposeOptions options) { options_ = options; }
  const ComposeOptions& Options() const { return options_; }

  void StartDeviceServices() override;
  void EnsureComposed() override;
  bool IsComposed() const override { return composed_; }
  void ReInitializeManagers() override;
  const std::vector<std::string>& Steps() const override { return steps_; }

  // Lets go of every manager, the online services first and the scheduler
  // last; the next EnsureComposed starts over. The options go back to their
  // defaults.
  void Release();

 private:
  GameProcess() = default;
  void Step(const char* name);
  void Compose();
  void InitializeManagers();
  void SendFirstLaunchEvents();

  ComposeOptions options_;
  bool deviceServicesStarted_ = false;
  bool composed_ = false;
  bool composing_ = false;
  std::vector<std::string> steps_;
};

}  // namespace process
