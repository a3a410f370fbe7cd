// Start-up's slot for the ads passes every call to the ads service.
#include "online/StartupServices.h"
#include "online/ads/AdsManager.h"

namespace online {

// Takes back only what was set through this object. A save that other code gave the service
// directly, as EnsureRewardServices does, stays in place while save_ is null.
AdsManager::~AdsManager() {
  // The leading colons select the ads service; inside this namespace the plain name would mean
  // this forwarding class.
  auto& ads = ::AdsManager::GetInstance();
  if (save_) ads.SetSaveManager(nullptr);
  if (player_) ads.SetPlayer(nullptr);
}

void AdsManager::SetSaveManager(::SaveManager* save) {
  // Remembered so that the destructor knows whether there is a save to take back. Passing null
  // clears both the note and the service's pointer.
  save_ = save;
  ::AdsManager::GetInstance().SetSaveManager(save);
}
void AdsManager::SetPlayer(::Player* player) {
  // Kept for the same test in the destructor.
  player_ = player;
  ::AdsManager::GetInstance().SetPlayer(player);
}
void AdsManager::EnsureInitialize() { ::AdsManager::GetInstance().EnsureInitialize(); }
void AdsManager::ResetActiveLoadPlacements() { ::AdsManager::GetInstance().ResetActiveLoadPlacements(); }
void AdsManager::EnsureActiveAdManager() { ::AdsManager::GetInstance().EnsureActiveAdManager(); }
void AdsManager::OnAppMuteStateChanged(bool muted) { ::AdsManager::GetInstance().OnAppMuteStateChanged(muted); }
void AdsManager::SetPlacementCooldowns(const std::string& json) { ::AdsManager::GetInstance().SetPlacementCooldowns(json); }
void AdsManager::SetPlacementItemCooldowns(const std::string& json) {
  ::AdsManager::GetInstance().SetPlacementItemCooldowns(json);
}

}  // namespace online
