#pragma once
// The back key: once per press, the active window hears about it.

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace framework {

// What the back key reaches: the active window.
class IBackButtonListener {
 public:
  virtual ~IBackButtonListener() = default;
  virtual void OnBackButton() = 0;
};

class DeviceInputManager : public engine::Behaviour {
 public:
  // The first instance, or nullptr (also once its object is destroyed).
  static DeviceInputManager* GetInstance();

  // Where the active window comes from (the window registry sets it); the
  // provider answers nullptr when there is none or its object is gone.
  static void SetActiveWindowProvider(std::function<IBackButtonListener*()> provider);

  void Awake() override;
  // On the frame the back key goes down (not while it is held), calls the
  // active window's OnBackButton, once for the whole game however many
  // instances are alive: the registered one answers, and a later one takes
  // over when that is destroyed.
  void Update() override;

 private:
  static engine::Ref<DeviceInputManager>& Instance();
  static std::function<IBackButtonListener*()>& Provider();
};

// Scene components without behaviour of their own.
class FileLogger : public engine::Behaviour {};

class UILogger : public engine::Behaviour {
 public:
  // Designer-set views the logger was placed with.
  engine::Ref<engine::Behaviour> scrollView;
  engine::Ref<engine::Behaviour> textView;
};

}  // namespace framework
