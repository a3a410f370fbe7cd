#include "online/ads/AdsManager.h"

#include <algorithm>

void AdsChecker::RegisterAdsRequestDialog(IAdsRequestDialog* dialog) {
  if (dialog && !IsRegistered(dialog)) dialogs_.push_back(dialog);
}

void AdsChecker::UnregisterAdsRequestDialog(IAdsRequestDialog* dialog) {
  dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), dialog), dialogs_.end());
}

bool AdsChecker::IsRegistered(const IAdsRequestDialog* dialog) const {
  return std::find(dialogs_.begin(), dialogs_.end(), dialog) != dialogs_.end();
}

void AdsChecker::Poll() {
  // A dialog may unregister itself while it is told.
  const auto dialogs = dialogs_;
  for (IAdsRequestDialog* dialog : dialogs) {
    if (!IsRegistered(dialog)) continue;
    int64_t cooldown = 0;
    const bool available = adsManager_.CanShowAdRequest(dialog->AdsRequestPlacement(), cooldown);
    dialog->SetAdvAviability(available, cooldown);
  }
}

AdsManager& AdsManager::GetInstance() {
  static HeadlessAdsManager instance;
  return instance;
}

Item AdsManager::GetRewardVideoRewardItem(AdPlacement placement) const {
  switch (placement) {
    case AdPlacement::MovesPackVideo:
      return ItemUtils::GenerateItem(ItemType::MovesPack_5, 1);
    case AdPlacement::LifeVideo:
      return ItemUtils::GenerateItem(ItemType::Life, 1);
    default:
      return NullItem::Instance;
  }
}
