#include "platform/social/SocialNetwork.h"

#include "engine/Dispatcher.h"

namespace platform::social {

void NullSocialNetwork::Init(std::function<void(bool)> onDone) {
  initialised_ = true;
  if (onDone) engine::Dispatcher::GetInstance().Post([onDone = std::move(onDone)] { onDone(true); });
}

void NullSocialNetwork::LogIn(std::function<void(bool)> onDone) {
  if (onDone) engine::Dispatcher::GetInstance().Post([onDone = std::move(onDone)] { onDone(false); });
}

void NullSocialNetwork::LogOut(std::function<void()> onDone) {
  if (onDone) engine::Dispatcher::GetInstance().Post(std::move(onDone));
}

}  // namespace platform::social
