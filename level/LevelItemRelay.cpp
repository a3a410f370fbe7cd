/*
 * Links the player's item stores to the running level. Registration subscribes this relay to three
 * stores, whose activation changes then go to the level once it has started. In the other
 * direction, the Later methods start a routine on the host that activates an item at the end of
 * the frame. Registering and unregistering are paired by a flag, so repeats do no harm.
 */
#include "level/LevelItemRelay.h"

#include "items/Player.h"
#include "level/LevelGameCtrl.h"

namespace {

template <typename Manager, typename T>
engine::Routine ActivateNextFrame(Manager* manager, T type) {
  // The caller's own work for this frame is finished before the store changes.
  co_await engine::WaitForEndOfFrame();
  manager->ActivateItem(ItemSubtype{type});
}

}  // namespace

void LevelItemRelay::RegisterItemObservers(LevelGameCtrl& level) {
  // Set before the check below, so a repeated call redirects the relay to the new level without
  // subscribing twice.
  relayLevel_ = &level;
  if (registered_) return;
  registered_ = true;
  auto& inventory = Player::GetInstance().Inventory();
  const auto& types = level.Data().BoostTypes;
  // Kept so that unregistering names the same boosts, without needing the level again.
  boosts_.assign(types.begin(), types.end());
  inventory.BoostsMng().RegisterObserver(boosts_, static_cast<BoostCtrl::IObserver*>(this));
  inventory.ToolsMng().RegisterObserver(inventory.ToolsMng().GetAllItemTypes(), static_cast<ToolCtrl::IObserver*>(this));
  inventory.SuperBundleMngr().RegisterObserver(inventory.SuperBundleMngr().GetAllItemTypes(),
                                               static_cast<SuperBundleCtrl::IObserver*>(this));
}

void LevelItemRelay::UnregisterItemObservers() {
  if (!registered_) return;
  registered_ = false;
  auto& player = Player::GetInstance();
  // The flag is already down here, so a later registration still works when the player is gone and
  // there is nothing to unsubscribe from.
  if (!player.IsInitialized()) return;
  auto& inventory = player.Inventory();
  inventory.BoostsMng().UnregisterObserver(boosts_, static_cast<BoostCtrl::IObserver*>(this));
  inventory.ToolsMng().UnregisterObserver(inventory.ToolsMng().GetAllItemTypes(),
                                          static_cast<ToolCtrl::IObserver*>(this));
  inventory.SuperBundleMngr().UnregisterObserver(inventory.SuperBundleMngr().GetAllItemTypes(),
                                                 static_cast<SuperBundleCtrl::IObserver*>(this));
}

void LevelItemRelay::ActivateBoostLater(engine::Behaviour& host, item_subtypes::BoostType type) {
  host.StartRoutine(ActivateNextFrame(&Player::GetInstance().Inventory().BoostsMng(), type));
}

void LevelItemRelay::ActivateSuperBundleLater(engine::Behaviour& host, SuperBundleType type) {
  host.StartRoutine(ActivateNextFrame(&Player::GetInstance().Inventory().SuperBundleMngr(), type));
}

void LevelItemRelay::ActivateToolLater(engine::Behaviour& host, item_subtypes::ToolType type) {
  host.StartRoutine(ActivateNextFrame(&Player::GetInstance().Inventory().ToolsMng(), type));
}

void LevelItemRelay::OnChangeItemActivation(BoostCtrl& ctrl) {
  // Changes that arrive before the level has started are dropped, not queued.
  if (relayLevel_ && relayLevel_->IsStarted()) relayLevel_->OnChangeBoostActivation(ctrl);
}

void LevelItemRelay::OnChangeItemActivation(ToolCtrl& ctrl) {
  if (relayLevel_ && relayLevel_->IsStarted()) relayLevel_->OnChangeToolActivation(ctrl);
}

void LevelItemRelay::OnChangeItemActivation(SuperBundleCtrl& ctrl) {
  if (relayLevel_ && relayLevel_->IsStarted()) relayLevel_->OnChangeSuperBundleActivation(ctrl);
}
