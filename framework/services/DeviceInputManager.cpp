#include "framework/services/DeviceInputManager.h"

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace framework {

engine::Ref<DeviceInputManager>& DeviceInputManager::Instance() {
  static engine::Ref<DeviceInputManager> instance;
  return instance;
}

std::function<IBackButtonListener*()>& DeviceInputManager::Provider() {
  static std::function<IBackButtonListener*()> provider;
  return provider;
}

DeviceInputManager* DeviceInputManager::GetInstance() { return Instance().Get(); }

void DeviceInputManager::SetActiveWindowProvider(std::function<IBackButtonListener*()> provider) {
  Provider() = std::move(provider);
}

void DeviceInputManager::Awake() {
  if (Instance().Get() != nullptr) return;  // a later instance stays in its scene
  Instance() = engine::Ref<DeviceInputManager>(this);
  engine::GameObject* root = &GetGameObject();
  while (root->GetTransform().Parent() != nullptr) root = &root->GetTransform().Parent()->GetGameObject();
  engine::DontDestroyOnLoad(root);
}

void DeviceInputManager::Update() {
  // One press is one back for the whole game: only the registered instance
  // answers (another one takes over once it is gone).
  if (Instance().Get() == nullptr) Instance() = engine::Ref<DeviceInputManager>(this);
  if (Instance().Get() != this) return;
  if (!engine::Input::GetKeyDown(engine::Input::kBackKey)) return;
  auto& provider = Provider();
  if (!provider) return;
  if (IBackButtonListener* window = provider()) window->OnBackButton();
}

}  // namespace framework
